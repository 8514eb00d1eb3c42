// The outlook of a run, held against the species group totals of the CSV reports of the same
// run; the parts a run without one of the files leaves out; the goal and its verdict.

#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/report_titles.h"
#include "model/outlook.h"
#include "run/run_model.h"
#include "tests/report/report_fixtures.h"
#include "tests/support/scratch_folder.h"

namespace grove {
namespace {

namespace fs = std::filesystem;

const std::string kSampleTrees = GROVE_SOURCE_DIR "/examples/oak_hickory_trees.txt";
const std::string kSampleRepro = GROVE_SOURCE_DIR "/examples/oak_hickory_repro.txt";

// The fields of a table's TOTAL line in a CSV report: the species group totals, rows 1..6, and
// the grand total, as printed.
using Totals = std::vector<std::string>;

class OutlookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test_support::ScratchPath();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    previous_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(dir_);
  }

  // A CSV run of the species group tables of every period in `metric`, every box ticked.
  RunOutcome Run(const std::string& trees, const std::string& repro, int metric) {
    RunSettings settings;
    settings.treeFile = trees;
    settings.reproFile = repro;
    ReportRequests& reports = settings.reports;
    const char* files[] = {"pre.csv", "y5.csv", "y10.csv", "y21.csv"};
    ReportRequest* requests[] = {&reports.preharvest, &reports.year5, &reports.year10,
                                 &reports.year21};
    for (int i = 0; i < 4; ++i) {
      ReportRequest& request = *requests[i];
      request.file = (dir_ / files[i]).string();
      request.grouping = kOak;
      request.metric = Metric(metric);
      request.sprout = request.repro = request.combined = true;
    }
    reports.format = OutputFormat::Csv;
    return RunModel(model_, settings);
  }

  // The TOTAL line of the table of that title in a report of this run.
  Totals ReportTotals(Period period, ReportOrigin origin, int metric) {
    const char* files[] = {"pre.csv", "y5.csv", "y10.csv", "y21.csv"};
    const std::string text = testing::ReadFile(dir_ / files[int(period)]);
    std::string title = TableTitle(OutputFormat::Csv, period, origin, metric, kOak);
    const size_t at = text.find(title);
    if (at == std::string::npos) return {};
    const size_t total = text.find("\nTOTAL,", at);
    const std::string line = text.substr(total + 7, text.find('\n', total + 1) - total - 7);
    Totals fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, ',');) {
      field.erase(0, field.find_first_not_of(' '));
      if (!field.empty()) fields.push_back(field);
    }
    return fields;
  }

  fs::path dir_, previous_;
  Model model_;
};

ReportOrigin ReportOriginOf(OutlookOrigin origin) {
  switch (origin) {
    case OutlookOrigin::Overstory: return ReportOrigin::Stand;
    case OutlookOrigin::Sprout: return ReportOrigin::Sprout;
    case OutlookOrigin::Repro: return ReportOrigin::Repro;
    case OutlookOrigin::Combined: return ReportOrigin::Combined;
  }
  return ReportOrigin::Stand;
}

std::string Shown(double value) { return FormatTwoDecimals(value); }

