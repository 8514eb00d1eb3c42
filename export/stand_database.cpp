#include "export/stand_database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "export/stand_tables.h"
#include "input/file_names.h"

namespace grove {
namespace {

// The mark goes in with the tables: a file without it is not a stand database.
// A cell of `result` is stored as the keys of its stand and table, its row, its class and its
// value; the texts and numbers that many cells share (the stand's id; the table's year,
// origin, metric and grouping; the row's label; the class's midpoint) are stored once, in
// small tables of their own, and the view puts them together again. A cell takes a fifth of
// the bytes of one with every column, and as stands and tables are keyed in the order they
// are written, every cell goes in at the end of result_cell, whose key finds a stand's cells
// and, through result_stand, one table of every stand: no index to build after the rows.
// A row or class is found by an integer key: the table's offset (by its grouping or year)
// plus the row or class number, which reads twice as fast as a key of text and number.

// The tables that keep `result`, and its view.
const char kResultTables[] = R"SQL(CREATE TABLE result_stand (
  stand_key INTEGER PRIMARY KEY,
  run_id INTEGER NOT NULL,
  stand TEXT NOT NULL,
  UNIQUE (run_id, stand)
);
CREATE TABLE result_table (
  table_key INTEGER PRIMARY KEY,
  year INTEGER NOT NULL,
  origin TEXT NOT NULL,
  metric TEXT NOT NULL,
  grouping TEXT NOT NULL,
  class_unit TEXT NOT NULL,
  row_key_offset INTEGER NOT NULL,
  class_key_offset INTEGER NOT NULL,
  UNIQUE (year, origin, metric, grouping)
);
CREATE TABLE result_row (
  row_key INTEGER PRIMARY KEY,
  grouping TEXT NOT NULL,
  row_number INTEGER NOT NULL,
  row_label TEXT NOT NULL,
  spcd INTEGER,
  is_total_row INTEGER NOT NULL
);
CREATE TABLE result_class (
  class_key INTEGER PRIMARY KEY,
  year INTEGER NOT NULL,
  class_number INTEGER NOT NULL,
  class_midpoint REAL,
  is_total_class INTEGER NOT NULL
);
CREATE TABLE result_cell (
  stand_key INTEGER NOT NULL,
  table_key INTEGER NOT NULL,
  row_number INTEGER NOT NULL,
  class_number INTEGER NOT NULL,
  value REAL NOT NULL,
  PRIMARY KEY (stand_key, table_key, row_number, class_number)
) WITHOUT ROWID;
CREATE VIEW result AS
SELECT s.run_id AS run_id, s.stand AS stand, t.year AS year, t.origin AS origin,
       t.metric AS metric, t.grouping AS grouping, c.row_number AS row_number,
       r.row_label AS row_label, r.spcd AS spcd, r.is_total_row AS is_total_row,
       c.class_number AS class_number, k.class_midpoint AS class_midpoint,
       t.class_unit AS class_unit, k.is_total_class AS is_total_class, c.value AS value
FROM result_cell AS c
JOIN result_stand AS s ON s.stand_key = c.stand_key
JOIN result_table AS t ON t.table_key = c.table_key
JOIN result_row AS r ON r.row_key = t.row_key_offset + c.row_number
JOIN result_class AS k ON k.class_key = t.class_key_offset + c.class_number;
)SQL";

// The population estimates of runs from FIA tables with their design, found by run.
const char kEstimateIndex[] = "CREATE INDEX estimate_run ON estimate (run_id, evalid, domain);\n";

// The schema, each table of rows as its declaration has it.
const std::string& Schema() {
  static const std::string schema =
      "\nPRAGMA application_id = 1196576598;\nPRAGMA user_version = " +
      std::to_string(kStandDatabaseVersion) + ";\n" +
      CreateTableSql(RunOutputTable()) + CreateTableSql(StandOutputTable()) +
      CreateTableSql(AttributeOutputTable()) + kResultTables + CreateTableSql(SummaryOutputTable()) +
      CreateTableSql(WarningOutputTable()) + "CREATE INDEX warning_stand ON warning (run_id, stand);\n" +
      CreateTableSql(UnitOutputTable()) + CreateTableSql(EstimateOutputTable()) + kEstimateIndex;
  return schema;
}

