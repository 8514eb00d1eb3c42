// No value that is not a finite number reaches a table or a report: inputs at the edge of what
// the readers take (size values of 0, huge sizes, tiny plots), and the check of the run's
// tables that stops a run holding one.

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../report/report_fixtures.h"
#include "input/readers.h"
#include "model/diameter_tables.h"
#include "model/finite_results.h"
#include "run/run_model.h"

namespace grove {
namespace {

using testing::ReadFile;
using testing::WriteFile;

// One species code of each major species row 1..13.
constexpr int kMajorSpeciesCodes[] = {316, 491, 931, 407, 694, 802, 835, 824, 837, 806, 812, 833, 826};

class FiniteResultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.File(""));  // the reproduction reader writes error.log
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

  std::string Write(const std::string& name, const std::string& text) {
    WriteFile(folder_.File(name), text);
    return folder_.File(name);
  }
  // Every table of every report, in `format`, into pre, y5, y10 and y21 files.
  RunSettings AllReports(OutputFormat format) {
    RunSettings settings;
    const char* extension = format == OutputFormat::Csv ? ".csv" : ".txt";
    settings.reports.format = format;
    settings.reports.preharvest.file = folder_.File(std::string("pre") + extension);
    settings.reports.year5 = {folder_.File(std::string("y5") + extension), kSpp, kStm, true};
    for (ReportRequest* request : {&settings.reports.year10, &settings.reports.year21}) {
      request->sprout = request->repro = request->combined = true;
      request->grouping = kOak;
      request->metric = kStk;
    }
    settings.reports.year10.file = folder_.File(std::string("y10") + extension);
    settings.reports.year21.file = folder_.File(std::string("y21") + extension);
    return settings;
  }
  std::vector<std::string> ReportFiles(const RunSettings& settings) const {
    return {settings.reports.preharvest.file, settings.reports.year5.file,
            settings.reports.year10.file, settings.reports.year21.file};
  }

  testing::ScratchFolder folder_;
  std::filesystem::path previous_;
};

bool HoldsNonFiniteText(const std::string& report) {
  for (const char* word : {"nan", "NAN", "inf", "INF"})
    if (report.find(word) != std::string::npos) return true;
  return false;
}

// Seedlings too small to measure, of every major species row, on 1 acre: each equation takes
// its limit at 0. Dogwood and hickory keep their constant survival, with a mean diameter of 0;
// every other row survives with probability 0.
TEST_F(FiniteResultsTest, SizeValueZeroOfEveryMajorSpeciesRowGivesFiniteTablesAndReports) {
  std::string repro = "LINE C2 C3 PLOT ACRES K L SPCD X Y\n";
  for (int code : kMajorSpeciesCodes)
    for (const char* x : {"0", "-0", "0.0"})
      repro += "1 1 3 1 1.0 2 3 " + std::to_string(code) + " " + x + " 10\n";
  const std::string trees = Write("trees.txt", "TREE AGE SI PLOT ACRES SPCD DBH\n1 60 65 1 0.1 802 10\n");
  for (OutputFormat format : {OutputFormat::Text, OutputFormat::Csv}) {
    Model model;
    RunSettings settings = AllReports(format);
    settings.treeFile = trees;
    settings.reproFile = Write("repro.txt", repro);
    const RunOutcome outcome = RunModel(model, settings);
    ASSERT_TRUE(outcome.completed) << outcome.error;
    EXPECT_TRUE(outcome.reportProblems.empty());
    EXPECT_FALSE(FindNonFiniteResult(model).has_value());
    for (const std::string& file : ReportFiles(settings)) {
      const std::string report = ReadFile(file);
      EXPECT_FALSE(report.empty()) << file;
      EXPECT_FALSE(HoldsNonFiniteText(report)) << file << ":\n" << report;
    }
    const ResultTable& stems = model.Yr10ReproStmMaj.table;
    EXPECT_NEAR(stems(2, kDiameterTotalColumn), 3 * 0.76, 1e-9);  // dogwood
    EXPECT_NEAR(stems(4, kDiameterTotalColumn), 3 * 0.93, 1e-9);  // hickory
    EXPECT_GT(stems(2, 1), 0.0);  // a mean diameter of 0: the smallest class
    for (int row : {1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13})
      EXPECT_EQ(stems(row, kDiameterTotalColumn), 0.0) << "major species row " << row;
  }
}