// Every number of every row equals the printed total it comes from, metric by metric.
TEST_F(OutlookTest, EveryNumberIsTheTotalOfItsReportTable) {
  for (int metric : {kStm, kBas, kStk}) {
    ASSERT_TRUE(Run(kSampleTrees, kSampleRepro, metric).completed);
    const Outlook outlook = MakeOutlook(model_);
    ASSERT_EQ(outlook.rows.size(), 8u);  // overstory, year 5, three origins of years 10 and 21
    EXPECT_TRUE(outlook.missing.empty());
    for (const OutlookRow& row : outlook.rows) {
      SCOPED_TRACE(std::string(PeriodName(row.period)) + " " + OriginName(row.origin));
      if (row.period == Period::Year5 && metric != kStm) {
        EXPECT_FALSE(row.basalArea || row.stocking || row.oakStocking);
        continue;
      }
      const Totals totals = ReportTotals(row.period, ReportOriginOf(row.origin),
                                         row.period == Period::Year5 ? kStm : metric);
      ASSERT_EQ(totals.size(), 7u);
      if (metric == kStm) {
        EXPECT_EQ(Shown(row.stems), totals[6]);
      } else if (metric == kBas) {
        EXPECT_EQ(Shown(*row.basalArea), totals[6]);
      } else {
        EXPECT_EQ(Shown(*row.stocking), totals[6]);
        EXPECT_EQ(Shown(*row.whiteOakStocking), totals[4]);
        EXPECT_EQ(Shown(*row.redOakStocking), totals[5]);
        for (int group = 0; group < kSpeciesGroupCount; ++group)
          EXPECT_EQ(Shown(row.groupStocking[group]), totals[group]) << group;
        EXPECT_NEAR(*row.oakStocking, std::stod(totals[4]) + std::stod(totals[5]), 0.011);
      }
    }
  }
  const Outlook outlook = MakeOutlook(model_);
  const OutlookRow& year21 = *outlook.Find(Period::Year21, OutlookOrigin::Combined);
  ASSERT_GT(*year21.stocking, 0);
  EXPECT_DOUBLE_EQ(*year21.oakShare, *year21.oakStocking / *year21.stocking * 100);
  EXPECT_DOUBLE_EQ(*outlook.year21OakStocking, *year21.oakStocking);
}

TEST_F(OutlookTest, LeadingSpeciesAreTheFiveWithMostCombinedStockingAtYear21) {
  ASSERT_TRUE(Run(kSampleTrees, kSampleRepro, kStk).completed);
  const Outlook outlook = MakeOutlook(model_);
  ASSERT_EQ(outlook.leaders.size(), 5u);
  for (size_t i = 1; i < outlook.leaders.size(); ++i)
    EXPECT_GE(outlook.leaders[i - 1].stocking, outlook.leaders[i].stocking);
  // Each is its species row of the two year-21 SPP stocking tables added.
  const Model& m = model_;
  double sumOfAll = 0, sumOfLeaders = 0;
  for (int row = 1; row <= 36; ++row)
    sumOfAll += m.Yr21SproutStkSpp.table(row, 11) + m.Yr21ReproStkSpp.table(row, 11);
  for (const LeadingSpecies& leader : outlook.leaders) {
    EXPECT_EQ(leader.name.back() == ' ', false) << leader.name;
    sumOfLeaders += leader.stocking;
  }
  EXPECT_LE(sumOfLeaders, sumOfAll + 1e-9);
  EXPECT_GT(sumOfLeaders, 0);
}

// Without the tree plot file the advanced reproduction rows are made from this run's tables,
// and combined rows that are the advanced reproduction alone, as the CSV report's combined
// tables print them; the outlook says so and which file the rest need.
TEST_F(OutlookTest, ARunWithOnlyTheReproductionFile) {
  ASSERT_TRUE(Run(kSampleTrees, kSampleRepro, kStk).completed);  // an earlier run had both
  ASSERT_TRUE(Run(kNoFile, kSampleRepro, kStk).completed);
  const Outlook outlook = MakeOutlook(model_);
  ASSERT_EQ(outlook.rows.size(), 4u);  // years 10 and 21: advanced reproduction, combined
  for (const OutlookRow& row : outlook.rows) {
    ASSERT_TRUE(row.origin == OutlookOrigin::Repro || row.origin == OutlookOrigin::Combined);
    const Totals printed = ReportTotals(row.period, ReportOriginOf(row.origin), kStk);
    ASSERT_EQ(printed.size(), 7u) << PeriodName(row.period) << " " << OriginName(row.origin);
    EXPECT_EQ(Shown(*row.stocking), printed[6]);
    EXPECT_EQ(Shown(*row.stocking),
              Shown(*outlook.Find(row.period, OutlookOrigin::Repro)->stocking));
  }
  EXPECT_FALSE(outlook.treesRead);
  EXPECT_TRUE(outlook.reproRead);
  EXPECT_TRUE(outlook.combinedIsReproAlone());
  ASSERT_EQ(outlook.missing.size(), 2u);
  EXPECT_NE(outlook.missing[0].find("need a tree plot file"), std::string::npos);
  EXPECT_EQ(outlook.missing[1], kCombinedIsReproAlone);
  EXPECT_FALSE(outlook.leaders.empty());
  ASSERT_TRUE(outlook.year21OakStocking);
  EXPECT_EQ(*outlook.year21OakStocking,
            *outlook.Find(Period::Year21, OutlookOrigin::Repro)->oakStocking);
}

