// Series colours: each species or group has one colour in every chart, the colours the program
// has long drawn the major species in stay, and no two series that can share a chart are hard to
// tell apart.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphs/core/chart_data.h"
#include "graphs/core/series_colours.h"
#include "model/model.h"
#include "tests/graphs/chart_tables.h"

namespace grove {
namespace {

bool SameColour(ChartColour a, ChartColour b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

// Two columns side by side are told apart well above this distance; the closest pair of the
// long-standing major species colours (Blackgum and Blackjack Oak) is 18.6 apart.
constexpr double kLeastDistance = 18.0;

TEST(SeriesColours, EveryTwoSeriesOfAChartAreFarApart) {
  struct Grouping {
    int grouping;
    int rows;
  };
  for (const Grouping& g : {Grouping{kMaj, 13}, Grouping{kSpp, 36}, Grouping{kOak, 6}}) {
    for (int a = 1; a <= g.rows; ++a) {
      // Opaque, and not lost on the white ground of the chart.
      EXPECT_EQ(SeriesColour(g.grouping, a).fill.alpha, 255) << g.grouping << " " << a;
      EXPECT_GT(ColourDistance(SeriesColour(g.grouping, a).fill, {255, 255, 255}), 20.0)
          << g.grouping << " " << a;
      for (int b = a + 1; b <= g.rows; ++b) {
        EXPECT_GE(ColourDistance(SeriesColour(g.grouping, a).fill,
                                 SeriesColour(g.grouping, b).fill),
                  kLeastDistance)
            << "grouping " << g.grouping << ": rows " << a << " and " << b;
      }
    }
  }
}

TEST(SeriesColours, ASpeciesOrGroupKeepsItsColourInEveryChart) {
  struct Same {
    int groupingA, rowA, groupingB, rowB;
  };
  const Same cases[] = {
      {kMaj, 6, kSpp, 10},   // White Oak, WHITE OAK
      {kMaj, 6, kOak, 5},    // White Oak, White Oak Group
      {kMaj, 12, kSpp, 16},  // N. Red Oak, NORTHERN RED OAK
      {kMaj, 12, kOak, 6},   // N. Red Oak, Red Oak Group
      {kMaj, 4, kOak, 3},    // Hickory, Hickory Species
      {kMaj, 4, kSpp, 1},    // Hickory, HICKORY SPP.
      {kMaj, 5, kOak, 4},    // Blackgum, Gum Species
      {kMaj, 5, kSpp, 34},   // Blackgum, BLACKGUM
      {kMaj, 2, kSpp, 32},   // Dogwood
      {kMaj, 3, kSpp, 33},   // Sassafras
      {kMaj, 1, kOak, 1},    // Mixed Species, Mixed Hardwood Species
  };
  for (const Same& c : cases)
    EXPECT_TRUE(SameColour(SeriesColour(c.groupingA, c.rowA).fill,
                           SeriesColour(c.groupingB, c.rowB).fill))
        << c.groupingA << "/" << c.rowA << " and " << c.groupingB << "/" << c.rowB;
  // The colour that is White Oak's is no other group's (it was Red Oak Group's by position).
  for (int group = 1; group <= 6; ++group) {
    if (group != 5) {
      EXPECT_FALSE(SameColour(SeriesColour(kOak, group).fill, SeriesColour(kMaj, 6).fill))
          << group;
    }
  }
}

TEST(SeriesColours, TheLongStandingMajorSpeciesColoursStay) {
  struct Case {
    int row;
    ChartColour fill, outline;
  };
  const Case cases[] = {
      {4, {79, 184, 188}, {79, 184, 188}},   {5, {125, 150, 165}, {125, 150, 165}},
      {6, {175, 165, 125}, {175, 165, 125}}, {7, {75, 25, 65}, {75, 25, 65}},
      {8, {125, 165, 150}, {125, 165, 150}}, {9, {80, 80, 165}, {80, 80, 165}},
      {10, {175, 80, 125}, {175, 80, 125}},  {11, {153, 102, 102}, {153, 102, 102}},
      {12, {249, 131, 14}, {249, 131, 14}},  {13, {243, 186, 5}, {249, 186, 51}},
  };
  for (const Case& c : cases) {
    const ColumnStyle style = SeriesColour(kMaj, c.row);
    EXPECT_TRUE(SameColour(style.fill, c.fill)) << c.row;
    EXPECT_TRUE(SameColour(style.outline, c.outline)) << c.row;
    EXPECT_EQ(style.outlineWidth, 2.0);
  }
}

// The chart of a selection draws each dataset in its row's colour, and names its value unit.
TEST(SeriesColours, ChartDatasetsCarryTheirRowsColourAndTheUnit) {
  Model model;
  model.RunNumber = 1;
  testing::FillAllTables(model);
  struct Case {
    GraphSelection selection;
    const char* unit;
  };
  const Case cases[] = {
      {{0, kMaj, kStm, 0}, "trees/acre"},
      {{0, kOak, kBas, 0}, "sq ft/acre"},
      {{3, kOak, kStk, 2}, "percent"},
      {{1, kMaj, kStk, 0}, "trees/acre"},  // year 5 is stem density whatever the metric
  };
  for (const Case& c : cases) {
    const GraphPageContent content = MakeGraphPageContent(model, c.selection);
    ASSERT_TRUE(content.hasChart);
    EXPECT_EQ(content.valueUnit, c.unit);
    for (size_t k = 0; k < content.datasets.size(); ++k)
      EXPECT_TRUE(SameColour(content.datasets[k].style.fill,
                             SeriesColour(c.selection.grouping, int(k) + 1).fill))
          << k;
  }
}

}  // namespace
}  // namespace grove
