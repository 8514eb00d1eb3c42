// FIA tables in the DataMart's SQLite database. Table and column names are the program's own
// constants, checked against the database's catalogue before a query is made from them; the
// one name that comes from outside, the table asked about, is looked up through a bound
// parameter.

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <vector>

#include "fia/fia_sources.h"
#include "input/regular_file.h"

namespace grove {
namespace {

struct StatementCloser {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

// How long a database that another program writes is waited for.
constexpr int kBusyMilliseconds = 5000;

std::string LockedError(const std::string& path) {
  return path + ": the database is locked by another program (waited " +
         std::to_string(kBusyMilliseconds / 1000) + " seconds); run again when it is done";
}

bool IsLocked(int status) {
  const int primary = status & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Opens `path` read-only and asks it a first query (a file that is not a database fails only
// there); nullptr with `error` set when it cannot be read.
sqlite3* OpenReadOnly(const std::string& path, std::string& error) {
  sqlite3* db = nullptr;
  const int status = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  if (status != SQLITE_OK) {
    error = path + ": the database cannot be opened: " +
            (db ? sqlite3_errmsg(db) : sqlite3_errstr(status));
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyMilliseconds);
  char* message = nullptr;
  const int asked =
      sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &message);
  if (asked != SQLITE_OK) {
    error = IsLocked(asked) ? LockedError(path)
                            : path + ": not an SQLite database (" +
                                  (message ? message : "unreadable") + ")";
    sqlite3_free(message);
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

std::string Upper(const char* text) {
  std::string upper = text ? text : "";
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// The cells of the row `statement` stands on, after its first column (the rowid).
void TakeCells(sqlite3_stmt* statement, std::vector<FiaCell>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const int index = static_cast<int>(i) + 1;
    FiaCell& cell = cells[i];
    switch (sqlite3_column_type(statement, index)) {
      case SQLITE_INTEGER:
        cell.kind = FiaCell::Kind::kInteger;
        cell.integer = sqlite3_column_int64(statement, index);
        break;
      case SQLITE_FLOAT:
        cell.kind = FiaCell::Kind::kReal;
        cell.real = sqlite3_column_double(statement, index);
        break;
      case SQLITE_NULL:
        cell.kind = FiaCell::Kind::kNull;
        break;
      default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
        cell.kind = FiaCell::Kind::kText;
        cell.text = std::string_view(text ? text : "",
                                     text ? sqlite3_column_bytes(statement, index) : 0);
      }
    }
  }
}

class FiaDatabase : public FiaSource {
 public:
  FiaDatabase(std::string path, sqlite3* db) : path_(std::move(path)), db_(db) {}
  ~FiaDatabase() override {
    sqlite3_close(db_);
    for (sqlite3* idle : idle_) sqlite3_close(idle);
  }

  bool ReadTable(const char* table, FiaColumns columns, const FiaRowVisitor& visitor,
                 std::string& error) override {
    std::string sql;
    if (!Query(db_, table, columns, "", sql, error)) return false;
    return Visit(db_, table, sql, columns.size(), nullptr, visitor, error);
  }

  // Each thread reads on a connection of its own, taken from those that are idle.
  bool ReadRows(const char* table, FiaColumns columns, std::span<const FiaRowRange> ranges,
                const FiaRowVisitor& visitor, std::string& error) const override {
    sqlite3* db = TakeConnection(error);
    if (!db) return false;
    std::string sql;
    bool read = Query(db, table, columns, " WHERE rowid >= ?1 AND rowid < ?2", sql, error);
    for (std::size_t r = 0; read && r < ranges.size(); ++r)
      read = Visit(db, table, sql, columns.size(), &ranges[r], visitor, error);
    GiveBack(db);
    return read;
  }

  bool TableColumns(const char* table, std::vector<std::string>& names,
                    std::string& error) override {
    names.clear();
    if (!ColumnsOf(db_, table, names, error)) return false;
    if (names.empty()) error = path_ + ": no table " + table;
    return !names.empty();
  }

  const std::string& name() const override { return path_; }

  std::string TableName(const char* table) const override {
    return std::string(table) + " in " + path_;
  }

 private:
  bool Prepare(sqlite3* db, const std::string& sql, Statement& statement,
               std::string& error) const {
    sqlite3_stmt* raw = nullptr;
    const int status = sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr);
    if (status != SQLITE_OK) {
      error = IsLocked(status) ? LockedError(path_) : path_ + ": " + sqlite3_errmsg(db);
      sqlite3_finalize(raw);
      return false;
    }
    statement.reset(raw);
    return true;
  }

  // The query of the wanted columns of `table` (an optional one the table lacks as NULL),
  // after the columns were checked against the catalogue.
  bool Query(sqlite3* db, const char* table, FiaColumns columns, const char* where,
             std::string& sql, std::string& error) const {
    std::vector<std::string> present;
    if (!ColumnsOf(db, table, present, error)) return false;
    if (present.empty()) {
      error = path_ + ": no table " + table;
      return false;
    }
    sql = "SELECT rowid";
    for (const FiaColumn& column : columns) {
      if (std::find(present.begin(), present.end(), column.name) == present.end()) {
        if (column.optional) {
          sql += ", NULL";
          continue;
        }
        error = path_ + ": table " + table + " has no column " + column.name;
        return false;
      }
      sql += std::string(", \"") + column.name + "\"";
    }
    sql += std::string(" FROM \"") + table + "\"" + where + " ORDER BY rowid";
    return true;
  }

  // Steps through the rows of `sql`, within `range` when one is given.
  bool Visit(sqlite3* db, const char* table, const std::string& sql, std::size_t columns,
             const FiaRowRange* range, const FiaRowVisitor& visitor, std::string& error) const {
    Statement statement;
    if (!Prepare(db, sql, statement, error)) return false;
    if (range) {
      sqlite3_bind_int64(statement.get(), 1, static_cast<sqlite3_int64>(range->begin));
      sqlite3_bind_int64(statement.get(), 2, static_cast<sqlite3_int64>(range->end));
    }
    const std::string where = TableName(table);
    std::vector<FiaCell> cells(columns);
    FiaPlace place{&where, "row", 0};
    int status;
    while ((status = sqlite3_step(statement.get())) == SQLITE_ROW) {
      place.line = sqlite3_column_int64(statement.get(), 0);
      place.begin = static_cast<std::uint64_t>(place.line);
      place.end = place.begin + 1;
      TakeCells(statement.get(), cells);
      if (!visitor(cells.data(), place)) return false;
    }
    if (status != SQLITE_DONE) {
      error = IsLocked(status) ? LockedError(path_)
                               : path_ + ": table " + table + " cannot be read: " +
                                     sqlite3_errmsg(db);
      return false;
    }
    return true;
  }

  // The columns of `table` (upper case); none when there is no such table or view.
  bool ColumnsOf(sqlite3* db, const char* table, std::vector<std::string>& columns,
                 std::string& error) const {
    Statement statement;
    if (!Prepare(db, "SELECT name FROM pragma_table_info(?1)", statement, error)) return false;
    sqlite3_bind_text(statement.get(), 1, table, -1, SQLITE_TRANSIENT);
    int status;
    while ((status = sqlite3_step(statement.get())) == SQLITE_ROW)
      columns.push_back(
          Upper(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0))));
    if (status != SQLITE_DONE) {
      error = IsLocked(status) ? LockedError(path_) : path_ + ": " + sqlite3_errmsg(db);
      return false;
    }
    return true;
  }

  sqlite3* TakeConnection(std::string& error) const {
    {
      std::lock_guard lock(mutex_);
      if (!idle_.empty()) {
        sqlite3* db = idle_.back();
        idle_.pop_back();
        return db;
      }
    }
    return OpenReadOnly(path_, error);
  }

  void GiveBack(sqlite3* db) const {
    std::lock_guard lock(mutex_);
    idle_.push_back(db);
  }

  std::string path_;
  sqlite3* db_;
  mutable std::mutex mutex_;
  mutable std::vector<sqlite3*> idle_;
};

}  // namespace

std::unique_ptr<FiaSource> OpenFiaDatabase(const std::string& path, std::string& error) {
  if (const std::string reason = NonRegularFileReason(path); !reason.empty()) {
    error = path + ": " + reason + "; an FIA database is read from a regular file";
    return nullptr;
  }
  sqlite3* db = OpenReadOnly(path, error);
  if (!db) return nullptr;
  return std::make_unique<FiaDatabase>(path, db);
}

}  // namespace grove
