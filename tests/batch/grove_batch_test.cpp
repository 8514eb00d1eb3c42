// grove-batch run as a program, on the sample stand.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../report/report_fixtures.h"

#ifdef GROVE_BATCH_EXE

namespace grove {
namespace {

using testing::Lines;
using testing::ReadFile;
using testing::ScratchFolder;
using testing::WriteFile;

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char ch : text) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return quoted + "'";
}

const std::string kExamples = std::string(GROVE_SOURCE_DIR) + "/examples/";

struct BatchRun {
  int status = -1;
  std::string out;
  std::string err;
};

class GroveBatch : public ::testing::Test {
 protected:
  // Runs grove-batch in the scratch folder.
  BatchRun Run(const std::vector<std::string>& arguments) {
    std::string command = "cd " + Quoted(folder.File("")) + " && " + Quoted(GROVE_BATCH_EXE);
    for (const std::string& argument : arguments) command += " " + Quoted(argument);
    command += " >" + Quoted(folder.File("stdout")) + " 2>" + Quoted(folder.File("stderr"));
    const int raw = std::system(command.c_str());
    BatchRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadFile(folder.File("stdout"));
    run.err = ReadFile(folder.File("stderr"));
    return run;
  }
  std::string Read(const std::string& name) const { return ReadFile(folder.File(name)); }

  ScratchFolder folder;
};

TEST_F(GroveBatch, RunsTheSampleStandAndWritesEveryReport) {
  const BatchRun run = Run({"--trees", kExamples + "oak_hickory_trees.txt", "--repro",
                            kExamples + "oak_hickory_repro.txt", "--preharvest", "pre.txt",
                            "--year5", "y5.txt", "--year10", "y10.txt", "--year21", "y21.txt",
                            "--year5-height", "--year10-sprout", "--year10-repro",
                            "--year10-combined", "--year21-combined", "--year21-grouping",
                            "oak"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(Read("pre.txt").rfind("PREHARVEST STEM DENSITY BY DIAMETER CLASS (in.) FOR MAJOR SPECIES\n", 0), 0u);
  EXPECT_EQ(Read("y5.txt").rfind("YEAR 5 STEM DENSITY BY HEIGHT CLASS (ft.) FOR MAJOR SPECIES\n", 0), 0u);
  const std::string year10 = Read("y10.txt");
  EXPECT_EQ(year10.rfind("YEAR 10 STUMP SPROUT STEM DENSITY", 0), 0u);
  EXPECT_NE(year10.find("\n\n\n\nYEAR 10 ADVANCED REPRODUCTION STEM DENSITY"), std::string::npos);
  EXPECT_NE(year10.find("\n\n\n\nYEAR 10 COMBINED STEM DENSITY"), std::string::npos);
  EXPECT_EQ(Read("y21.txt").rfind("YEAR 21 COMBINED STEM DENSITY BY DIAMETER CLASS (in.) FOR SPECIES GROUPS\n", 0), 0u);
  EXPECT_TRUE(std::filesystem::exists(folder.File("error.log")));

  // The same run in CSV format.
  const BatchRun csv = Run({"--trees", kExamples + "oak_hickory_trees.txt", "--year10",
                            "y10.csv", "--year10-sprout", "--year10-metric", "stk",
                            "--format", "csv"});
  EXPECT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> lines = Lines(Read("y10.csv"));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "YEAR 10 STUMP SPROUT STOCKING BY DIAMETER CLASS (in.) FOR MAJOR SPECIES");
  EXPECT_EQ(lines[1].rfind("CLASS MIDPOINT     ,MIXED SPECIES      ,", 0), 0u);
  EXPECT_EQ(testing::AfterLastLineStarting(Read("y10.csv"), "TOTAL,"), "\n\n\n\n\n\n");
}

TEST_F(GroveBatch, MalformedFileStopsTheRunBeforeAnyReportIsOpened) {
  WriteFile(folder.File("bad_trees.txt"),
            "TREE AGE SI PLOT ACRES SPCD DBH\n1 75 65 1 0.1 802 12.5\n2 75 65 1 0.1 80x 9\n");
  WriteFile(folder.File("y10.txt"), "EARLIER RUN\n");
  const BatchRun run = Run({"--trees", "bad_trees.txt", "--year10", "y10.txt",
                            "--year10-sprout"});
  EXPECT_EQ(run.status, 1);
  const std::vector<std::string> lines = Lines(run.err);
  ASSERT_EQ(lines.size(), 1u) << run.err;
  EXPECT_EQ(lines[0].rfind("bad_trees.txt", 0), 0u) << lines[0];
  EXPECT_EQ(Read("y10.txt"), "EARLIER RUN\n");
}

TEST_F(GroveBatch, WarningsAndUnwritableReportsGoToStandardError) {
  WriteFile(folder.File("trees.txt"),
            "TREE AGE SI PLOT ACRES SPCD DBH\n1 75 65 1 0.1 802 12.5\n2 75 65 1 0.1 123 9\n");
  // A warning alone: the run completed.
  BatchRun run = Run({"--trees", "trees.txt", "--year5", "y5.txt", "--year5-height"});
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(Lines(run.err).size(), 1u) << run.err;
  EXPECT_EQ(run.err.rfind("trees.txt: ", 0), 0u) << run.err;
  EXPECT_NE(Read("y5.txt").find("WHITE OAK"), std::string::npos);

  // A report file that cannot be created: the other files are written, the status is 1.
  run = Run({"--trees", "trees.txt", "--year5", "y5.txt", "--year5-height", "--preharvest",
             "no folder/pre.txt"});
  EXPECT_EQ(run.status, 1);
  const std::vector<std::string> lines = Lines(run.err);
  ASSERT_EQ(lines.size(), 2u) << run.err;
  EXPECT_EQ(lines[1], "no folder/pre.txt: could not be written: No such file or directory");
  EXPECT_NE(Read("y5.txt").find("WHITE OAK"), std::string::npos);
}

TEST_F(GroveBatch, UsageErrorExitsWithTwoAndAOneLineHint) {
  const BatchRun run = Run({"--trees", kExamples + "oak_hickory_trees.txt", "--year10-metric",
                            "density"});
  EXPECT_EQ(run.status, 2);
  ASSERT_EQ(Lines(run.err).size(), 1u);
  EXPECT_NE(run.err.find("--help"), std::string::npos);
  EXPECT_EQ(run.out, "");

  const BatchRun help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: grove-batch", 0), 0u);
}

}  // namespace
}  // namespace grove

#endif  // GROVE_BATCH_EXE