// A stand without advanced reproduction: its file of a header alone gives tables of 0, the
// combined tables are the stump sprouts, and the run warns that the file holds no stems.
TEST_F(FiniteResultsTest, AReproductionFileWithoutStemsGivesZeroTablesAndAWarning) {
  Model model;
  RunSettings settings = AllReports(OutputFormat::Text);
  settings.treeFile = Write("trees.txt", "TREE AGE SI PLOT ACRES SPCD DBH\n1 60 65 1 0.1 802 10\n");
  settings.reproFile = Write("repro.txt", "LINE C2 C3 PLOT ACRES K L SPCD X Y\n");
  const RunOutcome outcome = RunModel(model, settings);
  ASSERT_TRUE(outcome.completed) << outcome.error;
  EXPECT_EQ(outcome.warnings, std::vector<std::string>{NoStemsWarning(settings.reproFile)});
  EXPECT_TRUE(outcome.reproRead);
  EXPECT_TRUE(model.Yr21ReproStmSpp.computed());
  for (const TableSlot* slot : {&model.Yr10ReproStmMaj, &model.Yr21ReproStkOak, &model.Yr10ReproBasSpp})
    for (int r = 1; r < slot->table.rows(); ++r)
      for (int c = 1; c <= kDiameterTotalColumn; ++c) EXPECT_EQ(slot->table(r, c), 0.0);
  const ResultTable combined = CombinedTable(model, Period::Year10, kStm, kMaj);
  EXPECT_EQ(combined(6, kDiameterTotalColumn), model.Yr10SproutStmMaj.table(6, kDiameterTotalColumn));
  EXPECT_GT(combined(6, kDiameterTotalColumn), 0.0);
  const std::string year10 = ReadFile(settings.reports.year10.file);
  EXPECT_NE(year10.find("YEAR 10 ADVANCED REPRODUCTION STOCKING"), std::string::npos);
  EXPECT_FALSE(HoldsNonFiniteText(year10));
}

struct OverflowCase {
  const char* what;
  std::string trees;  // after the header; empty: no tree plot file
  std::string repro;  // after the header; empty: no advanced reproduction plot file
  bool treeFileNamed;  // the message names the tree plot file (else the reproduction file)
};

// Values that each reader takes, finite one by one, yet too large for the equations: the run
// stops after projecting, names the file, writes no report and keeps the last run's results.
TEST_F(FiniteResultsTest, ARunThatWouldHoldANonFiniteValueStopsAndTouchesNothing) {
  std::string smallPlotTrees, smallPlotRepro;
  for (int i = 0; i < 20; ++i) {
    smallPlotTrees += "1 60 65 1 1e-307 802 10\n";
    smallPlotRepro += "1 1 3 1 1e-308 2 3 491 1 10\n";
  }
  const OverflowCase cases[] = {
      {"twenty trees on a plot so small that their stems per acre add up beyond any number",
       smallPlotTrees, "", true},
      {"twenty dogwood stems on such a plot", "", smallPlotRepro, false},
  };
  const std::string goodTrees =
      Write("good_trees.txt", "TREE AGE SI PLOT ACRES SPCD DBH\n1 60 65 1 0.1 802 10\n");
  const std::string goodRepro =
      Write("good_repro.txt", "LINE C2 C3 PLOT ACRES K L SPCD X Y\n1 1 3 1 0.01 2 3 802 1.0 10\n");
  for (const OverflowCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (OutputFormat format : {OutputFormat::Text, OutputFormat::Csv}) {
      Model model;
      RunSettings settings = AllReports(format);
      settings.treeFile = goodTrees;
      settings.reproFile = goodRepro;
      ASSERT_TRUE(RunModel(model, settings).completed);
      for (const std::string& file : ReportFiles(settings)) WriteFile(file, "EARLIER RUN\n");
      const double earlierStems = model.Yr10ReproStmMaj.table(kMajTotalRow, kDiameterTotalColumn);

      settings.treeFile = c.trees.empty() ? std::string(kNoFile)
                                          : Write("trees.txt", "TREE AGE SI PLOT ACRES SPCD DBH\n" + c.trees);
      settings.reproFile = c.repro.empty() ? std::string(kNoFile)
                                           : Write("repro.txt", "LINE C2 C3 PLOT ACRES K L SPCD X Y\n" + c.repro);
      const RunOutcome outcome = RunModel(model, settings);
      EXPECT_FALSE(outcome.completed);
      const std::string named = c.treeFileNamed ? settings.treeFile : settings.reproFile;
      EXPECT_EQ(outcome.error.rfind(named + ": the ", 0), 0u) << outcome.error;
      EXPECT_NE(outcome.error.find("holds a value that is not a finite number"), std::string::npos)
          << outcome.error;
      for (const std::string& file : ReportFiles(settings)) EXPECT_EQ(ReadFile(file), "EARLIER RUN\n");
      EXPECT_EQ(model.RunNumber, 1);
      EXPECT_EQ(model.Yr10ReproStmMaj.run, 1);
      EXPECT_EQ(model.Yr10ReproStmMaj.table(kMajTotalRow, kDiameterTotalColumn), earlierStems);
      EXPECT_EQ(model.TreeRecords.size(), 1u);
      EXPECT_EQ(model.ReproRecords.size(), 1u);
      EXPECT_FALSE(FindNonFiniteResult(model).has_value());
    }
  }
}

