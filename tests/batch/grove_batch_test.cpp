// grove-batch run as a program, on the sample stand.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../report/report_fixtures.h"
#include "input/readers.h"
#include "run/inventory.h"

#ifdef GROVE_BATCH_EXE

namespace grove {
namespace {

using testing::Lines;
using testing::ReadFile;
using testing::ScratchFolder;
using testing::WriteFile;

// One word for the shell that std::system starts. Nothing is special between single quotes except
// the quote itself, which is written by closing the quotes, adding an escaped quote and opening
// them again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char ch : text) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return quoted + "'";
}

// Run changes to the scratch folder first, so this path must not depend on the working folder.
const std::string kExamples = std::string(GROVE_SOURCE_DIR) + "/examples/";

// What one run left behind; the status stays -1 when the shell did not exit normally.
struct BatchRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Each test gets a fixture, and so a scratch folder, of its own, but the runs within one test
// share it and find each other's files. Write and folder are public because the prepare functions
// of UnkindInput use them from outside the class.
class GroveBatchTest : public ::testing::Test {
 public:
  void Write(const std::string& name, const std::string& text) { WriteFile(folder.File(name), text); }
  ScratchFolder folder;

 protected:
  // Runs grove-batch in the scratch folder.
  BatchRun Run(const std::vector<std::string>& arguments) {
    std::string command = "cd " + Quoted(folder.File("")) + " && " + Quoted(GROVE_BATCH_EXE);
    for (const std::string& argument : arguments) command += " " + Quoted(argument);
    // The shell empties both files at each run, so a second run in a test never shows the first
    // one's messages.
    command += " >" + Quoted(folder.File("stdout")) + " 2>" + Quoted(folder.File("stderr"));
    const int raw = std::system(command.c_str());
    BatchRun run;
    // The wait status of std::system is not the exit code itself; WEXITSTATUS has a meaning only
    // after a normal exit.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadFile(folder.File("stdout"));
    run.err = ReadFile(folder.File("stderr"));
    return run;
  }
  std::string Read(const std::string& name) const { return ReadFile(folder.File(name)); }
};
using GroveBatch = GroveBatchTest;

// Asks for one table in some reports and several in others, then reads the files back by their
// titles and not by their numbers.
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
  // Searching backwards from position 0 can match only at the start, so a result of 0 means that
  // the file begins with this title.
  EXPECT_EQ(Read("pre.txt").rfind("PREHARVEST STEM DENSITY BY DIAMETER CLASS (in.) FOR MAJOR SPECIES\n", 0), 0u);
  EXPECT_EQ(Read("y5.txt").rfind("YEAR 5 STEM DENSITY BY HEIGHT CLASS (ft.) FOR MAJOR SPECIES\n", 0), 0u);
  const std::string year10 = Read("y10.txt");
  EXPECT_EQ(year10.rfind("YEAR 10 STUMP SPROUT STEM DENSITY", 0), 0u);
  // The first line break ends the table before, and the other three leave three blank lines
  // between the tables of one file.
  EXPECT_NE(year10.find("\n\n\n\nYEAR 10 ADVANCED REPRODUCTION STEM DENSITY"), std::string::npos);
  EXPECT_NE(year10.find("\n\n\n\nYEAR 10 COMBINED STEM DENSITY"), std::string::npos);
  EXPECT_EQ(Read("y21.txt").rfind("YEAR 21 COMBINED STEM DENSITY BY DIAMETER CLASS (in.) FOR SPECIES GROUPS\n", 0), 0u);
  // The log is made even by a run that had nothing to say on standard error.
  EXPECT_TRUE(std::filesystem::exists(folder.File("error.log")));

  // The same run in CSV format.
  const BatchRun csv = Run({"--trees", kExamples + "oak_hickory_trees.txt", "--year10",
                            "y10.csv", "--year10-sprout", "--year10-metric", "stk",
                            "--format", "csv"});
  EXPECT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> lines = Lines(Read("y10.csv"));
  // Stops the test here, since the next checks index the first two lines.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "YEAR 10 STUMP SPROUT STOCKING BY DIAMETER CLASS (in.) FOR MAJOR SPECIES");
  // The cells keep their padding in CSV: "CLASS MIDPOINT" and its spaces fill 19 characters before
  // the comma, as does "MIXED SPECIES".
  EXPECT_EQ(lines[1].rfind("CLASS MIDPOINT     ,MIXED SPECIES      ,", 0), 0u);
  EXPECT_EQ(testing::AfterLastLineStarting(Read("y10.csv"), "TOTAL,"), "\n\n\n\n\n\n");
}

