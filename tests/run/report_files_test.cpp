// What a run leaves on disk when other runs, kills and full disks get in its way: every report
// file whole and from one run, the set of four from one stand, the previous set kept when a run
// does not complete, and no temporary file after a run that ends.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "../report/report_fixtures.h"
#include "run/report_lock.h"
#include "run/run_model.h"

extern char** environ;

namespace grove {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::ScratchFolder;
using testing::WriteFile;

const std::string kTrees = std::string(GROVE_SOURCE_DIR) + "/examples/oak_hickory_trees.txt";
const std::string kRepro = std::string(GROVE_SOURCE_DIR) + "/examples/oak_hickory_repro.txt";
const char* const kReports[] = {"pre.txt", "y5.txt", "y10.txt", "y21.txt"};

// grove-batch started in `folder`, not waited for; its messages go to `folder`/stderr.
pid_t StartBatch(const fs::path& folder, const std::vector<std::string>& arguments) {
  std::vector<std::string> all = {GROVE_BATCH_EXE};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : all) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  const std::string messages = (folder / "stderr").string();
  posix_spawn_file_actions_addopen(&actions, 2, messages.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = -1;
  posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every table of the four reports of a stand.
std::vector<std::string> Arguments(const std::string& trees, const std::string& repro) {
  return {"--trees",  trees,    "--repro",  repro,          "--preharvest",   kReports[0],
          "--year5",  kReports[1], "--year10", kReports[2], "--year21",      kReports[3],
          "--year5-height", "--year10-sprout", "--year10-repro", "--year10-combined",
          "--year21-sprout", "--year21-repro", "--year21-combined"};
}

using ReportSetText = std::vector<std::string>;

ReportSetText ReadReports(const fs::path& folder) {
  ReportSetText texts;
  for (const char* name : kReports) texts.push_back(ReadFile(folder / name));
  return texts;
}

std::vector<std::string> HiddenFiles(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string()[0] == '.') names.push_back(entry.path().filename());

  return names;
}

// A stand of `trees` trees and as many reproduction lines, in files of `folder`.
void WriteStand(const fs::path& folder, long trees, unsigned seed) {
  std::mt19937 random(seed);
  const int species[] = {802, 833, 837, 812, 407, 409, 611, 693, 491, 316, 318, 541, 621};
  std::ofstream t(folder / "trees.txt"), r(folder / "repro.txt");
  t << "TREE AGE SI PLOT ACRES SPCD DBH\n";
  r << "LINE C2 C3 PLOT ACRES K L SPCD X Y\n";
  for (long i = 0; i < trees; ++i) {
    const int code = species[random() % 13];
    t << i + 1 << " 75 65 " << i / 20 + 1 << " 0.1 " << code << ' ' << 2 + random() % 280 / 10.0
      << '\n';
    r << i + 1 << " 1 3 " << i / 20 + 1 << " 0.01 -1 -1 " << code << ' '
      << 0.2 + random() % 40 / 10.0 << " 10\n";
  }
}

class ReportFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    shared_ = scratch_.File("shared");
    fs::create_directories(shared_);
    // Stand A is the sample stand, stand B another one; each alone gives its set.
    for (const char* name : {"a", "b"}) fs::create_directories(scratch_.File(name));
    WriteStand(scratch_.File("b"), 300, 7);
    ASSERT_EQ(Wait(StartBatch(scratch_.File("a"), Arguments(kTrees, kRepro))), 0)
        << ReadFile(scratch_.File("a/stderr"));
    ASSERT_EQ(Wait(StartBatch(scratch_.File("b"), StandB())), 0)
        << ReadFile(scratch_.File("b/stderr"));
    standA_ = ReadReports(scratch_.File("a"));
    standB_ = ReadReports(scratch_.File("b"));
    ASSERT_NE(standA_, standB_);
  }
  std::vector<std::string> StandB() const {
    return Arguments(scratch_.File("b/trees.txt"), scratch_.File("b/repro.txt"));
  }

  ScratchFolder scratch_;
  fs::path shared_;
  ReportSetText standA_, standB_;
};

TEST_F(ReportFiles, TwoRunsOnOneSetLeaveEveryFileAndTheSetFromOneStand) {
  for (int attempt = 0; attempt < 25; ++attempt) {
    const pid_t a = StartBatch(shared_, Arguments(kTrees, kRepro));
    const pid_t b = StartBatch(shared_, StandB());
    EXPECT_EQ(Wait(a), 0);
    EXPECT_EQ(Wait(b), 0);
    const ReportSetText texts = ReadReports(shared_);
    ASSERT_TRUE(texts == standA_ || texts == standB_) << "attempt " << attempt;
    ASSERT_TRUE(HiddenFiles(shared_).empty());
  }
}

