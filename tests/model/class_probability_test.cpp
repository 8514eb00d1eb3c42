/*
 * Pins down how class shares are computed: NormalTableArea truncates z to a table entry and
 * returns a signed area capped at 0.4986, and ClassProbability subtracts the area at its first
 * bound from the area at its second. NewTable, the source of zeroed result tables, is checked
 * alongside.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "model/result_table.h"

namespace grove {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct NormalRow {
  int entry;
  double area;
};

TEST(NormalTable, RowsOfThePrintedTable) {
  const NormalRow rows[] = {{0, 0.0},      {1, 0.004},    {5, 0.0199},   {10, 0.0398},
                            {100, 0.3413}, {196, 0.475},  {200, 0.4772}, {250, 0.4938},
                            {298, 0.4986}, {299, 0.4986}, {74, 0.2704},  {77, 0.2794}};
  for (const NormalRow& row : rows) {
    // Entry k is read at z = k/100 plus a little, so that truncation lands on the entry.
    EXPECT_DOUBLE_EQ(NormalTableArea((row.entry + 0.5) / 100.0), row.area) << row.entry;
  }
}

TEST(NormalTable, BeyondTheTableAndSigns) {
  EXPECT_DOUBLE_EQ(NormalTableArea(3.0), 0.4986);
  EXPECT_DOUBLE_EQ(NormalTableArea(12.0), 0.4986);
  EXPECT_DOUBLE_EQ(NormalTableArea(-1.0), -0.3413);
  EXPECT_DOUBLE_EQ(NormalTableArea(-0.0), 0.0);
  EXPECT_DOUBLE_EQ(NormalTableArea(kInf), 0.4986);
  EXPECT_DOUBLE_EQ(NormalTableArea(-kInf), -0.4986);
  EXPECT_DOUBLE_EQ(NormalTableArea(kNaN), 0.0);
}

struct ClassCase {
  double a, b, expected;
};

// Both 0.5 and 0.509 read entry 50, so their difference is 0. Reversed bounds give a negative
// share, 0.1915 - 0.3413 = -0.1498. NaN counts as area 0, and two infinite bounds both sit at the
// cap and cancel.
TEST(ClassProbability, WorkedCases) {
  const ClassCase cases[] = {
      {0, 1, 0.3413},       {-1, 1, 0.6826},   {-3.5, 3.5, 0.9972}, {0.5, 0.509, 0.0},
      {1.0, 0.5, -0.1498},  {kNaN, kInf, 0.4986}, {1.0 / 0.0, 2.0 / 0.0, 0.0},
      // Truncation, not rounding: 0.999 reads entry 99.
      {0.0, 0.999, 0.3389},
  };
  for (const ClassCase& c : cases)
    EXPECT_NEAR(ClassProbability(c.a, c.b), c.expected, 1e-12) << c.a << ", " << c.b;
}

TEST(ClassProbability, SharesOfAWideDistributionAddUpToTwiceTheCap) {
  // A distribution well inside the classes: mean 5, sd 1, classes [k-1, k).
  double sum = 0.0;
  // Neighbouring classes share a bound, so the sum telescopes to the area at z = 7 minus the area
  // at z = -5, which is 0.4986 + 0.4986.
  for (int k = 1; k <= 12; ++k) sum += ClassProbability((k - 1 - 5.0) / 1.0, (k - 5.0) / 1.0);
  EXPECT_NEAR(sum, 0.9972, 1e-12);
}

TEST(NewTable, ZeroFilled) {
  ResultTable table = NewTable(15, 100);
  ASSERT_EQ(table.rows(), 15);
  ASSERT_EQ(table.cols(), 100);
  for (int r = 0; r < 15; ++r)
    for (int c = 0; c < 100; ++c) ASSERT_EQ(table(r, c), 0.0);
  EXPECT_TRUE(NewTable(0, 100).empty());
  EXPECT_EQ(NewTable(5, -3).cols(), 0);
}

}  // namespace
}  // namespace grove
