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
using testing::StandOf;
using testing::Tree;

TEST(Year10StumpSprouts, OakOfStumpDiameter12) {
  // White oak: mean diameter 4.491707172 exp(-2.392867692/12 - 0.019618581 * 12) = 2.9078 in.
  Model model = StandOf({Tree(6, 10, 5, 12.0)}, 1.0);
  ProjectYear10StumpSprouts(model);
  const ResultTable& stm = model.Yr10SproutStmMaj.table;
  // Shares from the normal table around 2.9078 with sd 0.7560416, times 0.93636.
  const double expected[] = {0.004214, 0.102251, 0.405163, 0.353289, 0.067418,
                             0.001405, 0,        0,        0,        0};
  for (int k = 1; k <= 10; ++k) EXPECT_NEAR(stm(6, k), expected[k - 1], 5e-7) << k;
  // Both bounds 0 and 10 lie beyond 3 standard deviations.
  EXPECT_NEAR(stm(6, 11), 0.93636 * 0.9972, 1e-12);
  EXPECT_NEAR(model.Yr10SproutStmSpp.table(10, 11), 0.93636 * 0.9972, 1e-12);
  EXPECT_NEAR(model.Yr10SproutStmOak.table(5, 11), 0.93636 * 0.9972, 1e-12);
  EXPECT_NEAR(stm(14, 11), 0.93636 * 0.9972, 1e-12);
}

TEST(Year10StumpSprouts, HickoryOfAnySize) {
  const double stumps[] = {3.0, 25.0};
  for (double stump : stumps) {
    Model model = StandOf({Tree(4, 9, 3, stump)}, 1.0);
    ProjectYear10StumpSprouts(model);
    const ResultTable& stm = model.Yr10SproutStmMaj.table;
    const double expected[] = {0.0794, 0.5870, 0.2556, 0.0040};
    for (int k = 1; k <= 4; ++k) EXPECT_NEAR(stm(4, k), expected[k - 1], 5e-5) << k;
    for (int k = 5; k <= 10; ++k) EXPECT_EQ(stm(4, k), 0.0) << k;
    EXPECT_NEAR(stm(4, 11), 0.9286 * 0.9972, 1e-12);
  }
}

TEST(Year10StumpSprouts, DividesByThePlotArea) {
  Model oneAcre = StandOf({Tree(4, 9, 3, 8.0)}, 1.0);
  Model fifth = StandOf({Tree(4, 9, 3, 8.0)}, 0.2);
  ProjectYear10StumpSprouts(oneAcre);
  ProjectYear10StumpSprouts(fifth);
  for (int k = 1; k <= 11; ++k)
    EXPECT_NEAR(fifth.Yr10SproutStmOak.table(3, k), 5 * oneAcre.Yr10SproutStmOak.table(3, k),
                1e-12);
}

TEST(Year10StumpSprouts, TreesWithoutASprout) {
  // Mixed species (red maple, a pine), a dogwood without a stump diameter and a record of an
  // unknown species leave nothing; a dogwood with a stump sprouts around a mean of 0.
  Model model = StandOf({Tree(1, 0, 1, 0.0), Tree(1, 0, 2, 0.0), Tree(2, 32, 1, 0.0),
                         Tree(0, 0, 0, 10.0)},
                        1.0);
  ProjectYear10StumpSprouts(model);
  EXPECT_EQ(MemberSum(model.Yr10SproutStmMaj.table, 10), 0.0);
  EXPECT_EQ(MemberSum(model.Yr10SproutStmSpp.table, 10), 0.0);
  EXPECT_EQ(MemberSum(model.Yr10SproutStmOak.table, 10), 0.0);
  EXPECT_EQ(model.Yr10SproutStkMaj.table(14, 11), 0.0);

  Model dogwood = StandOf({Tree(2, 32, 1, 4.0)}, 1.0);
  ProjectYear10StumpSprouts(dogwood);
  // Class 1 is [0, 1) of a distribution with mean 0: z from 0 to 1.3227, table entry 132.
  EXPECT_NEAR(dogwood.Yr10SproutStmMaj.table(2, 1), 0.4066 * 0.93636, 1e-12);
  // Class 2 is [1, 2): z from 1.3227 to 2.6454, entries 132 and 264.
  EXPECT_NEAR(dogwood.Yr10SproutStmMaj.table(2, 2), (0.4959 - 0.4066) * 0.93636, 1e-12);
}

