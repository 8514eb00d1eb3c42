#include "export/stand_database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "input/file_names.h"

namespace grove {
namespace {

const char kSchema[] = R"SQL(
CREATE TABLE run (
  program_version TEXT NOT NULL,
  started_utc TEXT NOT NULL,
  finished_utc TEXT NOT NULL,
  input TEXT NOT NULL,
  jobs INTEGER NOT NULL,
  stands INTEGER NOT NULL,
  stands_failed INTEGER NOT NULL,
  seedling_x REAL,
  repro_k INTEGER,
  repro_l INTEGER,
  repro_y REAL,
  default_age INTEGER,
  default_site_index INTEGER
);
CREATE TABLE stand (
  stand TEXT PRIMARY KEY,
  trees_file TEXT,
  repro_file TEXT,
  status TEXT NOT NULL CHECK (status IN ('ok', 'error')),
  message TEXT,
  tree_records INTEGER,
  repro_records INTEGER,
  plots INTEGER,
  repro_plots INTEGER,
  plot_area_acres REAL,
  repro_plot_area_acres REAL
);
CREATE TABLE stand_attribute (
  stand TEXT NOT NULL REFERENCES stand (stand),
  name TEXT NOT NULL,
  value TEXT,
  PRIMARY KEY (stand, name)
);
CREATE TABLE result (
  stand TEXT NOT NULL REFERENCES stand (stand),
  year INTEGER NOT NULL,
  origin TEXT NOT NULL,
  metric TEXT NOT NULL,
  grouping TEXT NOT NULL,
  row_number INTEGER NOT NULL,
  row_label TEXT NOT NULL,
  class_number INTEGER NOT NULL,
  class_midpoint REAL,
  class_unit TEXT NOT NULL,
  value REAL NOT NULL
);
CREATE TABLE unit (
  metric TEXT PRIMARY KEY,
  unit TEXT NOT NULL,
  meaning TEXT NOT NULL
);
CREATE VIEW stand_summary AS
SELECT stand, year, origin,
       SUM(CASE WHEN metric = 'stm' AND row_number = 7 THEN value END) AS stems_per_acre,
       SUM(CASE WHEN metric = 'bas' AND row_number = 7 THEN value END) AS basal_area_per_acre,
       SUM(CASE WHEN metric = 'stk' AND row_number = 7 THEN value END) AS stocking_percent,
       SUM(CASE WHEN metric = 'stk' AND row_number IN (5, 6) THEN value END)
         / NULLIF(SUM(CASE WHEN metric = 'stk' AND row_number = 7 THEN value END), 0)
         AS oak_share_of_stocking
FROM result
WHERE grouping = 'oak' AND class_midpoint IS NULL
GROUP BY stand, year, origin;
)SQL";

const char kIndex[] =
    "CREATE INDEX result_stand_table ON result (stand, year, origin, metric, grouping);";

struct UnitRow {
  const char* metric;
  const char* unit;
  const char* meaning;
};
constexpr UnitRow kUnits[] = {
    {"stm", "trees/acre", "stem density: trees per acre"},
    {"bas", "sq ft/acre", "basal area: square feet per acre"},
    {"stk", "percent", "stocking: percent of full stocking"},
};

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}
void BindText(sqlite3_stmt* statement, int index, const char* text) {
  sqlite3_bind_text(statement, index, text, -1, SQLITE_STATIC);
}
void BindFile(sqlite3_stmt* statement, int index, const std::string& path) {
  if (IsFileGiven(path)) BindText(statement, index, path);
  else sqlite3_bind_null(statement, index);
}
void BindCount(sqlite3_stmt* statement, int index, long long count) {
  if (count >= 0) sqlite3_bind_int64(statement, index, count);
  else sqlite3_bind_null(statement, index);
}
void BindReal(sqlite3_stmt* statement, int index, double value) {
  if (std::isnan(value)) sqlite3_bind_null(statement, index);
  else sqlite3_bind_double(statement, index, value);
}

}  // namespace

const char* StandDatabaseSchema() { return kSchema; }
const char* StandDatabaseIndex() { return kIndex; }