// The files of a run are put in place one rename after another, in the order of their names:
// a kill in the microseconds between two renames may leave the first files new and the others
// old. Any other mix of the two sets is a fault.
bool IsOldSetThenNewInNameOrder(const ReportSetText& texts, const ReportSetText& oldSet,
                                const ReportSetText& newSet) {
  std::vector<std::size_t> order(std::size(kReports));
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [](std::size_t a, std::size_t b) {
    return std::string(kReports[a]) < std::string(kReports[b]);
  });
  std::size_t renamed = 0;
  while (renamed < order.size() && texts[order[renamed]] == newSet[order[renamed]]) ++renamed;
  for (std::size_t i = renamed; i < order.size(); ++i)
    if (texts[order[i]] != oldSet[order[i]]) return false;
  return true;
}

TEST_F(ReportFiles, AKilledRunLeavesThePreviousSetWhole) {
  // A long run killed at several points of its course: before it puts its files in place,
  // every file is stand A's; after, every file is the new stand's.
  const fs::path big = scratch_.File("big");
  fs::create_directories(big);
  WriteStand(big, 200000, 11);
  const std::vector<std::string> arguments =
      Arguments((big / "trees.txt").string(), (big / "repro.txt").string());
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(Wait(StartBatch(big, arguments)), 0) << ReadFile(big / "stderr");
  const auto duration = std::chrono::steady_clock::now() - start;
  const ReportSetText bigStand = ReadReports(big);

  for (int percent : {0, 20, 40, 60, 80, 90, 95, 100, 110}) {
    SCOPED_TRACE(percent);
    for (const char* name : kReports) fs::copy_file(scratch_.File("a") + "/" + name,
                                                    shared_ / name,
                                                    fs::copy_options::overwrite_existing);
    const pid_t pid = StartBatch(shared_, arguments);
    std::this_thread::sleep_for(duration * percent / 100);  // the point of the kill
    kill(pid, SIGKILL);
    Wait(pid);
    const ReportSetText texts = ReadReports(shared_);
    EXPECT_TRUE(IsOldSetThenNewInNameOrder(texts, standA_, bigStand));
    for (const std::string& name : HiddenFiles(shared_)) fs::remove(shared_ / name);
  }
}

TEST_F(ReportFiles, AFullDiskKeepsTheOldReport) {
  const fs::path small = scratch_.File("small");
  fs::create_directories(small);
  if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "this machine does not let the test mount a small file system";
  for (const char* name : kReports) fs::copy_file(scratch_.File("a") + "/" + name, small / name);
  {
    // Fill the disk, all but a few bytes.
    std::ofstream filler(small / "filler", std::ios::binary);
    const std::string block(1024, 'x');
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
  }
  const int status = Wait(StartBatch(small, StandB()));
  const ReportSetText texts = ReadReports(small);
  const std::vector<std::string> hidden = HiddenFiles(small);
  umount(small.c_str());
  EXPECT_EQ(status, 1);
  EXPECT_EQ(texts, standA_);
  EXPECT_TRUE(hidden.empty());
}

TEST_F(ReportFiles, AFileThatCannotBeWrittenKeepsItsOldContentAndTheOthersAreReplaced) {
  for (const char* name : kReports) WriteFile(shared_ / name, "EARLIER RUN\n");
  // A year-21 name that is a folder cannot be replaced.
  std::vector<std::string> arguments = StandB();
  arguments[11] = "y21 folder";
  fs::create_directories(shared_ / "y21 folder");
  EXPECT_EQ(Wait(StartBatch(shared_, arguments)), 1);
  EXPECT_EQ(ReadFile(shared_ / "pre.txt"), standB_[0]);
  EXPECT_EQ(ReadFile(shared_ / "y10.txt"), standB_[2]);
  EXPECT_TRUE(fs::is_directory(shared_ / "y21 folder"));
  EXPECT_TRUE(HiddenFiles(shared_).empty());
}

TEST_F(ReportFiles, TheWindowIsToldWhenAnotherRunIsWritingTheSameReports) {
  for (const char* name : kReports) WriteFile(shared_ / name, "EARLIER RUN\n");
  RunSettings settings;
  settings.treeFile = kTrees;
  settings.reproFile = kRepro;
  settings.reports.preharvest.file = (shared_ / "pre.txt").string();
  settings.reports.year10.file = (shared_ / "y10.txt").string();
  settings.reports.year10.sprout = true;

  Model model;
  {
    ReportFolderLock otherRun;
    ASSERT_EQ(otherRun.Acquire({(shared_ / "y10.txt").string()}, ReportLocking::Wait), "");
    const RunOutcome outcome = RunModel(model, settings, ReportLocking::FailWhenBusy);
    EXPECT_FALSE(outcome.completed);
    EXPECT_NE(outcome.error.find("another GROVe run is writing"), std::string::npos);
    EXPECT_EQ(model.RunNumber, 0);
    EXPECT_EQ(ReadFile(shared_ / "pre.txt"), "EARLIER RUN\n");
  }
  EXPECT_TRUE(RunModel(model, settings, ReportLocking::FailWhenBusy).completed);
  EXPECT_EQ(ReadFile(shared_ / "pre.txt"), standA_[0]);
}