TEST_F(OutlookTest, ARunWithOnlyTheTreeFile) {
  ASSERT_TRUE(Run(kSampleTrees, kSampleRepro, kStm).completed);
  ASSERT_TRUE(Run(kSampleTrees, kNoFile, kStm).completed);
  const Outlook outlook = MakeOutlook(model_);
  ASSERT_EQ(outlook.rows.size(), 4u);  // overstory, year 5, stump sprouts of years 10 and 21
  for (const OutlookRow& row : outlook.rows) {
    EXPECT_NE(row.origin, OutlookOrigin::Repro);
    EXPECT_NE(row.origin, OutlookOrigin::Combined);
    EXPECT_EQ(Shown(row.stems), ReportTotals(row.period, ReportOriginOf(row.origin), kStm)[6]);
  }
  ASSERT_EQ(outlook.missing.size(), 2u);
  EXPECT_NE(outlook.missing[0].find("needs an advanced reproduction plot file"),
            std::string::npos);
  EXPECT_NE(outlook.missing[1].find("combined rows"), std::string::npos);
  EXPECT_FALSE(outlook.combinedIsReproAlone());
  EXPECT_TRUE(outlook.leaders.empty());
  EXPECT_FALSE(outlook.year21OakStocking);
}

TEST(Outlook, NothingBeforeTheFirstRun) {
  const Outlook outlook = MakeOutlook(Model{});
  EXPECT_TRUE(outlook.empty());
  EXPECT_EQ(outlook.missing.size(), 3u);
}

// A stand without any stocking has no oak share rather than a division by zero.
TEST(Outlook, NoShareOfNoStocking) {
  Model model;
  model.RunNumber = 1;
  testing::FillTables(model, true, true);
  model.PreStkOak.table = ResultTable(kOakRows, kTableColumns);
  const Outlook outlook = MakeOutlook(model);
  const OutlookRow& pre = *outlook.Find(Period::Preharvest, OutlookOrigin::Overstory);
  EXPECT_EQ(*pre.stocking, 0.0);
  EXPECT_FALSE(pre.oakShare);
  EXPECT_TRUE(outlook.Find(Period::Year21, OutlookOrigin::Combined)->oakShare);
}

TEST(StockingGoal, ParsesAPercentOrSaysWhatIsWrong) {
  struct Case {
    const char* text;
    bool hasGoal;
    double percent;
    bool error;
  };
  const Case cases[] = {
      {"", false, 0, false},     {"   ", false, 0, false},  {"40", true, 40, false},
      {" 37.5 ", true, 37.5, false}, {"50 %", true, 50, false}, {"0", true, 0, false},
      {"1000", true, 1000, false}, {"1000.01", false, 0, true}, {"-1", false, 0, true},
      {"forty", false, 0, true}, {"40x", false, 0, true},    {"nan", false, 0, true},
      {"inf", false, 0, true},   {"%", false, 0, true},      {"4,5", false, 0, true},
  };
  for (const Case& c : cases) {
    const StockingGoal goal = ParseStockingGoal(c.text);
    EXPECT_EQ(goal.percent.has_value(), c.hasGoal) << c.text;
    if (c.hasGoal) {
      EXPECT_DOUBLE_EQ(*goal.percent, c.percent) << c.text;
    }
    EXPECT_EQ(!goal.error.empty(), c.error) << c.text;
  }
}

TEST(StockingGoal, VerdictComparesTheShownFigures) {
  Outlook outlook;
  outlook.year21OakStocking = 39.996;  // shown as 40.00
  EXPECT_EQ(GoalVerdict(outlook, std::nullopt), "");
  EXPECT_EQ(GoalVerdict(outlook, 40.0),
            "The combined year-21 oak stocking, 40.00 %, reaches the goal of 40.00 %.");
  EXPECT_EQ(GoalVerdict(outlook, 40.01),
            "The combined year-21 oak stocking, 40.00 %, does not reach the goal of 40.01 %.");
  outlook.year21OakStocking.reset();
  EXPECT_NE(GoalVerdict(outlook, 40.0).find("cannot be checked"), std::string::npos);
}

}  // namespace
}  // namespace grove
