// grove-batch --fia and --fia-db: FIA stands through the many-stand run into the database.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sstream>

#include "batch/batch_command.h"
#include "batch/stands_command.h"
#include "fia/fia_stands.h"
#include "fia_fixtures.h"
#include "model/model.h"
#include "run/inventory.h"

namespace grove {
namespace {

using testing::FiaScratch;
using testing::kRhodeIsland;

// Every row of a query, each value as text (reals with every digit), NULL as "NULL".
std::vector<std::vector<std::string>> Query(const std::string& database, const std::string& sql) {
  // The rows come back in the order SQLite steps through them, so a query whose result is compared
  // row by row needs an ORDER BY unless it gives a single row.
  std::vector<std::vector<std::string>> rows;
  sqlite3* db = nullptr;
  // Opened read-only and without the create flag, so a database that the run did not write is not
  // made here as an empty file; the prepare below then fails and reports it.
  sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    // A non-fatal failure is used because the ASSERT macros return void and cannot stand in a
    // function that returns rows; the caller gets an empty result.
    ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
    sqlite3_close(db);
    return rows;
  }
  while (sqlite3_step(statement) == SQLITE_ROW) {
    std::vector<std::string>& row = rows.emplace_back();
    for (int c = 0; c < sqlite3_column_count(statement); ++c) {
      // NULL is tested before the text branch, since sqlite3_column_text gives a null pointer for
      // it and a std::string cannot be built from that.
      if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
        row.push_back("NULL");
      } else if (sqlite3_column_type(statement, c) == SQLITE_FLOAT) {
        char text[40];
        // 17 significant digits tell any two different doubles apart, so equal text means equal
        // values. 0.4 becomes "0.40000000000000002" while 12.0 becomes "12".
        std::snprintf(text, sizeof text, "%.17g", sqlite3_column_double(statement, c));
        row.push_back(text);
      } else {
        // Integers arrive here too: SQLite converts them to decimal text, so a count of 139 is
        // compared as "139".
        row.push_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)));
      }
    }
  }
  // The statement is finalized first, because sqlite3_close refuses to close a connection that
  // still has one open.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

// A status of -1 means that the command never ran: the arguments were refused, or they did not ask
// for a many-stand run, and err holds the parser's message. Otherwise both fields come from
// RunStandsCommand.
struct BatchResult {
  int status = -1;
  std::string err;
};

// Runs the command inside the test process, parser first and then the stands command, so that the
// exit status and the error text can be checked without starting a program.
BatchResult RunBatch(std::vector<std::string> arguments) {
  arguments.push_back("--quiet");
  const BatchCommand command = ParseBatchCommand(arguments);
  BatchResult run;
  if (!command.ok() || !command.stands) {
    run.err = command.error;
    return run;
  }
  std::ostringstream err;
  run.status = RunStandsCommand(*command.stands, err);
  run.err = err.str();
  return run;
}

