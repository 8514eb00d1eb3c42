/*
 * Checks the year-10 and year-21 projections of advanced reproduction against numbers worked out
 * from the growth, survival and stocking equations. A test builds a model from tally records, or
 * from an empty tally whose year-10 tables it then fills by hand, and runs the two projections on
 * it. Year 10 writes size and survival to the records and spreads the stems over half-inch
 * classes; year 21 grows on from those fine tables, so it must come second and under the same run
 * number. In the result tables row 0 holds class midpoints, column 11 the row totals and the last
 * row the sum over the rows.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "model/model.h"
#include "model/projections.h"
#include "projection_fixtures.h"

namespace grove {
namespace {

using testing::ExpectTotalsAreSums;
using testing::MemberSum;
using testing::Repro;
using testing::ReproValues;
using testing::TallyOf;

// Class k + 1 is compared with expected[k], since columns count from 1 and column 0 is no class.
// Only as many classes as there are expected values are looked at, so the total in column 11 needs
// a check of its own.
void ExpectCells(const ResultTable& table, int row, const std::vector<double>& expected,
                 double tolerance, const char* name) {
  for (size_t k = 0; k < expected.size(); ++k)
    EXPECT_NEAR(table(row, static_cast<int>(k) + 1), expected[k], tolerance)
        << name << " row " << row << " class " << k + 1;
}

TEST(AdvancedRepro, DogwoodThroughYear21) {
  // The three numbers are the record's rows in the MAJ, SPP and OAK tables; the last argument of
  // TallyOf is the repro plot area, and 1.0 leaves the stems unscaled.
  Model model = TallyOf({Repro(2, 32, 1, {.x = 1.0})}, 1.0);
  ProjectYear10AdvancedRepro(model);
  // H = 13.43 ft, mean diameter 0.008017 * 13.43^1.949509 = 1.268 in.
  EXPECT_NEAR(model.ReproRecords[0].year10Size, 1.268254, 5e-7);
  // Dogwood survival to year 10 is a constant that does not depend on size, hence the exact
  // comparison.
  EXPECT_EQ(model.ReproRecords[0].year10Survival, 0.76);

  const std::vector<double> fine = {0.0095, 0.1598, 0.3977, 0.1801, 0.0129, 0, 0, 0, 0};
  ExpectCells(model.Yr10ReproFineMaj.table, 2, fine, 5e-5, "fine MAJ");
  ExpectCells(model.Yr10ReproFineSpp.table, 32, fine, 5e-5, "fine SPP");
  // No mass beyond 4.5 inches: the whole survival share is in the fine classes.
  EXPECT_NEAR(MemberSum(model.Yr10ReproFineMaj.table, 9), 0.76, 1e-12);

  // Each 1-inch class is the sum of two fine ones: 0.0095 + 0.1598 = 0.1693, 0.3977 + 0.1801 =
  // 0.5778, and 0.0129 + 0 = 0.0129.
  const std::vector<double> year10 = {0.1693, 0.5778, 0.0129, 0, 0, 0, 0, 0, 0, 0};
  ExpectCells(model.Yr10ReproStmMaj.table, 2, year10, 5e-5, "year 10 MAJ");
  ExpectCells(model.Yr10ReproStmSpp.table, 32, year10, 5e-5, "year 10 SPP");
  ExpectCells(model.Yr10ReproStmOak.table, 1, year10, 5e-5, "year 10 OAK");

  ProjectYear21AdvancedRepro(model);
  // These classes add up to 0.6633, less than the 0.76 of year 10, because a second survival,
  // which depends on the size at year 10, is applied on the way to year 21.
  const std::vector<double> year21 = {0.0049, 0.1193, 0.3540, 0.1724, 0.0127, 0, 0, 0, 0, 0};
  ExpectCells(model.Yr21ReproStmMaj.table, 2, year21, 5e-5, "year 21 MAJ");
  ExpectCells(model.Yr21ReproStmSpp.table, 32, year21, 5e-5, "year 21 SPP");
  ExpectCells(model.Yr21ReproStmOak.table, 1, year21, 5e-5, "year 21 OAK");
  EXPECT_NEAR(model.Yr21ReproStmMaj.table(2, 11), 0.6633, 5e-5);
  // The tally holds one record, so the total row 14 must repeat dogwood's row 2.
  EXPECT_NEAR(model.Yr21ReproStmMaj.table(14, 11), model.Yr21ReproStmMaj.table(2, 11), 1e-15);
}

TEST(AdvancedRepro, WhiteOakYear10) {
  // H = 15.87 exp(-0.19 - 0.11 - 0.16 / 2 + 0.04 * 10) = 16.19 ft.
  Model model = TallyOf({Repro(6, 10, 5, {.x = 2, .y = 10, .column6 = 2, .column7 = 3})}, 1.0);
  // In the height above, column6 = 2 gives -0.11, column7 = 3 gives -0.19, x = 2 gives -0.16 / 2
  // and y = 10 gives 0.04 * 10. The exponent is 0.02 in all.
  ProjectYear10AdvancedRepro(model);
  EXPECT_NEAR(model.ReproRecords[0].year10Size, 1.626, 5e-4);
  EXPECT_NEAR(model.ReproRecords[0].year10Survival, 0.9035, 5e-5);
  const std::vector<double> expected = {0.0849, 0.6226, 0.1955, 0.0005, 0, 0, 0, 0, 0, 0};
  ExpectCells(model.Yr10ReproStmMaj.table, 6, expected, 5e-5, "MAJ");
  ExpectCells(model.Yr10ReproStmSpp.table, 10, expected, 5e-5, "SPP");
  ExpectCells(model.Yr10ReproStmOak.table, 5, expected, 5e-5, "OAK");
}

TEST(AdvancedRepro, Year10SizeAndSurvivalByMajorSpecies) {
  // X = 1.5 (and Y = 3, codes 0 for the oak); values from the equations of each row.
  struct Case {
    int majRow, sppRow, oakRow;
    double diameter, survival;
  };
  // For the oaks the exponent is -0.16 / 1.5 + 0.04 * 3 = 0.0133, so H = 16.08 ft and the diameter
  // is 0.06092 * 16.08^1.17942 = 1.6128 in.
  const Case cases[] = {
      {2, 32, 1, 1.582442147, 0.76},          // dogwood: power of a power
      {3, 33, 1, 1.455698814, 0.7187696137},  // sassafras: exponential, logistic
      {4, 9, 3, 1.376500306, 0.93},           // hickory
      {5, 34, 4, 1.270074032, 0.9719804534},  // blackgum
      {6, 10, 5, 1.612775342, 0.9008048929},  // white oak
      {13, 27, 6, 1.612775342, 0.9008048929}, // other oaks share the oak equations
  };
  for (const Case& c : cases) {
    Model model = TallyOf({Repro(c.majRow, c.sppRow, c.oakRow, {.x = 1.5, .y = 3})}, 1.0);
    ProjectYear10AdvancedRepro(model);
    EXPECT_NEAR(model.ReproRecords[0].year10Size, c.diameter, 1e-8) << c.majRow;
    EXPECT_NEAR(model.ReproRecords[0].year10Survival, c.survival, 1e-9) << c.majRow;
    // Size and survival alone would not show whether the stems reached the right rows, so the row
    // totals are checked to be filled too.
    EXPECT_GT(model.Yr10ReproStmSpp.table(c.sppRow, 11), 0.0) << c.majRow;
    EXPECT_GT(model.Yr10ReproStmOak.table(c.oakRow, 11), 0.0) << c.majRow;
  }
}

TEST(AdvancedRepro, OakCodesFallBackToColumns2And3) {
  struct Case {
    ReproValues values;
    // True when the codes in effect are K 2 and L 3, whichever columns they came from.
    bool likeK2L3;
  };
  // The fallback works for each code by itself: column 2 replaces a negative column6, and column 3
  // a negative column7. In the third case column7 = 3 is kept and column3 = 1 ignored; in the last
  // one L becomes 1, which gives about 1.89 in instead of 1.63.
  const Case cases[] = {
      {{.x = 2, .y = 10, .column6 = 2, .column7 = 3}, true},
      {{.x = 2, .y = 10, .column6 = -1, .column7 = -1, .column2 = 2, .column3 = 3}, true},
      {{.x = 2, .y = 10, .column6 = -1, .column7 = 3, .column2 = 2, .column3 = 1}, true},
      // Columns 2 and 3 stand in only for negative values.
      {{.x = 2, .y = 10, .column6 = 0, .column7 = 0, .column2 = 2, .column3 = 3}, false},
      {{.x = 2, .y = 10, .column6 = 2, .column7 = -1, .column2 = 2, .column3 = 1}, false},
  };
  for (const Case& c : cases) {
    Model model = TallyOf({Repro(6, 10, 5, c.values)}, 1.0);
    ProjectYear10AdvancedRepro(model);
    const double mu = model.ReproRecords[0].year10Size;
    if (c.likeK2L3) {
      // 16.190595266 ft is the height for K 2 and L 3 with x = 2 and y = 10, as in WhiteOakYear10.
      EXPECT_NEAR(mu, 0.06092 * std::pow(16.190595266, 1.17942), 1e-8);
    } else {
      EXPECT_GT(std::fabs(mu - 0.06092 * std::pow(16.190595266, 1.17942)), 1e-3);
    }
  }
  // The L and K effects of each code: L 1 -0.06, L 3 -0.19; K 1 -0.06, K 2 -0.11.
  struct Effect {
    int k, l;
    double exponent;
  };
  // K 3 and L 2 have no effect, just like code 0. The last entry shows that the two effects add
  // up: -0.06 - 0.06 = -0.12.
  const Effect effects[] = {{0, 0, 0.0},  {1, 0, -0.06}, {2, 0, -0.11}, {3, 0, 0.0},
                            {0, 1, -0.06}, {0, 2, 0.0},  {0, 3, -0.19}, {1, 1, -0.12}};
  for (const Effect& e : effects) {
    Model model = TallyOf({Repro(7, 11, 5, {.x = 1, .y = 0, .column6 = e.k, .column7 = e.l})}, 1.0);
    ProjectYear10AdvancedRepro(model);
    // With x = 1 and y = 0 only -0.16 is left beside the code effects; for K 1 and L 1 the height
    // is 15.87 exp(-0.28) = 11.99 ft.
    const double height = 15.87 * std::exp(e.exponent - 0.16);
    EXPECT_NEAR(model.ReproRecords[0].year10Size, 0.06092 * std::pow(height, 1.17942), 1e-9)
        << e.k << " " << e.l;
  }
}

TEST(AdvancedRepro, MixedSpeciesContributesNothing) {
  // The first two records do have MAJ and OAK rows, and still nothing may be added there. The
  // third has row 0 throughout, which in the tables is the row of class midpoints.
  Model model = TallyOf({Repro(1, 0, 1, {.x = 2}), Repro(1, 0, 2, {.x = 3}),
                         Repro(0, 0, 0, {.x = 1})},
                        1.0);
  ProjectYear10AdvancedRepro(model);
  ProjectYear21AdvancedRepro(model);
  EXPECT_EQ(model.ReproRecords[0].year10Size, 0.0);
  const TableSlot* slots[] = {&model.Yr10ReproFineMaj, &model.Yr10ReproFineSpp,
                              &model.Yr10ReproStmMaj,  &model.Yr10ReproStmOak,
                              &model.Yr10ReproStkOak,  &model.Yr21ReproStmMaj,
                              &model.Yr21ReproStmSpp,  &model.Yr21ReproStmOak,
                              &model.Yr21ReproBasOak};
  // The member rows and the grand total are checked separately, so stems added to just one of them
  // would be noticed.
  for (const TableSlot* slot : slots) {
    EXPECT_EQ(MemberSum(slot->table, 10), 0.0);
    EXPECT_EQ(slot->table(slot->table.rows() - 1, 11), 0.0);
  }
}

TEST(AdvancedRepro, ClassRowsAndOnlyFourYear10Classes) {
  Model model = TallyOf({Repro(6, 10, 5, {.x = 5, .y = 30}), Repro(4, 2, 3, {.x = 4}),
                         Repro(5, 36, 4, {.x = 3}), Repro(3, 33, 1, {.x = 6})},
                        0.25);
  // Set before the projections, because they stamp the tables they fill with the current run
  // number; the checks of run below expect 4.
  model.RunNumber = 4;
  ProjectYear10AdvancedRepro(model);
  for (const ResultTable* fine : {&model.Yr10ReproFineMaj.table, &model.Yr10ReproFineSpp.table}) {
    // Midpoints of the half-inch classes, from 0.25 to 4.25. Columns 10 and 11 do not follow the
    // formula, which would give 4.75 for column 10, so they are checked apart. Halves and quarters
    // are exact in binary, so exact comparison is right.
    for (int a = 1; a <= 9; ++a) EXPECT_EQ((*fine)(0, a), 0.5 * a - 0.25) << a;
    EXPECT_EQ((*fine)(0, 10), 4.5);
    EXPECT_EQ((*fine)(0, 11), 5.0);
  }
  const TableSlot* year10[] = {
      &model.Yr10ReproStmMaj, &model.Yr10ReproStmSpp, &model.Yr10ReproStmOak,
      &model.Yr10ReproBasMaj, &model.Yr10ReproBasSpp, &model.Yr10ReproBasOak,
      &model.Yr10ReproStkMaj, &model.Yr10ReproStkSpp, &model.Yr10ReproStkOak};
  for (const TableSlot* slot : year10) {
    const ResultTable& table = slot->table;
    EXPECT_EQ(slot->run, 4);
    for (int c = 1; c <= 99; ++c) ASSERT_EQ(table(0, c), c - 0.5) << c;
    // Year 10 fills only the 1-inch classes 1 to 4, from the fine classes 1 to 8; classes 5 to 10
    // must stay exactly 0 in every row.
    for (int r = 1; r < table.rows(); ++r)
      for (int k = 5; k <= 10; ++k) ASSERT_EQ(table(r, k), 0.0) << r << " " << k;
    ExpectTotalsAreSums(table, 10, "year 10 repro");
    EXPECT_GT(table(table.rows() - 1, 11), 0.0);
  }
  EXPECT_EQ(model.Yr10ReproFineMaj.run, 4);
  EXPECT_EQ(model.Yr10ReproFineSpp.run, 4);

  ProjectYear21AdvancedRepro(model);
  const TableSlot* year21[] = {
      &model.Yr21ReproStmMaj, &model.Yr21ReproStmSpp, &model.Yr21ReproStmOak,
      &model.Yr21ReproBasMaj, &model.Yr21ReproBasSpp, &model.Yr21ReproBasOak,
      &model.Yr21ReproStkMaj, &model.Yr21ReproStkSpp, &model.Yr21ReproStkOak};
  for (const TableSlot* slot : year21) {
    EXPECT_EQ(slot->run, 4);
    for (int c = 1; c <= 99; ++c) ASSERT_EQ(slot->table(0, c), c - 0.5) << c;
    ExpectTotalsAreSums(slot->table, 10, "year 21 repro");
  }
}

TEST(AdvancedRepro, LargeYear10StemsLeaveTheFineClasses) {
  // An oak whose year-10 mean diameter is far beyond 4.5 inches adds nothing, and one near
  // 4.5 inches keeps in the fine classes only its share below 4.5 inches.
  Model big = TallyOf({Repro(6, 10, 5, {.x = 5, .y = 50})}, 1.0);
  ProjectYear10AdvancedRepro(big);
  EXPECT_GT(big.ReproRecords[0].year10Size, 6.0);
  EXPECT_EQ(MemberSum(big.Yr10ReproFineMaj.table, 9), 0.0);

  Model near = TallyOf({Repro(6, 10, 5, {.x = 5, .y = 23})}, 1.0);
  ProjectYear10AdvancedRepro(near);
  const double mu = near.ReproRecords[0].year10Size;
  // The size must lie this close to 4.5 inches, or the spread would fall wholly on one side and
  // the shares below would prove nothing.
  ASSERT_GT(mu, 4.0);
  ASSERT_LT(mu, 5.0);
  const double p = near.ReproRecords[0].year10Survival;
  const double sigma = 0.47541182;
  // The part of the normal curve from diameter 0 up to 4.5 inches. The next line adds the part
  // from there to 3 standard deviations above the mean, and below / all is then the fraction of
  // the survivors that stays in the fine classes.
  const double below = ClassProbability(-mu / sigma, (4.5 - mu) / sigma);
  const double all = below + ClassProbability((4.5 - mu) / sigma, 3.0);
  EXPECT_NEAR(MemberSum(near.Yr10ReproFineMaj.table, 9), p * below / all, 1e-4);
  EXPECT_LT(MemberSum(near.Yr10ReproFineMaj.table, 9), p - 0.1);
  // Fine class 9 (4.0 to 4.5 inches) is in no 1-inch class.
  const ResultTable& fine = near.Yr10ReproFineMaj.table;
  const ResultTable& stm = near.Yr10ReproStmMaj.table;
  ASSERT_GT(fine(6, 9), 0.01);
  // The 3 to 4 inch class takes the fine classes 3.0 to 3.5 and 3.5 to 4.0. The row total is the
  // sum of the fine classes 1 to 8, so it leaves class 9 out as well.
  EXPECT_EQ(stm(6, 4), fine(6, 7) + fine(6, 8));
  EXPECT_EQ(stm(6, 5), 0.0);
  EXPECT_NEAR(stm(6, 11), MemberSum(fine, 8), 1e-12);
}

TEST(AdvancedRepro, StemsOfFineClass9GrowIntoYear21) {
  // The tally is empty, but year 10 is still projected: that sets up the fine tables for the
  // current run, which year 21 insists on. Filling a cell with 1.0 afterwards makes the year-21
  // row total the survival itself.
  Model model = TallyOf({}, 1.0);
  ProjectYear10AdvancedRepro(model);
  // 4.0 to 4.5 inches at year 10: in no year-10 1-inch class, but grown on to year 21.
  model.Yr10ReproFineMaj.table(2, 9) = 1.0;
  model.Yr10ReproFineMaj.table(6, 9) = 1.0;
  model.Yr10ReproFineMaj.table(7, 3) = 1.0;
  ProjectYear21AdvancedRepro(model);
  const ResultTable& year21 = model.Yr21ReproStmMaj.table;
  // Dogwood, F = 4.25: G = 1.086322 * 4.25 + 0.48837 = 5.1053, D = 1.93 G - 1.33 = 8.523.
  const double dogwoodSurvival = 1.0 / (1.0 + std::exp(-2.0249 * 4.25 + 0.4386));
  // 8.523 lies in the 8 to 9 inch class, and the spread is narrow enough for all survivors to fall
  // there.
  EXPECT_NEAR(year21(2, 9), dogwoodSurvival, 1e-12);
  EXPECT_NEAR(year21(2, 11), dogwoodSurvival, 1e-12);
  // White oak, F = 4.25: D = 1.93 (1.531722 * 4.25 + 0.080544) - 1.33 = 11.39, beyond the
  // ten classes.
  EXPECT_EQ(year21(6, 11), 0.0);
  // Post oak, F = 1.25: G = 1.479987 * 1.25 + 0.084829 = 1.9348, D = 1.93 G - 1.33 = 2.4042,
  // sd 0.12530762: classes 3 (2 to 3 inches) and 4 hold it all.
  const double survival = 1.0 / (1.0 + std::exp(-1.6617 * 1.25 + 0.2105));
  const double d = 1.93 * (1.479987 * 1.25 + 0.084829) - 1.33;
  const double sd = 0.12530762;
  const double share3 = ClassProbability((2 - d) / sd, (3 - d) / sd);
  // Dividing by 0.9972 scales the class shares so that together they give the full survival, as
  // the next check on the row total shows.
  EXPECT_NEAR(year21(7, 3), share3 * survival / 0.9972, 1e-12);
  EXPECT_NEAR(year21(7, 11), survival, 1e-12);
}

TEST(AdvancedRepro, Year21UsesTheFirstGrowthWhenTheSecondIsSmaller) {
  Model model = TallyOf({}, 1.0);
  ProjectYear10AdvancedRepro(model);
  // Fine class 1 has its midpoint at 0.25 inches, the F of the equations below. Both species start
  // from the same class, so only their growth equations lead them to different branches.
  model.Yr10ReproFineMaj.table(4, 1) = 1.0;
  model.Yr10ReproFineMaj.table(3, 1) = 1.0;
  ProjectYear21AdvancedRepro(model);
  const ResultTable& year21 = model.Yr21ReproStmMaj.table;
  // Hickory, F = 0.25: G = 1.314908 * 0.25 - 0.041687 = 0.2870, 1.93 G - 1.33 = -0.776 < F,
  // so D = G, in class 1.
  const double hickorySurvival = 1.0 / (1.0 + std::exp(-2.8995 * 0.25 + 0.991));
  EXPECT_NEAR(year21(4, 1), hickorySurvival, 1e-12);
  EXPECT_NEAR(year21(4, 11), hickorySurvival, 1e-12);
  // Sassafras, F = 0.25: G = 1.7465, 1.93 G - 1.33 = 2.0408 >= F, so D = 2.0408, sd 0.017607:
  // mostly in class 3 (2 to 3 inches), the rest in class 2.
  const double sassafrasSurvival = 1.0 / (1.0 + std::exp(-3.3569 * 0.25 + 4.5062));
  // The 2-inch limit in standard deviations from the mean, about -2.31. The upper limit can be 3
  // because the mean plus 3 standard deviations, 2.094 inches, is still below 3 inches.
  const double z = (2.0 - (1.93 * (-0.008467 * 0.25 + 1.748603) - 1.33)) / 0.017607;
  EXPECT_NEAR(year21(3, 3), sassafrasSurvival * ClassProbability(z, 3.0) / 0.9972, 1e-12);
  EXPECT_NEAR(year21(3, 11), sassafrasSurvival, 1e-12);
}

TEST(AdvancedRepro, Year21GroupsAndStockingFromIndividualSpecies) {
  Model model = TallyOf({}, 1.0);
  ProjectYear10AdvancedRepro(model);
  // Overcup oak (27) is a red oak; bur oak (19) a white oak; black tupelo (36) a gum.
  const int rows[] = {5, 19, 27, 36, 32};
  // Each row gets its own amount, such as 0.27 for row 27, so a species counted in the wrong group
  // would give a wrong number. All of them start in the fine class from 1.5 to 2 inches.
  for (int row : rows) model.Yr10ReproFineSpp.table(row, 4) = 0.01 * row;
  ProjectYear21AdvancedRepro(model);
  const ResultTable& spp = model.Yr21ReproStmSpp.table;
  const ResultTable& oak = model.Yr21ReproStmOak.table;
  const ResultTable& sppStk = model.Yr21ReproStkSpp.table;
  const ResultTable& oakStk = model.Yr21ReproStkOak.table;
  const ResultTable& oakBas = model.Yr21ReproBasOak.table;
  struct Member {
    int sppRow, group;
  };
  for (Member m : {Member{5, 3}, Member{19, 5}, Member{27, 6}, Member{36, 4}, Member{32, 1}}) {
    EXPECT_GT(spp(m.sppRow, 11), 0.0) << m.sppRow;
    for (int k = 1; k <= 10; ++k) {
      // Each group has a single member here, so its cells must equal the species' cells exactly.
      // That goes for stocking too: a group takes over its species' stocking and has no equation
      // of its own.
      EXPECT_EQ(oak(m.group, k), spp(m.sppRow, k)) << m.sppRow;
      EXPECT_EQ(oakStk(m.group, k), sppStk(m.sppRow, k)) << m.sppRow;
      const double mid = k - 0.5;
      EXPECT_DOUBLE_EQ(oakBas(m.group, k), 0.005454 * mid * mid * spp(m.sppRow, k));
    }
  }
  // None of the chosen species belongs to group 2.
  EXPECT_EQ(oak(2, 11), 0.0);
  // Stocking of each row by its own equation: black tupelo (36) 1.87/0.00429, dogwood (32)
  // 1.53/0.01105, overcup oak 1.63/0.01119.
  for (int k = 1; k <= 10; ++k) {
    // The stocking of a class is worked out at its midpoint, so class 3 uses 2.5 inches.
    const double mid = k - 0.5;
    EXPECT_DOUBLE_EQ(sppStk(36, k), 0.00429 * std::pow(mid, 1.87) * spp(36, k));
    EXPECT_DOUBLE_EQ(sppStk(32, k), 0.01105 * std::pow(mid, 1.53) * spp(32, k));
    EXPECT_DOUBLE_EQ(sppStk(27, k), 0.01119 * std::pow(mid, 1.63) * spp(27, k));
  }
  ExpectTotalsAreSums(oakStk, 10, "year 21 group stocking");
}

TEST(AdvancedRepro, Year21NeverGrowsAnEarlierRunsYear10Stems) {
  Model model = TallyOf({Repro(6, 10, 5, {.x = 2})}, 1.0);
  ProjectYear10AdvancedRepro(model);
  // The year-10 tables keep the stamp of run 1, so for run 2 they count as out of date. Year 21
  // still makes its tables and stamps them with 2, but they hold no stems.
  ++model.RunNumber;
  ProjectYear21AdvancedRepro(model);
  EXPECT_EQ(model.Yr21ReproStmMaj.run, 2);
  EXPECT_EQ(model.Yr21ReproStmMaj.table(14, 11), 0.0);
  EXPECT_EQ(model.Yr21ReproStmOak.table(7, 11), 0.0);
  // Back at run 1 the untouched year-10 tables match again, and the same call grows them.
  --model.RunNumber;
  ProjectYear21AdvancedRepro(model);
  EXPECT_GT(model.Yr21ReproStmMaj.table(14, 11), 0.0);

  // Without any year-10 projection the year-21 tables must still exist, with a total of 0 in the
  // last row.
  Model never;
  ProjectYear21AdvancedRepro(never);
  EXPECT_EQ(never.Yr21ReproStkSpp.table(37, 11), 0.0);
}

TEST(AdvancedRepro, DividesByTheReproPlotArea) {
  Model one = TallyOf({Repro(4, 1, 3, {.x = 2})}, 1.0);
  Model tenth = TallyOf({Repro(4, 1, 3, {.x = 2})}, 0.1);
  // Pointers, so that the two models themselves are projected and not copies of them.
  for (Model* model : {&one, &tenth}) {
    ProjectYear10AdvancedRepro(*model);
    ProjectYear21AdvancedRepro(*model);
  }
  EXPECT_NEAR(tenth.Yr10ReproStmOak.table(3, 11), 10 * one.Yr10ReproStmOak.table(3, 11), 1e-12);
  EXPECT_NEAR(tenth.Yr21ReproStmSpp.table(1, 11), 10 * one.Yr21ReproStmSpp.table(1, 11), 1e-12);
  // Without this check the tenfold comparison would also hold for two empty tables.
  EXPECT_GT(one.Yr21ReproStmSpp.table(1, 11), 0.0);
}

}  // namespace
}  // namespace grove
