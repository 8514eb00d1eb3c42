// Outputs named by one of the program's own streams (/dev/stdout, /dev/stderr, /dev/fd/N, or a
// link to one) are written through the stream, whatever the shell connected it to: a file
// opened for appending keeps its earlier lines, a pipe gets the whole file.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/report/report_fixtures.h"

#ifdef GROVE_BATCH_EXE

namespace grove {
namespace {

using testing::ReadFile;
using test_support::ScratchFolder;

struct StreamCase {
  const char* name;
  const char* options;      // after --trees
  const char* redirection;  // the shell's, into log.txt
  const char* written;      // how the output starts
};

const StreamCase kStreamCases[] = {
    {"ReportToStdoutAppended", "--year21 /dev/stdout --year21-sprout", ">> log.txt",
     "YEAR 21 STUMP SPROUT"},
    {"ReportToStderrAppended", "--year21 /dev/stderr --year21-sprout", "2>> log.txt",
     "YEAR 21 STUMP SPROUT"},
    {"ReportToAnOpenDescriptor", "--year21 /dev/fd/5 --year21-sprout", "5>> log.txt",
     "YEAR 21 STUMP SPROUT"},
    {"ReportThroughALinkToStdout", "--year21 to_stdout --year21-sprout", ">> log.txt",
     "YEAR 21 STUMP SPROUT"},
    {"WorkbookIntoAPipe", "--xlsx /dev/stdout", "| cat >> log.txt", "PK"},
    {"StandReportToStdoutAppended", "--pdf /dev/stdout", ">> log.txt", "%PDF"},
};

void PrintTo(const StreamCase& test, std::ostream* out) { *out << test.name; }

class StreamOutput : public ::testing::TestWithParam<StreamCase> {};

TEST_P(StreamOutput, IsWrittenThroughTheStreamAndKeepsWhatItHeld) {
  const StreamCase& test = GetParam();
  const ScratchFolder folder;
  folder.Write("log.txt", "earlier line\n");
  std::filesystem::create_symlink("/dev/stdout", folder / "to_stdout");
  const std::string command = "cd '" + folder.File("") + "' && '" GROVE_BATCH_EXE "' --trees '" +
                              GROVE_SOURCE_DIR "/examples/oak_hickory_trees.txt' " +
                              test.options + " " + test.redirection;
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 0);
  const std::string log = ReadFile(folder / "log.txt");
  const std::string earlier = "earlier line\n";
  ASSERT_EQ(log.substr(0, earlier.size()), earlier);
  EXPECT_EQ(log.substr(earlier.size(), std::string(test.written).size()), test.written);
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "to_stdout"));
}

INSTANTIATE_TEST_SUITE_P(Streams, StreamOutput, ::testing::ValuesIn(kStreamCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Started with standard input, output and error closed, the program still writes what it
// was asked to, and ends with its own status.
struct ClosedStreamsCase {
  const char* name;
  const char* options;
  const char* written;  // the file the run makes, in the scratch folder; empty: none
  int status;
};

const ClosedStreamsCase kClosedStreamsCases[] = {
    {"StandRunIntoANewDatabase", "--stands '" GROVE_SOURCE_DIR "/examples/stands/stands.csv' "
     "--database d.sqlite --csv-dir csv", "csv/stand.csv", 0},
    {"OneStandsReport", "--trees '" GROVE_SOURCE_DIR "/examples/oak_hickory_trees.txt' "
     "--year21 y21.txt --year21-sprout", "y21.txt", 0},
    {"ARunThatFails", "--trees missing.txt --year21 y21.txt --year21-sprout", "", 1},
};

void PrintTo(const ClosedStreamsCase& test, std::ostream* out) { *out << test.name; }

class ClosedStreams : public ::testing::TestWithParam<ClosedStreamsCase> {};

TEST_P(ClosedStreams, StillLetTheRunWriteWhatItWasAskedTo) {
  const ClosedStreamsCase& test = GetParam();
  const ScratchFolder folder;
  const std::string command = "cd '" + folder.File("") + "' && ( exec 0<&- 1>&- 2>&- ; '" +
                              GROVE_BATCH_EXE + "' " + test.options + " ; echo $? > status )";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(ReadFile(folder / "status"), std::to_string(test.status) + "\n");
  if (*test.written) {
    EXPECT_TRUE(std::filesystem::exists(folder / test.written));
    EXPECT_TRUE(std::filesystem::exists(folder / "d.sqlite") ||
                std::string(test.options).find("--database") == std::string::npos);
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().filename().string().find(".grove-"), std::string::npos)
        << entry.path() << " is left over";
}

INSTANTIATE_TEST_SUITE_P(Streams, ClosedStreams, ::testing::ValuesIn(kClosedStreamsCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace grove

#endif  // GROVE_BATCH_EXE