// The first record is good and the second has the species code "80x", so the fault shows only
// after reading has begun.
TEST_F(GroveBatch, MalformedFileStopsTheRunBeforeAnyReportIsOpened) {
  WriteFile(folder.File("bad_trees.txt"),
            "TREE AGE SI PLOT ACRES SPCD DBH\n1 75 65 1 0.1 802 12.5\n2 75 65 1 0.1 80x 9\n");
  // A marker: opening the report for writing would empty it, and the last check would miss this
  // text.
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
  // The count must hold before the line is judged, so a second, unexpected message fails the test
  // too.
  ASSERT_EQ(Lines(run.err).size(), 1u) << run.err;
  EXPECT_EQ(run.err.rfind("trees.txt: ", 0), 0u) << run.err;
  EXPECT_NE(Read("y5.txt").find("WHITE OAK"), std::string::npos);

  // A report file that cannot be created: the other files are written, the status is 1.
  run = Run({"--trees", "trees.txt", "--year5", "y5.txt", "--year5-height", "--preharvest",
             "no folder/pre.txt"});
  EXPECT_EQ(run.status, 1);
  const std::vector<std::string> lines = Lines(run.err);
  // The warning about trees.txt comes again as the first line, and the report that could not be
  // written follows as the second.
  ASSERT_EQ(lines.size(), 2u) << run.err;
  EXPECT_EQ(lines[1], "no folder/pre.txt: could not be written: the folder \"no folder\" does not exist");
  EXPECT_NE(Read("y5.txt").find("WHITE OAK"), std::string::npos);
}

// A tree the model cannot take is left out with a warning: the reports are those of the
// stand without it.
TEST_F(GroveBatch, ATreeBeyondTheModelIsLeftOutWithAWarning) {
  const std::string kept = "TREE AGE SI PLOT ACRES SPCD DBH\n1 75 65 1 0.1 802 12.5\n";
  Write("kept.txt", kept);
  // The same stand with one more tree, whose dbh of 1000 is far beyond the 50 inches where the
  // classes end.
  Write("big.txt", kept + "2 75 65 1 0.1 802 1000\n");
  const std::vector<std::string> reports = {"--preharvest", "pre.csv", "--year10", "y10.csv",
                                            "--year10-sprout", "--format", "csv"};
  std::vector<std::string> arguments = {"--trees", "kept.txt"};
  arguments.insert(arguments.end(), reports.begin(), reports.end());
  // Without a good first run there would be nothing to compare with, so a failure ends the test.
  ASSERT_EQ(Run(arguments).status, 0);
  // Read now, because the second run writes to the same two names.
  const std::string preharvest = Read("pre.csv"), year10 = Read("y10.csv");
  // Only the tree file changes; index 1 is the value after "--trees".
  arguments[1] = "big.txt";
  const BatchRun run = Run(arguments);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "big.txt: 1 record with a dbh of 50 inches or more was left out: the model's "
            "diameter classes end at 50 inches\n");
  EXPECT_EQ(Read("pre.csv"), preharvest);
  EXPECT_EQ(Read("y10.csv"), year10);
}

// The stump sprout box of year 10 is ticked and the run has no tree plot file: its tables are
// appended to what the file held, which grove-batch says, naming the file.
TEST_F(GroveBatch, AnAppendToAnEarlierRunsReportIsWarnedAboutNamingTheFile) {
  // 16 characters and a line break: the 17 bytes that the warning counts below.
  Write("y10.txt", "AN EARLIER STAND\n");
  const BatchRun run = Run({"--repro", kExamples + "oak_hickory_repro.txt", "--year10", "y10.txt",
                            "--year10-sprout", "--year10-repro"});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.err);
  ASSERT_EQ(lines.size(), 1u) << run.err;
  EXPECT_EQ(lines[0].rfind("y10.txt: its first 17 bytes are an earlier run's", 0), 0u) << lines[0];
  // The new table follows the old text directly, with nothing lost and no blank line put between
  // them.
  EXPECT_EQ(Read("y10.txt").rfind("AN EARLIER STAND\nYEAR 10 ADVANCED REPRODUCTION", 0), 0u);
}