TEST(Year10StumpSprouts, MidpointsAndRunOfEveryTable) {
  Model model = StandOf({Tree(6, 10, 5, 12.0), Tree(1, 0, 1, 0.0)}, 1.0);
  model.RunNumber = 7;
  ProjectYear10StumpSprouts(model);
  const TableSlot* slots[] = {
      &model.Yr10SproutStmMaj, &model.Yr10SproutStmSpp, &model.Yr10SproutStmOak,
      &model.Yr10SproutBasMaj, &model.Yr10SproutBasSpp, &model.Yr10SproutBasOak,
      &model.Yr10SproutStkMaj, &model.Yr10SproutStkSpp, &model.Yr10SproutStkOak};
  const int rows[] = {15, 38, 8, 15, 38, 8, 15, 38, 8};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(slots[i]->run, 7) << i;
    ASSERT_EQ(slots[i]->table.rows(), rows[i]) << i;
    ASSERT_EQ(slots[i]->table.cols(), 100) << i;
    for (int c = 1; c <= 99; ++c) ASSERT_EQ(slots[i]->table(0, c), c - 0.5) << i << " " << c;
    EXPECT_EQ(slots[i]->table(0, 0), 0.0) << i;
  }
}

TEST(Year10StumpSprouts, BasalAreaAndStockingFromTheStems) {
  // One tree of each kind that has its own stocking equation.
  Model model = StandOf({Tree(6, 10, 5, 12.0), Tree(4, 1, 3, 6.0), Tree(2, 32, 1, 5.0),
                         Tree(5, 35, 4, 9.0), Tree(13, 27, 6, 15.0)},
                        0.4);
  ProjectYear10StumpSprouts(model);
  struct Metrics {
    const ResultTable &stm, &bas, &stk;
  };
  const Metrics maj{model.Yr10SproutStmMaj.table, model.Yr10SproutBasMaj.table,
                    model.Yr10SproutStkMaj.table};
  const Metrics spp{model.Yr10SproutStmSpp.table, model.Yr10SproutBasSpp.table,
                    model.Yr10SproutStkSpp.table};
  const Metrics oak{model.Yr10SproutStmOak.table, model.Yr10SproutBasOak.table,
                    model.Yr10SproutStkOak.table};
  struct Case {
    const Metrics* tables;
    int row;
    double b, a;
  };
  const Case cases[] = {
      {&maj, 2, 1.53, 0.01105},  {&maj, 5, 1.87, 0.00429},  {&maj, 6, 1.63, 0.01119},
      {&spp, 32, 1.53, 0.01105}, {&spp, 35, 1.87, 0.00429}, {&spp, 27, 1.63, 0.01119},
      {&oak, 1, 1.53, 0.01105},  {&oak, 4, 1.87, 0.00429},  {&oak, 6, 1.63, 0.01119},
  };
  for (const Case& c : cases) {
    for (int k = 1; k <= 10; ++k) {
      const double m = k - 0.5;
      const double stems = c.tables->stm(c.row, k);
      EXPECT_DOUBLE_EQ(c.tables->bas(c.row, k), 0.005454 * m * m * stems) << c.row << " " << k;
      EXPECT_DOUBLE_EQ(c.tables->stk(c.row, k), c.a * std::pow(m, c.b) * stems) << c.row;
    }
    EXPECT_GT(c.tables->stk(c.row, 11), 0.0) << c.row;
  }
  const ResultTable* all[] = {
      &model.Yr10SproutStmMaj.table, &model.Yr10SproutStmSpp.table, &model.Yr10SproutStmOak.table,
      &model.Yr10SproutBasMaj.table, &model.Yr10SproutBasSpp.table, &model.Yr10SproutBasOak.table,
      &model.Yr10SproutStkMaj.table, &model.Yr10SproutStkSpp.table, &model.Yr10SproutStkOak.table};
  for (const ResultTable* table : all) ExpectTotalsAreSums(*table, 10, "year 10 sprouts");
}

TEST(Year10StumpSprouts, ConiferGroupHasNoStocking) {
  // A conifer row with stems (not from a real species: conifers are mixed species and leave
  // no sprout) still gets basal area but never stocking.
  Model model = StandOf({Tree(4, 0, 2, 6.0)}, 1.0);
  ProjectYear10StumpSprouts(model);
  EXPECT_GT(model.Yr10SproutStmOak.table(2, 11), 0.0);
  EXPECT_GT(model.Yr10SproutBasOak.table(2, 11), 0.0);
  EXPECT_EQ(model.Yr10SproutStkOak.table(2, 11), 0.0);
  // Without an individual species row the tree adds nothing to the SPP tables.
  EXPECT_EQ(MemberSum(model.Yr10SproutStmSpp.table, 10), 0.0);
  EXPECT_EQ(model.Yr10SproutStmSpp.table(37, 11), 0.0);
}

}  // namespace
}  // namespace grove
