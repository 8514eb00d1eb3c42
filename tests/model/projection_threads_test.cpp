// The projections spread over threads give every cell to the last bit as on one thread, and
// the shares of a class computed once per distribution are the shares ClassProbability gives.

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/species_table.h"
#include "model/class_shares.h"
#include "model/model.h"
#include "model/projections.h"
#include "tests/model/projection_fixtures.h"

namespace grove {
namespace {

// A stand of random trees and stems of every species of the table, with dbh and size values
// written to a tenth as inventories are (so that many records share a distribution).
Model RandomStand(int trees, int stems) {
  // The fixed seed gives the same inventory on each run with a given standard library, so a
  // mismatch can be reproduced. Both loops draw from this one generator, so adding or reordering a
  // draw shifts the draws that follow.
  std::mt19937 random(22);
  const auto species = AllSpecies();
  std::uniform_int_distribution<std::size_t> pick(0, species.size() - 1);
  // Tenths become dbh 0.1 to 56.0, a wider range than the 50 inches that 25 two-inch classes can
  // hold. Codes start at -1 because a negative column 6 or 7 makes column 2 or 3 count instead.
  std::uniform_int_distribution<int> tenths(1, 560), code(-1, 3), site(40, 90);
  Model model;
  model.RunNumber = 1;
  // The + 1 keeps the area above zero even for fewer than 20 trees; 40000 trees give 2001 plots of
  // 0.1 acre, 200.1 acres.
  model.TotalPlotArea = 0.1 * (trees / 20 + 1);
  model.TotalReproPlotArea = 0.01 * (stems / 20 + 1);
  for (int i = 0; i < trees; ++i) {
    const SpeciesEntry& s = species[pick(random)];
    TreeRecord tree;
    tree.speciesCode = s.code;
    tree.sppRow = static_cast<std::int8_t>(s.sppRow);
    tree.majRow = static_cast<std::int8_t>(s.majRow);
    tree.oakRow = static_cast<std::int8_t>(s.oakRow);
    tree.dbh = tenths(random) / 10.0;
    tree.column2 = site(random);
    tree.column3 = site(random);
    model.TreeRecords.push_back(tree);
  }
  for (int i = 0; i < stems; ++i) {
    const SpeciesEntry& s = species[pick(random)];
    ReproRecord stem;
    stem.speciesCode = s.code;
    stem.sppRow = static_cast<std::int8_t>(s.sppRow);
    stem.majRow = static_cast<std::int8_t>(s.majRow);
    stem.oakRow = static_cast<std::int8_t>(s.oakRow);
    stem.column9 = (tenths(random) % 30) / 10.0;
    stem.column10 = tenths(random) % 20;
    stem.column6 = code(random);
    stem.column7 = code(random);
    // Adding 1 moves the range to 0 to 4, so the fallback codes are never negative.
    stem.column2 = code(random) + 1;
    stem.column3 = code(random) + 1;
    model.ReproRecords.push_back(stem);
  }
  return model;
}

// Runs the steps in sequence on one model, each working on what the earlier ones left there. Three
// steps take no thread count, so a difference in their tables points back to a step before them.
void Project(Model& model, int threads) {
  ComputeStumpDiameters(model.TreeRecords, threads);
  ComputeSproutProbabilities(model.TreeRecords, threads);
  ProjectPreharvestAndYear5(model, threads);
  ProjectYear10StumpSprouts(model);
  ProjectYear10AdvancedRepro(model, threads);
  ProjectYear21StumpSprouts(model);
  ProjectYear21AdvancedRepro(model);
}

// Unlike ==, comparing bytes tells 0.0 from -0.0 and lets a NaN match a NaN of the same bits.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(ProjectionThreadsTest, EveryCellAsOnOneThread) {
  Model one = RandomStand(40000, 40000);
  // Project writes into the records, so the copy must be taken before either run. An even split of
  // 40000 records over 6 threads leaves 4 over.
  Model many = one;
  Project(one, 1);
  Project(many, 6);
  int tables = 0;
  for (Period period : {Period::Preharvest, Period::Year5, Period::Year10, Period::Year21}) {
    for (Origin origin : {Origin::Stand, Origin::Sprout, Origin::Repro}) {
      for (int metric : {kStm, kBas, kStk}) {
        for (int grouping : {kMaj, kSpp, kOak}) {
          const TableSlot* a = FindTable(one, period, origin, metric, grouping);
          const TableSlot* b = FindTable(many, period, origin, metric, grouping);
          // A null result marks a combination that has no table; 60 of the 108 tried here are
          // skipped that way.
          if (!a) continue;
          ASSERT_TRUE(a->computed() && b->computed());
          ++tables;
          for (int r = 0; r < a->table.rows(); ++r)
            for (int c = 0; c < a->table.cols(); ++c)
              ASSERT_TRUE(SameBits(a->table(r, c), b->table(r, c)))
                  << "table " << tables << " cell " << r << "," << c;
        }
      }
    }
  }
  // Guards against a loop that skips too much: 9 preharvest, 3 year 5, 18 year 10 and 18 year 21
  // tables.
  EXPECT_EQ(tables, 48);
  // Cells are sums over many records, where a small difference in one record could round away, so
  // the per-record values are compared as well.
  for (std::size_t i = 0; i < one.TreeRecords.size(); ++i) {
    ASSERT_TRUE(SameBits(one.TreeRecords[i].year5MeanHeight, many.TreeRecords[i].year5MeanHeight));
    ASSERT_TRUE(SameBits(one.TreeRecords[i].sproutProbability, many.TreeRecords[i].sproutProbability));
  }
  for (std::size_t i = 0; i < one.ReproRecords.size(); ++i) {
    ASSERT_TRUE(SameBits(one.ReproRecords[i].year10Size, many.ReproRecords[i].year10Size));
    ASSERT_TRUE(SameBits(one.ReproRecords[i].year10Survival, many.ReproRecords[i].year10Survival));
  }
}

TEST(ClassSharesTest, SharesAreTheClassProbabilitiesOfTheirBounds) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    double bounds[5];  // standardised, classes 1..3 between [1..4]
  };
  // The bounds need not be finite or rising: with no spread, a bound at the mean is 0/0 and one
  // above it is 1/0. The expected shares come from ClassProbability itself, so these cases check
  // agreement, not the probabilities.
  const Case cases[] = {
      {"spread", {0, -1.25, -0.2, 0.7, 1.9}},
      {"one table cell", {0, 0.5, 0.503, 0.507, 0.509}},
      {"beyond three deviations", {0, 3.0, 3.5, 4.0, 9.0}},
      {"no spread: 0/0 and 1/0", {0, kNaN, kInf, kInf, kInf}},
      {"falling bounds", {0, 1.0, 0.5, -0.5, -3.2}},
      {"negative zero", {0, -0.0, 0.0, 0.001, 0.01}},
  };
  for (const Case& c : cases) {
    ClassShares<3> shares;
    SharesBetweenBounds(c.bounds, shares);
    // Starting at 4 and 0 makes an empty range, which is also what shares must report when no
    // class has a share. Classes with a zero share may still lie between first and last.
    int first = 4, last = 0;
    for (int k = 1; k <= 3; ++k) {
      const double expected = ClassProbability(c.bounds[k], c.bounds[k + 1]);
      EXPECT_TRUE(SameBits(shares.share[k], expected)) << c.name << " class " << k;
      if (expected != 0.0) {
        first = std::min(first, k);
        last = k;
      }
    }
    EXPECT_EQ(shares.first, first) << c.name;
    EXPECT_EQ(shares.last, last) << c.name;
  }
}

