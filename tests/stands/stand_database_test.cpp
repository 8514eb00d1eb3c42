// The stand database against single-stand runs of the same stands.

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "export/stand_csv_tables.h"
#include "export/stand_database.h"
#include "input/csv_reader.h"
#include "input/species_table.h"
#include "model/outlook.h"
#include "model/this_run_tables.h"
#include "run/run_model.h"
#include "stands/stand_list.h"
#include "stands/stand_run.h"
#include "tests/stands/database_reader.h"
#include "tests/stands/test_folder.h"

namespace grove {
namespace {

// Runs lists of stands inside the test process and compares what the database holds with results
// reached another way: a single-stand RunModel of the same files, the CSV tables, the outlook, or
// values worked out by hand. Most tests build a StandList, pass it to WriteDatabase and read the
// file back with DatabaseReader. The database object must be gone before the file is read, which
// WriteDatabase sees to by owning it. Results are compared across different numbers of jobs as
// well, so the order of rows is part of what is checked.
const std::string kExamples = GROVE_SOURCE_DIR "/examples";

// Owns the writers and lends RunStands plain pointers to them. They are destroyed on return, after
// the run, so callers can open the finished files at once. An empty csvFolder means that no CSV
// tables are written.
StandRunSummary WriteDatabase(const StandList& list, const std::string& path, int jobs,
                              const StandReports* reports = nullptr,
                              const std::string& csvFolder = {}) {
  std::string error;
  std::unique_ptr<StandDatabase> database = StandDatabase::Create(path, error);
  EXPECT_TRUE(database) << error;
  std::vector<StandWriter*> writers = {database.get()};
  std::unique_ptr<StandCsvTables> csv;
  if (!csvFolder.empty()) {
    csv = StandCsvTables::Create(csvFolder, error);
    EXPECT_TRUE(csv) << error;
    // The CSV writer joins the database in one run, so both receive the results of the same
    // computation.
    writers.push_back(csv.get());
  }
  StandRunOptions options;
  options.jobs = jobs;
  options.reports = reports;
  return RunStands(list, options, writers);
}

// Either path may be kNoFile, which gives a stand of trees alone or of reproduction alone.
Stand MakeStand(const std::string& id, const std::string& trees, const std::string& repro) {
  Stand stand;
  stand.id = id;
  stand.trees.path = trees;
  stand.repro.path = repro;
  return stand;
}

// Ties a table of the model, found by period and origin, to the year and origin name under which
// the database keeps its cells.
struct TableKey {
  Period period;
  Origin origin;  // Origin::Repro with combined == true: the combined table
  bool combined;
  int year;
  const char* originName;
};

// Every cell of every table of the single-stand run of `stand` is in the database with the
// same value, and the database holds no other cell of the stand.
void ExpectSameCells(const DatabaseReader& db, const Stand& stand) {
  // The reference values come from a separate run of the stand's own files, which does not touch
  // the database.
  Model single;
  RunSettings settings;
  settings.treeFile = stand.trees.path;
  settings.reproFile = stand.repro.path;
  const RunOutcome outcome = RunModel(single, settings);
  ASSERT_TRUE(outcome.completed) << outcome.error;

  auto cells = db.Cells(stand.id);
  // The loops below find cells that are missing or wrong; this count finds those that should not
  // be there. Each match has a different key, so equal numbers at the end mean that the database
  // holds no other cell.
  std::size_t matched = 0;
  const TableKey keys[] = {
      {Period::Preharvest, Origin::Stand, false, 0, "overstory"},
      {Period::Year5, Origin::Sprout, false, 5, "sprout"},
      {Period::Year10, Origin::Sprout, false, 10, "sprout"},
      {Period::Year10, Origin::Repro, false, 10, "repro"},
      {Period::Year10, Origin::Repro, true, 10, "combined"},
      {Period::Year21, Origin::Sprout, false, 21, "sprout"},
      {Period::Year21, Origin::Repro, false, 21, "repro"},
      {Period::Year21, Origin::Repro, true, 21, "combined"},
  };
  // The position in these two lists is the number by which the model knows the metric or grouping,
  // so their order must follow the model's.
  static const char* const kMetricNames[] = {"stm", "bas", "stk"};
  static const char* const kGroupingNames[] = {"maj", "spp", "oak"};
  for (const TableKey& key : keys) {
    for (int metric = 0; metric < 3; ++metric) {
      for (int grouping = 0; grouping < 3; ++grouping) {
        const ResultTable* computed = ThisRunsTable(single, key.period, key.origin, metric, grouping);
        // The run made no such table, for instance the reproduction of a stand without a
        // reproduction file. Nothing is counted for it, so any such rows in the database fail the
        // final count.
        if (!computed) continue;
        // The combined table is made on request from the period and needs advanced reproduction:
        // the key's origin is Repro, so the test above has already skipped stands without it.
        const ResultTable table =
            key.combined ? CombinedTable(single, key.period, metric, grouping) : *computed;
        const int classes = ClassCount(key.period);
        const int total = TotalRow(grouping);
        // Row 0 holds the class midpoints, so the data rows start at 1 and end with the total row.
        for (int row = 1; row <= total; ++row) {
          // The column after the last class is the TOTAL column. With 10 classes, say, k runs from
          // 1 to 11 and 11 has no midpoint.
          for (int k = 1; k <= classes + 1; ++k) {
            const auto found = cells.find({key.year, key.originName, kMetricNames[metric],
                                           kGroupingNames[grouping], row, k});
            // The grand total has a row even when it is 0; no other cell that is 0 has.
            const bool always = row == total && k == classes + 1;
            SCOPED_TRACE(stand.id + " " + key.originName + " year " + std::to_string(key.year) +
                         " " + kMetricNames[metric] + " " + kGroupingNames[grouping] + " row " +
                         std::to_string(row) + " class " + std::to_string(k));
            // Zero cells are expected to be absent, which is checked and not merely skipped, and
            // they do not add to the count.
            if (table(row, k) == 0.0 && !always) {
              EXPECT_EQ(found, cells.end()) << "a zero cell has a row";
              continue;
            }
            ASSERT_NE(found, cells.end());
            // Exact equality is right here: SQLite stores a double in full, and the value is read
            // back as a double, not through text.
            EXPECT_EQ(found->second.value, table(row, k));  // every bit
            if (k == classes + 1) {
              EXPECT_EQ(found->second.midpoint, "NULL");
            } else {
              // The midpoint does come as text, because the reader must tell a NULL from a number;
              // it is turned back before comparing.
              EXPECT_EQ(std::stod(found->second.midpoint), table(0, k));
            }
            EXPECT_EQ(found->second.unit, key.period == Period::Year5 ? "ft" : "in");
            EXPECT_EQ(found->second.isTotalRow, row == total ? 1 : 0);
            EXPECT_EQ(found->second.isTotalClass, k == classes + 1 ? 1 : 0);
            // The species code of an individual species row (rows 1 to 34 have one species
            // each), none for other rows.
            if (grouping == kSpp && row <= 34) {
              // Must stop here on "NULL", since std::stoi throws on text that is no number.
              ASSERT_NE(found->second.spcd, "NULL");
              const SpeciesEntry* species = LookupSpecies(std::stoi(found->second.spcd));
              ASSERT_NE(species, nullptr);
              // Goes from the stored code back to the species table, so the code has to belong to
              // the very row it is stored with.
              EXPECT_EQ(species->sppRow, row);
            } else {
              EXPECT_EQ(found->second.spcd, "NULL");
            }
            ++matched;
          }
        }
      }
    }
  }
  EXPECT_EQ(matched, cells.size()) << stand.id << ": the database holds cells of no table";
}

// The fixture is built anew for each test, so the databases and reports of one test are not seen
// by the next.
class StandDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_.Enter(); }
  TestFolder folder_;
};