// A stand's tables in the order they are written, each group with the metrics stm, bas, stk
// (only stm at year 5) by the groupings maj, spp, oak. A table's key is its place in this
// order, from 1, so that a stand's cells go in at the end of result_cell, in its key's order.
struct TableGroup {
  Period period;
  ResultOrigin origin;
  int metrics;
};
constexpr TableGroup kTableGroups[] = {
    {Period::Preharvest, ResultOrigin::Overstory, 3}, {Period::Year5, ResultOrigin::Sprout, 1},
    {Period::Year10, ResultOrigin::Sprout, 3},        {Period::Year10, ResultOrigin::Repro, 3},
    {Period::Year10, ResultOrigin::Combined, 3},      {Period::Year21, ResultOrigin::Sprout, 3},
    {Period::Year21, ResultOrigin::Repro, 3},         {Period::Year21, ResultOrigin::Combined, 3},
};
constexpr int kGroupingCount = 3;

// Row and class keys: rows (up to 37) and classes (up to 26) of one grouping or period each
// take a block of this many keys.
constexpr int kKeysPerBlock = 64;
int RowKeyOffset(int grouping) { return grouping * kKeysPerBlock; }
int ClassKeyOffset(Period period) { return static_cast<int>(period) * kKeysPerBlock; }

// 0 for a table outside the list.
int TableKey(Period period, ResultOrigin origin, int metric, int grouping) {
  int first = 1;
  for (const TableGroup& group : kTableGroups) {
    if (group.period == period && group.origin == origin) {
      const bool known = metric >= 0 && metric < group.metrics && grouping >= 0 &&
                         grouping < kGroupingCount;
      return known ? first + metric * kGroupingCount + grouping : 0;
    }
    first += group.metrics * kGroupingCount;
  }
  return 0;
}

// Cells go in by statements of many rows each: the statement's own work, once per row of a
// statement of one row, is a third of the time of a row.
constexpr int kCellsPerInsert = 32;
constexpr int kCellColumns = 4;  // after the stand's key, which every row shares

std::string CellInsert(int rows) {
  std::string sql = "INSERT INTO result_cell VALUES ";
  int parameter = 2;
  for (int row = 0; row < rows; ++row) {
    sql += row ? ", (?1" : "(?1";
    for (int column = 0; column < kCellColumns; ++column) sql += ", ?" + std::to_string(parameter++);
    sql += ")";
  }
  return sql;
}


void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}
void BindText(sqlite3_stmt* statement, int index, const char* text) {
  sqlite3_bind_text(statement, index, text, -1, SQLITE_STATIC);
}
// Empty text is NULL.
void BindTextOrNull(sqlite3_stmt* statement, int index, const std::string& text) {
  if (text.empty()) sqlite3_bind_null(statement, index);
  else BindText(statement, index, text);
}
void BindCount(sqlite3_stmt* statement, int index, long long count) {
  if (count >= 0) sqlite3_bind_int64(statement, index, count);
  else sqlite3_bind_null(statement, index);
}
void BindReal(sqlite3_stmt* statement, int index, double value) {
  if (std::isnan(value)) sqlite3_bind_null(statement, index);
  else sqlite3_bind_double(statement, index, value);
}

// A row's values, as its table declares them, from parameter 1 on.
template <class Row>
void BindRow(sqlite3_stmt* statement, const OutputTable<Row>& table, const Row& row) {
  int index = 1;
  for (const OutputColumn<Row>& column : table.columns) {
    const OutputValue value = column.value(row);
    switch (value.kind) {
      case OutputValue::Kind::kMissing: sqlite3_bind_null(statement, index); break;
      case OutputValue::Kind::kInteger: sqlite3_bind_int64(statement, index, value.integer); break;
      case OutputValue::Kind::kReal: sqlite3_bind_double(statement, index, value.real); break;
      case OutputValue::Kind::kText:
        sqlite3_bind_text(statement, index, value.text.data(), static_cast<int>(value.text.size()),
                          SQLITE_STATIC);
        break;
    }
    ++index;
  }
}