// The 2-inch class of a dbh is found by arithmetic; it must be the class whose bounds
// (midpoint - 1 <= dbh < midpoint + 1) hold it.
TEST(ProjectionThreadsTest, PreharvestClassOfEveryDbhIsTheClassWhoseBoundsHoldIt) {
  // The values crowd the class bounds: 1.9999999999999998 and 2.0000000000000004 are the doubles
  // next to 2.0, where a rounding slip in the arithmetic would pick the neighbouring class.
  const double dbhs[] = {0.0,  -0.0, 1e-300, 1.9999999999999998, 2.0, 2.0000000000000004,
                         7.3,  13.0, 47.99999999999999, 48.0, 49.99999999999999, 50.0,
                         50.1, 1e9};
  for (double dbh : dbhs) {
    TreeRecord tree = testing::Tree(6, 10, 5, 1.0);
    tree.dbh = dbh;
    // One tree on one acre makes its cell exactly 1.0, so the checks below can compare without a
    // tolerance.
    Model model = testing::StandOf({tree}, 1.0);
    ProjectPreharvestAndYear5(model);
    const ResultTable& stems = model.PreStmMaj.table;
    // Stays 0 when no class holds the dbh; then all 25 cells and the total in column 26 must be 0.
    // Row 0 of the table supplies the midpoints.
    int expected = 0;
    for (int k = 1; k <= 25; ++k)
      if (stems(0, k) - 1.0 <= dbh && dbh < stems(0, k) + 1.0) expected = k;
    for (int k = 1; k <= 25; ++k)
      EXPECT_EQ(stems(6, k), k == expected ? 1.0 : 0.0) << "dbh " << dbh << " class " << k;
    EXPECT_EQ(stems(6, 26), expected ? 1.0 : 0.0) << "dbh " << dbh;
  }
}

}  // namespace
}  // namespace grove