// The stands cover both inputs, each input alone, other example data and a file with an unknown
// species code, so that missing tables and left-out records go through the same cell-by-cell
// comparison.
TEST_F(StandDatabaseTest, RowsEqualTheTablesOfSingleStandRuns) {
  // After the header line, the last four values of a record are plot number, plot acres, species
  // code and dbh. Code 7 is the one the species table lacks; the other two records remain.
  const std::string unknown = folder_.Write(
      "unknown_trees.txt", "h\n1 75 65 1 0.1 802 20.8\n2 75 65 1 0.1 7 9.5\n3 75 65 2 0.1 316 4\n");
  StandList list;
  list.stands = {
      MakeStand("sample", kExamples + "/oak_hickory_trees.txt", kExamples + "/oak_hickory_repro.txt"),
      MakeStand("trees-only", kExamples + "/oak_hickory_trees.txt", kNoFile),
      MakeStand("repro-only", kNoFile, kExamples + "/oak_hickory_repro.txt"),
      MakeStand("ri-129", kExamples + "/stands/fia_ri_plot129_trees.txt",
                kExamples + "/stands/fia_ri_plot129_repro.txt"),
      MakeStand("cs", kExamples + "/stands/fvs_cs_s248112_trees.txt",
                kExamples + "/stands/fvs_cs_s248112_repro.txt"),
      MakeStand("unknown-code", unknown, kNoFile),
  };
  const std::string path = folder_ / "stands.sqlite";
  const StandRunSummary summary = WriteDatabase(list, path, 3);
  ASSERT_TRUE(summary.complete()) << summary.writeError;
  EXPECT_EQ(summary.failed, 0u);

  DatabaseReader db(path);
  for (const Stand& stand : list.stands) ExpectSameCells(db, stand);

  // The stand rows: counts of the files, and the warning a single-stand run gives.
  const auto stands = db.Rows(
      "SELECT stand, status, message, tree_records, repro_records, plots, repro_plots, "
      "plot_area_acres, repro_plot_area_acres FROM stand ORDER BY rowid");
  ASSERT_EQ(stands.size(), list.stands.size());
  // Adding 0.1 eight times in doubles gives 0.79999999999999993, not 0.8. Rows prints 17 digits,
  // so these texts fix the areas to the last bit.
  EXPECT_EQ(stands[0], (std::vector<std::string>{"sample", "ok", "NULL", "95", "122", "8", "8",
                                                 "0.79999999999999993", "0.080000000000000002"}));
  // An input that was not given has a NULL count. A 0 would say that a file was read and held no
  // records.
  EXPECT_EQ(stands[1][4], "NULL");
  EXPECT_EQ(stands[2][3], "NULL");
  EXPECT_EQ(stands[5][2], unknown + ": 1 record with a species code not in the species table "
                                    "was left out (code 7)");
  EXPECT_EQ(stands[5][3], "3");  // every record of the file, the one left out included
}