// The columns of a cell after the stand's key, from parameter `first` on.
void BindCell(sqlite3_stmt* statement, int first, int tableKey, const ResultCell& cell) {
  sqlite3_bind_int(statement, first, tableKey);
  sqlite3_bind_int(statement, first + 1, cell.row);
  sqlite3_bind_int(statement, first + 2, cell.classNumber);
  sqlite3_bind_double(statement, first + 3, cell.value);
}

bool Step(sqlite3_stmt* statement) {
  const int stepped = sqlite3_step(statement);
  sqlite3_reset(statement);
  return stepped == SQLITE_DONE;
}

}  // namespace

const char* StandDatabaseSchema() { return Schema().c_str(); }

struct StandDatabase::Statements {
  sqlite3_stmt* stand = nullptr;
  sqlite3_stmt* attribute = nullptr;
  sqlite3_stmt* resultStand = nullptr;
  sqlite3_stmt* resultClass = nullptr;
  sqlite3_stmt* result = nullptr;   // one cell
  sqlite3_stmt* results = nullptr;  // kCellsPerInsert cells
  sqlite3_stmt* summary = nullptr;
  sqlite3_stmt* warning = nullptr;
  ~Statements() {
    for (sqlite3_stmt* statement :
         {stand, attribute, resultStand, resultClass, result, results, summary, warning})
      sqlite3_finalize(statement);
  }
};

StandDatabase::StandDatabase(const std::string& path, sqlite3* db)
    : path_(path), db_(db), statements_(std::make_unique<Statements>()) {}

StandDatabase::~StandDatabase() {
  statements_.reset();
  if (db_) sqlite3_close(db_);
}

bool StandDatabase::Fail(const char* what) {
  if (error_.empty()) {
    error_ = path_ + ": the database could not be written: " + what + ": " +
             (db_ ? sqlite3_errmsg(db_) : "out of memory");
  }
  return false;
}

bool StandDatabase::Execute(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK || Fail("SQL");
}

