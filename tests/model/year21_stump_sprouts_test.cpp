/*
 * Checks how year-5 sprout stems, counted by height class, become year-21 stems, basal area and
 * stocking by diameter class. Tests put stems per acre into the year-5 MAJ and SPP tables by hand,
 * run the projection once per model and compare cells of the year-21 tables. MAJ and SPP results
 * come from their own year-5 tables, while the OAK results are sums over SPP rows. Column 11 holds
 * the total of diameter classes 1 to 10, and the last row of a table its total row.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "model/diameter_tables.h"
#include "model/model.h"
#include "model/projections.h"
#include "projection_fixtures.h"

namespace grove {
namespace {

using testing::ExpectTotalsAreSums;
using testing::MemberSum;

// A model whose year-5 stem tables are filled by hand (height class midpoints 0.5, 1.5, ...).
Model WithYear5Tables() {
  // The run number is set before the tables are started so that they belong to run 1; the
  // projection ignores year-5 tables of another run.
  Model model;
  model.RunNumber = 1;
  WriteClassRow(StartTable(model, model.Yr5SproutStmMaj, kMajRows), 0.5, 1.0);
  WriteClassRow(StartTable(model, model.Yr5SproutStmSpp, kSppRows), 0.5, 1.0);
  return model;
}

TEST(Year21StumpSprouts, GrowsEachHeightClass) {
  // One stem per acre in height class 10 (9.5 ft) and 13 (12.5 ft) of these rows.
  struct Case {
    // The two rows name the same species in the MAJ and SPP tables, so both must give the same
    // stems. Height class h has its midpoint at h - 0.5 ft.
    int majRow, sppRow, heightClass;
    double expected[7];  // diameter classes 1..7
  };
  // Each expected value is survival S times the normal share between the class bounds. Hickory
  // class 2 runs from 1 to 2 in., at z = -1.1676 and 1.1160. Cut to two decimals, these read table
  // entries 116 and 111, 0.3770 and 0.3665. Their sum 0.7435 times 0.6445 is 0.47918575. A bound
  // beyond 3 standard deviations counts as 0.4986.
  const Case cases[] = {
      // hickory: S = 0.5 + 0.1445, mean 0.0173 * 9.5^1.98553 = 1.5113, sd 0.4379
      {4, 9, 10, {0.0783712, 0.47918575, 0.08513845, 0, 0, 0, 0}},
      // white oak: S = 0.89744, mean 0.223856 * 12.5^1.044378 = 3.1301, sd 0.8945
      {6, 10, 13, {0.0065513, 0.0853461, 0.3055768, 0.3497306, 0.1325512, 0.0151667, 0}},
      // post oak: as white oak, but w = -2.0625 lowers survival to 0.52661
      {7, 11, 13, {0.0038443, 0.0500808, 0.1793115, 0.2052208, 0.0777806, 0.0088997, 0}},
      // blackjack oak, mean 4.2507
      {8, 12, 13, {0, 0.0034009, 0.0582107, 0.2454975, 0.3241136, 0.1392787, 0.0181909}},
  };
  for (const Case& c : cases) {
    Model model = WithYear5Tables();
    // With exactly one stem in the row, the output is the survival and diameter spread of that
    // height class alone.
    model.Yr5SproutStmMaj.table(c.majRow, c.heightClass) = 1.0;
    model.Yr5SproutStmSpp.table(c.sppRow, c.heightClass) = 1.0;
    ProjectYear21StumpSprouts(model);
    for (int a = 1; a <= 7; ++a) {
      EXPECT_NEAR(model.Yr21SproutStmMaj.table(c.majRow, a), c.expected[a - 1], 5e-7)
          << c.majRow << " " << a;
      EXPECT_NEAR(model.Yr21SproutStmSpp.table(c.sppRow, a), c.expected[a - 1], 5e-7)
          << c.sppRow << " " << a;
    }
    // These classes start at 7 in. or more, past the end of the spread: white oak, for one, stops
    // at 3.1301 + 3 * 0.8945 = 5.81 in.
    for (int a = 8; a <= 10; ++a) EXPECT_EQ(model.Yr21SproutStmMaj.table(c.majRow, a), 0.0);
  }
}

TEST(Year21StumpSprouts, BlackjackAndRedOakExponentsDiffer) {
  // At 5.5 ft the mean diameters are 1.955678 (exponent 0.94563) and 1.955688 (0.945633):
  // the 2-inch bound reads table entry 5 for blackjack oak and entry 4 for the red oaks.
  Model model = WithYear5Tables();
  // Class 6 has its midpoint at 5.5 ft. MAJ row 8 and SPP row 12 are blackjack oak, the other rows
  // red oaks.
  for (int row : {8, 11, 12}) model.Yr5SproutStmMaj.table(row, 6) = 1.0;
  for (int row : {12, 15, 16}) model.Yr5SproutStmSpp.table(row, 6) = 1.0;
  ProjectYear21StumpSprouts(model);
  // The exponent is 2.1549 - 3.5671 = -1.4122, so about 0.196 of the stems survive in all these
  // rows.
  const double survival = 1.0 / (1.0 + std::exp(-(0.3918 * 5.5 - 3.5671)));
  const ResultTable& maj = model.Yr21SproutStmMaj.table;
  const ResultTable& spp = model.Yr21SproutStmSpp.table;
  EXPECT_NEAR(maj(8, 2) - maj(11, 2), survival * (0.0199 - 0.0160), 1e-12);
  // Classes 2 and 3 share the 2-inch bound, so what one gains by the higher table entry the other
  // loses.
  EXPECT_NEAR(maj(8, 3) - maj(11, 3), -survival * (0.0199 - 0.0160), 1e-12);
  EXPECT_EQ(maj(11, 2), maj(12, 2));
  EXPECT_NEAR(spp(12, 2) - spp(15, 2), survival * (0.0199 - 0.0160), 1e-12);
  EXPECT_EQ(spp(15, 2), spp(16, 2));
}

// Each height class is spread around its own mean and added to the row, so the result must be
// linear in the stem counts.
TEST(Year21StumpSprouts, StemsOfSeveralHeightClassesAddUp) {
  Model model = WithYear5Tables();
  model.Yr5SproutStmMaj.table(6, 13) = 2.0;
  model.Yr5SproutStmMaj.table(6, 10) = 0.5;
  ProjectYear21StumpSprouts(model);
  Model one = WithYear5Tables();
  one.Yr5SproutStmMaj.table(6, 13) = 1.0;
  ProjectYear21StumpSprouts(one);
  Model other = WithYear5Tables();
  other.Yr5SproutStmMaj.table(6, 10) = 1.0;
  ProjectYear21StumpSprouts(other);
  for (int a = 1; a <= 10; ++a) {
    EXPECT_NEAR(model.Yr21SproutStmMaj.table(6, a),
                2.0 * one.Yr21SproutStmMaj.table(6, a) + 0.5 * other.Yr21SproutStmMaj.table(6, a),
                1e-12);
  }
}

// All 25 height classes are filled, so a zero result can't come from empty input; these rows have
// stems but no growth equation.
TEST(Year21StumpSprouts, RowsWithoutAModelStayZero) {
  Model model = WithYear5Tables();
  for (int row : {1, 2, 3, 5})
    for (int h = 1; h <= 25; ++h) model.Yr5SproutStmMaj.table(row, h) = 1.0;
  for (int row = 32; row <= 36; ++row)
    for (int h = 1; h <= 25; ++h) model.Yr5SproutStmSpp.table(row, h) = 1.0;
  ProjectYear21StumpSprouts(model);
  EXPECT_EQ(MemberSum(model.Yr21SproutStmMaj.table, 10), 0.0);
  EXPECT_EQ(MemberSum(model.Yr21SproutStmSpp.table, 10), 0.0);
  EXPECT_EQ(MemberSum(model.Yr21SproutStmOak.table, 10), 0.0);
  EXPECT_EQ(model.Yr21SproutStkOak.table(7, 11), 0.0);
}

TEST(Year21StumpSprouts, GroupsAreSummedFromIndividualSpecies) {
  Model model = WithYear5Tables();
  // Overcup oak (27) belongs to the red oak group, chestnut oak (22) to the white oak group.
  const int rows[] = {1, 9, 10, 11, 12, 16, 17, 22, 23, 27, 31};
  // The densities differ by row, 0.1 for row 1 up to 3.1 for row 31, so a species summed into the
  // wrong group changes the sums.
  for (int row : rows) model.Yr5SproutStmSpp.table(row, 12) = 0.1 * row;
  // The MAJ table gets other stems in another height class, so OAK sums taken from it instead of
  // SPP would not match.
  for (int row = 4; row <= 13; ++row) model.Yr5SproutStmMaj.table(row, 8) = 1.0;
  ProjectYear21StumpSprouts(model);
  const ResultTable& spp = model.Yr21SproutStmSpp.table;
  const ResultTable& oak = model.Yr21SproutStmOak.table;
  const ResultTable& sppStk = model.Yr21SproutStkSpp.table;
  const ResultTable& oakStk = model.Yr21SproutStkOak.table;
  for (int a = 1; a <= 10; ++a) {
    EXPECT_NEAR(oak(3, a), spp(1, a) + spp(9, a), 1e-12) << a;
    EXPECT_NEAR(oak(5, a), spp(10, a) + spp(11, a) + spp(17, a) + spp(22, a), 1e-12) << a;
    EXPECT_NEAR(oak(6, a), spp(12, a) + spp(16, a) + spp(23, a) + spp(27, a) + spp(31, a),
                1e-12)
        << a;
    EXPECT_NEAR(oakStk(6, a),
                sppStk(12, a) + sppStk(16, a) + sppStk(23, a) + sppStk(27, a) + sppStk(31, a),
                1e-12)
        << a;
    // None of the filled SPP rows belongs to groups 1, 2 or 4.
    EXPECT_EQ(oak(1, a), 0.0);
    EXPECT_EQ(oak(2, a), 0.0);
    EXPECT_EQ(oak(4, a), 0.0);
  }
  // Guards against the sums above agreeing merely because everything is 0.
  EXPECT_GT(oak(6, 11), 0.0);
  EXPECT_NEAR(oak(7, 11), spp(37, 11), 1e-12);

  const ResultTable* all[] = {
      &model.Yr21SproutStmMaj.table, &model.Yr21SproutStmSpp.table, &model.Yr21SproutStmOak.table,
      &model.Yr21SproutBasMaj.table, &model.Yr21SproutBasSpp.table, &model.Yr21SproutBasOak.table,
      &model.Yr21SproutStkMaj.table, &model.Yr21SproutStkSpp.table, &model.Yr21SproutStkOak.table};
  for (const ResultTable* table : all) {
    ExpectTotalsAreSums(*table, 10, "year 21 sprouts");
    for (int c = 1; c <= 99; ++c) ASSERT_EQ((*table)(0, c), c - 0.5) << c;
  }
  EXPECT_GT(model.Yr21SproutStmMaj.table(14, 11), 0.0);
}

TEST(Year21StumpSprouts, BasalAreaAndStockingByRow) {
  Model model = WithYear5Tables();
  for (int row = 4; row <= 13; ++row) model.Yr5SproutStmMaj.table(row, 15) = 1.0;
  model.Yr5SproutStmSpp.table(9, 15) = 1.0;
  ProjectYear21StumpSprouts(model);
  // In class 3, for example, m is 2.5, so one stem has basal area 0.005454 * 6.25 = 0.0340875 and
  // stocking 0.01119 * 2.5^1.63, about 0.0498.
  for (int k = 1; k <= 10; ++k) {
    const double m = k - 0.5;
    const double maj = model.Yr21SproutStmMaj.table(6, k);
    EXPECT_DOUBLE_EQ(model.Yr21SproutBasMaj.table(6, k), 0.005454 * m * m * maj);
    EXPECT_DOUBLE_EQ(model.Yr21SproutStkMaj.table(6, k), 0.01119 * std::pow(m, 1.63) * maj);
    const double spp = model.Yr21SproutStmSpp.table(9, k);
    EXPECT_DOUBLE_EQ(model.Yr21SproutStkSpp.table(9, k), 0.01119 * std::pow(m, 1.63) * spp);
    // SPP row 9 is the only filled species row, so group row 3 must equal it without any other
    // share.
    EXPECT_DOUBLE_EQ(model.Yr21SproutBasOak.table(3, k), 0.005454 * m * m * spp);
  }
}

// The old tables stay in the model with their stems; only the run number tells that they are out
// of date.
TEST(Year21StumpSprouts, NeverGrowsAnEarlierRunsYear5Stems) {
  Model model = WithYear5Tables();
  model.Yr5SproutStmMaj.table(6, 10) = 1.0;
  model.Yr5SproutStmSpp.table(10, 10) = 1.0;
  model.RunNumber = 2;  // a run without this run's year-5 tables
  ProjectYear21StumpSprouts(model);
  EXPECT_EQ(model.Yr21SproutStmMaj.run, 2);
  EXPECT_EQ(model.Yr21SproutStmMaj.table(14, 11), 0.0);
  EXPECT_EQ(model.Yr21SproutStmSpp.table(37, 11), 0.0);
  // The output tables are still started for the new run, midpoints included, though no stem is
  // added.
  EXPECT_EQ(model.Yr21SproutStmMaj.table(0, 1), 0.5);

  Model never;  // no run has made any table yet
  ProjectYear21StumpSprouts(never);
  EXPECT_EQ(never.Yr21SproutStkOak.table(7, 11), 0.0);
}

// Cases sit on both edges of the ranges, such as 9 and 10 or 22 and 23, where an off-by-one would
// show. Rows 0 and 37, the midpoint and total rows, belong to no group and give 0.
TEST(SppGroupRow, FixedRanges) {
  struct Case {
    int sppRow, group;
  };
  const Case cases[] = {{0, 0},  {1, 3},  {9, 3},  {10, 5}, {11, 5}, {12, 6}, {16, 6},
                        {17, 5}, {22, 5}, {23, 6}, {27, 6}, {31, 6}, {32, 1}, {33, 1},
                        {34, 4}, {36, 4}, {37, 0}};
  for (const Case& c : cases) EXPECT_EQ(SppGroupRow(c.sppRow), c.group) << c.sppRow;
  for (int row = 0; row <= 37; ++row) EXPECT_NE(SppGroupRow(row), 2) << row;
}

}  // namespace
}  // namespace grove
