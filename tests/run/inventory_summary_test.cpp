// The line that says what an inventory file holds before RUN: its counts, or the first problem
// exactly as a RUN with that file reports it.

#include "run/inventory_summary.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "input/readers.h"
#include "run/run_model.h"
#include "tests/support/scratch_folder.h"

namespace grove {
namespace {

namespace fs = std::filesystem;

const std::string kTreeFile = GROVE_SOURCE_DIR "/examples/oak_hickory_trees.txt";
const std::string kReproFile = GROVE_SOURCE_DIR "/examples/oak_hickory_repro.txt";

// Each test runs with a scratch folder as its current directory, so a relative name such as
// kErrorLogName resolves there and not in the folder the tests were started from.
class InventorySummary : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test_support::ScratchPath();
    // Leftovers of a run that ended before TearDown are cleared first, so each test starts with an
    // empty folder.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    previousDir_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    // The process steps out before the folder is deleted; otherwise its current directory would no
    // longer exist and the next fs::current_path() would fail.
    fs::current_path(previousDir_);
    fs::remove_all(dir_);
  }
  std::string Write(const std::string& name, const std::string& content) {
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the path is returned.
    std::ofstream(dir_ / name, std::ios::binary) << content;
    return (dir_ / name).string();
  }
  // The message of a RUN given only this inventory file.
  static std::string RunError(const std::string& treeFile, const std::string& reproFile) {
    // A new model and new settings for each call keep one case's outcome from reaching the next.
    Model model;
    RunSettings settings;
    settings.treeFile = treeFile;
    settings.reproFile = reproFile;
    return RunModel(model, settings).error;
  }
  fs::path dir_, previousDir_;
};

TEST_F(InventorySummary, CountsOfTheSampleStand) {
  EXPECT_EQ(SummarizeTreePlotFile(kTreeFile), "95 trees on 8 plots (0.80 acres), 17 species");
  EXPECT_EQ(SummarizeReproPlotFile(kReproFile), "122 stems on 8 plots (0.08 acres), 16 species");
}

TEST_F(InventorySummary, UnknownCodesAndSingleThings) {
  // Codes 7 and 998 are not in the species table; the records left out still count as trees.
  const std::string trees = Write("trees.txt",
                                  "TREE AGE SI PLOT ACRES SPCD DBH\n"
                                  "1 75 65 1 0.1 802 20.8\n"
                                  "2 75 65 1 0.1 7 9.5\n"
                                  "3 75 65 2 0.1 998 9.5\n"
                                  "4 75 65 2 0.1 7 9.5\n");
  // Area is added once per plot, not per tree: four lines of 0.1 acres on plots 1 and 2 give 0.20,
  // not 0.40. Code 7 appears twice but counts once, so 7 and 998 make 2 unknown codes and 802 is
  // the single species.
  EXPECT_EQ(SummarizeTreePlotFile(trees), "4 trees on 2 plots (0.20 acres), 1 species, 2 codes unknown");
  const std::string one = Write("one.txt", "header\n1 75 65 1 0.004 802 20.8\n");
  // Two decimals would show this plot as 0.00 acres, so a small area has to keep its third
  // decimal.
  EXPECT_EQ(SummarizeTreePlotFile(one), "1 tree on 1 plot (0.004 acres), 1 species");
  const std::string stem = Write("stem.txt", "header\n1 1 3 1 0.01 -1 -1 931 0.3 10\n"
                                             "1 1 3 1 0.01 -1 -1 9 0.3 10\n");
  EXPECT_EQ(SummarizeReproPlotFile(stem), "2 stems on 1 plot (0.01 acres), 1 species, 1 code unknown");
}

TEST_F(InventorySummary, TheFirstProblemInTheWordsOfRun) {
  // The third line has a letter in the SI column, and the file name contains a space that the
  // message must carry unchanged.
  const std::string badTree = Write("bad trees.txt", "header\n1 75 65 1 0.1 802 20.8\n2 75 x 1 0.1 802 9\n");
  // The line ends after nine of its ten fields.
  const std::string shortRepro = Write("short.txt", "header\n1 1 3 1 0.01 -1 -1 931 0.3\n");
  // At 2004 characters the name is beyond the 255 bytes that common Linux file systems allow, so
  // opening it fails.
  const std::string longName = std::string(2000, 'n') + ".txt";
  const struct {
    bool trees;
    std::string path;
  } cases[] = {
      {true, badTree},
      {true, (dir_ / "missing.txt").string()},
      {true, dir_.string()},
      {true, Write("empty.txt", "")},
      {true, longName},
      {false, shortRepro},
      {false, (dir_ / "missing.txt").string()},
      {false, longName},
      {false, kErrorLogName},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.substr(0, 100));
    // The summary is taken before the run, because a run can empty the error log, which is the
    // very file the last case names.
    const std::string summary =
        c.trees ? SummarizeTreePlotFile(c.path) : SummarizeReproPlotFile(c.path);
    const std::string run = c.trees ? RunError(c.path, kNoFile) : RunError(kNoFile, c.path);
    // Without this check, two empty strings would compare equal and a case that reports no problem
    // would pass.
    ASSERT_FALSE(run.empty());
    EXPECT_EQ(summary, run);
  }
}

TEST_F(InventorySummary, TheReproductionFileIsReadWithoutEmptyingErrorLog) {
  // A tree plot file that the user happens to call "error.log" survives a look at the other file.
  const std::string log = Write(kErrorLogName, "header\n1 75 65 1 0.1 802 20.8\n");
  EXPECT_EQ(SummarizeReproPlotFile(kReproFile), "122 stems on 8 plots (0.08 acres), 16 species");
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "header\n1 75 65 1 0.1 802 20.8\n");
}

TEST_F(InventorySummary, APipeIsNotOpenedAndAStoppedReadSaysSo) {
  const std::string pipe = (dir_ / "pipe").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // Opening a pipe waits for a writer: the summary must come back without one.
  EXPECT_EQ(SummarizeTreePlotFile(pipe), pipe + ": not a plain file, so it is read only when RUN is pressed");
  // This device never reaches an end of file, so a summary that tried to read it whole would not
  // return.
  EXPECT_EQ(SummarizeReproPlotFile("/dev/zero"),
            "/dev/zero: not a plain file, so it is read only when RUN is pressed");

  std::stop_source stopped;
  // Stopping before the calls makes the result independent of timing: the token is already stopped
  // when reading begins.
  stopped.request_stop();
  EXPECT_EQ(SummarizeTreePlotFile(kTreeFile, stopped.get_token()), kStoppedReading);
  EXPECT_EQ(SummarizeReproPlotFile(kReproFile, stopped.get_token()), kStoppedReading);
}

}  // namespace
}  // namespace grove