std::unique_ptr<StandDatabase> StandDatabase::Create(const std::string& path, std::string& error,
                                                     const std::string& addTo) {
  sqlite3* db = nullptr;
  // SQLite's count of its own memory takes a lock at every allocation: a tenth of the time of a
  // run that writes a million rows. Nothing here reads the count. (Set once, before SQLite
  // starts; once it has started the call changes nothing.)
  static const bool memoryNotCounted = (sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0), true);
  (void)memoryNotCounted;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  const int opened = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  std::unique_ptr<StandDatabase> database(new StandDatabase(path, db));
  const auto failed = [&](const char* what) {
    database->Fail(what);
    error = database->error_;
    return nullptr;
  };
  if (opened != SQLITE_OK) return failed("open");
  // No journal from the start, also while the earlier runs are copied in: a killed run leaves
  // nothing beside its temporary file but the file itself.
  if (!database->Execute("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;"))
    return failed("settings");
  if (!addTo.empty()) {
    // The earlier runs are copied through SQLite, which reads a database in any journal mode.
    sqlite3* source = nullptr;
    int copied = OpenToRead(addTo, &source);
    bool written = true;  // a failure of the copy, not of the reading
    if (copied == SQLITE_OK) {
      sqlite3_busy_timeout(source, 5000);
      sqlite3_backup* backup = sqlite3_backup_init(db, "main", source, "main");
      copied = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(db);
      if (copied == SQLITE_DONE) copied = SQLITE_OK;
      const int finished = sqlite3_backup_finish(backup);
      if (copied == SQLITE_OK) copied = finished;
      written = (copied & 0xFF) == SQLITE_FULL || (copied & 0xFF) == SQLITE_IOERR;
    }
    if (copied != SQLITE_OK) {
      // The code of the step says what failed: the error of the connections is often "not
      // an error" by then.
      std::string reason = sqlite3_errstr(copied);
      if (const int system = sqlite3_system_errno(db); written && system != 0)
        reason = std::strerror(system);
      if ((copied & 0xFF) == SQLITE_FULL) reason = "the disk is full";
      if (!reason.empty() && reason[0] >= 'A' && reason[0] <= 'Z') reason[0] += 'a' - 'A';
      error = written ? addTo + ": the earlier runs could not be copied beside it to add this "
                                "run: " + reason + "; it is left as it was"
                      : addTo + ": the stand database could not be read: " + reason;
      sqlite3_close(source);
      return nullptr;
    }
    sqlite3_close(source);
  }
  // The file becomes the database only once it is complete and renamed into place, so it
  // needs no journal and no syncs on the way; Finish syncs it once. The cache is a fixed 16 MB:
  // cells go in at the end of their table, which needs only its last pages at hand, and the
  // stand tables (a few rows a stand) find their pages in the system's file cache.
  // Larger pages for a new database: fewer pages to split and link while millions of cells
  // go in.
  if (addTo.empty() && !database->Execute("PRAGMA page_size = 16384;")) return failed("settings");
  if (!database->Execute("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;"
                         "PRAGMA locking_mode = EXCLUSIVE;"
                         "PRAGMA cache_size = -16384;") ||
      !database->Execute("BEGIN"))
    return failed("settings");
  if (addTo.empty()) {
    if (!database->Execute(Schema().c_str())) return failed("schema");
    sqlite3_stmt* unit = nullptr;
    if (sqlite3_prepare_v2(db, InsertSql(UnitOutputTable()).c_str(), -1, &unit, nullptr) !=
        SQLITE_OK)
      return failed("unit");
    for (const MetricUnit& row : kMetricUnits) {
      BindRow(unit, UnitOutputTable(), row);
      if (!Step(unit)) {
        sqlite3_finalize(unit);
        return failed("unit");
      }
    }
    sqlite3_finalize(unit);
    if (!database->WriteTablesAndRows()) {
      error = database->error_;
      return nullptr;
    }
  } else {
    // A database of before the table estimate gets it.
    sqlite3_stmt* estimate = nullptr;
    bool hasEstimate = false;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'estimate'",
                           -1, &estimate, nullptr) == SQLITE_OK)
      hasEstimate = sqlite3_step(estimate) == SQLITE_ROW;
    sqlite3_finalize(estimate);
    if (!hasEstimate &&
        !database->Execute((CreateTableSql(EstimateOutputTable()) + kEstimateIndex).c_str()))
      return failed("schema");
    sqlite3_stmt* last = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT (SELECT coalesce(max(run_id), 0) + 1 FROM run), "
                           "(SELECT coalesce(max(stand_key), 0) + 1 FROM result_stand)",
                           -1, &last, nullptr) != SQLITE_OK ||
        sqlite3_step(last) != SQLITE_ROW) {
      sqlite3_finalize(last);
      return failed("run");
    }
    database->runId_ = sqlite3_column_int64(last, 0);
    database->nextStandKey_ = sqlite3_column_int64(last, 1);  // after the earlier runs' cells
    sqlite3_finalize(last);
  }
  if (!database->Prepare()) {
    error = database->error_;
    return nullptr;
  }
  return database;
}

bool StandDatabase::Prepare() {
  Statements& s = *statements_;
  const auto prepare = [&](const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) ==
               SQLITE_OK ||
           Fail("prepare");
  };
  if (!prepare(InsertSql(StandOutputTable()).c_str(), &s.stand) ||
      !prepare(InsertSql(AttributeOutputTable()).c_str(), &s.attribute) ||
      !prepare("INSERT INTO result_stand VALUES (?1, ?2, ?3)", &s.resultStand) ||
      // An appended run meets the classes of the earlier runs: the same midpoints.
      !prepare("INSERT INTO result_class VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT DO NOTHING",
               &s.resultClass) ||
      !prepare(CellInsert(1).c_str(), &s.result) ||
      !prepare(CellInsert(kCellsPerInsert).c_str(), &s.results) ||
      !prepare(InsertSql(SummaryOutputTable()).c_str(), &s.summary) ||
      !prepare(InsertSql(WarningOutputTable()).c_str(), &s.warning))
    return false;
  sqlite3_bind_int64(s.resultStand, 2, runId_);
  return true;
}