// The failing stands lie between two good ones, so a run that stopped at the first failure would
// lose good-2. One fails because its file is missing, the other because of a value in it.
TEST_F(StandDatabaseTest, AFailingStandGetsItsMessageAndTheOthersRun) {
  const std::string bad = folder_.Write("bad_trees.txt", "h\n1 75 65 1 0.1 802 x\n");
  StandList list;
  list.stands = {
      MakeStand("good-1", kExamples + "/oak_hickory_trees.txt", kNoFile),
      MakeStand("missing", folder_ / "nowhere.txt", kExamples + "/oak_hickory_repro.txt"),
      MakeStand("malformed", bad, kNoFile),
      MakeStand("good-2", kNoFile, kExamples + "/oak_hickory_repro.txt"),
  };
  std::vector<std::string> reported;
  std::string error;
  auto database = StandDatabase::Create(folder_ / "s.sqlite", error);
  StandRunOptions options;
  options.jobs = 2;
  options.standProblem = [&](const StandResult& stand) { reported.push_back(stand.stand); };
  const StandRunSummary summary = RunStands(list, options, {database.get()});
  // Here the test itself owns the database, so it must close it before reading the file;
  // WriteDatabase does this by returning.
  database.reset();
  ASSERT_TRUE(summary.complete());
  // Stands that failed count as done too: 4 done, of which 2 failed. The run as a whole is still
  // complete.
  EXPECT_EQ(summary.done, 4u);
  EXPECT_EQ(summary.failed, 2u);
  // Problems are expected in list order, although two jobs work on the stands.
  EXPECT_EQ(reported, (std::vector<std::string>{"missing", "malformed"}));

  DatabaseReader db(folder_ / "s.sqlite");
  // The inner query counts the result rows of each stand, so a failed stand shows 0 instead of
  // dropping out as it would in a join.
  const auto stands = db.Rows(
      "SELECT stand, status, message, tree_records, (SELECT count(*) FROM result r WHERE "
      "r.stand = s.stand) FROM stand s ORDER BY rowid");
  ASSERT_EQ(stands.size(), 4u);
  EXPECT_EQ(stands[0][1], "ok");
  EXPECT_NE(stands[0][4], "0");
  EXPECT_EQ(stands[3][1], "ok");
  EXPECT_NE(stands[3][4], "0");
  // These are the positions of the two failing stands in the list, and equally in the rows, which
  // are read in the order inserted.
  for (const int failed : {1, 2}) {
    Model single;
    RunSettings settings;
    settings.treeFile = list.stands[failed].trees.path;
    settings.reproFile = list.stands[failed].repro.path;
    const RunOutcome outcome = RunModel(single, settings);
    EXPECT_EQ(stands[failed][1], "error");
    EXPECT_EQ(stands[failed][2], outcome.error);  // the message of a single-stand run
    EXPECT_EQ(stands[failed][3], "NULL");
    EXPECT_EQ(stands[failed][4], "0");
  }
  EXPECT_EQ(stands[2][2], bad + ": line 2: dbh: \"x\" is not a number");
  EXPECT_EQ(db.Rows("SELECT stands, stands_failed FROM run")[0],
            (std::vector<std::string>{"4", "2"}));
}

