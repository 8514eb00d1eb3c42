/*
 * Checks how result tables are found, started and combined. FindTable maps period, origin, metric
 * and grouping to one slot of the Model, or to null where there is no such table. StartTable sizes
 * a slot's table and stamps the slot with the model's RunNumber. That stamp decides whether
 * CombinedTable adds the stump sprouts to the advanced reproduction.
 */
#include <gtest/gtest.h>

#include "model/model.h"

namespace grove {
namespace {

TEST(ModelCatalogue, EveryReportTableHasItsOwnSlot) {
  Model model;
  std::vector<const TableSlot*> seen;
  const Period years[] = {Period::Year10, Period::Year21};
  for (int g = 0; g < 3; ++g) {
    for (int m = 0; m < 3; ++m) {
      seen.push_back(FindTable(model, Period::Preharvest, Origin::Stand, m, g));
      for (Period year : years) {
        seen.push_back(FindTable(model, year, Origin::Sprout, m, g));
        seen.push_back(FindTable(model, year, Origin::Repro, m, g));
      }
    }
    seen.push_back(FindTable(model, Period::Year5, Origin::Sprout, kStm, g));
  }
  // Nine metric and grouping pairs with five slots each (one preharvest, two in each of two years)
  // make 45, and year 5 adds one stem table per grouping, giving 48.
  ASSERT_EQ(seen.size(), 48u);
  for (size_t i = 0; i < seen.size(); ++i) {
    ASSERT_NE(seen[i], nullptr) << i;
    for (size_t j = 0; j < i; ++j) ASSERT_NE(seen[i], seen[j]) << i << " " << j;
  }
  EXPECT_EQ(FindTable(model, Period::Year10, Origin::Sprout, kBas, kSpp),
            &model.Yr10SproutBasSpp);
  EXPECT_EQ(FindTable(model, Period::Preharvest, Origin::Stand, kStk, kOak), &model.PreStkOak);
}

TEST(ModelCatalogue, CombinationsWithoutATable) {
  Model model;
  EXPECT_EQ(FindTable(model, Period::Year5, Origin::Sprout, kBas, kMaj), nullptr);
  EXPECT_EQ(FindTable(model, Period::Preharvest, Origin::Sprout, kStm, kMaj), nullptr);
  // Metric and grouping run from 0 to 2, so 3 and -1 lie just outside and must give null, not a
  // neighbouring slot.
  EXPECT_EQ(FindTable(model, Period::Year10, Origin::Repro, 3, kMaj), nullptr);
  EXPECT_EQ(FindTable(model, Period::Year10, Origin::Repro, kStm, -1), nullptr);
}

TEST(ModelCatalogue, NotComputedUntilARunFillsIt) {
  Model model;
  EXPECT_FALSE(model.Yr10ReproStmMaj.computed());
  model.RunNumber = 3;
  ResultTable& table = StartTable(model, model.Yr10ReproStmMaj, kMajRows);
  EXPECT_EQ(table.rows(), 15);
  EXPECT_EQ(model.Yr10ReproStmMaj.run, 3);
}

TEST(CombinedTable, AddsTheStumpSproutsOnlyFromTheSameRun) {
  Model model;
  model.RunNumber = 1;
  StartTable(model, model.Yr10SproutStmOak, kOakRows)(3, 2) = 1.25;
  model.RunNumber = 2;
  ResultTable& repro = StartTable(model, model.Yr10ReproStmOak, kOakRows);
  repro(0, 2) = 1.5;
  repro(3, 2) = 2.0;

  // The sprout table is the first run's: the second run read no tree plot file.
  EXPECT_FALSE(CombinedIncludesSprout(model, Period::Year10, kStm, kOak));
  EXPECT_DOUBLE_EQ(CombinedTable(model, Period::Year10, kStm, kOak)(3, 2), 2.0);

  // Starting the sprout table again stamps it with run 2, so it now counts and the cell becomes
  // 2.0 + 0.5 = 2.5.
  StartTable(model, model.Yr10SproutStmOak, kOakRows)(3, 2) = 0.5;
  EXPECT_TRUE(CombinedIncludesSprout(model, Period::Year10, kStm, kOak));
  ResultTable combined = CombinedTable(model, Period::Year10, kStm, kOak);
  EXPECT_DOUBLE_EQ(combined(3, 2), 2.5);
  EXPECT_DOUBLE_EQ(combined(0, 2), 1.5);  // midpoints of the advanced reproduction table

  EXPECT_TRUE(CombinedTable(model, Period::Year21, kStm, kOak).empty());
}

}  // namespace
}  // namespace grove