TEST_F(ReportFiles, ReportsKeepTheirModeAndLinksKeepPointingAtThem) {
  WriteFile(shared_ / "real y10.txt", "EARLIER RUN\n");
  fs::permissions(shared_ / "real y10.txt", fs::perms(0640));
  fs::create_symlink("real y10.txt", shared_ / "y10.txt");
  ASSERT_EQ(Wait(StartBatch(shared_, Arguments(kTrees, kRepro))), 0);
  EXPECT_TRUE(fs::is_symlink(shared_ / "y10.txt"));
  EXPECT_EQ(ReadFile(shared_ / "real y10.txt"), standA_[2]);
  EXPECT_EQ(fs::status(shared_ / "real y10.txt").permissions(), fs::perms(0640));
}

// grove-batch in CSV without a tree plot file: the preharvest and year-5 reports it cannot fill
// keep every byte, and its messages name each of them; the year-10 report is written.
TEST_F(ReportFiles, ACsvRunWithoutTreesKeepsTheReportsItCannotFill) {
  for (const char* name : {"pre.csv", "y5.csv", "y10.csv"})
    WriteFile(shared_ / name, std::string("EARLIER RUN ") + name + "\n");
  ASSERT_EQ(Wait(StartBatch(shared_, {"--format", "csv", "--repro", kRepro, "--preharvest",
                                      "pre.csv", "--year5", "y5.csv", "--year10", "y10.csv",
                                      "--year10-repro"})),
            0);
  EXPECT_EQ(ReadFile(shared_ / "pre.csv"), "EARLIER RUN pre.csv\n");
  EXPECT_EQ(ReadFile(shared_ / "y5.csv"), "EARLIER RUN y5.csv\n");
  EXPECT_EQ(ReadFile(shared_ / "y10.csv").rfind("YEAR 10 ADVANCED REPRODUCTION", 0), 0u);
  const std::string messages = ReadFile(shared_ / "stderr");
  EXPECT_EQ(messages,
            "pre.csv: kept as it was: the preharvest report needs a tree plot file, and the run "
            "had none\n"
            "y5.csv: kept as it was: the year 5 report needs a tree plot file, and the run had "
            "none\n");
}

// A year-10 report whose ticked tables all need the inventory file the run did not have is not
// touched, in text as in CSV, and the warning says which file it needed; a report with one
// table the run can make is written.
TEST_F(ReportFiles, AYearReportWhoseTicksNeedTheMissingFileKeepsItsBytes) {
  struct Case {
    bool trees;
    bool sprout, repro, combined;
    const char* kept;  // the reason's words; nullptr: written
  };
  const Case cases[] = {
      {false, true, false, false, "holds only the stump sprout table, which needs a tree plot file"},
      {true, false, true, false, "holds only advanced reproduction and combined tables"},
      {true, false, false, true, "holds only advanced reproduction and combined tables"},
      {true, true, true, false, nullptr},
      {false, true, false, true, nullptr},
  };
  for (const OutputFormat format : {OutputFormat::Text, OutputFormat::Csv}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(format == OutputFormat::Csv ? "csv" : "text") +
                   (c.trees ? ", trees only" : ", reproduction only") + ", ticked " +
                   (c.sprout ? "sprout " : "") + (c.repro ? "repro " : "") +
                   (c.combined ? "combined" : ""));
      const fs::path file = shared_ / "y10.txt";
      WriteFile(file, "EARLIER RUN\n");
      RunSettings settings;
      (c.trees ? settings.treeFile : settings.reproFile) = c.trees ? kTrees : kRepro;
      settings.reports.format = format;
      settings.reports.year10 = {file.string(), kMaj, kStm, c.sprout, c.repro, c.combined};
      Model model;
      const RunOutcome outcome = RunModel(model, settings);
      ASSERT_TRUE(outcome.completed) << outcome.error;
      if (c.kept) {
        EXPECT_EQ(ReadFile(file), "EARLIER RUN\n");
        ASSERT_EQ(outcome.warnings.size(), 1u);
        EXPECT_EQ(outcome.warnings[0].rfind(file.string() + ": kept as it was: the year 10 report " +
                                                c.kept, 0),
                  0u)
            << outcome.warnings[0];
      } else {
        EXPECT_NE(ReadFile(file).find("YEAR 10 "), std::string::npos) << ReadFile(file);
        EXPECT_TRUE(outcome.warnings.empty()) << outcome.warnings[0];
      }
    }
  }
}

}  // namespace
}  // namespace grove