// Goes round the example stands until there are enough. The number added to the id keeps the
// copies apart: with 4 examples, say, stand 4 would be the first one again, its id ending in "-4"
// instead of "-0".
StandList ManyStands(int count) {
  const StandList examples = ReadStandList(kExamples + "/stands/stands.csv");
  EXPECT_TRUE(examples.ok()) << examples.error;
  StandList list;
  for (int i = 0; i < count; ++i) {
    // A copy, so the new id does not change the example that later rounds use again.
    Stand stand = examples.stands[static_cast<std::size_t>(i) % examples.stands.size()];
    stand.id += "-" + std::to_string(i);
    list.stands.push_back(std::move(stand));
  }
  return list;
}

// With eight jobs, stands can finish in another order than they were listed, yet rows must be
// written in list order. Dump compares the tables in the order written, so a change of order fails
// as surely as a wrong value. It leaves out run, which describes the run and not the stands.
TEST_F(StandDatabaseTest, OneJobAndEightJobsWriteTheSameDatabase) {
  const StandList list = ManyStands(60);
  ASSERT_TRUE(WriteDatabase(list, folder_ / "one.sqlite", 1).complete());
  ASSERT_TRUE(WriteDatabase(list, folder_ / "eight.sqlite", 8).complete());
  const std::string one = DatabaseReader(folder_ / "one.sqlite").Dump();
  // Two databases without rows would also be equal; the size rules that out.
  EXPECT_GT(one.size(), 100000u);
  EXPECT_EQ(one, DatabaseReader(folder_ / "eight.sqlite").Dump());
  // In list order.
  const auto ids = DatabaseReader(folder_ / "eight.sqlite").Rows("SELECT stand FROM stand ORDER BY rowid");
  ASSERT_EQ(ids.size(), list.stands.size());
  for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i][0], list.stands[i].id);
}

// The same stands are read from one list of files and from two tables that hold them together.
// Rows are compared by key, so this test does not ask that both ways give the stands in the same
// order.
TEST_F(StandDatabaseTest, StandTablesGiveTheSameResultsAsTheList) {
  const StandList fromList = ReadStandList(kExamples + "/stands/stands.csv");
  const StandList fromTables = ReadStandTables(kExamples + "/stands/stand_trees.txt",
                                               kExamples + "/stands/stand_repro.txt");
  ASSERT_TRUE(fromList.ok()) << fromList.error;
  ASSERT_TRUE(fromTables.ok()) << fromTables.error;
  ASSERT_TRUE(WriteDatabase(fromList, folder_ / "list.sqlite", 4).complete());
  ASSERT_TRUE(WriteDatabase(fromTables, folder_ / "tables.sqlite", 4).complete());
  const std::string queries[] = {
      std::string("SELECT * FROM result") + kResultKeyOrder,
      // The messages name the files read, which differ.
      "SELECT stand, status, tree_records, repro_records, plots, repro_plots, "
      "plot_area_acres, repro_plot_area_acres FROM stand ORDER BY stand",
  };
  for (const std::string& query : queries) {
    const auto list = DatabaseReader(folder_ / "list.sqlite").Rows(query);
    // Guards against two empty answers passing as equal.
    EXPECT_GT(list.size(), 10u);
    EXPECT_EQ(list, DatabaseReader(folder_ / "tables.sqlite").Rows(query)) << query;
  }
}

