// The outputs of a stand run: outputs that overlap are refused before anything runs, a second
// run on the same database or CSV folder waits for the first, and the temporaries that a killed
// run left in the per-stand folders are removed by the next run.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "run/report_lock.h"
#include "tests/stands/test_folder.h"

namespace grove {
namespace {

namespace fs = std::filesystem;

// GROVE_SOURCE_DIR has to be a string literal, since it joins the text after it at compile time.
const std::string kExamples = GROVE_SOURCE_DIR "/examples";

// A file that is missing gives an empty string, not a failure, so a polling test can call this
// before the other process has created the file.
std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Every name below `folder`, folders and files, as paths relative to it.
std::vector<std::string> Tree(const fs::path& folder) {
  std::vector<std::string> names;
  // The iterator lists a symlink to a folder but does not go into it, so nothing below `real`
  // shows up a second time under `link`.
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    names.push_back(fs::relative(entry.path(), folder).string());
  // A directory is listed in no particular order; sorting is what lets two listings be compared
  // with ==.
  std::sort(names.begin(), names.end());
  return names;
}

// The names in `folder` itself.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  // Hidden names such as ".s7.pdf..." are listed too, which the test of the leftover temporaries
  // needs.
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// grove-batch started in `folder` with its standard error in `folder`/stderr, not waited for.
pid_t StartBatch(const TestFolder& folder, const std::vector<std::string>& arguments) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int err = ::open((folder / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(err, 2);
    // Statuses 99 and 98 mark a start that failed and lie apart from the 0 and 2 that the tests
    // expect. _exit leaves out the exit handlers and buffered output that the child copied from
    // the test process.
    if (::chdir(folder.path().c_str()) != 0) ::_exit(99);
    // execv takes pointers to non-const characters, so the arguments are copied first. `copies`
    // and `program` must stay alive and unchanged until the call, because argv points into them.
    std::vector<std::string> copies = arguments;
    std::string program = GROVE_BATCH_EXE;
    std::vector<char*> argv = {program.data()};
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(98);
  }
  return child;
}

// Blocks until the child has ended and reaps it, so it can be called once for a child. A child
// ended by a signal gives -1, which matches no expected status.
int ExitStatus(pid_t child) {
  int raw = 0;
  ::waitpid(child, &raw, 0);
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Waits for a condition that another process brings about, up to a generous bound.
template <class Condition>
bool Eventually(Condition condition) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // The condition is tested before the clock, so one that already holds returns true without a
  // sleep.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Lists two stands: s0 with a tree file and a repro file, s1 with an empty repro field. The
// returned path goes straight after --stands.
std::string WriteList(const TestFolder& folder) {
  return folder.Write("list/stands.csv", "stand,trees,repro\ns0," + kExamples +
                                             "/oak_hickory_trees.txt," + kExamples +
                                             "/oak_hickory_repro.txt\ns1," + kExamples +
                                             "/oak_hickory_trees.txt,\n");
}

struct ClashCase {
  // Becomes the last part of the test's name, so it must be unique in the suite and made of
  // letters and digits.
  const char* name;
  std::vector<std::string> outputs;  // after --stands LIST
  const char* message;               // the line on standard error
};

class ClashingOutputs : public ::testing::TestWithParam<ClashCase> {};

TEST_P(ClashingOutputs, AreAUsageErrorAndNothingIsWritten) {
  TestFolder folder;
  std::vector<std::string> arguments = {"--stands", WriteList(folder)};
  arguments.insert(arguments.end(), GetParam().outputs.begin(), GetParam().outputs.end());
  fs::create_directories(folder.path() / "real");
  // The target is relative to the link's own folder, so `link` leads to `real` beside it.
  // CsvFolderThroughALink needs this to have real/pdf recognised as lying inside `link`.
  fs::create_symlink("real", folder.path() / "link");
  // Taken after the list, the folder and the link exist but before the program starts, so a
  // difference later is the run's doing. StartBatch adds the stderr file itself, which is why that
  // file is removed before the comparison.
  const std::vector<std::string> before = Tree(folder.path());
  EXPECT_EQ(ExitStatus(StartBatch(folder, arguments)), 2);
  EXPECT_EQ(ReadText(folder / "stderr"), std::string(GetParam().message) + "\n");
  fs::remove(folder / "stderr");
  EXPECT_EQ(Tree(folder.path()), before);
}

// The expected lines quote a path as it was typed: --database out with --csv-dir ./out/ is
// reported as "./out/", though both name one place. Three outputs in x still give a single line,
// about the first clash found.
INSTANTIATE_TEST_SUITE_P(
    Outputs, ClashingOutputs,
    ::testing::Values(
        ClashCase{"CsvFolderIsTheReportsFolder",
                  {"--database", "d.sqlite", "--csv-dir", "out", "--reports", "out"},
                  "out: names both the CSV folder and the reports folder; give each output a "
                  "place of its own"},
        ClashCase{"ThreeOutputsInOneFolder",
                  {"--database", "d.sqlite", "--xlsx-dir", "x", "--pdf-dir", "x", "--csv-dir", "x"},
                  "x: names both the CSV folder and the workbook folder; give each output a "
                  "place of its own"},
        ClashCase{"DatabaseInsideTheCsvFolder",
                  {"--database", "o4/d.sqlite", "--csv-dir", "o4"},
                  "o4/d.sqlite: the database lies inside the CSV folder o4; give each output a "
                  "place of its own"},
        ClashCase{"DatabaseIsTheCsvFolder", {"--database", "out", "--csv-dir", "./out/"},
                  "./out/: names both the database and the CSV folder; give each output a place "
                  "of its own"},
        ClashCase{"DatabaseInsideTheReportsFolder",
                  {"--database", "r/d.sqlite", "--reports", "r"},
                  "r/d.sqlite: the database lies inside the reports folder r; give each output "
                  "a place of its own"},
        ClashCase{"WorkbooksInsideAStandsReportFolder",
                  {"--database", "d.sqlite", "--reports", "r", "--xlsx-dir", "r/s0"},
                  "r/s0: the workbook folder lies inside the reports folder r; give each output "
                  "a place of its own"},
        ClashCase{"MapIsTheDatabase", {"--database", "d.sqlite", "--gpkg", "./d.sqlite"},
                  "./d.sqlite: names both the database and the map; give each output a place "
                  "of its own"},
        ClashCase{"MapInsideTheCsvFolder", {"--database", "d.sqlite", "--csv-dir", "c", "--gpkg", "c/m.gpkg"},
                  "c/m.gpkg: the map lies inside the CSV folder c; give each output a place "
                  "of its own"},
        ClashCase{"CsvFolderThroughALink",
                  {"--database", "d.sqlite", "--csv-dir", "link", "--pdf-dir", "real/pdf"},
                  "real/pdf: the stand report folder lies inside the CSV folder link; give each "
                  "output a place of its own"}),
    [](const auto& info) { return std::string(info.param.name); });

// The three outputs can share a folder because their names differ for a given stand: s0 is the
// folder of its reports, s0.pdf and s0.xlsx are files beside it.
TEST(StandOutputs, PerStandFilesMayShareOneFolder) {
  TestFolder folder;
  const std::vector<std::string> arguments = {"--stands", WriteList(folder), "--database",
                                              "d.sqlite", "--reports", "out", "--xlsx-dir",
                                              "out", "--pdf-dir", "out"};
  ASSERT_EQ(ExitStatus(StartBatch(folder, arguments)), 0) << ReadText(folder / "stderr");
  EXPECT_EQ(Entries(folder.path() / "out"),
            (std::vector<std::string>{"s0", "s0.pdf", "s0.xlsx", "s1", "s1.pdf", "s1.xlsx"}));
}

struct LockCase {
  const char* name;
  std::vector<std::string> outputs;
  // Relative to `out`. The test locks this path first and later looks for it as a result of the
  // second run.
  std::string written;  // the output that appears once the run may write
};

class TargetLock : public ::testing::TestWithParam<LockCase> {};

TEST_P(TargetLock, ASecondRunWaitsForTheFirstAndThenWrites) {
  TestFolder folder;
  // Made beforehand so that the folder can be listed, and found empty, while the second run is
  // still held back.
  fs::create_directories(folder.path() / "out");
  std::vector<std::string> arguments = {"--stands", WriteList(folder)};
  arguments.insert(arguments.end(), GetParam().outputs.begin(), GetParam().outputs.end());
  // Declared outside the block because the process is started while the lock is held and waited
  // for after it is gone.
  pid_t second = -1;
  {
    // The first run, in this process, holds the folder of the output.
    ReportFolderLock first;
    // An empty string from Acquire means the lock was obtained.
    ASSERT_EQ(first.Acquire({folder / ("out/" + GetParam().written)}, ReportLocking::Wait), "");
    second = StartBatch(folder, arguments);
    // The word "waiting" shows that the second run has reached the lock. Without this step the two
    // checks below could pass merely because the program had not got that far.
    ASSERT_TRUE(Eventually([&] {
      return ReadText(folder / "stderr").find("waiting") != std::string::npos;
    })) << ReadText(folder / "stderr");
    // With WNOHANG, waitpid returns 0 for a child that is still running and does not reap it, so
    // ExitStatus can wait for it later.
    EXPECT_EQ(::waitpid(second, nullptr, WNOHANG), 0) << "the second run waits";
    EXPECT_EQ(Entries(folder.path() / "out"), std::vector<std::string>{});
  }
  // The end of the block destroyed `first`, which lets the second run go on; waiting inside the
  // block would hang.
  EXPECT_EQ(ExitStatus(second), 0) << ReadText(folder / "stderr");
  EXPECT_TRUE(fs::exists(folder.path() / "out" / GetParam().written));
}

// In the CsvFolder case the database lies outside `out`, so it is the CSV folder's lock that holds
// the run back.
INSTANTIATE_TEST_SUITE_P(
    Targets, TargetLock,
    ::testing::Values(LockCase{"Database", {"--database", "out/d.sqlite"}, "d.sqlite"},
                      LockCase{"CsvFolder",
                               {"--database", "d.sqlite", "--csv-dir", "out/csv"},
                               "csv"}),
    [](const auto& info) { return std::string(info.param.name); });

// The id of a process that has ended.
long EndedProcess() {
  // The child must be reaped before its id is used: an ended process that nobody has waited for
  // still counts as existing.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST(StandOutputs, TheTemporariesOfAKilledRunAreRemovedFromThePerStandFolders) {
  TestFolder folder;
  const std::string dead = std::to_string(EndedProcess());
  // The test process plays the run that is still writing, since it is certain to be alive while
  // grove-batch looks.
  const std::string running = std::to_string(::getpid());
  // What a SIGKILL leaves: a half-written workbook; and the file of a run that is still
  // writing, and a user's hidden file of a similar shape, which are kept.
  folder.Write("x/.s9.xlsx.grove-" + dead + "-4.tmp", "half");
  // The process id is a dead one here too, so the name alone must save this file: it lacks
  // "grove-" and ends in .part, not .tmp.
  folder.Write("p/.s7.pdf." + dead + "-12.part", "the user's");
  folder.Write("p/.s7.pdf.grove-" + running + "-1.tmp", "being written");
  const std::vector<std::string> arguments = {"--stands", WriteList(folder), "--database",
                                              "d.sqlite", "--xlsx-dir", "x", "--pdf-dir", "p"};
  // The run writes s0 and s1 while the leftovers belong to s9 and s7, so a leftover that
  // disappears was swept away, not overwritten.
  ASSERT_EQ(ExitStatus(StartBatch(folder, arguments)), 0) << ReadText(folder / "stderr");
  EXPECT_EQ(Entries(folder.path() / "x"), (std::vector<std::string>{"s0.xlsx", "s1.xlsx"}));
  // Sorted by byte: '.' comes before 's', and the digit that follows ".s7.pdf." in the first name
  // comes before the 'g' in the second.
  EXPECT_EQ(Entries(folder.path() / "p"),
            (std::vector<std::string>{".s7.pdf." + dead + "-12.part",
                                      ".s7.pdf.grove-" + running + "-1.tmp", "s0.pdf", "s1.pdf"}));
}

}  // namespace
}  // namespace grove
