// The order of a run and what it leaves in the model when it completes or stops.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run/run_model.h"
#include "tests/support/scratch_folder.h"

namespace grove {
namespace {

namespace fs = std::filesystem;

class RunModelTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = test_support::ScratchPath();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    previous_ = fs::current_path();
    fs::current_path(dir_);  // the reproduction reader writes error.log here
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(dir_);
  }

  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Three white oaks and a hickory on two plots of 0.1 acre, and an unknown code 12345.
  std::string GoodTrees() {
    return Write("trees.txt",
                 "header\n"
                 "1 60 65 1 0.1 802 10.0\n"
                 "2 60 65 1 0.1 802 12.5\n"
                 "3 60 65 1 0.1 12345 4.0\n"
                 "4 60 65 2 0.1 407 8.0\n"
                 "5 60 65 2 0.1 802 6.0\n");
  }
  std::string GoodRepro() {
    return Write("repro.txt",
                 "header\n"
                 "1 1 1 1 0.01 2 3 491 1.0 10\n"
                 "2 1 1 1 0.01 2 3 802 2.0 10\n"
                 "3 1 1 2 0.01 2 3 802 0.5 12\n");
  }

  fs::path dir_;
  fs::path previous_;
};

TEST_F(RunModelTest, ReadsBothFilesAndCountsTheirSpeciesTogether) {
  Model model;
  RunSettings settings;
  settings.treeFile = GoodTrees();
  settings.reproFile = GoodRepro();
  const RunOutcome outcome = RunModel(model, settings);
  ASSERT_TRUE(outcome.completed) << outcome.error;
  EXPECT_EQ(model.RunNumber, 1);
  EXPECT_EQ(model.TreeRecords.size(), 4u);  // the unknown code is left out
  EXPECT_DOUBLE_EQ(model.TotalPlotArea, 0.2);
  EXPECT_DOUBLE_EQ(model.TotalReproPlotArea, 0.02);
  EXPECT_EQ(model.SpeciesRecordCount[10], 3 + 2);  // white oak in both files
  EXPECT_EQ(model.SpeciesRecordCount[32], 1);     // dogwood
  EXPECT_EQ(model.SpeciesRecordCount[kSppTotalRow], 1);
  ASSERT_EQ(outcome.warnings.size(), 1u);
  EXPECT_NE(outcome.warnings[0].find("12345"), std::string::npos) << outcome.warnings[0];
  EXPECT_EQ(outcome.warnings[0].rfind(settings.treeFile, 0), 0u) << outcome.warnings[0];
  EXPECT_TRUE(model.PreStmMaj.computed());
  EXPECT_TRUE(model.Yr21ReproStkOak.computed());
  EXPECT_TRUE(fs::exists(dir_ / "error.log"));
}

TEST_F(RunModelTest, AMalformedFileStopsTheRunBeforeAnyReportIsTouched) {
  Model model;
  RunSettings settings;
  settings.treeFile = GoodTrees();
  settings.reproFile = GoodRepro();
  ASSERT_TRUE(RunModel(model, settings).completed);
  const double firstStand = model.PreStmMaj.table(kMajTotalRow, 26);

  const std::string report = Write("year10.txt", "an earlier report\n");
  settings.reports.year10.file = report;
  settings.reports.year10.sprout = 1;
  settings.treeFile = Write("bad.txt", "header\n1 60 65 1 0.1 802 ten\n");
  const RunOutcome outcome = RunModel(model, settings);

  EXPECT_FALSE(outcome.completed);
  EXPECT_NE(outcome.error.find("bad.txt"), std::string::npos) << outcome.error;
  EXPECT_NE(outcome.error.find("line 2"), std::string::npos) << outcome.error;
  EXPECT_EQ(Read(report), "an earlier report\n");
  EXPECT_EQ(model.RunNumber, 1);
  EXPECT_EQ(model.PreStmMaj.run, 1);
  EXPECT_DOUBLE_EQ(model.PreStmMaj.table(kMajTotalRow, 26), firstStand);
  EXPECT_EQ(model.SpeciesRecordCount[10], 5);
}