// Status 2 is kept for a wrong command line, apart from the 1 of a run that failed.
TEST_F(GroveBatch, UsageErrorExitsWithTwoAndAOneLineHint) {
  const BatchRun run = Run({"--trees", kExamples + "oak_hickory_trees.txt", "--year10-metric",
                            "density"});
  EXPECT_EQ(run.status, 2);
  ASSERT_EQ(Lines(run.err).size(), 1u);
  EXPECT_NE(run.err.find("--help"), std::string::npos);
  EXPECT_EQ(run.out, "");

  // Help that was asked for is no error: it goes to standard output with status 0.
  const BatchRun help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: grove-batch", 0), 0u);
}

// One row of the table below: how to set up the folder, what to run and what must come of it.
struct UnkindInput {
  const char* what;
  std::function<void(GroveBatchTest&)> prepare;  // makes the inventory files in the folder
  std::vector<std::string> inventory;             // the inventory options
  // Compared whole, with a line break added, so any further output fails the case.
  std::string message;  // the one line on standard error
  // Also decides what is expected of the reports: 0 means that all four were written anew,
  // anything else that all four were kept.
  int status;
};

// Absurd and hostile inputs, each as a user would run it: the run stops with one line naming
// the file and what is wrong (or, for a real stand without advanced reproduction, warns), and
// a stopped run touches none of the four reports.
TEST_F(GroveBatch, UnkindInputsStopTheRunAndTouchNoReport) {
  const std::string trees = "TREE AGE SI PLOT ACRES SPCD DBH\n";
  const std::string repro = "LINE C2 C3 PLOT ACRES K L SPCD X Y\n";
  // Twenty trees on one plot of 1e-307 acres. Each stands for 1e307 stems per acre, so together
  // they make 2e308, beyond the largest double of about 1.8e308, although each value alone can be
  // held.
  std::string tinyPlots = trees;
  for (int i = 0; i < 20; ++i) tinyPlots += "1 65 60 1 1e-307 802 10\n";
  // The prepare functions capture the texts above by reference, which outlive the loop that calls
  // them. The plot size 1e-310 lies below the smallest normal double, about 2.2e-308. The UTF-16
  // text is given its length of 12, since it holds zero bytes, and its literal is split before the
  // "1" because "\01" would be read as one octal character.
  const UnkindInput cases[] = {
      {"an endless device", [](GroveBatchTest&) {}, {"--trees", "/dev/zero"},
       "/dev/zero: line 1 is longer than 64 MB: not an inventory file", 1},
      {"a subnormal plot size",
       [&](GroveBatchTest& t) { t.Write("trees.txt", trees + "1 65 60 1 1e-310 802 10\n"); },
       {"--trees", "trees.txt"}, "trees.txt: the plot sizes add up to an area too small to compute with", 1},
      {"plots so small that the stems per acre overflow",
       [&](GroveBatchTest& t) { t.Write("trees.txt", tinyPlots); }, {"--trees", "trees.txt"},
       "trees.txt: the preharvest stem density table by major species holds a value that is not a "
       "finite number (row \"WHITE OAK\", class 6): some value of the file is too large or too "
       "small to compute with, so the run stopped and no report was written",
       1},
      {"UTF-16 text without a byte order mark",
       [](GroveBatchTest& t) { t.Write("trees.txt", std::string("T\0R\0E\0E\0\n\0" "1\0", 12)); },
       {"--trees", "trees.txt"},
       "trees.txt: the file is saved as UTF-16 (\"Unicode\") text; save it as plain text", 1},
      {"error.log a link to the user's notes",
       [&](GroveBatchTest& t) {
         // The link's target is relative and so is found beside the link; a log written through it
         // would replace the notes, which the loop checks afterwards.
         t.Write("notes.txt", "the user's notes\n");
         std::filesystem::create_symlink("notes.txt", t.folder.File("error.log"));
         t.Write("repro.txt", repro + "1 1 3 1 0.01 2 3 802 1.0 10\n");
       },
       {"--repro", "repro.txt"}, ErrorLogLinkError("a link to another file"), 1},
      {"a file name holding an escape sequence", [](GroveBatchTest&) {},
       {"--trees", "\x1b[2Jtrees.txt"}, "\\x1B[2Jtrees.txt: the file cannot be opened: not found", 1},
      {"a stand without advanced reproduction",
       [&](GroveBatchTest& t) {
         // The reproduction file holds its heading and no record, which is a real stand and not a
         // broken file.
         t.Write("trees.txt", trees + "1 65 60 1 0.1 802 10\n");
         t.Write("repro.txt", repro);
       },
       {"--trees", "trees.txt", "--repro", "repro.txt"}, NoStemsWarning("repro.txt"), 0},
  };
  // Tables for all four files, so that every case has the chance to touch each of them.
  const std::vector<std::string> reports = {
      "--preharvest", "pre.txt", "--year5", "y5.txt", "--year10", "y10.txt", "--year21", "y21.txt",
      "--year5-height", "--year10-sprout", "--year10-repro", "--year10-combined",
      "--year21-sprout", "--year21-repro", "--year21-combined"};
  for (const UnkindInput& c : cases) {
    SCOPED_TRACE(c.what);
    // Set again for each case, as a case that completes replaces the markers.
    for (const char* name : {"pre.txt", "y5.txt", "y10.txt", "y21.txt"}) Write(name, "EARLIER RUN\n");
    c.prepare(*this);
    std::vector<std::string> arguments = c.inventory;
    arguments.insert(arguments.end(), reports.begin(), reports.end());
    const BatchRun run = Run(arguments);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.err, c.message + "\n");
    for (const char* name : {"pre.txt", "y5.txt", "y10.txt", "y21.txt"}) {
      if (c.status == 0) {
        EXPECT_NE(Read(name), "EARLIER RUN\n") << name;
      } else {
        EXPECT_EQ(Read(name), "EARLIER RUN\n") << name;
      }
    }
    // Present only in the case that links error.log to it.
    if (std::filesystem::exists(folder.File("notes.txt"))) {
      EXPECT_EQ(Read("notes.txt"), "the user's notes\n");
    }
    // Leaves nothing for the next case. Removing a link removes the link and not its target, and a
    // name that does not exist is no error.
    for (const char* name : {"error.log", "notes.txt", "trees.txt", "repro.txt"})
      std::filesystem::remove(folder.File(name));
  }
}

