// What the graph page shows for each selection, computed from hand-built result tables.

#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "graphs/core/chart_data.h"
#include "run/run_model.h"
#include "tests/graphs/chart_tables.h"

namespace grove {
namespace {

using testing::FillAllTables;
using testing::FillTable;

// RunNumber is set before the tables are filled, since a table counts as computed by the run that
// was current when it was filled, and the page charts the current run's tables.
Model ModelWithAllTables() {
  Model model;
  model.RunNumber = 1;
  FillAllTables(model);
  return model;
}

// One selection and what the page must show for it. The title, caption, labels and names are
// compared as exact text, padding included.
struct SelectionCase {
  // The four numbers are year, grouping, metric and origin, each counted from 0. {2, 2, 2, 1} is
  // year 10, species groups, stocking, advanced reproduction.
  GraphSelection selection;
  const char* title;
  const char* caption;
  // False for year 5, which has stem density alone to show; originEnabled is true for years 10 and
  // 21 and false for the first two years.
  bool metricEnabled;
  bool originEnabled;
  // The full number of classes, 25 or 10, because the filled tables have values up to the last
  // class. A table with empty classes at its right end gives fewer labels.
  int labelCount;
  // Labels are padded to four characters, hence the leading space. Preharvest midpoints are 2
  // apart, from 1.0 to 1 + 24 * 2 = 49.0; the height classes and the ten small diameter classes
  // are 1 apart and start at 0.5.
  const char* firstLabel;
  const char* lastLabel;
  int datasetCount;
  const char* firstName;
  const char* lastName;
};

// Several rows set boxes that are greyed out for their year, to show that the setting has no
// effect: {1, 0, 2, 1} asks for stocking of advanced reproduction, yet the title stays with year 5
// stem density.
const SelectionCase kSelectionCases[] = {
    {{0, 0, 0, 0}, "PREHARVEST STEM DENSITY BY DIAMETER CLASS (in.) FOR MAJOR SPECIES",
     "DIAMETER CLASS MIDPOINTS (INCHES)", true, false, 25, " 1.0", "49.0", 13, "Mixed Species",
     "Other Oaks"},
    {{0, 2, 1, 2}, "PREHARVEST BASAL AREA BY DIAMETER CLASS (in.) FOR SPECIES GROUPS",
     "DIAMETER CLASS MIDPOINTS (INCHES)", true, false, 25, " 1.0", "49.0", 6,
     "Mixed Hardwood Species", "Red Oak Group"},
    {{1, 0, 2, 1}, "YEAR 5 STEM DENSITY BY HEIGHT CLASS (ft.) FOR MAJOR SPECIES",
     "HEIGHT CLASS MIDPOINTS (FEET)", false, false, 25, " 0.5", "24.5", 13, "Mixed Species",
     "Other Oaks"},
    {{1, 1, 1, 2}, "YEAR 5 STEM DENSITY BY HEIGHT CLASS (ft.) FOR INDIVIDUAL SPECIES",
     "HEIGHT CLASS MIDPOINTS (FEET)", false, false, 25, " 0.5", "24.5", 13, "HICKORY SPP.",
     "BLACK OAK"},
    {{2, 0, 0, 0}, "YEAR 10 STUMP SPROUT STEM DENSITY BY DIAMETER CLASS (in.) FOR MAJOR SPECIES",
     "DIAMETER CLASS MIDPOINTS (INCHES)", true, true, 10, " 0.5", " 9.5", 13, "Mixed Species",
     "Other Oaks"},
    {{2, 2, 2, 1},
     "YEAR 10 ADVANCED REPRODUCTION STOCKING BY DIAMETER CLASS (in.) FOR SPECIES GROUPS",
     "DIAMETER CLASS MIDPOINTS (INCHES)", true, true, 10, " 0.5", " 9.5", 6,
     "Mixed Hardwood Species", "Red Oak Group"},
    {{2, 2, 2, 2}, "YEAR 10 COMBINED STOCKING BY DIAMETER CLASS (in.) FOR SPECIES GROUPS",
     "DIAMETER CLASS MIDPOINTS (INCHES)", true, true, 10, " 0.5", " 9.5", 6,
     "Mixed Hardwood Species", "Red Oak Group"},
    {{3, 1, 1, 0}, "YEAR 21 STUMP SPROUT BASAL AREA BY DIAMETER CLASS (in.) FOR INDIVIDUAL SPECIES",
     "DIAMETER CLASS MIDPOINTS (INCHES)", true, true, 10, " 0.5", " 9.5", 13, "HICKORY SPP.",
     "BLACK OAK"},
    {{3, 0, 2, 2}, "YEAR 21 COMBINED STOCKING BY DIAMETER CLASS (in.) FOR MAJOR SPECIES",
     "DIAMETER CLASS MIDPOINTS (INCHES)", true, true, 10, " 0.5", " 9.5", 13, "Mixed Species",
     "Other Oaks"},
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of SelectionCase.
// Without it a failing case would be printed as raw bytes instead of its title.
void PrintTo(const SelectionCase& c, std::ostream* out) { *out << c.title; }

// The leading :: is needed: inside grove, a plain testing means grove::testing, which holds the
// table helpers.
class SelectionTest : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(SelectionTest, TitleCaptionBoxesLabelsAndDatasets) {
  const SelectionCase& expected = GetParam();
  const Model model = ModelWithAllTables();
  const GraphPageContent content = MakeGraphPageContent(model, expected.selection);

  EXPECT_EQ(content.title, expected.title);
  EXPECT_EQ(content.titleX, 620 - 6 * int(content.title.size()));
  EXPECT_EQ(content.caption, expected.caption);
  EXPECT_EQ(content.metricEnabled, expected.metricEnabled);
  EXPECT_EQ(content.originEnabled, expected.originEnabled);
  // The checks that guard front() and back() are ASSERTs, because calling either on an empty
  // vector is undefined; the test has to stop there.
  ASSERT_TRUE(content.hasChart);
  ASSERT_EQ(int(content.labels.size()), expected.labelCount);
  EXPECT_EQ(content.labels.front(), expected.firstLabel);
  EXPECT_EQ(content.labels.back(), expected.lastLabel);
  ASSERT_EQ(int(content.datasets.size()), expected.datasetCount);
  EXPECT_EQ(content.datasets.front().name, expected.firstName);
  EXPECT_EQ(content.datasets.back().name, expected.lastName);
  // values[i] belongs to labels[i], so a dataset of another length would put numbers under the
  // wrong class.
  for (const GraphDataset& dataset : content.datasets)
    EXPECT_EQ(dataset.values.size(), content.labels.size());

  // The legend lists the chart's datasets from the last to the first.
  ASSERT_EQ(content.legendOrder.size(), content.datasets.size());
  // With 13 datasets the order is 12, 11, ..., 0; the first legend line then names the dataset
  // stacked last.
  for (size_t i = 0; i < content.legendOrder.size(); ++i)
    EXPECT_EQ(content.legendOrder[i], int(content.datasets.size() - 1 - i));
}

// A TEST_P runs only when instantiated. The nine rows become tests numbered /0 to /8, so inserting
// a row renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Selections, SelectionTest, ::testing::ValuesIn(kSelectionCases));

// Each cell of the chart is the cell of the table that the selection names, so that a chart
// never shows another table's numbers.
TEST(ChartData, ValuesComeFromTheSelectedTable) {
  const Model model = ModelWithAllTables();
  // Period, origin and metric are written out beside the selection instead of being worked out
  // from it, so that a wrong mapping in the page code cannot repeat itself in the expected value.
  struct Case {
    GraphSelection selection;
    Period period;
    Origin origin;
    int metric;
  };
  // The groupings here are major species and species groups, where dataset k is table row k + 1.
  // Individual species would not fit the loop below, since rows without values are skipped there
  // and the numbers drift apart.
  const Case cases[] = {
      {{0, 0, 2, 1}, Period::Preharvest, Origin::Stand, kStk},
      {{1, 2, 2, 2}, Period::Year5, Origin::Sprout, kStm},  // metric and origin not used
      {{2, 0, 1, 0}, Period::Year10, Origin::Sprout, kBas},
      {{3, 2, 0, 1}, Period::Year21, Origin::Repro, kStm},
  };
  for (const Case& c : cases) {
    const GraphPageContent content = MakeGraphPageContent(model, c.selection);
    // The lookup result is used without a check, which relies on the model having its tables
    // filled.
    const ResultTable& table =
        FindTable(model, c.period, c.origin, c.metric, c.selection.grouping)->table;
    // An empty chart would let the loops below pass without comparing anything.
    ASSERT_FALSE(content.datasets.empty());
    // Datasets and values count from 0, table rows and columns from 1: datasets[0].values[0] is
    // table(1, 1).
    for (size_t k = 0; k < content.datasets.size(); ++k)
      for (size_t col = 0; col < content.labels.size(); ++col)
        EXPECT_DOUBLE_EQ(content.datasets[k].values[col], table(int(k) + 1, int(col) + 1))
            << content.title << " dataset " << k << " class " << col + 1;
  }
}

TEST(ChartData, CombinedIsTheCellSumWithMidpointLabels) {
  Model model;
  // Both tables are filled under the same run number, which is what lets them be added together.
  model.RunNumber = 4;
  FillTable(model, Period::Year10, Origin::Sprout, kStk, kOak,
            [](int r, int c) { return r * 10.0 + c; });
  FillTable(model, Period::Year10, Origin::Repro, kStk, kOak,
            [](int r, int c) { return r * 0.5 + c * 0.25; });
  const GraphPageContent content = MakeGraphPageContent(model, {2, 2, 2, 2});
  ASSERT_TRUE(content.hasChart);
  const std::vector<std::string> midpoints = {" 0.5", " 1.5", " 2.5", " 3.5", " 4.5",
                                              " 5.5", " 6.5", " 7.5", " 8.5", " 9.5"};
  EXPECT_EQ(content.labels, midpoints);
  ASSERT_EQ(content.datasets.size(), 6u);
  // Dataset 4 is row 5 and value 2 is class 3: 53 from the sprouts plus 2.5 + 0.75 from the
  // advanced reproduction, 56.25 in all.
  EXPECT_DOUBLE_EQ(content.datasets[4].values[2], 5 * 10.0 + 3 + 5 * 0.5 + 3 * 0.25);
}

// One model holds tables of two runs here. The sprout table of run 1 is still in it when run 2 is
// current, and the combined chart must pass it over.
TEST(ChartData, CombinedLeavesOutStumpSproutsOfAnotherRun) {
  Model model;
  model.RunNumber = 1;
  FillTable(model, Period::Year21, Origin::Sprout, kStm, kMaj, [](int, int) { return 100.0; });
  model.RunNumber = 2;  // a run with only the advanced reproduction plot file
  FillTable(model, Period::Year21, Origin::Repro, kStm, kMaj, [](int, int) { return 1.0; });
  const GraphPageContent content = MakeGraphPageContent(model, {3, 0, 0, 2});
  ASSERT_TRUE(content.hasChart);
  ASSERT_EQ(content.datasets.size(), 13u);
  // A result of 101 would mean that the table of run 1 had been added in.
  EXPECT_DOUBLE_EQ(content.datasets[0].values[0], 1.0);
}

// Before any run, and for tables no run has computed, the page shows its title, caption and
// greyed-out boxes but no chart.
TEST(ChartData, NoChartForATableNoRunComputed) {
  Model empty;
  Model treesOnly;
  treesOnly.RunNumber = 1;
  // The single table of this model. Combined is not symmetric: it can do without the sprout table,
  // as in the test above, but not without the advanced reproduction table.
  FillTable(treesOnly, Period::Year10, Origin::Sprout, kStm, kMaj, [](int, int) { return 2.0; });
  struct Case {
    const Model* model;
    GraphSelection selection;
  };
  const Case cases[] = {
      {&empty, {0, 0, 0, 0}},     {&empty, {1, 1, 0, 0}},     {&empty, {3, 2, 2, 2}},
      {&treesOnly, {2, 0, 0, 1}},  // advanced reproduction: no file read
      {&treesOnly, {2, 0, 0, 2}},  // combined needs both files
      {&treesOnly, {2, 0, 1, 0}},  // basal area table of the same run not filled here
  };
  for (const Case& c : cases) {
    const GraphPageContent content = MakeGraphPageContent(*c.model, c.selection);
    EXPECT_FALSE(content.hasChart) << content.title;
    EXPECT_FALSE(content.title.empty());
    EXPECT_TRUE(content.labels.empty());
    EXPECT_TRUE(content.datasets.empty());
    EXPECT_TRUE(content.legendOrder.empty());
  }
  // The counterpart to the cases above: the one table that was filled does chart, so their lack of
  // a chart comes from the selection and not from an unusable model.
  EXPECT_TRUE(MakeGraphPageContent(treesOnly, {2, 0, 0, 0}).hasChart);
}

// Classes 1 to 3 have values in each row, classes 4 and 5 in none, and class 6 in row 7 alone.
// That one cell of 0.25 is enough to carry the chart to class 6.
TEST(ChartData, ChartEndsAtTheLastClassInUse) {
  Model model;
  model.RunNumber = 1;
  FillTable(model, Period::Year21, Origin::Sprout, kBas, kMaj,
            [](int r, int c) { return r == 7 && c == 6 ? 0.25 : (c <= 3 ? 1.0 : 0.0); });
  const GraphPageContent content = MakeGraphPageContent(model, {3, 0, 1, 0});
  const std::vector<std::string> expected = {" 0.5", " 1.5", " 2.5", " 3.5", " 4.5", " 5.5"};
  EXPECT_EQ(content.labels, expected);
  EXPECT_DOUBLE_EQ(content.datasets[6].values[5], 0.25);
  // Empty classes before the last one in use stay in the chart as zeros; dropping them would shift
  // the later columns under the wrong midpoints.
  EXPECT_DOUBLE_EQ(content.datasets[0].values[4], 0.0);
}

TEST(ChartData, TitlePlacedByItsLength) {
  const Model model = ModelWithAllTables();
  const GraphPageContent content = MakeGraphPageContent(model, {3, 2, 2, 2});
  EXPECT_EQ(content.title, "YEAR 21 COMBINED STOCKING BY DIAMETER CLASS (in.) FOR SPECIES GROUPS");
  EXPECT_EQ(content.title.size(), 68u);
  // 620 - 6 * 68 = 212: the title starts 6 further left for each character it has.
  EXPECT_EQ(content.titleX, 212);
}

// 9 preharvest, 3 year-5 and 27 each for years 10 and 21; a greyed-out box's selection does
// not change the title.
TEST(ChartData, SixtySixDistinctTitles) {
  // No run is needed, as titles depend on the selection alone.
  const Model model;
  // The loops make 108 selections and the set drops the repeats. Year 5 gives 27 selections but 3
  // titles, because neither metric nor origin counts there.
  std::set<std::string> titles;
  for (int year = 0; year < 4; ++year)
    for (int grouping = 0; grouping < 3; ++grouping)
      for (int metric = 0; metric < 3; ++metric)
        for (int origin = 0; origin < 3; ++origin)
          titles.insert(MakeGraphPageContent(model, {year, grouping, metric, origin}).title);
  EXPECT_EQ(titles.size(), 66u);
}

// Rows without a positive value are skipped and the charted rows close up, so here dataset k is
// row 2 * (k + 1). The limit of 13 is taken in row order, not by size: rows 28 to 36 are left out
// although their values are the largest.
TEST(ChartData, IndividualSpeciesChartsTheFirstThirteenPositiveRows) {
  Model model;
  model.RunNumber = 1;
  // Rows 2, 4, ..., 36 have values: 18 positive rows, of which rows 2..26 are charted.
  FillTable(model, Period::Preharvest, Origin::Stand, kStm, kSpp,
            [](int r, int c) { return r % 2 == 0 && c == 3 ? double(r) : 0.0; });
  const GraphPageContent content = MakeGraphPageContent(model, {0, 1, 0, 0});
  ASSERT_EQ(content.datasets.size(), 13u);
  EXPECT_EQ(content.datasets[0].name, "PIGNUT HICKORY");  // row 2
  EXPECT_EQ(content.datasets[12].name, "SHINGLE OAK");    // row 26
  EXPECT_DOUBLE_EQ(content.datasets[12].values[2], 26.0);
  // Class 3 is the last in use, so the chart has three classes, the first two of them zero.
  EXPECT_EQ(content.labels.size(), 3u);
  EXPECT_FALSE(content.legendSharesDatasets);
}

TEST(ChartData, IndividualSpeciesWithFivePositiveRows) {
  Model model;
  model.RunNumber = 1;
  // The gaps between these rows show that names follow the table row and not the position in the
  // chart.
  const std::set<int> rows = {10, 11, 13, 32, 33};
  FillTable(model, Period::Year10, Origin::Repro, kStm, kSpp,
            [&rows](int r, int c) { return rows.count(r) && c <= 4 ? 3.0 : 0.0; });
  const GraphPageContent content = MakeGraphPageContent(model, {2, 1, 0, 1});
  std::vector<std::string> names;
  for (const GraphDataset& dataset : content.datasets) names.push_back(dataset.name);
  const std::vector<std::string> expected = {"WHITE OAK", "POST OAK", "BLACK OAK", "DOGWOOD",
                                             "SASSAFRAS"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(content.legendOrder, (std::vector<int>{4, 3, 2, 1, 0}));
}

// hasChart tells whether the run computed the table, not whether there is anything to draw. An
// all-zero table therefore still has a chart, with no classes.
TEST(ChartData, AllZeroTable) {
  Model model;
  model.RunNumber = 1;
  const auto zero = [](int, int) { return 0.0; };
  FillTable(model, Period::Year5, Origin::Sprout, kStm, kMaj, zero);
  FillTable(model, Period::Year5, Origin::Sprout, kStm, kOak, zero);
  FillTable(model, Period::Year5, Origin::Sprout, kStm, kSpp, zero);

  const GraphPageContent majors = MakeGraphPageContent(model, {1, 0, 0, 0});
  ASSERT_TRUE(majors.hasChart);
  EXPECT_TRUE(majors.labels.empty());
  // Major species and species groups keep their datasets when a row is zero, each with no values
  // here, while individual species are left with no datasets at all.
  ASSERT_EQ(majors.datasets.size(), 13u);
  EXPECT_EQ(majors.datasets[12].name, "Other Oaks");
  EXPECT_TRUE(majors.datasets[12].values.empty());
  EXPECT_EQ(MakeGraphPageContent(model, {1, 2, 0, 0}).datasets.size(), 6u);

  const GraphPageContent species = MakeGraphPageContent(model, {1, 1, 0, 0});
  EXPECT_TRUE(species.hasChart);
  EXPECT_TRUE(species.datasets.empty());
  EXPECT_TRUE(species.legendOrder.empty());
}

TEST(ChartData, GroupNamesInRowOrder) {
  const std::vector<std::string> majors = {
      "Mixed Species", "Dogwood",     "Sassafras",     "Hickory",   "Blackgum",
      "White Oak",     "Post Oak",    "Blackjack Oak", "Black Oak", "Scarlet Oak",
      "S. Red Oak",    "N. Red Oak",  "Other Oaks"};
  const std::vector<std::string> groups = {"Mixed Hardwood Species", "Conifer Species",
                                           "Hickory Species",        "Gum Species",
                                           "White Oak Group",        "Red Oak Group"};
  // Rows count from 1 and the lists from 0, hence r - 1. The row number is printed on failure.
  for (int r = 1; r <= 13; ++r) EXPECT_EQ(GraphRowName(kMaj, r), majors[r - 1]) << r;
  for (int r = 1; r <= 6; ++r) EXPECT_EQ(GraphRowName(kOak, r), groups[r - 1]) << r;
  // Individual species: the report labels without their padding.
  EXPECT_EQ(GraphRowName(kSpp, 1), "HICKORY SPP.");
  EXPECT_EQ(GraphRowName(kSpp, 15), "SOUTHERN RED OAK");
  EXPECT_EQ(GraphRowName(kSpp, 36), "BLACK TUPELO");
}

}  // namespace
}  // namespace grove

namespace grove {
namespace {

// Indexed by GraphSelection::year, so the order must follow the Year box: 0 is preharvest, 3 is
// year 21.
const Period kPeriodOfYear[] = {Period::Preharvest, Period::Year5, Period::Year10,
                                Period::Year21};

// The graph page charts only what the last RUN computed: after each kind of run, a selection
// whose table the run did not compute has no chart and one line naming the file it needs.
TEST(ChartDataAfterARun, OnlyTheLastRunsTablesAreCharted) {
  // GROVE_SOURCE_DIR has to be a string literal, since it is joined to the path by literal
  // concatenation.
  const std::string trees = GROVE_SOURCE_DIR "/examples/oak_hickory_trees.txt";
  const std::string repro = GROVE_SOURCE_DIR "/examples/oak_hickory_repro.txt";
  // The file that decides whether a selection has a chart. Combined counts as kRepro: without a
  // tree file it still charts, without an advanced reproduction file it does not.
  enum Needs { kTrees, kRepro };
  struct SelectionNeed {
    GraphSelection selection;
    Needs needs;
  };
  const SelectionNeed selections[] = {
      {{0, 0, 0, 0}, kTrees}, {{1, 1, 0, 0}, kTrees}, {{2, 2, 1, 0}, kTrees},
      {{3, 0, 2, 0}, kTrees}, {{2, 0, 0, 1}, kRepro}, {{3, 1, 1, 1}, kRepro},
      {{2, 2, 2, 2}, kRepro}, {{3, 0, 0, 2}, kRepro},
  };
  struct Run {
    const char* what;
    // Tree file and repro file of each run in turn; the last run counts.
    std::vector<std::pair<std::string, std::string>> runs;
    // Whether the last run in the list read each file; files read by earlier runs do not count.
    bool trees, repro;
  };
  // The last two entries first run with both files, so the model has held tables for each
  // selection before the final run leaves one file out. A chart of such leftovers would fail here.
  const Run runs[] = {
      {"both files", {{trees, repro}}, true, true},
      {"trees only", {{trees, kNoFile}}, true, false},
      {"advanced reproduction only", {{kNoFile, repro}}, false, true},
      {"trees only after both", {{trees, repro}, {trees, kNoFile}}, true, false},
      {"advanced reproduction only after both", {{trees, repro}, {kNoFile, repro}}, false, true},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(run.what);
    // One model goes through all runs of an entry, as tables left from an earlier run could not
    // show up in a fresh one.
    Model model;
    for (const auto& [treeFile, reproFile] : run.runs) {
      RunSettings settings;
      settings.treeFile = treeFile;
      settings.reproFile = reproFile;
      ASSERT_TRUE(RunModel(model, settings).completed);
    }
    for (const SelectionNeed& s : selections) {
      const GraphPageContent content = MakeGraphPageContent(model, s.selection);
      SCOPED_TRACE(content.title);
      // After "trees only", {2, 2, 2, 2} needs the advanced reproduction file, so no chart is
      // expected and the notice must name that file.
      const bool computed = s.needs == kTrees ? run.trees : run.repro;
      EXPECT_EQ(content.hasChart, computed);
      if (computed) {
        EXPECT_TRUE(content.notice.empty());
        continue;
      }
      EXPECT_TRUE(content.datasets.empty());
      EXPECT_TRUE(content.labels.empty());
      const char* file =
          s.needs == kTrees ? "a tree plot file" : "an advanced reproduction plot file";
      EXPECT_NE(content.notice.find(file), std::string::npos) << content.notice;
      // This wording is for a model that has been run; before the first run the notice says "needs
      // a RUN with" the file instead, as checked at the end of the test.
      EXPECT_NE(content.notice.find("the last RUN had none"), std::string::npos) << content.notice;
      EXPECT_EQ(content.notice.find('\n'), std::string::npos) << "one line";
    }
    // Combined after a run without the tree plot file is the advanced reproduction alone.
    if (!run.trees) {
      // The values are compared exactly and not within a tolerance, because with no sprout table
      // to add, the sums are the advanced reproduction cells themselves.
      const GraphPageContent combined = MakeGraphPageContent(model, {2, 0, 0, 2});
      const GraphPageContent alone = MakeGraphPageContent(model, {2, 0, 0, 1});
      ASSERT_TRUE(combined.hasChart);
      ASSERT_EQ(combined.datasets.size(), alone.datasets.size());
      for (size_t k = 0; k < alone.datasets.size(); ++k)
        EXPECT_EQ(combined.datasets[k].values, alone.datasets[k].values) << k;
    }
  }
  // Before the first RUN every chart waits for a run with its file.
  const GraphPageContent first = MakeGraphPageContent(Model{}, {2, 0, 0, 1});
  EXPECT_FALSE(first.hasChart);
  EXPECT_NE(first.notice.find("needs a RUN with an advanced reproduction plot file"),
            std::string::npos)
      << first.notice;
}

// The table that a selection charts, read through the model's own catalogue.
ResultTable TableOf(const Model& model, const GraphSelection& s) {
  // The year must be tested before the origin: preharvest and year 5 ignore the origin box, so {0,
  // 0, 0, 2} has to reach the stand table and not the combined one. FindTable's result is not
  // checked, so the model must already hold the table.
  const Period period = kPeriodOfYear[s.year];
  if (s.year == 0) return FindTable(model, period, Origin::Stand, s.metric, s.grouping)->table;
  // Year 5 tables are filed under Sprout and kStm, whatever the metric and origin boxes say.
  if (s.year == 1) return FindTable(model, period, Origin::Sprout, kStm, s.grouping)->table;
  if (s.origin == 2) return CombinedTable(model, period, s.metric, s.grouping);
  const Origin origin = s.origin == 0 ? Origin::Sprout : Origin::Repro;
  return FindTable(model, period, origin, s.metric, s.grouping)->table;
}

// On the sample stand every selection charts its table: for major species and species groups
// the columns stack up to the table's total row, and nothing is left off the right end.
TEST(ChartDataOnTheSampleStand, ColumnsStackToTheTableTotals) {
  Model model;
  RunSettings settings;
  settings.treeFile = GROVE_SOURCE_DIR "/examples/oak_hickory_trees.txt";
  settings.reproFile = GROVE_SOURCE_DIR "/examples/oak_hickory_repro.txt";
  // Both files are read, so each of the 108 selections below has a table.
  ASSERT_TRUE(RunModel(model, settings).completed);

  for (int year = 0; year < 4; ++year) {
    for (int grouping = 0; grouping < 3; ++grouping) {
      for (int metric = 0; metric < 3; ++metric) {
        for (int origin = 0; origin < 3; ++origin) {
          const GraphSelection s{year, grouping, metric, origin};
          const GraphPageContent content = MakeGraphPageContent(model, s);
          SCOPED_TRACE(content.title);
          ASSERT_TRUE(content.hasChart);
          const ResultTable table = TableOf(model, s);
          const int n = ClassCount(kPeriodOfYear[year]);
          const int total = TotalRow(grouping);
          const int charted = int(content.labels.size());
          ASSERT_GT(charted, 0);
          // The classes cut from the right end must have nothing in the total row. With 10 classes
          // and 8 charted, this checks 9 and 10.
          for (int c = charted + 1; c <= n; ++c) EXPECT_LE(table(total, c), 0.0) << c;
          // Individual species stop at the dataset limit, so their columns may stack to less than
          // the total; here just the limit is checked.
          if (grouping == kSpp) {
            EXPECT_LE(content.datasets.size(), size_t(kMaxChartDatasets));
            continue;
          }
          for (int c = 1; c <= charted; ++c) {
            double stacked = 0.0;
            for (const GraphDataset& dataset : content.datasets) stacked += dataset.values[c - 1];
            // The tolerance grows with the total and has a floor: a total of 250 allows 2.5e-7, a
            // total of 0.3 allows 1e-9. Summing the rows in another order can change the last
            // digits.
            EXPECT_NEAR(stacked, table(total, c), 1e-9 * std::max(1.0, table(total, c)));
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace grove