TEST_F(RunModelTest, AFileNameTooLongIsRefusedNotCut) {
  Model model;
  RunSettings settings;
  settings.treeFile = GoodTrees();
  const std::string shorter = Write("x", "keep me\n");
  // "././.../x" names the file x of the working directory; cut to its first 1023 bytes, this
  // 1500-byte name would be exactly that, and the preharvest report would empty x.
  std::string name;
  while (name.size() < kMaxFileNameBytes - 1) name += "./";
  name += "x";
  ASSERT_EQ(name.size(), kMaxFileNameBytes);
  ASSERT_EQ(Read(name), "keep me\n");
  settings.reports.preharvest.file = name + std::string(1500 - name.size(), 'y');
  const RunOutcome outcome = RunModel(model, settings);
  EXPECT_FALSE(outcome.completed);
  EXPECT_NE(outcome.error.find("1023"), std::string::npos) << outcome.error;
  EXPECT_EQ(Read(shorter), "keep me\n");
  EXPECT_EQ(model.RunNumber, 0);
  EXPECT_FALSE(model.PreStmMaj.computed());
}

TEST_F(RunModelTest, ATooLongNameIsShownWithoutCuttingACharacterInTwo) {
  Model model;
  RunSettings settings;
  // "a" and then two-byte letters: byte 60 is the second byte of a letter.
  std::string name = "a";
  for (int i = 0; i < 750; ++i) name += "\xC3\xA9";  // é
  settings.reports.year10.file = name;
  const RunOutcome outcome = RunModel(model, settings);
  EXPECT_FALSE(outcome.completed);
  EXPECT_EQ(outcome.error.substr(0, 62), name.substr(0, 59) + "...") << outcome.error;
}

TEST_F(RunModelTest, ARunWithoutATreeFileLeavesTheStumpSproutTablesOfTheLastOne) {
  Model model;
  RunSettings settings;
  settings.treeFile = GoodTrees();
  ASSERT_TRUE(RunModel(model, settings).completed);
  EXPECT_FALSE(model.Yr10ReproStmMaj.computed());

  settings.treeFile = kNoFile;
  settings.reproFile = GoodRepro();
  ASSERT_TRUE(RunModel(model, settings).completed);
  EXPECT_EQ(model.RunNumber, 2);
  EXPECT_EQ(model.Yr10SproutStmMaj.run, 1);
  EXPECT_EQ(model.Yr10ReproStmMaj.run, 2);
  EXPECT_EQ(model.TreeRecords.size(), 4u);
  // Species are counted from this run's files only.
  EXPECT_EQ(model.SpeciesRecordCount[10], 2);
  EXPECT_FALSE(CombinedIncludesSprout(model, Period::Year10, kStm, kMaj));
}

TEST_F(RunModelTest, NeitherFileComputesNothing) {
  Model model;
  RunSettings settings;
  settings.reports.year10.file = Write("year10.txt", "old\n");
  const RunOutcome outcome = RunModel(model, settings);
  EXPECT_TRUE(outcome.completed);
  EXPECT_FALSE(model.PreStmMaj.computed());
  EXPECT_EQ(Read(settings.reports.year10.file), "old\n");  // TEXT format opens no report file
}

TEST_F(RunModelTest, ARequestWithoutAFileOpensNoFile) {
  // Every table asked for, no report file named: only the two inventories and error.log are
  // in the working directory afterwards, whatever the format.
  for (OutputFormat format : {OutputFormat::Text, OutputFormat::Csv}) {
    Model model;
    RunSettings settings;
    settings.treeFile = GoodTrees();
    settings.reproFile = GoodRepro();
    for (ReportRequest* request : {&settings.reports.preharvest, &settings.reports.year5,
                                   &settings.reports.year10, &settings.reports.year21})
      request->sprout = request->repro = request->combined = true;
    settings.reports.format = format;
    ASSERT_TRUE(RunModel(model, settings).completed);
    EXPECT_TRUE(model.Yr21ReproStmMaj.computed());
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"error.log", "repro.txt", "trees.txt"}));
  }
}