// A missing file reads as an empty string, so the caller compares whether the files exist before
// it compares their text.
std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST_F(StandDatabaseTest, EachStandsReportsAreThoseOfASingleStandRun) {
  StandList list;
  list.stands = {
      MakeStand("both", kExamples + "/oak_hickory_trees.txt", kExamples + "/oak_hickory_repro.txt"),
      MakeStand("repro-only", kNoFile, kExamples + "/oak_hickory_repro.txt"),
  };
  for (const OutputFormat format : {OutputFormat::Text, OutputFormat::Csv}) {
    StandReports reports;
    // Each format gets a folder and a database of its own, so files of the first round cannot
    // stand in for those of the second.
    reports.folder = folder_ / (format == OutputFormat::Csv ? "csv" : "text");
    reports.requests.format = format;
    // The requests name no files, as the names depend on the stand. The four periods differ in
    // grouping, metric and tables shown, so a request applied to the wrong period would show in
    // the text.
    reports.requests.preharvest = {kNoFile, kSpp, kBas};
    reports.requests.year5 = {kNoFile, kOak, kStm, true};
    reports.requests.year10 = {kNoFile, kMaj, kStk, true, true, true};
    reports.requests.year21 = {kNoFile, kSpp, kStm, true, false, true};
    const std::string db = folder_ / (format == OutputFormat::Csv ? "csv.sqlite" : "text.sqlite");
    ASSERT_TRUE(WriteDatabase(list, db, 2, &reports).complete());
    for (const Stand& stand : list.stands) {
      Model single;
      RunSettings settings;
      settings.treeFile = stand.trees.path;
      settings.reproFile = stand.repro.path;
      // Takes the requests just as the many-stand run makes them for this stand, so the two sides
      // differ in nothing but the file names changed next.
      settings.reports = StandReportRequests(reports, stand.id);
      const std::string extension = format == OutputFormat::Csv ? ".csv" : ".txt";
      for (ReportRequest* request : {&settings.reports.preharvest, &settings.reports.year5,
                                     &settings.reports.year10, &settings.reports.year21}) {
        // Without a new name the single run would write over the very files it is compared with,
        // and the test would compare each file with itself. The year 10 text report of "both"
        // becomes single-both-year10.txt.
        request->file = folder_ / ("single-" + stand.id + "-" +
                                   std::filesystem::path(request->file).filename().string());
      }
      const RunOutcome outcome = RunModel(single, settings);
      ASSERT_TRUE(outcome.completed) << outcome.error;
      for (const char* name : {"preharvest", "year5", "year10", "year21"}) {
        const std::string many = reports.folder + "/" + stand.id + "/" + name + extension;
        const std::string one = folder_ / ("single-" + stand.id + "-" + name + extension);
        // A report with nothing to show is left unwritten by both runs alike.
        ASSERT_EQ(std::filesystem::exists(many), std::filesystem::exists(one)) << many;
        EXPECT_EQ(ReadText(many), ReadText(one)) << many;
      }
    }
  }
}

