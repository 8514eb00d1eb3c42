/*
 * Checks the stump diameters and sprouting probabilities computed for a list of tree records,
 * against worked numbers and by comparing trees that differ in one input. Each test fills a
 * vector, computes stump diameters first and probabilities second, and reads both results back
 * from the same records. Results are matched by position, so both steps must keep the order and
 * number of the records.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/projections.h"

namespace grove {
namespace {

// Columns left out are 0, which is an input of its own: the oak column test compares 0 with 60 and
// 65.
TreeRecord Tree(int majRow, double dbh, int column2 = 0, int column3 = 0) {
  TreeRecord tree;
  tree.majRow = majRow;
  tree.dbh = dbh;
  tree.column2 = column2;
  tree.column3 = column3;
  return tree;
}

// A tolerance of 0.0 demands the exact value, as for the flat 0.5 probabilities; the others leave
// room for rounding.
struct SproutCase {
  const char* name;
  TreeRecord tree;
  double stumpDiameter;
  double stumpTolerance;
  double probability;
  double probabilityTolerance;
};

// Worked numbers of the sprouting model, to the digits they are known to.
const SproutCase kCases[] = {
    {"white oak 802 dbh 10, columns 60 and 65", Tree(6, 10.0, 60, 65), 13.864, 5e-4, 0.1436,
     5e-5},
    {"scarlet oak 806 dbh 5", Tree(10, 5.0), 6.884, 5e-4, 0.9662, 5e-5},
    {"red maple 316 dbh 12", Tree(1, 12.0), 0.0, 0.0, 0.5, 0.0},
    {"hickory 407 dbh 3", Tree(4, 3.0), 1.371782 * std::exp(0.987114 * std::log(3.0)), 1e-12,
     0.9639, 1e-15},
    {"hickory 407 dbh 31.7", Tree(4, 31.7, 80, 10), 1.371782 * std::exp(0.987114 * std::log(31.7)),
     1e-12, 0.9639, 1e-15},
    {"dogwood dbh 4", Tree(2, 4.0, 70, 70), 1.309154 * std::exp(0.974905 * std::log(4.0)), 1e-12,
     0.5, 0.0},
    {"sassafras dbh 6", Tree(3, 6.0), 1.359023 * std::exp(0.92106 * std::log(6.0)), 1e-12, 0.5,
     0.0},
    {"blackgum dbh 9", Tree(5, 9.0), 1.431586 * std::exp(0.959947 * std::log(9.0)), 1e-12, 0.5,
     0.0},
    // Rows outside the table take the mixed species values, never another row's.
    {"row 0", Tree(0, 12.0, 60, 65), 0.0, 0.0, 0.5, 0.0},
    {"row 14", Tree(14, 12.0, 60, 65), 0.0, 0.0, 0.5, 0.0},
    {"row -3", Tree(-3, 12.0, 60, 65), 0.0, 0.0, 0.5, 0.0},
};

// For example, hickory of dbh 3 has exp(0.987114 * ln 3) = 2.9578, times 1.371782 gives a stump
// diameter of about 4.0575.
TEST(Sprouting, WorkedNumbers) {
  std::vector<TreeRecord> trees;
  for (const SproutCase& c : kCases) trees.push_back(c.tree);
  ComputeStumpDiameters(trees);
  ComputeSproutProbabilities(trees);
  ASSERT_EQ(trees.size(), std::size(kCases));
  for (size_t i = 0; i < trees.size(); ++i) {
    const SproutCase& c = kCases[i];
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(trees[i].stumpDiameter, c.stumpDiameter, c.stumpTolerance);
    EXPECT_NEAR(trees[i].sproutProbability, c.probability, c.probabilityTolerance);
  }
}

TEST(Sprouting, WhiteOakDependsOnBothColumnsBlackOakOnColumnThreeOnly) {
  std::vector<TreeRecord> trees = {Tree(6, 10.0, 60, 65), Tree(6, 10.0, 0, 65),
                                   Tree(6, 10.0, 60, 0),  Tree(9, 10.0, 60, 65),
                                   Tree(9, 10.0, 0, 65),  Tree(9, 10.0, 60, 0)};
  ComputeStumpDiameters(trees);
  ComputeSproutProbabilities(trees);
  EXPECT_NE(trees[0].sproutProbability, trees[1].sproutProbability);
  EXPECT_NE(trees[0].sproutProbability, trees[2].sproutProbability);
  // Trees 3 and 4 differ in column 2 alone, so a black oak must give the identical probability,
  // not just a close one.
  EXPECT_EQ(trees[3].sproutProbability, trees[4].sproutProbability);
  EXPECT_NE(trees[3].sproutProbability, trees[5].sproutProbability);
}

TEST(Sprouting, OakProbabilityFallsWithStumpDiameter) {
  for (int row = 6; row <= 13; ++row) {
    std::vector<TreeRecord> trees = {Tree(row, 5.0, 60, 65), Tree(row, 20.0, 60, 65)};
    ComputeStumpDiameters(trees);
    ComputeSproutProbabilities(trees);
    SCOPED_TRACE(row);
    EXPECT_LT(trees[0].stumpDiameter, trees[1].stumpDiameter);
    EXPECT_GT(trees[0].sproutProbability, trees[1].sproutProbability);
    // The smaller probability is above 0 and the larger below 1, so both lie strictly inside that
    // range.
    EXPECT_GT(trees[1].sproutProbability, 0.0);
    EXPECT_LT(trees[0].sproutProbability, 1.0);
  }
}

}  // namespace
}  // namespace grove
