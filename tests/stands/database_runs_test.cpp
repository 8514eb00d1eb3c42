// Runs into a stand database as a user starts them: which files a run may replace, runs added
// to a database, summaries only, warnings and what each stand used, and the combined rows.

#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "export/stand_database_target.h"
#include "tests/stands/database_reader.h"
#include "tests/stands/test_folder.h"

// Runs the grove-batch executable as a child process inside a test folder and judges it by its
// exit status, its standard error and the files it leaves. RunBatch waits for the child to end, so
// the tests read finished files. Execute and MakeFiaDatabase build targets and input through the
// SQLite library itself, independently of the program under test. ReadText takes a target's bytes
// before and after a run, which shows that a refusal changed nothing. RunRows turns one run into
// text without its key, so that runs from different databases, or with different numbers, compare
// as plain strings.
extern char** environ;

namespace grove {
namespace {

namespace fs = std::filesystem;

// The macro has to expand to a string literal, as it is joined to the next literal at compile
// time. This constant stands first because the two below are built from it when the file's globals
// are initialized, from top to bottom.
const std::string kExamples = GROVE_SOURCE_DIR "/examples";
const std::string kStandList = kExamples + "/stands/stands.csv";
const std::string kRhodeIsland = kExamples + "/fia_ri";

struct ProgramRun {
  // Stays -1 when the program could not be started or was ended by a signal. An exit status lies
  // between 0 and 255, so the two cannot be confused.
  int status = -1;
  std::string err;
};

// Reads in binary, so that comparing two results compares the files byte for byte. A file that is
// missing or cannot be opened gives an empty string, not a failure; callers that need the file
// must check for that.
std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// grove-batch in `folder`, its standard error kept.
ProgramRun RunBatch(const TestFolder& folder, std::vector<std::string> arguments) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Changes the folder of the child alone: relative names such as "new.sqlite" land in the test
  // folder, while the test process keeps its own working directory.
  posix_spawn_file_actions_addchdir_np(&actions, folder.path().c_str());
  // Descriptor 2 is standard error. The file is truncated at each start, so a second run in the
  // same folder does not see the first one's messages.
  posix_spawn_file_actions_addopen(&actions, 2, (folder / "stderr").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // posix_spawn takes pointers to writable characters, hence this copy and the arguments taken by
  // value. The pointers in argv point into these strings, which must stay unchanged until the
  // child is started.
  std::string program = GROVE_BATCH_EXE;
  std::vector<char*> argv = {program.data()};
  for (std::string& argument : arguments) argv.push_back(argument.data());
  // The list has no length of its own; the null pointer marks its end.
  argv.push_back(nullptr);
  pid_t child = 0;
  ProgramRun run;
  if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int raw = 0;
    // Without this wait the tests could read a database or the error file while the child is still
    // writing it.
    waitpid(child, &raw, 0);
    if (WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
  }
  posix_spawn_file_actions_destroy(&actions);
  run.err = ReadText(folder / "stderr");
  return run;
}

// Runs one or more statements on the database at `path`, which is created if absent; that is how
// the tests make their targets. ASSERT_EQ leaves just this function when the open fails, so the
// calling test goes on with its failure recorded.
void Execute(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// The FIA tables of the examples as the DataMart's SQLite database: a table of text columns
// for each CSV file (the reader takes numbers from text).
std::string MakeFiaDatabase(const TestFolder& folder) {
  const std::string path = folder / "FIADB_RI.db";
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // One transaction spans all four tables. Otherwise each inserted row would be a transaction of
  // its own, which is far slower on disk.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (const char* table : {"PLOT", "COND", "TREE", "SEEDLING"}) {
    std::ifstream file(kRhodeIsland + "/RI_" + table + ".csv");
    std::string line;
    std::getline(file, line);
    // Starts with one empty field and opens another at each comma, so "a,,b" gives "a", "" and
    // "b". Quotes are dropped without being interpreted: a comma between quotes splits too, so
    // this suits only files whose values hold no commas. Dropping '\r' keeps the last column's
    // name and values clean in files with Windows line ends.
    const auto split = [](const std::string& text) {
      std::vector<std::string> fields(1);
      for (const char c : text) {
        if (c == ',') fields.emplace_back();
        else if (c != '"' && c != '\r') fields.back() += c;
      }
      return fields;
    };
    const std::vector<std::string> columns = split(line);
    // The columns get no declared type, so SQLite keeps the bound text as text and converts
    // nothing. For columns A and B the two statements grow to "(A, B" and "(?, ?"; the closing
    // parenthesis is added where each is used.
    std::string create = std::string("CREATE TABLE ") + table + " (";
    std::string insert = std::string("INSERT INTO ") + table + " VALUES (";
    for (std::size_t c = 0; c < columns.size(); ++c) {
      create += (c ? ", " : "") + columns[c];
      insert += c ? ", ?" : "?";
    }
    EXPECT_EQ(sqlite3_exec(db, (create + ")").c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // Has to follow the CREATE TABLE above: preparing an INSERT fails while its table does not
    // exist.
    sqlite3_prepare_v2(db, (insert + ")").c_str(), -1, &statement, nullptr);
    while (std::getline(file, line)) {
      const std::vector<std::string> fields = split(line);
      // Goes by the header's columns, not the row's fields: a short row is filled up with NULL and
      // surplus fields are ignored. An empty field also becomes NULL rather than an empty string.
      // SQLite numbers parameters from 1, hence c + 1.
      for (std::size_t c = 0; c < columns.size(); ++c) {
        if (c < fields.size() && !fields[c].empty())
          sqlite3_bind_text(statement, static_cast<int>(c + 1), fields[c].c_str(), -1, SQLITE_TRANSIENT);
        else
          sqlite3_bind_null(statement, static_cast<int>(c + 1));
      }
      sqlite3_step(statement);
      // A statement must be reset before new values can be bound to it. Reset keeps the old
      // bindings, but the loop above binds each parameter again, so no value carries over from the
      // row before.
      sqlite3_reset(statement);
    }
    // Finalized before the connection is closed, since sqlite3_close refuses to close while a
    // statement is still open.
    sqlite3_finalize(statement);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return path;
}

// A stand database of the version whose result was a table with a row of every column.
constexpr char kWideResultTables[] =
    "PRAGMA application_id = 1196576598; PRAGMA user_version = 2; CREATE TABLE run (run_id);"
    "CREATE TABLE stand (run_id, stand); CREATE TABLE result (run_id, stand, year, value);"
    "CREATE INDEX result_stand ON result (run_id, stand);";

// What a --database target is before the run, and what the run must do with it.
struct TargetCase {
  const char* name;
  const char* target;             // the file named by --database
  bool replaced;                  // else refused, exit 1 and the file left byte for byte
  const char* said;               // refused: a part of the message
};

TEST(StandDatabaseTarget, OnlyAStandDatabaseOfThisProgramIsReplaced) {
  TestFolder folder;
  const std::string fia = MakeFiaDatabase(folder);
  // Both links lead to the input file under another name, so comparing the paths as text would not
  // reveal that the target is the input.
  fs::create_symlink(fia, folder / "link.db");
  fs::create_hard_link(fia, folder / "hard.db");
  folder.Write("notes.txt", "my notes\n");
  Execute(folder / "mine.sqlite", "CREATE TABLE plots (id INTEGER); INSERT INTO plots VALUES (1);");
  Execute(folder / "empty.sqlite", "PRAGMA user_version = 0;");
  // A database of the first version: the five tables and the view, no mark.
  Execute(folder / "first.sqlite",
          "CREATE TABLE run (a); CREATE TABLE stand (a); CREATE TABLE stand_attribute (a);"
          "CREATE TABLE result (a); CREATE TABLE unit (a);"
          "CREATE VIEW stand_summary AS SELECT * FROM result;");
  // A marked database of another version of the tables.
  Execute(folder / "other.sqlite",
          "PRAGMA application_id = 1196576598; PRAGMA user_version = 1; CREATE TABLE run (a);");
  Execute(folder / "wide.sqlite", kWideResultTables);
  // Made by the program itself from the stand list, while the runs below read the FIA tables. A
  // replaced target therefore holds other stands than before.
  ASSERT_EQ(RunBatch(folder, {"--stands", kStandList, "--database", "earlier.sqlite"}).status, 0);

  const TargetCase cases[] = {
      {"absent", "new.sqlite", true, ""},
      {"earlier stand database", "earlier.sqlite", true, ""},
      {"first version", "first.sqlite", true, ""},
      {"other version", "other.sqlite", true, ""},
      {"version with result a table", "wide.sqlite", true, ""},
      {"empty SQLite", "empty.sqlite", true, ""},
      {"text file", "notes.txt", false, "exists and is not an SQLite database"},
      {"foreign SQLite", "mine.sqlite", false,
       "is not a stand database of GROVe: it holds the table plots"},
      {"the --fia-db input", "FIADB_RI.db", false,
       "is the FIA database this run reads (--fia-db)"},
      {"a link to it", "link.db", false, "is the FIA database this run reads (--fia-db)"},
      {"a hard link to it", "hard.db", false, "is the FIA database this run reads (--fia-db)"},
  };
  // The cases share one folder and one FIA input, so a refused case that damaged the input would
  // also upset the cases after it.
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string target = folder / c.target;
    const std::string before = ReadText(target);
    // The target is given as a relative name, which the child resolves in the test folder;
    // `target` above is the same file as seen from this process.
    const ProgramRun run = RunBatch(folder, {"--fia-db", fia, "--database", c.target,
                                             "--forest-types", "501-520",
                                             "--default-site-index", "60"});
    if (c.replaced) {
      EXPECT_EQ(run.status, 0) << run.err;
      DatabaseReader db(target);
      EXPECT_EQ(db.Rows("PRAGMA application_id")[0][0], "1196576598");
      EXPECT_EQ(db.Rows("PRAGMA user_version")[0][0], std::to_string(kStandDatabaseVersion));
      // The stands of the FIA input alone. Stands left over from an earlier database, as in
      // earlier.sqlite, would raise the count, so this tells replacing from adding.
      EXPECT_EQ(db.Rows("SELECT count(*) FROM stand")[0][0], "139");
    } else {
      EXPECT_EQ(run.status, 1);
      EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
      EXPECT_EQ(ReadText(target), before);
    }
  }
  // The FIA tables are whole.
  EXPECT_EQ(DatabaseReader(fia).Rows("SELECT count(*) FROM TREE")[0][0], "6968");
}

// The same three kinds of database that the test above lets a run replace are refused once
// --append is given.
TEST(StandDatabaseTarget, RunsAreAddedOnlyToADatabaseOfTheseTables) {
  TestFolder folder;
  Execute(folder / "first.sqlite",
          "CREATE TABLE run (a); CREATE TABLE stand (a); CREATE TABLE stand_attribute (a);"
          "CREATE TABLE result (a); CREATE TABLE unit (a);"
          "CREATE VIEW stand_summary AS SELECT * FROM result;");
  Execute(folder / "other.sqlite",
          "PRAGMA application_id = 1196576598; PRAGMA user_version = 1; CREATE TABLE run (a);");
  Execute(folder / "wide.sqlite", kWideResultTables);
  for (const char* target : {"first.sqlite", "other.sqlite", "wide.sqlite"}) {
    const std::string before = ReadText(folder / target);
    const ProgramRun run =
        RunBatch(folder, {"--stands", kStandList, "--database", target, "--append"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("--append adds runs only to a database of tables version " +
                           std::to_string(kStandDatabaseVersion)),
              std::string::npos)
        << run.err;
    EXPECT_EQ(ReadText(folder / target), before);
  }
}

// A stand database of this version that a user changed since GROVe made it: --append refuses
// it (exit 1, the file left byte for byte) and names what differs.
TEST(StandDatabaseTarget, RunsAreAddedOnlyToTablesAsTheProgramMadeThem) {
  struct Change {
    const char* name;
    const char* sql;
    const char* said;  // empty: the run is added
  };
  const Change changes[] = {
      {"the result view dropped", "DROP VIEW result;", "the view result is missing"},
      {"a column added to stand", "ALTER TABLE stand ADD COLUMN notes TEXT;",
       "the table stand has a column notes of another program"},
      {"a table of the user's own", "CREATE TABLE my_notes (stand TEXT, note TEXT);", ""},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    // A new folder for each change, so that every case starts from an unaltered database with one
    // run.
    TestFolder folder;
    ASSERT_EQ(RunBatch(folder, {"--stands", kStandList, "--database", "d.sqlite"}).status, 0);
    Execute(folder / "d.sqlite", change.sql);
    const std::string before = ReadText(folder / "d.sqlite");
    const ProgramRun run =
        RunBatch(folder, {"--stands", kStandList, "--database", "d.sqlite", "--append"});
    // An empty `said` marks the change that --append accepts: a further table beside the program's
    // own.
    if (*change.said) {
      EXPECT_EQ(run.status, 1);
      EXPECT_NE(run.err.find(std::string("d.sqlite: is a stand database of GROVe that was "
                                         "changed since: ") + change.said),
                std::string::npos)
          << run.err;
      // The message must speak of the file the user named, not of a temporary one.
      EXPECT_EQ(run.err.find(".tmp"), std::string::npos) << run.err;
      EXPECT_EQ(ReadText(folder / "d.sqlite"), before);
    } else {
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(DatabaseReader(folder / "d.sqlite").Rows("SELECT count(*) FROM run")[0][0], "2");
    }
  }
}

// The rows of one run, without its key, table by table.
std::string RunRows(const DatabaseReader& db, int runId) {
  std::string text;
  for (const char* table : {"stand", "stand_attribute", "result", "stand_summary", "warning"}) {
    text += std::string("== ") + table + "\n";
    const std::string where = "WHERE run_id = " + std::to_string(runId);
    const auto rows = db.Rows(std::string(table) == "result"
                                  ? ResultRowsAsWritten(where)
                                  : std::string("SELECT * FROM ") + table + " " + where +
                                        " ORDER BY rowid");
    for (const auto& row : rows) {
      // Starts at 1 to skip the first column, run_id. Run 2 of one database can then equal run 1
      // of another.
      for (std::size_t c = 1; c < row.size(); ++c) text += row[c] + "|";
      text += "\n";
    }
  }
  return text;
}

TEST(StandDatabaseRuns, TwoAppendedRunsHoldTheRowsOfTheTwoRunsWrittenApart) {
  TestFolder folder;
  const std::vector<std::string> first = {"--stands", kStandList};
  const std::vector<std::string> second = {"--fia", kRhodeIsland, "--forest-types", "501-520",
                                           "--default-site-index", "60"};
  // Takes the arguments by value, so `first` and `second` can be used again without the options
  // added here.
  const auto run = [&](std::vector<std::string> arguments, const char* database, bool append) {
    arguments.insert(arguments.end(), {"--database", database, "--quiet"});
    if (append) arguments.push_back("--append");
    const ProgramRun done = RunBatch(folder, arguments);
    EXPECT_EQ(done.status, 0) << done.err;
  };
  run(first, "both.sqlite", true);  // a database that is not there yet is made
  // The label goes into the run table, which RunRows does not read, so the labelled run can still
  // be compared with the unlabelled one in second.sqlite.
  std::vector<std::string> labelled = second;
  labelled.insert(labelled.end(), {"--run-label", "Rhode Island, oak"});
  run(labelled, "both.sqlite", true);
  run(first, "first.sqlite", false);
  run(second, "second.sqlite", false);

  // This connection stays open during the third run below. Rows finalizes its statement before
  // returning, so no read lock is held that could stand in that run's way.
  const DatabaseReader both(folder / "both.sqlite");
  EXPECT_EQ(both.Rows("SELECT run_id, input, label FROM run ORDER BY run_id"),
            (std::vector<std::vector<std::string>>{
                {"1", kStandList, "NULL"},
                {"2", "FIA tables in " + kRhodeIsland + " (forest types 501-520)",
                 "Rhode Island, oak"}}));
  const std::string firstRows = RunRows(both, 1);
  // Guards the comparisons that follow: two empty texts would be equal as well.
  EXPECT_GT(firstRows.size(), 10000u);
  EXPECT_EQ(firstRows, RunRows(DatabaseReader(folder / "first.sqlite"), 1));
  EXPECT_EQ(RunRows(both, 2), RunRows(DatabaseReader(folder / "second.sqlite"), 1));
  // The run's command line, as given.
  const auto line = both.Rows("SELECT command_line, results FROM run WHERE run_id = 1");
  // The options come in the order the lambda adds them, with --append last, and the program
  // appears by its plain name.
  EXPECT_EQ(line[0][0], "grove-batch --stands " + kStandList + " --database both.sqlite --quiet --append");
  EXPECT_EQ(line[0][1], "all");
  // The same stands again make a third run beside the first.
  run(first, "both.sqlite", true);
  // Opened anew instead of read through `both`, whose connection would stay with the old file if
  // the run put a new one in its place.
  EXPECT_EQ(RunRows(DatabaseReader(folder / "both.sqlite"), 3), firstRows);
}

TEST(StandDatabaseRuns, ASummaryRunWritesTheSummaryAndNoResultRows) {
  TestFolder folder;
  for (const char* results : {"all", "summary"}) {
    const ProgramRun run = RunBatch(folder, {"--stands", kStandList, "--database",
                                             std::string(results) + ".sqlite", "--results",
                                             results});
    ASSERT_EQ(run.status, 0) << run.err;
  }
  const DatabaseReader all(folder / "all.sqlite");
  const DatabaseReader summary(folder / "summary.sqlite");
  EXPECT_EQ(summary.Rows("SELECT count(*) FROM result")[0][0], "0");
  EXPECT_EQ(summary.Rows("SELECT results FROM run")[0][0], "summary");
  for (const char* table : {"stand_summary", "stand", "warning", "stand_attribute"}) {
    const std::string query = std::string("SELECT * FROM ") + table + " ORDER BY rowid";
    // Two empty tables would pass the comparison below, so the full run must have rows in each of
    // them.
    EXPECT_FALSE(all.Rows(query).empty()) << table;
    // run_id is compared too; it agrees because each run is the first in its own database.
    EXPECT_EQ(summary.Rows(query), all.Rows(query)) << table;
  }
}

TEST(StandDatabaseRuns, AFilterThatMatchesNoStandWritesNothing) {
  TestFolder folder;
  const ProgramRun run =
      RunBatch(folder, {"--fia", kRhodeIsland, "--state", "9", "--database", "none.sqlite"});
  EXPECT_EQ(run.status, 1);
  // Compares the whole of standard error, so any further line, such as a progress message or a
  // second error, fails the test.
  EXPECT_EQ(run.err, "FIA tables in " + kRhodeIsland +
                         " (states 9): no stand matched; nothing was written\n");
  EXPECT_FALSE(fs::exists(folder / "none.sqlite"));
}

TEST(StandDatabaseRuns, ReportsWithoutAReportOptionHoldEveryTable) {
  TestFolder folder;
  const ProgramRun run = RunBatch(folder, {"--stands", kStandList, "--database", "s.sqlite",
                                           "--reports", "reports"});
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* name : {"preharvest.txt", "year5.txt", "year10.txt", "year21.txt"}) {
    const std::string text = ReadText(folder / (std::string("reports/oak-hickory/") + name));
    // ReadText gives an empty string for a missing file, so this covers a report that was not
    // written as well as an empty one.
    EXPECT_FALSE(text.empty()) << name;
  }
  const std::string year10 = ReadText(folder / "reports/oak-hickory/year10.txt");
  for (const char* title : {"YEAR 10 STUMP SPROUT", "YEAR 10 ADVANCED REPRODUCTION",
                            "YEAR 10 COMBINED"})
    EXPECT_NE(year10.find(title), std::string::npos) << title;
}

}  // namespace
}  // namespace grove
