// The many-stand form of grove-batch: its command line, and the program run on stand lists
// (exit statuses, error lines, and files left as they were when a run is cut short).

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "batch/batch_command.h"
#include "tests/stands/database_reader.h"
#include "tests/stands/test_folder.h"

extern char** environ;

namespace grove {
namespace {

namespace fs = std::filesystem;

const std::string kExamples = GROVE_SOURCE_DIR "/examples";

struct UsageCase {
  std::vector<std::string> arguments;
  // Without the program name in front and the hint about --help behind, which the test adds for
  // all cases.
  const char* message;
};

TEST(StandsCommandLine, WrongCombinationsAreUsageErrors) {
  // The named files need not exist: a wrong combination is reported from the arguments alone.
  const UsageCase cases[] = {
      {{"--stands", "l.csv"}, "--stands needs --database OUT.sqlite: every result goes into one database"},
      {{"--database", "d.sqlite"},
       "a run of many stands needs --stands LIST.csv, --stand-trees and --stand-repro, or --fia "
       "DIR"},
      {{"--stands", "l.csv", "--database", "d", "--trees", "t.txt"},
       "--trees names the file of one stand; in a run of many stands each stand names its own "
       "files in the stand list"},
      {{"--stands", "l.csv", "--database", "d", "--year10", "y.txt"},
       "--year10 names a report file of one stand; in a run of many stands --reports DIR "
       "writes the reports of every stand"},
      {{"--stands", "l.csv", "--stand-trees", "t.txt", "--database", "d"},
       "--stands and --stand-trees/--stand-repro name the stands twice; give one"},
      {{"--stands", "l.csv", "--database", "d", "--jobs", "0"},
       "--jobs '0' is not a whole number from 1 to 1024"},
      {{"--stands", "l.csv", "--database", "d", "--jobs", "two"},
       "--jobs 'two' is not a whole number from 1 to 1024"},
      {{"--stands", "l.csv", "--database", ""}, "--database needs a name"},
      {{"--stands", "l.csv", "--database", "d", "--gpkg", ""}, "--gpkg needs a name"},
      {{"--stands", "l.csv", "--database", "d", "--year10-metric", "bas"},
       "--year10-metric chooses what the report files show; the database holds every table, "
       "so it goes with --reports DIR"},
      {{"--stands", "l.csv", "--database", "d", "--quiet=yes"}, "--quiet takes no value"},
      {{"--stands", "l.csv", "--database", "d", "--database", "e"}, "--database is given twice"},
      {{"--stands", "l.csv", "--database", "d", "--results", "some"},
       "--results 'some' is not one of all or summary"},
      {{"--stands", "l.csv", "--database", "d", "--append=yes"}, "--append takes no value"},
  };
  for (const UsageCase& c : cases) {
    const BatchCommand command = ParseBatchCommand(c.arguments);
    EXPECT_EQ(command.error, std::string("grove-batch: ") + c.message +
                                 " (grove-batch --help lists the options)");
    // No job may be left behind with an error, so a caller that tests `stands` cannot start a
    // half-read command.
    EXPECT_FALSE(command.stands);
  }
}

TEST(StandsCommandLine, TakesEveryOptionOfTheManyStandForm) {
  // Covers two ways to pass a value: "-list.csv" is taken as the value of --stands although it
  // starts with a dash, and --database=out.sqlite carries its value after an equals sign.
  const BatchCommand command = ParseBatchCommand(
      {"--stands", "-list.csv", "--database=out.sqlite", "--csv-dir", "csv", "--reports", "r",
       "--format", "csv", "--year10-sprout", "--year21-grouping", "oak", "--jobs", "3", "--quiet",
       "--append", "--results", "summary"});
  ASSERT_TRUE(command.ok()) << command.error;
  // Must stop here when no job was parsed, because the next line dereferences it.
  ASSERT_TRUE(command.stands);
  const StandsCommand& stands = *command.stands;
  EXPECT_EQ(stands.job.standList, "-list.csv");
  EXPECT_EQ(stands.job.database, "out.sqlite");
  EXPECT_EQ(stands.job.csvFolder, "csv");
  EXPECT_EQ(stands.job.reportsFolder, "r");
  EXPECT_EQ(stands.job.jobs, 3);
  EXPECT_TRUE(stands.quiet);
  EXPECT_EQ(stands.job.reports.format, OutputFormat::Csv);
  EXPECT_TRUE(stands.job.reports.year10.sprout);
  EXPECT_EQ(stands.job.reports.year21.grouping, kOak);
  EXPECT_FALSE(stands.job.reports.year5.sprout);  // a table option given: only that table
  EXPECT_TRUE(stands.job.append);
  EXPECT_EQ(stands.job.results, ResultsWritten::kSummary);
  // The arguments appear in the order and form in which they were given, so --database=out.sqlite
  // keeps its equals sign. Words without special characters get no quotes.
  EXPECT_EQ(stands.job.commandLine,
            "grove-batch --stands -list.csv --database=out.sqlite --csv-dir csv --reports r "
            "--format csv --year10-sprout --year21-grouping oak --jobs 3 --quiet --append "
            "--results summary");
  const BatchCommand quoted = ParseBatchCommand(
      {"--stands", "my list.csv", "--database", "it's.sqlite", "--reports", "r"});
  ASSERT_TRUE(quoted.ok()) << quoted.error;
  // The words are quoted for a shell. An apostrophe cannot stand inside single quotes, so it
  // closes them, is written as \' and opens them again: it's.sqlite becomes 'it'\''s.sqlite'. The
  // backslash is doubled here for C++.
  EXPECT_EQ(quoted.stands->job.commandLine,
            "grove-batch --stands 'my list.csv' --database 'it'\\''s.sqlite' --reports r");
  // No table option: the reports hold every table.
  const ReportRequests& every = quoted.stands->job.reports;
  EXPECT_TRUE(every.year5.sprout && every.year10.sprout && every.year10.repro &&
              every.year10.combined && every.year21.sprout && every.year21.repro &&
              every.year21.combined);

  // One of the two tables is enough to make a run of many stands; the one left out reads as
  // kNoFile.
  const BatchCommand tables =
      ParseBatchCommand({"--stand-repro", "r.txt", "--database", "out.sqlite"});
  ASSERT_TRUE(tables.ok()) << tables.error;
  EXPECT_EQ(tables.stands->job.standTrees, kNoFile);
  EXPECT_EQ(tables.stands->job.standRepro, "r.txt");
  EXPECT_EQ(tables.stands->job.jobs, 0);  // one per core
  // The one-stand form leaves `stands` empty, which is how a caller tells the two forms apart.
  EXPECT_FALSE(ParseBatchCommand({"--trees", "t.txt"}).stands);
}

TEST(StandsCommandLine, HelpNamesEveryOption) {
  const std::string usage = BatchUsage();
  // The search is for a substring, so "--year5" alone would also be found in "--year5-grouping".
  // With FILE after it, the option itself has to be listed.
  for (const char* option :
       {"--trees", "--repro", "--preharvest", "--year5 FILE", "--year10 FILE", "--year21 FILE",
        "--preharvest-grouping", "--preharvest-metric", "--year5-grouping", "--year10-grouping",
        "--year21-grouping", "--year10-metric", "--year21-metric", "--year5-height",
        "--year10-sprout", "--year10-repro", "--year10-combined", "--year21-sprout",
        "--year21-repro", "--year21-combined", "--format", "--help", "--stands",
        "--stand-trees", "--stand-repro", "--database", "--csv-dir", "--reports", "--jobs",
        "--quiet", "--append", "--results"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

#ifdef GROVE_BATCH_EXE

// Once a child has been waited for, either `status` is set or `signal` is, and the other keeps its
// default. A run that was killed therefore can't be mistaken for one that exited with 0.
struct ProgramRun {
  int status = -1;      // exit status, or -1 when ended by a signal
  int signal = 0;
  std::string err;
};

// Binary mode keeps the bytes as they are, which the comparisons of whole databases need. A
// missing file reads as an empty string.
std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// grove-batch with its standard error in a file; `limitBytes` > 0 caps the size of every
// file it writes, as a full disk would.
pid_t Start(const TestFolder& folder, const std::vector<std::string>& arguments,
            long limitBytes = 0) {
  const pid_t child = fork();
  if (child == 0) {
    // O_TRUNC empties what the run before it wrote, so each run in a folder starts with an empty
    // stderr file.
    const int err = ::open((folder / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(err, 2);
    // 99 and 98 mean that the program could not be started, and are apart from the 0, 1 and 2 that
    // the tests expect. _exit keeps the child from running the exit handlers copied from the test
    // process.
    if (::chdir(folder.path().c_str()) != 0) _exit(99);
    if (limitBytes > 0) {
      ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
      // Soft and hard limit are equal. Both this limit and the ignored signal survive execv, so
      // they hold for grove-batch itself. The cap applies to a single file, not to the sum of
      // them.
      rlimit limit{static_cast<rlim_t>(limitBytes), static_cast<rlim_t>(limitBytes)};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<char*> argv;
    std::string program = GROVE_BATCH_EXE;
    argv.push_back(program.data());
    // execv wants writable character pointers, so argv points into `copies` and `program`; neither
    // may change or go away before the call.
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    _exit(98);
  }
  return child;
}

// Waits for the end before it reads stderr, so the text is complete. It reaps the child, so it can
// be called once for a child.
ProgramRun Finish(const TestFolder& folder, pid_t child) {
  int raw = 0;
  ::waitpid(child, &raw, 0);
  ProgramRun run;
  if (WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
  if (WIFSIGNALED(raw)) run.signal = WTERMSIG(raw);
  run.err = ReadText(folder / "stderr");
  return run;
}

ProgramRun RunBatch(const TestFolder& folder, const std::vector<std::string>& arguments,
             long limitBytes = 0) {
  return Finish(folder, Start(folder, arguments, limitBytes));
}

// Names of the files in the folder that a run writes before putting them in place.
std::vector<std::string> TemporaryFiles(const TestFolder& folder) {
  std::vector<std::string> names;
  // Looks at the top level of the folder and not below it, so a test that writes its outputs
  // elsewhere has to list that place itself.
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    if (name.find(".grove-") != std::string::npos) names.push_back(name);
  }
  return names;
}

// Waits for a condition that another process brings about, up to a generous bound.
template <class Condition>
bool Eventually(Condition condition) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // The condition comes before the clock, so one that holds at the start costs no wait.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// A list of `count` stands that all read the sample stand's two files.
std::string WriteLargeList(const TestFolder& folder, int count) {
  // The extra `serial` column holds a different number for each stand. With thousands of stands
  // the run lasts long enough to be stopped in the middle.
  std::string text = "stand,trees,repro,serial\n";
  for (int i = 0; i < count; ++i) {
    text += "s" + std::to_string(i) + "," + kExamples + "/oak_hickory_trees.txt," + kExamples +
            "/oak_hickory_repro.txt," + std::to_string(i) + "\n";
  }
  return folder.Write("large.csv", text);
}

class StandsProgram : public ::testing::Test {
 protected:
  // A database from an earlier run, which every cut-short run must leave as it was.
  void SetUp() override {
    const ProgramRun first = RunBatch(folder_, {"--stands", kExamples + "/stands/stands.csv",
                                         "--database", "stands.sqlite", "--quiet"});
    ASSERT_EQ(first.status, 0) << first.err;
    previous_ = ReadText(folder_ / "stands.sqlite");
    // A missing file reads as empty too, and two empty strings are equal; without this check the
    // later comparison could pass with no database at all.
    ASSERT_FALSE(previous_.empty());
  }
  void ExpectPreviousDatabaseIntact() {
    EXPECT_EQ(ReadText(folder_ / "stands.sqlite"), previous_);
    // Polled, not checked once: after a SIGKILL the run can't clean up by itself, so its files may
    // disappear a little after waitpid has returned.
    EXPECT_TRUE(Eventually([&] { return TemporaryFiles(folder_).empty(); }))
        << "left behind: " << TemporaryFiles(folder_).front();
  }
  TestFolder folder_;
  // The bytes of stands.sqlite as SetUp left them. They are compared whole, so even a write that
  // changes no result would be noticed.
  std::string previous_;
};

TEST_F(StandsProgram, AFailingStandIsOneErrorLineAndExitStatusOne) {
  // `lost` names a tree file that does not exist and stands between two good stands, which shows
  // that the run goes on after a failure. `also-good` has a repro file and no tree file.
  const std::string list = folder_.Write(
      "list.csv", "stand,trees,repro\ngood," + kExamples + "/oak_hickory_trees.txt,\nlost," +
                      (folder_ / "nowhere.txt") + ",\nalso-good,," + kExamples +
                      "/oak_hickory_repro.txt\n");
  const ProgramRun run = RunBatch(folder_, {"--stands", list, "--database", "out.sqlite", "--jobs", "2"});
  EXPECT_EQ(run.status, 1);
  // Not a terminal: nothing but the error line, which starts with the stand id.
  EXPECT_EQ(run.err, "lost: " + (folder_ / "nowhere.txt") + ": the file cannot be opened: not found\n");
  DatabaseReader db(folder_ / "out.sqlite");
  // The rows are in the order of the list, although two jobs run the stands at the same time and
  // may finish them in another order.
  EXPECT_EQ(db.Rows("SELECT stand, status FROM stand ORDER BY rowid"),
            (std::vector<std::vector<std::string>>{{"good", "ok"}, {"lost", "error"}, {"also-good", "ok"}}));
  // The values come back as text: 2 jobs, 3 stands, of which 1 failed.
  EXPECT_EQ(db.Rows("SELECT jobs, stands, stands_failed FROM run")[0],
            (std::vector<std::string>{"2", "3", "1"}));
}

TEST_F(StandsProgram, EveryStandRunningIsExitStatusZeroAndSilent) {
  // Runs without --quiet, so the empty stderr shows that progress is not written where standard
  // error is a file.
  const ProgramRun run = RunBatch(folder_, {"--stand-trees", kExamples + "/stands/stand_trees.txt",
                                     "--stand-repro", kExamples + "/stands/stand_repro.txt",
                                     "--database", "tables.sqlite"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(DatabaseReader(folder_ / "tables.sqlite").Rows("SELECT count(*) FROM stand")[0][0], "11");
}

// The map of a FIA run: a point at each plot's place for each of its stands, with the
// database's summary values to the last bit; a run that fails leaves an earlier map as it was.
TEST_F(StandsProgram, AFiaRunWritesTheMapOfItsStands) {
  const std::vector<std::string> arguments = {
      "--fia", kExamples + "/fia_ri", "--forest-types", "501-520", "--default-site-index", "60",
      "--database", "ri.sqlite", "--gpkg", "ri.gpkg", "--quiet"};
  const ProgramRun run = RunBatch(folder_, arguments);
  ASSERT_EQ(run.status, 0) << run.err;
  // A GeoPackage is an SQLite database, so the same reader serves for the map and for the results.
  const DatabaseReader map(folder_ / "ri.gpkg");
  const DatabaseReader db(folder_ / "ri.sqlite");
  const auto mapped = map.Rows(
      "SELECT stand, status, LAT, LON, y21_combined_stocking_percent, y21_combined_oak_share_percent,"
      " y0_overstory_basal_area_per_acre, basal_area_left_out_percent FROM stands ORDER BY fid");
  // Builds from the database the rows that the map should hold. The summaries use LEFT JOIN so
  // that a stand without a year 21 or year 0 row stays, with nulls. The coordinates are cast to
  // REAL to compare as numbers with the map's columns. Both queries sort by the order of
  // insertion, so row i means the same stand in both.
  const auto written = db.Rows(
      "SELECT stand.stand, stand.status, CAST(lat.value AS REAL), CAST(lon.value AS REAL),"
      " y21.stocking_percent, y21.oak_share_percent, y0.basal_area_per_acre,"
      " y0.basal_area_left_out_percent FROM stand"
      " JOIN stand_attribute AS lat ON lat.stand = stand.stand AND lat.name = 'LAT'"
      " JOIN stand_attribute AS lon ON lon.stand = stand.stand AND lon.name = 'LON'"
      " LEFT JOIN stand_summary AS y21 ON y21.stand = stand.stand AND y21.year = 21"
      "  AND y21.origin = 'combined'"
      " LEFT JOIN stand_summary AS y0 ON y0.stand = stand.stand AND y0.year = 0"
      " ORDER BY stand.rowid");
  // Fixes the number of stands first, because two empty results would also be equal.
  ASSERT_EQ(mapped.size(), 139u);
  EXPECT_EQ(mapped, written);
  EXPECT_EQ(map.Rows("SELECT count(*) FROM stands WHERE geom IS NOT NULL")[0][0], "139");

  // The stand list has no places: its map has its stands without points. A run that stops
  // on an unreadable list leaves the earlier map.
  const std::string before = ReadText(folder_ / "ri.gpkg");
  // Stand A is listed twice, which makes the whole list unreadable; a.txt and b.txt do not have to
  // exist.
  const std::string list = folder_.Write("bad.csv", "stand,trees,repro\nA,a.txt,\nA,b.txt,\n");
  // Names the same map and database as the first run, so an early write to the map would show in
  // the comparison below.
  EXPECT_EQ(RunBatch(folder_, {"--stands", list, "--database", "ri.sqlite", "--gpkg", "ri.gpkg"}).status, 2);
  EXPECT_EQ(ReadText(folder_ / "ri.gpkg"), before);
}

// Stand ids of any script run, in a stand list as in a stand table, and name each stand's
// reports folder as they are written.
TEST_F(StandsProgram, IdsOfAnyScriptRunAndNameTheirReportFolders) {
  const std::string trees = kExamples + "/oak_hickory_trees.txt";
  const std::string list = folder_.Write(
      "list.csv", "stand,trees,repro\nforêt-été," + trees + ",\n北山-3," + trees + ",\n");
  std::string table = "STAND TREE AGE SI PLOT ACRES SPCD DBH\n";
  // The ids are plain UTF-8 bytes in the source and must come out of the table reader unchanged.
  for (const char* id : {"Ольха", "גבעה_7"}) table += std::string(id) + " 1 75 65 1 0.1 802 20.8\n";
  const std::string tableFile = folder_.Write("stand_trees.txt", table);
  struct Case {
    std::vector<std::string> stands;
    std::vector<std::string> ids;
  };
  const Case cases[] = {{{"--stands", list}, {"forêt-été", "北山-3"}},
                        {{"--stand-trees", tableFile}, {"Ольха", "גבעה_7"}}};
  // Both cases write to ids.sqlite. The second finds the ids of its own run alone, so the database
  // was replaced and not added to.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stands[1]);
    std::vector<std::string> arguments = c.stands;
    for (const char* argument : {"--database", "ids.sqlite", "--reports", "reports"})
      arguments.push_back(argument);
    const ProgramRun run = RunBatch(folder_, arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<std::vector<std::string>> rows;
    // The path of the report is made from the same bytes as the id in the input. A missing report
    // reads as empty and fails the check.
    for (const std::string& id : c.ids) {
      rows.push_back({id});
      EXPECT_FALSE(ReadText(folder_ / ("reports/" + id + "/year21.txt")).empty()) << id;
    }
    EXPECT_EQ(DatabaseReader(folder_ / "ids.sqlite").Rows("SELECT stand FROM stand ORDER BY rowid"),
              rows);
  }
}

TEST_F(StandsProgram, AnUnreadableListIsExitStatusTwoAndRunsNothing) {
  const std::string list = folder_.Write("bad.csv", "stand,trees,repro\nA,a.txt,\nA,b.txt,\n");
  const ProgramRun run = RunBatch(folder_, {"--stands", list, "--database", "stands.sqlite"});
  // Status 2 stands for a list that can't be used at all, in contrast to status 1 for a run in
  // which a stand or an output failed.
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, list + ": line 3, column 1 (stand): stand \"A\" is also on line 2; every "
                            "stand id comes once\n");
  ExpectPreviousDatabaseIntact();
}

TEST_F(StandsProgram, AFileThatIsNoDatabaseIsNeverReplaced) {
  // The file is plain text where a database is expected. Its bytes are read again at the end to
  // show that it was not touched.
  const std::string notes = folder_.Write("notes.txt", "my notes\n");
  const ProgramRun run = RunBatch(folder_, {"--stands", kExamples + "/stands/stands.csv", "--database", notes});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, notes + ": exists and is not an SQLite database; it is left as it is (name "
                             "a new file, or an earlier stand database to replace)\n");
  EXPECT_EQ(ReadText(notes), "my notes\n");
}

TEST_F(StandsProgram, AKilledRunLeavesThePreviousDatabase) {
  const std::string list = WriteLargeList(folder_, 4000);
  const pid_t child = Start(folder_, {"--stands", list, "--database", "stands.sqlite", "--jobs", "2"});
  // Killed while it writes: once its database has grown past a few pages.
  ASSERT_TRUE(Eventually([&] {
    // Waits for a temporary file of more than 1 << 20 = 1,048,576 bytes, so that the signal
    // arrives in the middle of the writing and not before it.
    for (const std::string& name : TemporaryFiles(folder_)) {
      std::error_code error;
      if (fs::file_size(folder_ / name, error) > (1 << 20)) return true;
    }
    return false;
  }));
  ::kill(child, SIGKILL);
  const ProgramRun run = Finish(folder_, child);
  // Also shows that the run had not ended by itself before the signal: in that case `signal` would
  // be 0.
  EXPECT_EQ(run.signal, SIGKILL);
  ExpectPreviousDatabaseIntact();
}

TEST_F(StandsProgram, CtrlCLeavesThePreviousDatabaseAndNoTemporaryFile) {
  const std::string list = WriteLargeList(folder_, 4000);
  const pid_t child = Start(folder_, {"--stands", list, "--database", "stands.sqlite",
                                      "--csv-dir", "csv", "--jobs", "2"});
  // With a database and a CSV folder to write there are two temporaries. Waiting for both means
  // that both have to be cleaned up after the signal.
  ASSERT_TRUE(Eventually([&] { return TemporaryFiles(folder_).size() == 2; }));
  ::kill(child, SIGINT);
  const ProgramRun run = Finish(folder_, child);
  // The program cleans up and still ends by the signal, not with an exit status, so a shell that
  // started it can tell that it was interrupted.
  EXPECT_EQ(run.signal, SIGINT);
  EXPECT_NE(run.err.find("interrupted"), std::string::npos) << run.err;
  // Checked at once, without the polling of ExpectPreviousDatabaseIntact: here the program has to
  // remove its files before it ends.
  EXPECT_EQ(ReadText(folder_ / "stands.sqlite"), previous_);
  EXPECT_TRUE(TemporaryFiles(folder_).empty());  // removed by the program itself
  // The CSV folder is put in place at the end of a run, so an interrupted one leaves no folder
  // with part of the tables.
  EXPECT_FALSE(fs::exists(folder_ / "csv"));
}

TEST_F(StandsProgram, AFullDiskLeavesThePreviousDatabase) {
  const std::string list = WriteLargeList(folder_, 400);
  // Caps a file at 2 << 20 = 2,097,152 bytes, which the results of 400 stands must exceed for the
  // test to work.
  const ProgramRun run = RunBatch(folder_, {"--stands", list, "--database", "stands.sqlite"}, 2 << 20);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("stands.sqlite"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("could not be written"), std::string::npos) << run.err;
  ExpectPreviousDatabaseIntact();
}

// Adding to a database on a full disk: the copy of the earlier runs is what fails, and the
// message says so in words, without the temporary file's name.
TEST_F(StandsProgram, AppendingOnAFullDiskSaysTheCopyCouldNotBeMade) {
  const std::string list = kExamples + "/stands/stands.csv";
  // The cap is 64 << 10 = 65,536 bytes, and the database from SetUp has to be larger than that.
  // The copy then fails before a stand is added, which gives a different message from a failure
  // while writing results.
  const ProgramRun run = RunBatch(
      folder_, {"--stands", list, "--database", "stands.sqlite", "--append"}, 64 << 10);
  EXPECT_EQ(run.status, 1);
  // The limit on the size of a file, as the system says it.
  EXPECT_NE(run.err.find("stands.sqlite: the earlier runs could not be copied beside it to add "
                         "this run: file too large; it is left as it was"),
            std::string::npos)
      << run.err;
  // "not an error" is SQLite's text for its success code; it would appear if the message were
  // taken from SQLite and not from the system call that failed.
  EXPECT_EQ(run.err.find("not an error"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find(".tmp"), std::string::npos) << run.err;
  ExpectPreviousDatabaseIntact();
}

// A real full file system, where the machine lets the test mount a small one.
TEST_F(StandsProgram, AFullFileSystemLeavesThePreviousDatabase) {
  const fs::path disk = folder_.path() / "disk";
  fs::create_directories(disk);
  // Mounting needs privileges that a test often lacks, so a refusal skips the test and does not
  // fail it.
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=4m") != 0)
    GTEST_SKIP() << "no small file system can be mounted here";
  // Unmounts when the test body is left, also through a failed ASSERT. That comes before the
  // fixture destroys folder_, so the folder no longer has a file system mounted in it by then.
  // MNT_DETACH works even if a file there is still open.
  struct Unmount {
    std::string path;
    ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
  } unmount{disk.string()};
  // The database of an earlier, small run on the small file system.
  const std::string one = folder_.Write(
      "one.csv", "stand,trees,repro\nfirst," + kExamples + "/oak_hickory_trees.txt,\n");
  const std::string database = (disk / "stands.sqlite").string();
  // One stand has to fit into the 4 MB, so that there is an earlier database to protect when the
  // 400 stands that follow do not fit.
  ASSERT_EQ(RunBatch(folder_, {"--stands", one, "--database", database}).status, 0);
  const std::string earlier = ReadText(database);
  const std::string list = WriteLargeList(folder_, 400);
  const ProgramRun run = RunBatch(folder_, {"--stands", list, "--database", database});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("could not be written"), std::string::npos) << run.err;
  EXPECT_EQ(ReadText(database), earlier);
  // Lists the small file system directly, because TemporaryFiles looks at the test folder and
  // would not see what is left here.
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(disk)) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"stands.sqlite"});
}

TEST_F(StandsProgram, TheCsvFolderIsReplacedWholeAndOnlyWhenItHoldsTables) {
  const std::vector<std::string> run = {"--stands", kExamples + "/stands/stands.csv",
                                        "--database", "stands.sqlite", "--csv-dir", "csv"};
  ASSERT_EQ(RunBatch(folder_, run).status, 0);
  // Puts a mark into a table of the first run. If the second run kept or skipped existing files,
  // the mark would still be there.
  folder_.Write("csv/result.csv", "stale\n");
  ASSERT_EQ(RunBatch(folder_, run).status, 0);
  EXPECT_NE(ReadText(folder_ / "csv/result.csv"), "stale\n");
  EXPECT_TRUE(fs::exists(folder_ / "csv/stand_summary.csv"));

  // One foreign file is enough to refuse the folder. Replacing a folder whole would delete it, so
  // the run names the file and stops with status 1.
  folder_.Write("mine/thesis.docx", "chapter one");
  const ProgramRun refused = RunBatch(folder_, {"--stands", kExamples + "/stands/stands.csv",
                                         "--database", "stands.sqlite", "--csv-dir", "mine"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "mine: the folder holds thesis.docx, which is not one of the tables of "
                         "a stand run; name a new or empty folder\n");
  EXPECT_EQ(ReadText(folder_ / "mine/thesis.docx"), "chapter one");
}

// Runs grove-batch to its end; one still running after a generous bound hangs, and is killed.
ProgramRun RunBatchOrKill(const TestFolder& folder, const std::vector<std::string>& arguments) {
  const pid_t child = Start(folder, arguments);
  int raw = 0;
  // With WNOHANG, waitpid returns 0 while the child runs and its id once it has ended. The call
  // that succeeds reaps the child and fills `raw`, so Finish, which would wait a second time, is
  // not used here.
  if (!Eventually([&] { return ::waitpid(child, &raw, WNOHANG) == child; })) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &raw, 0);
    ADD_FAILURE() << "grove-batch was still running, and was killed";
  }
  // Filled from whichever waitpid ended the wait; after a kill, `signal` is SIGKILL and `status`
  // stays -1.
  ProgramRun run;
  if (WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
  if (WIFSIGNALED(raw)) run.signal = WTERMSIG(raw);
  run.err = ReadText(folder / "stderr");
  return run;
}

// A pipe that no program writes to blocks its reader for good; /dev/zero never ends. Neither
// is opened, whatever names it.
TEST(StandsSpecialFiles, APipeOrADeviceIsRefusedWithoutOpeningIt) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;  // "PIPE" stands for the pipe's path
    int status;
    std::string err;  // "PIPE" stands for the pipe's path
  };
  const std::string trees = kExamples + "/oak_hickory_trees.txt";
  // A list, a table or an FIA database that can't be read ends the run with status 2. A bad file
  // of a single stand costs that stand alone, so the run ends with status 1 and the error line
  // starts with the stand id b.
  const Case cases[] = {
      {"a pipe as the list", {"--stands", "PIPE"}, 2,
       "PIPE: is a pipe, not a regular file; a stand list is read from a regular file\n"},
      {"a device as the list", {"--stands", "/dev/zero"}, 2,
       "/dev/zero: is a device, not a regular file; a stand list is read from a regular file\n"},
      {"a pipe as a stand table", {"--stand-trees", "PIPE"}, 2,
       "PIPE: is a pipe, not a regular file; a stand table is read from a regular file\n"},
      {"a device as a stand table", {"--stand-repro", "/dev/zero"}, 2,
       "/dev/zero: is a device, not a regular file; a stand table is read from a regular file\n"},
      {"a pipe as a stand's file", {"--stands", "list-pipe.csv"}, 1,
       "b: PIPE: is a pipe, not a regular file; a stand's files are read from regular files\n"},
      {"a device as a stand's file", {"--stands", "list-zero.csv"}, 1,
       "b: /dev/zero: is a device, not a regular file; a stand's files are read from regular "
       "files\n"},
      {"a pipe as the FIA database", {"--fia-db", "PIPE"}, 2,
       "PIPE: is a pipe, not a regular file; an FIA database is read from a regular file\n"},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so neither out.sqlite nor the pipe is left over from the case
    // before.
    TestFolder folder;
    const std::string pipe = (folder / "pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Both lists are written in all cases, though a case uses one at most. Stand a is good in
    // each, so the failure of b is the single error line.
    folder.Write("list-pipe.csv", "stand,trees,repro\na," + trees + ",\nb," + pipe + ",\n");
    folder.Write("list-zero.csv", "stand,trees,repro\na," + trees + ",\nb,,/dev/zero\n");
    std::vector<std::string> arguments;
    for (const std::string& argument : c.arguments)
      arguments.push_back(argument == "PIPE" ? pipe : argument);
    arguments.insert(arguments.end(), {"--database", "out.sqlite"});
    const ProgramRun run = RunBatchOrKill(folder, arguments);
    std::string err = c.err;
    // Puts the real path in for each "PIPE", whose length is the 4. The search respects case, so
    // the words "a pipe" stay. The path itself must not contain "PIPE", or the loop would find it
    // again and not end.
    for (std::size_t at; (at = err.find("PIPE")) != std::string::npos;) err.replace(at, 4, pipe);
    EXPECT_EQ(run.status, c.status) << c.name;
    EXPECT_EQ(run.err, err) << c.name;
  }
}

#endif

}  // namespace
}  // namespace grove