bool StandDatabase::WriteTablesAndRows() {
  sqlite3_stmt* table = nullptr;
  if (sqlite3_prepare_v2(db_, "INSERT INTO result_table VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
                         -1, &table, nullptr) != SQLITE_OK)
    return Fail("result_table");
  int key = 1;
  bool written = true;
  for (const TableGroup& group : kTableGroups) {
    for (int metric = 0; metric < group.metrics; ++metric) {
      for (int grouping = 0; grouping < kGroupingCount; ++grouping) {
        sqlite3_bind_int(table, 1, key++);
        sqlite3_bind_int(table, 2, YearOf(group.period));
        BindText(table, 3, OriginName(group.origin));
        BindText(table, 4, MetricName(metric));
        BindText(table, 5, GroupingName(grouping));
        BindText(table, 6, ClassUnit(group.period));
        sqlite3_bind_int(table, 7, RowKeyOffset(grouping));
        sqlite3_bind_int(table, 8, ClassKeyOffset(group.period));
        written = written && Step(table);
      }
    }
  }
  sqlite3_finalize(table);
  if (!written) return Fail("result_table");

  sqlite3_stmt* row = nullptr;
  if (sqlite3_prepare_v2(db_, "INSERT INTO result_row VALUES (?1, ?2, ?3, ?4, ?5, ?6)", -1, &row,
                         nullptr) != SQLITE_OK)
    return Fail("result_row");
  for (int grouping = 0; grouping < kGroupingCount; ++grouping) {
    const int total = TotalRow(grouping);
    for (int number = 1; number <= total; ++number) {
      sqlite3_bind_int(row, 1, RowKeyOffset(grouping) + number);
      BindText(row, 2, GroupingName(grouping));
      sqlite3_bind_int(row, 3, number);
      BindText(row, 4, TrimmedRowLabel(grouping, number));
      const int spcd = grouping == kSpp && number != total ? SpeciesCodeOfRow(number) : 0;
      if (spcd > 0) sqlite3_bind_int(row, 5, spcd);
      else sqlite3_bind_null(row, 5);
      sqlite3_bind_int(row, 6, number == total ? 1 : 0);
      written = written && Step(row);
    }
  }
  sqlite3_finalize(row);
  return written || Fail("result_row");
}

bool StandDatabase::WriteClass(const ResultCell& cell) {
  const int period = static_cast<int>(cell.period);
  static_assert(kClassesPerPeriod == kKeysPerBlock);
  if (cell.classNumber >= kKeysPerBlock) return Fail("result_class: a class out of range");
  if (classWritten_[period][cell.classNumber]) return true;
  sqlite3_stmt* statement = statements_->resultClass;
  sqlite3_bind_int(statement, 1, ClassKeyOffset(cell.period) + cell.classNumber);
  sqlite3_bind_int(statement, 2, YearOf(cell.period));
  sqlite3_bind_int(statement, 3, cell.classNumber);
  BindReal(statement, 4, cell.midpoint);
  sqlite3_bind_int(statement, 5, cell.isTotalClass ? 1 : 0);
  if (!Step(statement)) return Fail("result_class");
  classWritten_[period][cell.classNumber] = true;
  return true;
}