// No message sends a control character of the command line to the terminal, not even a usage
// error that repeats a wrong value.
TEST_F(GroveBatch, ControlCharactersOfTheCommandLineAreShownEscaped) {
  const BatchRun usage = Run({"--trees", "trees.txt", "--year10-metric", "\x1b[2Jstm"});
  EXPECT_EQ(usage.status, 2);
  // Looks for the raw byte anywhere in the message, whatever the wording around it.
  EXPECT_EQ(usage.err.find('\x1b'), std::string::npos) << usage.err;
  const BatchRun missing = Run({"--trees", "\x1b]0;title\x07trees.txt"});
  EXPECT_EQ(missing.status, 1);
  // Each control byte becomes a backslash, an x and two hexadecimal digits in capitals: 1B for the
  // escape, 07 for the bell.
  EXPECT_EQ(missing.err, "\\x1B]0;title\\x07trees.txt: the file cannot be opened: not found\n");
}

// Memory running out is an error of the run: exit status 1 and a message, the report kept.
TEST_F(GroveBatch, RunningOutOfMemoryStopsTheRunWithAMessage) {
  Write("y5.txt", "EARLIER RUN\n");
  // An endless stream of good tree records, read by a program allowed 300 MB.
  const std::string command = "cd " + Quoted(folder.File("")) +
                              " && ulimit -v 300000 && yes '1 65 60 1 0.1 802 10' | " +
                              Quoted(GROVE_BATCH_EXE) +
                              " --trees /dev/stdin --year5 y5.txt --year5-height 2>stderr";
  // Started without Run, which has no place for a pipe or a memory limit. The limit binds only the
  // shell made here and its children, not the test program. The status of a pipe is that of its
  // last command, grove-batch, and yes ends once nobody reads from it.
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  EXPECT_EQ(Read("stderr"), NotEnoughMemoryToReadError("/dev/stdin") + "\n");
  // The program ran out while still reading, so the report must not have been opened yet.
  EXPECT_EQ(Read("y5.txt"), "EARLIER RUN\n");
}

}  // namespace
}  // namespace grove

#endif  // GROVE_BATCH_EXE