TEST_F(RunModelTest, AReportNamedLikeAnInputFileIsRefusedAndTheInventoryKept) {
  struct Case {
    const char* what;
    ReportRequest ReportRequests::*report;
    bool reportIsTreeFile;  // else the advanced reproduction file
  };
  const Case cases[] = {
      {"preharvest report on the tree plot file", &ReportRequests::preharvest, true},
      {"year 5 report on the tree plot file", &ReportRequests::year5, true},
      {"year 10 report on the reproduction file", &ReportRequests::year10, false},
      {"year 21 report on the reproduction file", &ReportRequests::year21, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Model model;
    RunSettings settings;
    settings.treeFile = GoodTrees();
    settings.reproFile = GoodRepro();
    const std::string trees = Read(settings.treeFile);
    const std::string repro = Read(settings.reproFile);
    // The same file under another spelling of its name.
    const std::string input = c.reportIsTreeFile ? settings.treeFile : settings.reproFile;
    (settings.reports.*c.report).file = (dir_ / "." / fs::path(input).filename()).string();
    const RunOutcome outcome = RunModel(model, settings);
    EXPECT_FALSE(outcome.completed);
    EXPECT_NE(outcome.error.find(fs::path(input).filename().string()), std::string::npos)
        << outcome.error;
    EXPECT_EQ(Read(settings.treeFile), trees);
    EXPECT_EQ(Read(settings.reproFile), repro);
    EXPECT_EQ(model.RunNumber, 0);
  }
}

TEST_F(RunModelTest, AnInventoryNamedLikeTheErrorLogIsRefusedAndKept) {
  // The working directory is dir_: reading the reproduction file would empty its error.log.
  for (bool treeFileIsTheLog : {true, false}) {
    SCOPED_TRACE(treeFileIsTheLog ? "tree plot file" : "reproduction file");
    Model model;
    RunSettings settings;
    settings.treeFile = GoodTrees();
    settings.reproFile = GoodRepro();
    const std::string& source = treeFileIsTheLog ? settings.treeFile : settings.reproFile;
    const std::string inventory = Read(source);
    (treeFileIsTheLog ? settings.treeFile : settings.reproFile) = Write("error.log", inventory);
    const RunOutcome outcome = RunModel(model, settings);
    EXPECT_FALSE(outcome.completed);
    EXPECT_NE(outcome.error.find("error.log"), std::string::npos) << outcome.error;
    EXPECT_EQ(Read((dir_ / "error.log").string()), inventory);
  }
  // Without a reproduction file nothing empties error.log: a tree plot file may bear the name.
  Model model;
  RunSettings settings;
  settings.treeFile = Write("error.log", Read(GoodTrees()));
  EXPECT_TRUE(RunModel(model, settings).completed);
}

TEST_F(RunModelTest, TwoReportsNamedLikeOneFileAreRefused) {
  Model model;
  RunSettings settings;
  settings.treeFile = GoodTrees();
  settings.reports.year5.sprout = 1;
  // Both open at once, they would write over each other's text.
  settings.reports.year5.file = Write("report.txt", "an earlier report\n");
  settings.reports.preharvest.file = (dir_ / "sub" / ".." / "report.txt").string();
  fs::create_directories(dir_ / "sub");
  RunOutcome outcome = RunModel(model, settings);
  EXPECT_FALSE(outcome.completed);
  EXPECT_NE(outcome.error.find("report.txt"), std::string::npos) << outcome.error;
  EXPECT_EQ(Read(settings.reports.year5.file), "an earlier report\n");

  // Not yet existing, the same name still names one file.
  settings.reports.preharvest.file = kNoFile;
  settings.reports.year10.file = (dir_ / "new.txt").string();
  settings.reports.year21.file = (dir_ / "." / "new.txt").string();
  outcome = RunModel(model, settings);
  EXPECT_FALSE(outcome.completed);
  EXPECT_FALSE(fs::exists(dir_ / "new.txt"));

  settings.reports.year21.file = (dir_ / "other.txt").string();
  outcome = RunModel(model, settings);
  EXPECT_TRUE(outcome.completed) << outcome.error;

  // Empty names name no file at all: each is a report that cannot be written.
  settings.reports.year10.file = settings.reports.year21.file = "";
  outcome = RunModel(model, settings);
  EXPECT_TRUE(outcome.completed) << outcome.error;
  EXPECT_EQ(outcome.reportProblems.size(), 1u);
}

}  // namespace
}  // namespace grove
