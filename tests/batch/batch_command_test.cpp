/*
 * Checks how a list of command-line arguments becomes run settings, and what the user sees when it
 * cannot. The tests hand the arguments, without a program name, to ParseBatchCommand and read the
 * settings or the one-line error from the BatchCommand it returns. Where the exit code and the
 * printed text matter, the same arguments go to RunBatch with string streams standing in for
 * standard output and standard error, so no process is started. The tests share no state and can
 * run in any order.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "batch/batch_command.h"
#include "batch/run_batch.h"

namespace grove {
namespace {

TEST(BatchOptions, DefaultsAreTheStartStateOfTheWindow) {
  const BatchCommand command = ParseBatchCommand({});
  ASSERT_TRUE(command.ok());
  const RunSettings& s = command.settings;
  // Pointers, not copies, so that one loop covers fields that lie in different report requests.
  for (const std::string* file : {&s.treeFile, &s.reproFile, &s.reports.preharvest.file,
                                  &s.reports.year5.file, &s.reports.year10.file,
                                  &s.reports.year21.file})
    EXPECT_EQ(*file, "EMPTY");
  for (const ReportRequest* request : {&s.reports.preharvest, &s.reports.year5,
                                       &s.reports.year10, &s.reports.year21}) {
    EXPECT_EQ(request->grouping, kMaj);
    EXPECT_EQ(request->metric, kStm);
    EXPECT_FALSE(request->sprout || request->repro || request->combined);
  }
  EXPECT_EQ(s.reports.format, OutputFormat::Text);
  EXPECT_FALSE(command.help);
}

// Mixes the spellings `--name value` and `--name=value`, and gives values that differ from the
// defaults, so an option that was read but not stored would show.
TEST(BatchOptions, EveryOptionSetsItsSetting) {
  const BatchCommand command = ParseBatchCommand(
      {"--trees", "t.txt", "--repro", "r.txt", "--preharvest", "p.txt", "--year5", "5.txt",
       "--year10", "10.txt", "--year21=21.txt", "--preharvest-grouping", "oak",
       "--preharvest-metric", "stk", "--year5-grouping", "spp", "--year10-grouping", "oak",
       "--year21-grouping", "spp", "--year10-metric", "bas", "--year21-metric=stk",
       "--year5-height", "--year10-sprout", "--year10-repro", "--year10-combined",
       "--year21-sprout", "--year21-repro", "--year21-combined", "--format", "csv"});
  ASSERT_TRUE(command.ok()) << command.error;
  const RunSettings& s = command.settings;
  EXPECT_EQ(s.treeFile, "t.txt");
  EXPECT_EQ(s.reproFile, "r.txt");
  EXPECT_EQ(s.reports.preharvest.file, "p.txt");
  EXPECT_EQ(s.reports.year5.file, "5.txt");
  EXPECT_EQ(s.reports.year10.file, "10.txt");
  EXPECT_EQ(s.reports.year21.file, "21.txt");
  // The words are stored as numbers: for the grouping spp is 1 and oak is 2, for the metric bas is
  // 1 and stk is 2.
  EXPECT_EQ(s.reports.preharvest.grouping, 2);
  EXPECT_EQ(s.reports.preharvest.metric, 2);
  EXPECT_EQ(s.reports.year5.grouping, 1);
  EXPECT_EQ(s.reports.year10.grouping, 2);
  EXPECT_EQ(s.reports.year21.grouping, 1);
  EXPECT_EQ(s.reports.year10.metric, 1);
  EXPECT_EQ(s.reports.year21.metric, 2);
  // --year5-height has no field of its own name: it sets `sprout` of year 5.
  for (int box : {s.reports.year5.sprout, s.reports.year10.sprout, s.reports.year10.repro,
                  s.reports.year10.combined, s.reports.year21.sprout, s.reports.year21.repro,
                  s.reports.year21.combined})
    EXPECT_EQ(box, 1);
  EXPECT_EQ(s.reports.format, OutputFormat::Csv);
}

// The last name starts with a dash and is still taken as the value of --year21, since the argument
// after an option that needs a value is not looked up as an option.
TEST(BatchOptions, FileNamesAreTakenAsGiven) {
  // An empty name is a blank field; "EMPTY" is no file as in the window; anything else,
  // blanks and "EMPTY.txt" included, is a file name.
  const BatchCommand command = ParseBatchCommand(
      {"--trees", "", "--repro", "EMPTY", "--year5", " EMPTY", "--year10", "EMPTY.txt",
       "--year21", "-odd name.txt"});
  ASSERT_TRUE(command.ok()) << command.error;
  EXPECT_EQ(command.settings.treeFile, "EMPTY");
  EXPECT_EQ(command.settings.reproFile, "EMPTY");
  EXPECT_EQ(command.settings.reports.year5.file, " EMPTY");
  EXPECT_EQ(command.settings.reports.year10.file, "EMPTY.txt");
  EXPECT_EQ(command.settings.reports.year21.file, "-odd name.txt");
}

struct UsageErrorCase {
  std::vector<std::string> arguments;
  // The start of the error after the "grove-batch: " prefix; the hint about --help that follows is
  // checked apart.
  const char* message;
};

TEST(BatchOptions, UsageErrorsNameTheProblemOnOneLine) {
  const UsageErrorCase cases[] = {
      {{"--tree", "t.txt"}, "unknown option '--tree'"},
      {{"trees.txt"}, "unexpected argument 'trees.txt'"},
      {{"--year10-metric", "STK"}, "--year10-metric 'STK' is not one of stm, bas or stk"},
      {{"--year5-grouping", "major"}, "--year5-grouping 'major' is not one of maj, spp or oak"},
      {{"--format", "xls"}, "--format 'xls' is not one of text or csv"},
      {{"--year10"}, "--year10 needs a value"},
      {{"--year10-sprout=1"}, "--year10-sprout takes no value"},
      {{"--trees", "a", "--trees", "b"}, "--trees is given twice"},
  };
  for (const UsageErrorCase& c : cases) {
    const BatchCommand command = ParseBatchCommand(c.arguments);
    ASSERT_FALSE(command.ok()) << c.message;
    // rfind with position 0 can match only at the start, so a result of 0 means that the error
    // begins with this text.
    EXPECT_EQ(command.error.rfind(std::string("grove-batch: ") + c.message, 0), 0u)
        << command.error;
    EXPECT_NE(command.error.find("--help"), std::string::npos);
    EXPECT_EQ(command.error.find('\n'), std::string::npos);

    // The same arguments through the whole command: the error goes to `err` with a single newline
    // added, and `out` stays empty so that a script reading it gets no stray text.
    std::ostringstream out, err;
    EXPECT_EQ(RunBatch(c.arguments, out, err), kBatchUsageError);
    EXPECT_EQ(err.str(), command.error + "\n");
    EXPECT_EQ(out.str(), "");
  }
}

TEST(BatchOptions, HelpPrintsTheUsageAndRunsNothing) {
  std::ostringstream out, err;
  // Help that was asked for counts as a completed run and goes to `out`, unlike a usage error.
  EXPECT_EQ(RunBatch({"--help"}, out, err), kBatchCompleted);
  EXPECT_EQ(out.str(), BatchUsage());
  EXPECT_NE(out.str().find("[--format text|csv]\n"), std::string::npos);
  EXPECT_NE(out.str().find("[--oak-goal PERCENT] [--help]"), std::string::npos);
  EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace grove