// Values far beyond a real stand that the equations still carry to finite results (the normal
// table is capped at 3 standard deviations): the run completes and its reports hold numbers.
TEST_F(FiniteResultsTest, HugeButHarmlessValuesGiveFiniteReports) {
  const OverflowCase cases[] = {
      {"a dbh beyond every diameter class", "1 60 65 1 0.1 802 1e200\n", "", true},
      {"a value Y that overflows the oak height", "", "1 1 3 1 0.01 2 3 802 1.0 1e300\n", false},
      {"a size value X at the top of the range", "", "1 1 3 1 0.01 2 3 491 1e308 10\n", false},
      {"a size value X just above 0", "", "1 1 3 1 0.01 2 3 833 4.9e-324 10\n", false},
  };
  for (const OverflowCase& c : cases) {
    SCOPED_TRACE(c.what);
    Model model;
    RunSettings settings = AllReports(OutputFormat::Csv);
    if (!c.trees.empty()) settings.treeFile = Write("trees.txt", "TREE AGE SI PLOT ACRES SPCD DBH\n" + c.trees);
    if (!c.repro.empty()) settings.reproFile = Write("repro.txt", "LINE C2 C3 PLOT ACRES K L SPCD X Y\n" + c.repro);
    const RunOutcome outcome = RunModel(model, settings);
    ASSERT_TRUE(outcome.completed) << outcome.error;
    for (const std::string& file : ReportFiles(settings))
      EXPECT_FALSE(HoldsNonFiniteText(ReadFile(file))) << file;
  }
}

// The check looks at the current run's tables only, and at the combined tables, whose two
// finite halves may add up to an infinity.
TEST(FindNonFiniteResult, FindsTheFirstCellOfTheCurrentRun) {
  Model model = testing::FilledModel();
  EXPECT_FALSE(FindNonFiniteResult(model).has_value());

  model.Yr10SproutBasSpp.table(32, 3) = NAN;
  std::optional<NonFiniteResult> found = FindNonFiniteResult(model);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->period, Period::Year10);
  EXPECT_EQ(found->origin, Origin::Sprout);
  EXPECT_EQ(found->metric, kBas);
  EXPECT_EQ(found->grouping, kSpp);
  EXPECT_EQ(found->row, 32);
  EXPECT_EQ(found->column, 3);
  EXPECT_EQ(NonFiniteResultError(*found, "trees.txt", "repro.txt"),
            "trees.txt: the year 10 stump sprout basal area table by individual species holds a "
            "value that is not a finite number (row \"DOGWOOD\", class 3): some value of the file is too "
            "large or too small to compute with, so the run stopped and no report was written");

  // A table of an earlier run is not this run's result.
  model.Yr10SproutBasSpp.run = 0;
  EXPECT_FALSE(FindNonFiniteResult(model).has_value());

  model.Yr21SproutStmMaj.table(6, 11) = 1e308;
  model.Yr21ReproStmMaj.table(6, 11) = 1e308;
  found = FindNonFiniteResult(model);
  ASSERT_TRUE(found.has_value());
  EXPECT_TRUE(found->combined);
  EXPECT_EQ(found->period, Period::Year21);
  EXPECT_EQ(NonFiniteResultError(*found, "trees.txt", "repro.txt")
                .rfind("trees.txt and repro.txt: the year 21 combined stem density table by major "
                       "species holds a value that is not a finite number (row \"WHITE OAK\", total)",
                       0),
            0u);

  model.PreStkOak.table(0, 1) = -INFINITY;
  found = FindNonFiniteResult(model);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(NonFiniteResultError(*found, "trees.txt", "repro.txt")
                .rfind("trees.txt: the preharvest stocking table by species groups holds a value "
                       "that is not a finite number (the class midpoints, class 1)",
                       0),
            0u);
}

}  // namespace
}  // namespace grove