bool StandDatabase::Write(const StandResult& stand) {
  if (!error_.empty()) return false;
  const Statements& s = *statements_;
  BindRow(s.stand, StandOutputTable(), StandRow{runId_, stand});
  if (!Step(s.stand)) return Fail("stand");
  for (const StandAttribute& attribute : stand.attributes) {
    BindRow(s.attribute, AttributeOutputTable(), AttributeRow{runId_, stand, attribute});
    if (!Step(s.attribute)) return Fail("stand_attribute");
  }
  if (!WriteCells(stand)) return false;
  for (const SummaryRow& summary : stand.rows.summary) {
    BindRow(s.summary, SummaryOutputTable(), StandSummaryRow{runId_, stand, summary});
    if (!Step(s.summary)) return Fail("stand_summary");
  }
  for (const WarningRow& warning : stand.rows.warnings) {
    BindRow(s.warning, WarningOutputTable(), StandWarningRow{runId_, stand, warning});
    if (!Step(s.warning)) return Fail("warning");
  }
  return true;
}

bool StandDatabase::WriteCells(const StandResult& stand) {
  const std::vector<ResultCell>& cells = stand.rows.cells;
  if (cells.empty()) return true;
  const Statements& s = *statements_;
  const long long standKey = nextStandKey_++;
  sqlite3_bind_int64(s.resultStand, 1, standKey);
  BindText(s.resultStand, 3, stand.stand);
  if (!Step(s.resultStand)) return Fail("result_stand");
  sqlite3_bind_int64(s.results, 1, standKey);
  sqlite3_bind_int64(s.result, 1, standKey);

  // A table's cells follow each other: its key is looked up once.
  const ResultCell* keyed = nullptr;
  int tableKey = 0;
  const auto bind = [&](sqlite3_stmt* statement, int first, const ResultCell& cell) {
    if (!keyed || keyed->period != cell.period || keyed->origin != cell.origin ||
        keyed->metric != cell.metric || keyed->grouping != cell.grouping) {
      tableKey = TableKey(cell.period, cell.origin, cell.metric, cell.grouping);
      keyed = &cell;
    }
    if (tableKey == 0) return Fail("result: a table without a key");
    BindCell(statement, first, tableKey, cell);
    return WriteClass(cell);
  };
  std::size_t next = 0;
  for (; next + kCellsPerInsert <= cells.size(); next += kCellsPerInsert) {
    for (int row = 0; row < kCellsPerInsert; ++row)
      if (!bind(s.results, 2 + row * kCellColumns, cells[next + static_cast<std::size_t>(row)]))
        return false;
    if (!Step(s.results)) return Fail("result");
  }
  for (; next < cells.size(); ++next) {
    if (!bind(s.result, 2, cells[next])) return false;
    if (!Step(s.result)) return Fail("result");
  }
  return true;
}

bool StandDatabase::WriteEstimates(const EstimateRows& rows) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, InsertSql(EstimateOutputTable()).c_str(), -1, &statement, nullptr) !=
      SQLITE_OK)
    return Fail("estimate");
  for (const EstimateRow& row : rows) {
    BindRow(statement, EstimateOutputTable(), EstimateTableRow{runId_, row});
    if (!Step(statement)) {
      sqlite3_finalize(statement);
      return Fail("estimate");
    }
  }
  sqlite3_finalize(statement);
  return true;
}

bool StandDatabase::Finish(const RunRecord& run) {
  if (!error_.empty()) return false;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, InsertSql(RunOutputTable()).c_str(), -1, &statement, nullptr) != SQLITE_OK)
    return Fail("run");
  BindRow(statement, RunOutputTable(), RunRow{runId_, run});
  const int stepped = sqlite3_step(statement);
  sqlite3_finalize(statement);
  if (stepped != SQLITE_DONE) return Fail("run");
  if (run.estimates && !WriteEstimates(*run.estimates)) return false;
  // The query planner's figures of the tables, from a sample of each: without them a query
  // of one table of every stand reads every cell. (A second of a state's run.)
  if (!Execute("PRAGMA analysis_limit = 1000; ANALYZE;") || !Execute("COMMIT")) return false;

  statements_.reset();
  if (sqlite3_close(db_) != SQLITE_OK) return Fail("close");
  db_ = nullptr;
  // The rename that puts the file in place must not come before its contents on disk.
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) {
    error_ = path_ + ": the database could not be written: " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  ::close(fd);
  return true;
}

}  // namespace grove