// The CSV tables hold what the database holds, table by table, column by column.
TEST_F(StandDatabaseTest, CsvTablesHoldTheDatabaseRows) {
  const StandList list = ManyStands(12);
  std::filesystem::create_directories(folder_ / "csv");
  // The database and the CSV tables are written in one run, so a difference can come only from how
  // each writer puts down the rows.
  ASSERT_TRUE(WriteDatabase(list, folder_ / "s.sqlite", 4, nullptr, folder_ / "csv").complete());
  DatabaseReader db(folder_ / "s.sqlite");
  for (const std::string& file : StandCsvFileNames()) {
    // Cuts off the four characters of ".csv": result.csv is compared with the table result.
    const std::string table = file.substr(0, file.size() - 4);
    SCOPED_TRACE(file);
    std::FILE* stream = std::fopen((folder_ / ("csv/" + file)).c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    CsvReader reader(stream, 1 << 20);
    std::vector<std::vector<std::string>> records;
    while (reader.Next()) {
      std::vector<std::string>& record = records.emplace_back();
      // Copies each field into a string before the reader moves on, since a view does not own its
      // text.
      for (const CsvFieldView& field : reader.fields()) record.emplace_back(field.text);
    }
    std::fclose(stream);
    // Checked after the loop, so that a problem which ended the reading early is not taken for the
    // end of the file.
    ASSERT_EQ(reader.problem(), CsvReader::Problem::kNone) << reader.ProblemText();
    ASSERT_FALSE(records.empty());
    std::vector<std::vector<std::string>> rows;
    // Record 0 is the header and is compared with the column names further down.
    for (std::size_t r = 1; r < records.size(); ++r) {
      std::vector<std::string>& row = rows.emplace_back();
      // CSV has no sign for NULL. Empty fields are turned into "NULL" here and empty texts of the
      // database below, so both sides use one spelling.
      for (const std::string& field : records[r]) row.push_back(field.empty() ? "NULL" : field);
    }
    // The header: the database's columns, in order.
    const auto columns = db.Rows("SELECT name FROM pragma_table_info('" + table + "')");
    EXPECT_EQ(records[0].size(), columns.size());
    // Bounded by both lengths: a wrong number of columns has just been reported, and must not lead
    // to reading past the end of either list.
    for (std::size_t c = 0; c < columns.size() && c < records[0].size(); ++c)
      EXPECT_EQ(records[0][c], columns[c][0]);
    // An empty field is a NULL or an empty text.
    auto stored = db.Rows(table == "result" ? ResultRowsAsWritten()
                                            : "SELECT * FROM " + table + " ORDER BY rowid");
    for (auto& row : stored)
      for (std::string& value : row)
        if (value.empty()) value = "NULL";
    // The result table is left to the stricter check after the loop.
    if (table != "result") EXPECT_FALSE(stored.empty());
    EXPECT_EQ(rows, stored);
  }
  EXPECT_GT(db.Rows("SELECT * FROM result").size(), 1000u);
}

// Combined rows are where every other output shows a combined table: with advanced
// reproduction, and the advanced reproduction alone without trees; none without advanced
// reproduction. Every row of the outlook (which the workbook and the stand report show) is a
// summary row of the same values.
TEST_F(StandDatabaseTest, CombinedRowsAndTheSummaryFollowTheOutlook) {
  StandList list;
  list.stands = {
      MakeStand("trees-only", kExamples + "/oak_hickory_trees.txt", kNoFile),
      MakeStand("repro-only", kNoFile, kExamples + "/oak_hickory_repro.txt"),
      MakeStand("both", kExamples + "/oak_hickory_trees.txt", kExamples + "/oak_hickory_repro.txt"),
  };
  ASSERT_TRUE(WriteDatabase(list, folder_ / "s.sqlite", 2).complete());
  DatabaseReader db(folder_ / "s.sqlite");
  const std::map<OutlookOrigin, std::string> origins = {{OutlookOrigin::Overstory, "overstory"},
                                                       {OutlookOrigin::Sprout, "sprout"},
                                                       {OutlookOrigin::Repro, "repro"},
                                                       {OutlookOrigin::Combined, "combined"}};
  // A value the outlook does not show must be NULL in the database, and the other way round; that
  // test also comes before std::stod, which throws on "NULL". The tolerance grows with the value:
  // 1e-9 near 0 and about 1e-7 at 100, enough for sums rounded differently.
  const auto same = [](const std::string& stored, std::optional<double> shown) {
    if (!shown) return stored == "NULL";
    return stored != "NULL" && std::abs(std::stod(stored) - *shown) <= 1e-9 * (1 + std::abs(*shown));
  };
  for (const Stand& stand : list.stands) {
    SCOPED_TRACE(stand.id);
    const bool trees = IsFileGiven(stand.trees.path), repro = IsFileGiven(stand.repro.path);
    // The id is put straight into the SQL text, which works because the ids of this test hold no
    // quote.
    const std::string where = " WHERE stand = '" + stand.id + "'";
    EXPECT_EQ(db.Rows("SELECT has_trees, has_repro FROM stand" + where)[0],
              (std::vector<std::string>{trees ? "1" : "0", repro ? "1" : "0"}));
    // The comparison inside the query yields 1 or 0, so the test asks whether there are combined
    // rows, not how many.
    for (const char* table : {"result", "stand_summary"})
      EXPECT_EQ(db.Rows(std::string("SELECT count(*) > 0 FROM ") + table + where +
                        " AND origin = 'combined'")[0][0],
                repro ? "1" : "0")
          << table;
    if (!trees) {
      // The combined cells are the advanced reproduction cells.
      const std::string cells = "SELECT year, metric, grouping, row_number, class_number, value "
                                "FROM result" + where + " AND origin = ";
      const std::string order = " ORDER BY year, metric, grouping, row_number, class_number";
      EXPECT_EQ(db.Rows(cells + "'combined'" + order), db.Rows(cells + "'repro'" + order));
    }

    Model single;
    RunSettings settings;
    settings.treeFile = stand.trees.path;
    settings.reproFile = stand.repro.path;
    ASSERT_TRUE(RunModel(single, settings).completed);
    const Outlook outlook = MakeOutlook(single);
    // With no rows the loop below would check nothing and the test would pass.
    ASSERT_FALSE(outlook.rows.empty());
    for (const OutlookRow& row : outlook.rows) {
      const std::string key = std::to_string(YearOf(row.period)) + " " + origins.at(row.origin);
      const auto summary = db.Rows(
          "SELECT stems_per_acre, basal_area_per_acre, stocking_percent, oak_share_percent "
          "FROM stand_summary" + where + " AND year = " + std::to_string(YearOf(row.period)) +
          " AND origin = '" + origins.at(row.origin) + "'");
      // Year and origin must pick exactly one summary row. The assertion also protects the reads
      // of summary[0] below.
      ASSERT_EQ(summary.size(), 1u) << key;
      EXPECT_TRUE(same(summary[0][0], row.stems)) << key;
      EXPECT_TRUE(same(summary[0][1], row.basalArea)) << key;
      EXPECT_TRUE(same(summary[0][2], row.stocking)) << key;
      EXPECT_TRUE(same(summary[0][3], row.oakShare)) << key;
    }
  }
}

// Over the cells of a table that are neither total row nor TOTAL column, sum(value) is the
// table's grand total.
TEST_F(StandDatabaseTest, MemberCellsSumToTheGrandTotal) {
  // The query takes each table of each stand as a group. Cells of the total row or TOTAL column
  // must stay out of the first sum, as they repeat values already in it. SQLite's total() gives
  // 0.0 where sum() would give NULL, so a table whose one row is a zero grand total still compares
  // 0 with 0.
  ASSERT_TRUE(WriteDatabase(ManyStands(11), folder_ / "s.sqlite", 4).complete());
  const auto tables = DatabaseReader(folder_ / "s.sqlite").Rows(
      "SELECT stand, year, origin, metric, grouping, "
      "total(CASE WHEN is_total_row = 0 AND is_total_class = 0 THEN value END), "
      "total(CASE WHEN is_total_row = 1 AND is_total_class = 1 THEN value END), "
      "sum(is_total_row = 1 AND is_total_class = 1) "
      "FROM result GROUP BY stand, year, origin, metric, grouping");
  EXPECT_GT(tables.size(), 300u);
  for (const auto& table : tables) {
    const double members = std::stod(table[5]), total = std::stod(table[6]);
    EXPECT_NEAR(members, total, 1e-9 * (1 + total)) << table[0] << " " << table[1] << " "
                                                    << table[2] << " " << table[3] << " " << table[4];
    // The condition is 1 or 0 for each row, so its sum counts the grand totals of the table.
    EXPECT_EQ(table[7], "1");  // one grand total, even when 0
  }
}

// What a stand used and what it lost, as rows: records of a code the species table lacks, a
// species without equations, a reproduction file without stems.
TEST_F(StandDatabaseTest, WarningsAndInputsUsedAreRows) {
  // The three records take different paths: code 802 is used in full, 7 is not in the species
  // table and is left out, and 316 is in the table but has no equations to project it.
  const std::string trees = folder_.Write(
      "trees.txt", "h\n1 75 65 1 0.1 802 20.8\n2 75 65 1 0.1 7 9.5\n3 75 65 2 0.1 316 4\n");
  // This file is given and can be read but holds no stems, which is a warning and not the same as
  // having no reproduction file.
  const std::string noStems = folder_.Write("no_stems.txt", "header only\n");
  StandList list;
  list.stands = {MakeStand("lossy", trees, kNoFile), MakeStand("empty-repro", kNoFile, noStems)};
  ASSERT_TRUE(WriteDatabase(list, folder_ / "s.sqlite", 1).complete());
  DatabaseReader db(folder_ / "s.sqlite");

  const double area = 0.2;  // two plots of 0.1 acres
  // Per acre over both plots, although each tree stands on one of them: for dbh 9.5, 0.005454 *
  // 90.25 = 0.4922, and divided by 0.2 acres that is 2.461.
  const auto basal = [&](double dbh) { return 0.005454 * dbh * dbh / area; };
  const auto warnings = db.Rows(
      "SELECT stand, kind, code, records, stems_per_acre, basal_area_per_acre FROM warning "
      "ORDER BY rowid");
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_EQ(warnings[0][0], "lossy");
  EXPECT_EQ(warnings[0][1], "trees_not_in_species_table");
  EXPECT_EQ(warnings[0][2], "7");
  EXPECT_EQ(warnings[0][3], "1");
  // One stem on 0.2 acres makes 5 stems per acre.
  EXPECT_DOUBLE_EQ(std::stod(warnings[0][4]), 1 / area);
  EXPECT_DOUBLE_EQ(std::stod(warnings[0][5]), basal(9.5));
  EXPECT_EQ(warnings[1][1], "trees_not_projected");
  EXPECT_EQ(warnings[1][2], "316");
  EXPECT_DOUBLE_EQ(std::stod(warnings[1][5]), basal(4));
  EXPECT_EQ(warnings[2][0], "empty-repro");
  EXPECT_EQ(warnings[2][1], "no_repro_stems");
  // This warning is about the whole file, so it has no species code.
  EXPECT_EQ(warnings[2][2], "NULL");

  // Of 3 records 2 are used and 1 is left out: code 316 counts as used although it is not
  // projected. Age 75 and site index 65 come from the file, so both default marks are 0.
  EXPECT_EQ(db.Rows("SELECT has_trees, has_repro, tree_records, tree_records_used, "
                    "tree_records_left_out, stand_age, stand_age_default, site_index, "
                    "site_index_default, site_index_species FROM stand WHERE stand = 'lossy'")[0],
            (std::vector<std::string>{"1", "0", "3", "2", "1", "75", "0", "65", "0", "NULL"}));
  // The basal area kept includes code 316. The share left out is then 90.25 / (432.64 + 16 +
  // 90.25), about 16.75 percent, as the common factors cancel.
  const double kept = basal(20.8) + basal(4);
  const auto share = db.Rows(
      "SELECT DISTINCT basal_area_left_out_percent FROM stand_summary WHERE stand = 'lossy'");
  // A single distinct value means that the summary rows of the stand agree on the share.
  ASSERT_EQ(share.size(), 1u);
  EXPECT_NEAR(std::stod(share[0][0]), 100 * basal(9.5) / (basal(9.5) + kept), 1e-9);
  // A stand without trees has no basal area to take a share of, so the column is NULL and not 0.
  EXPECT_EQ(db.Rows("SELECT DISTINCT basal_area_left_out_percent FROM stand_summary "
                    "WHERE stand = 'empty-repro'")[0][0],
            "NULL");
}

}  // namespace
}  // namespace grove