struct StandDatabase::Statements {
  sqlite3_stmt* stand = nullptr;
  sqlite3_stmt* attribute = nullptr;
  sqlite3_stmt* result = nullptr;
  ~Statements() {
    sqlite3_finalize(stand);
    sqlite3_finalize(attribute);
    sqlite3_finalize(result);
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

std::unique_ptr<StandDatabase> StandDatabase::Create(const std::string& path,
                                                     std::string& error) {
  sqlite3* db = nullptr;
  // SQLite's count of its own memory takes a lock at every allocation: a tenth of the time of a
  // run that writes a million rows. Nothing here reads the count. (Set once, before SQLite
  // starts; once it has started the call changes nothing.)
  static const bool memoryNotCounted = (sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0), true);
  (void)memoryNotCounted;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  const int opened = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  std::unique_ptr<StandDatabase> database(new StandDatabase(path, db));
  if (opened != SQLITE_OK) {
    database->Fail("open");
    error = database->error_;
    return nullptr;
  }
  // The file becomes the database only once it is complete and renamed into place, so it
  // needs no journal and no syncs on the way; Finish syncs it once. The cache is a fixed 64 MB,
  // and the index, made at the end, is sorted in temporary files, never in memory: a run of
  // many thousand stands sorts hundreds of millions of rows.
  const bool ready =
      database->Execute("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;"
                        "PRAGMA locking_mode = EXCLUSIVE;"
                        "PRAGMA cache_size = -65536;") &&
      database->Execute("BEGIN") && database->Execute(kSchema);
  Statements& s = *database->statements_;
  const auto prepare = [&](const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) ==
               SQLITE_OK ||
           database->Fail("prepare");
  };
  if (!ready ||
      !prepare("INSERT INTO stand VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)",
               &s.stand) ||
      !prepare("INSERT INTO stand_attribute VALUES (?1, ?2, ?3)", &s.attribute) ||
      !prepare("INSERT INTO result VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)",
               &s.result)) {
    error = database->error_;
    return nullptr;
  }
  sqlite3_stmt* unit = nullptr;
  if (!prepare("INSERT INTO unit VALUES (?1, ?2, ?3)", &unit)) {
    error = database->error_;
    return nullptr;
  }
  for (const UnitRow& row : kUnits) {
    BindText(unit, 1, row.metric);
    BindText(unit, 2, row.unit);
    BindText(unit, 3, row.meaning);
    if (sqlite3_step(unit) != SQLITE_DONE) {
      sqlite3_finalize(unit);
      database->Fail("unit");
      error = database->error_;
      return nullptr;
    }
    sqlite3_reset(unit);
  }
  sqlite3_finalize(unit);
  return database;
}

bool StandDatabase::Write(const StandResult& stand) {
  if (!error_.empty()) return false;
  sqlite3_stmt* st = statements_->stand;
  BindText(st, 1, stand.stand);
  BindFile(st, 2, stand.treesFile);
  BindFile(st, 3, stand.reproFile);
  BindText(st, 4, stand.ok ? "ok" : "error");
  if (stand.message.empty()) sqlite3_bind_null(st, 5);
  else BindText(st, 5, stand.message);
  BindCount(st, 6, stand.treeRecords);
  BindCount(st, 7, stand.reproRecords);
  BindCount(st, 8, stand.plots);
  BindCount(st, 9, stand.reproPlots);
  BindReal(st, 10, stand.plotAreaAcres);
  BindReal(st, 11, stand.reproPlotAreaAcres);
  const int done = sqlite3_step(st);
  sqlite3_reset(st);
  if (done != SQLITE_DONE) return Fail("stand");

  sqlite3_stmt* at = statements_->attribute;
  for (const StandAttribute& attribute : stand.attributes) {
    BindText(at, 1, stand.stand);
    BindText(at, 2, attribute.name);
    BindText(at, 3, attribute.value);
    const int stepped = sqlite3_step(at);
    sqlite3_reset(at);
    if (stepped != SQLITE_DONE) return Fail("stand_attribute");
  }

  sqlite3_stmt* rs = statements_->result;
  BindText(rs, 1, stand.stand);
  for (const ResultRow& row : stand.rows) {
    sqlite3_bind_int(rs, 2, YearOf(row.period));
    BindText(rs, 3, OriginName(row.origin));
    BindText(rs, 4, MetricName(row.metric));
    BindText(rs, 5, GroupingName(row.grouping));
    sqlite3_bind_int(rs, 6, row.row);
    BindText(rs, 7, TrimmedRowLabel(row.grouping, row.row));
    sqlite3_bind_int(rs, 8, row.classNumber);
    BindReal(rs, 9, row.midpoint);
    BindText(rs, 10, ClassUnit(row.period));
    sqlite3_bind_double(rs, 11, row.value);
    const int stepped = sqlite3_step(rs);
    sqlite3_reset(rs);
    if (stepped != SQLITE_DONE) return Fail("result");
  }
  return true;
}

bool StandDatabase::Finish(const RunRecord& run) {
  if (!error_.empty()) return false;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_,
                         "INSERT INTO run VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, "
                         "?12, ?13)",
                         -1, &statement, nullptr) != SQLITE_OK)
    return Fail("run");
  BindText(statement, 1, run.programVersion);
  BindText(statement, 2, run.startedUtc);
  BindText(statement, 3, run.finishedUtc);
  BindText(statement, 4, run.input);
  sqlite3_bind_int(statement, 5, run.jobs);
  sqlite3_bind_int64(statement, 6, run.stands);
  sqlite3_bind_int64(statement, 7, run.standsFailed);
  const InventoryDefaults& defaults = run.defaults;
  if (defaults.given) {
    sqlite3_bind_double(statement, 8, defaults.seedlingX);
    sqlite3_bind_int(statement, 9, defaults.reproK);
    sqlite3_bind_int(statement, 10, defaults.reproL);
    sqlite3_bind_double(statement, 11, defaults.reproY);
    BindCount(statement, 12, defaults.defaultAge);
    BindCount(statement, 13, defaults.defaultSiteIndex);
  }  // unbound parameters are NULL
  const int stepped = sqlite3_step(statement);
  sqlite3_finalize(statement);
  if (stepped != SQLITE_DONE) return Fail("run");
  if (!Execute(kIndex) || !Execute("COMMIT")) return false;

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