// The same stands are reached by two routes: through the command line into the database, and
// through BuildFiaStands and a Model in memory. The first half checks the counts and the stored
// run settings, the second half compares single table cells.
TEST(FiaRun, OakHickoryStandsOfRhodeIslandIntoTheDatabase) {
  FiaScratch scratch;
  const std::string database = scratch.File("ri.sqlite");
  const BatchResult run = RunBatch({"--fia", kRhodeIsland.string(), "--database", database,
                            "--forest-types", "501-520", "--default-site-index", "60",
                            "--seedling-x", "0.4", "--repro-y", "12"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // A comparison yields 1 or 0 in SQLite, so the sum counts the stands with status ok; 139 twice
  // means that none failed.
  EXPECT_EQ(Query(database, "SELECT count(*), sum(status = 'ok') FROM stand"),
            (std::vector<std::vector<std::string>>{{"139", "139"}}));
  // The run row keeps settings that were not on the command line as well: repro_k 1 and repro_l 3
  // are the defaults, and default_age is NULL because no age was given.
  const auto runRow = Query(database,
                            "SELECT input, stands, stands_failed, seedling_x, repro_k, repro_l, "
                            "repro_y, default_age, default_site_index FROM run");
  ASSERT_EQ(runRow.size(), 1u);
  EXPECT_EQ(runRow[0][0], "FIA tables in " + kRhodeIsland.string() + " (forest types 501-520)");
  EXPECT_EQ(std::vector<std::string>(runRow[0].begin() + 1, runRow[0].end()),
            (std::vector<std::string>{"139", "0", "0.40000000000000002", "1", "3", "12", "NULL",
                                      "60"}));
  // Every stand is of an oak/hickory forest type, and its attributes name plot and condition.
  EXPECT_EQ(Query(database,
                  "SELECT count(*) FROM stand_attribute WHERE name = 'FORTYPCD' AND "
                  "CAST(value AS INTEGER) BETWEEN 501 AND 520"),
            (std::vector<std::vector<std::string>>{{"139"}}));
  // One row per stand is expected for each of these names, hence the same 139 as in the stand
  // table.
  for (const char* name : {"PLT_CN", "COND_CN", "LAT", "LON", "OWNGRPCD", "CONDPROP_UNADJ"})
    EXPECT_EQ(Query(database, std::string("SELECT count(*) FROM stand_attribute WHERE name = '") +
                                  name + "'")[0][0],
              "139")
        << name;

  // The rows of a stand are its model's tables, to the last bit.
  std::string error;
  // These options repeat the arguments given to RunBatch above. The two must be changed together,
  // or the cells compared below come from different stands or settings.
  FiaStandOptions options;
  options.defaultSiteIndex = 60;
  options.seedlingX = 0.4;
  options.reproY = 12;
  options.filters.forestTypes = {{501, 520}};
  const std::unique_ptr<FiaSource> source = OpenFiaFolder(kRhodeIsland.string(), error);
  const std::vector<FiaStand> stands = BuildFiaStands(ReadFiaTables(*source), options);
  ASSERT_EQ(stands.size(), 139u);
  // The first, a middle and the last stand are sampled; the size assertion before the loop keeps
  // the indexes 70 and 138 in range.
  for (const FiaStand* stand : {&stands[0], &stands[70], &stands[138]}) {
    Model model;
    Inventory inventory;
    inventory.trees = stand->trees;
    inventory.repro = stand->repro;
    RunOutcome outcome;
    ASSERT_TRUE(ProjectInventory(model, std::move(inventory), outcome));
    // The condition narrows the results to one row label and to the value that has no class
    // midpoint; each query below adds year, metric and, after year 0, origin to reach one cell.
    const std::string where = " FROM result WHERE stand = '" + stand->id +
                              "' AND grouping = 'maj' AND row_number = 14 AND class_midpoint IS NULL";
    char expected[3][40];
    // The same format as in Query, so comparing the strings compares the doubles to the last bit.
    std::snprintf(expected[0], 40, "%.17g", model.PreStmMaj.table(kMajTotalRow, 26));
    std::snprintf(expected[1], 40, "%.17g", model.Yr10ReproStmMaj.table(kMajTotalRow, 11));
    std::snprintf(expected[2], 40, "%.17g", model.Yr21SproutStkMaj.table(kMajTotalRow, 11));
    EXPECT_EQ(Query(database, "SELECT value" + where + " AND year = 0 AND metric = 'stm'")[0][0],
              expected[0]);
    EXPECT_EQ(Query(database, "SELECT value" + where +
                                  " AND year = 10 AND origin = 'repro' AND metric = 'stm'")[0][0],
              expected[1]);
    EXPECT_EQ(Query(database, "SELECT value" + where +
                                  " AND year = 21 AND origin = 'sprout' AND metric = 'stk'")[0][0],
              expected[2]);
  }
}

// Without --default-site-index the stands lacking SICOND cannot be built. They are stored with
// status error, the others are still projected, and the exit status is 1: 12 + 221 = 233 stands.
TEST(FiaRun, AStandThatCannotBeBuiltFailsAndTheOthersRun) {
  FiaScratch scratch;
  const std::string database = scratch.File("ri.sqlite");
  const BatchResult run = RunBatch({"--fia", kRhodeIsland.string(), "--database", database});
  EXPECT_EQ(run.status, 1);
  int lines = 0;
  std::istringstream err(run.err);
  for (std::string line; std::getline(err, line); ++lines) {
    // rfind with position 0 is a test for a prefix: every error line has to begin with a stand id,
    // and the ids here start with the state code 44.
    EXPECT_EQ(line.rfind("44-", 0), 0u) << line;
    EXPECT_NE(line.find("no site index (SICOND) and no default"), std::string::npos) << line;
  }
  EXPECT_EQ(lines, 12);
  EXPECT_EQ(Query(database, "SELECT status, count(*) FROM stand GROUP BY status ORDER BY status"),
            (std::vector<std::vector<std::string>>{{"error", "12"}, {"ok", "221"}}));
}

TEST(FiaRun, TheDatabaseFormGivesTheSameResults) {
  FiaScratch scratch;
  testing::WriteTablesAsDatabase(kRhodeIsland, scratch.File("FIADB_RI.db"));
  // Both runs share these arguments, so the only differences between them are the form of the
  // input and the output file.
  const std::vector<std::string> common = {"--default-site-index", "60", "--whole-plot",
                                           "--years", "2014-2018"};
  std::vector<std::string> files = {"--fia", kRhodeIsland.string(), "--database",
                                    scratch.File("files.sqlite")};
  std::vector<std::string> db = {"--fia-db", scratch.File("FIADB_RI.db"), "--database",
                                 scratch.File("db.sqlite")};
  files.insert(files.end(), common.begin(), common.end());
  db.insert(db.end(), common.begin(), common.end());
  ASSERT_EQ(RunBatch(files).status, 0);
  ASSERT_EQ(RunBatch(db).status, 0);
  // Results are sorted by their full key, attributes by rowid, so the order in which attributes
  // were inserted has to agree as well. The stand query names its columns and leaves out
  // trees_file, which differs between the two forms.
  for (const char* sql : {"SELECT * FROM result ORDER BY stand, year, origin, metric, grouping, "
                          "row_number, class_number",
                          "SELECT * FROM stand_attribute ORDER BY rowid",
                          "SELECT stand, status, tree_records, repro_records, plots FROM stand"}) {
    const auto fromFiles = Query(scratch.File("files.sqlite"), sql);
    // Guards against two empty results passing as equal.
    EXPECT_GT(fromFiles.size(), 10u);
    EXPECT_EQ(fromFiles, Query(scratch.File("db.sqlite"), sql)) << sql;
  }
  EXPECT_EQ(Query(scratch.File("db.sqlite"), "SELECT trees_file FROM stand LIMIT 1")[0][0],
            "TREE in " + scratch.File("FIADB_RI.db"));
}

TEST(FiaRun, ABadTableStopsTheRunBeforeAnythingIsWritten) {
  FiaScratch scratch;
  testing::CopyTables(scratch.path() / "tables");
  // The first occurrence of the text is in the header row, so the column is renamed and its values
  // stay as they were.
  testing::EditTable(scratch.path() / "tables" / "COND.csv", ",SICOND,", ",SI,");
  const BatchResult run = RunBatch({"--fia", scratch.File("tables"), "--database", scratch.File("out.sqlite")});
  // Status 2 stands for a run that stopped as a whole, unlike the 1 given when single stands fail.
  // The output file must not exist, so the tables have to be read before the database is created.
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, scratch.File("tables") + "/COND.csv: no column SICOND in the header row\n");
  EXPECT_FALSE(std::filesystem::exists(scratch.File("out.sqlite")));
}

// Only the parser is called here, so names such as list.csv, x.db and o need not exist.
TEST(FiaRun, CommandLineMistakes) {
  const std::string ri = kRhodeIsland.string();
  // The message is a fragment of the expected error, looked up with find, so the full text may say
  // more before or after it.
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"--stands", "list.csv", "--database", "o", "--state", "44"},
       "--state chooses stands from FIA tables; it goes with --fia DIR or --fia-db FILE"},
      {{"--fia", ri, "--fia-db", "x.db", "--database", "o"}, "--fia and --fia-db name the FIA tables twice"},
      {{"--fia", ri, "--stands", "list.csv", "--database", "o"}, "--stands and --fia/--fia-db name the stands twice"},
      {{"--fia", ri}, "--fia needs --database OUT.sqlite"},
      {{"--fia", ri, "--database", "o", "--years", "2018-2009"}, "--years '2018-2009' is not a span of years"},
      {{"--fia", ri, "--database", "o", "--forest-types", "501-520,x"}, "--forest-types '501-520,x' is not a list"},
      {{"--fia", ri, "--database", "o", "--state", "RI"}, "--state 'RI' is not a list of codes"},
      {{"--fia", ri, "--database", "o", "--seedling-x", "2"}, "--seedling-x '2' is not a size above 0 and below 1.6"},
      {{"--fia", ri, "--database", "o", "--default-age", "-5"}, "--default-age '-5' is not a whole number of years"},
      {{"--fia", ri, "--database", "o", "--whole-plot=yes"}, "--whole-plot takes no value"},
  };
  for (const auto& c : cases) {
    const BatchCommand command = ParseBatchCommand(c.arguments);
    EXPECT_NE(command.error.find(c.message), std::string::npos) << command.error;
  }
  // A single year must become a span with equal ends, 2015 to 2015, and "501-520,401" two ranges
  // in the order given. The seedling size is not on the command line and has to keep its default
  // of 0.3.
  const BatchCommand good = ParseBatchCommand(
      {"--fia", ri, "--database", "o", "--state", "44,9", "--county", "1", "--years", "2015",
       "--forest-types", "501-520,401", "--whole-plot", "--default-age", "70", "--repro-k", "2",
       "--repro-l", "1"});
  ASSERT_TRUE(good.ok()) << good.error;
  const FiaStandOptions& fia = good.stands->job.fia;
  EXPECT_EQ(fia.filters.states, (std::vector<int>{44, 9}));
  EXPECT_EQ(fia.filters.years->from, 2015);
  EXPECT_EQ(fia.filters.years->to, 2015);
  ASSERT_EQ(fia.filters.forestTypes.size(), 2u);
  EXPECT_EQ(fia.filters.forestTypes[1].from, 401);
  EXPECT_TRUE(fia.filters.wholePlot);
  EXPECT_EQ(fia.defaultAge, 70);
  EXPECT_EQ(fia.reproK, 2);
  EXPECT_EQ(fia.reproL, 1);
  EXPECT_EQ(fia.seedlingX, 0.3);
}

}  // namespace
}  // namespace grove
