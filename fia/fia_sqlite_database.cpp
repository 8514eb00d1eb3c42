// FIA tables in the DataMart's SQLite database. Table and column names are the program's own
// constants, checked against the database's catalogue before a query is made from them; the
// one name that comes from outside, the table asked about, is looked up through a bound
// parameter.

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "fia/fia_sources.h"

namespace grove {
namespace {

struct StatementCloser {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

std::string Upper(const char* text) {
  std::string upper = text ? text : "";
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

class FiaDatabase : public FiaSource {
 public:
  FiaDatabase(std::string path, sqlite3* db) : path_(std::move(path)), db_(db) {}
  ~FiaDatabase() override { sqlite3_close(db_); }

  bool ReadTable(const char* table, FiaColumns columns, const FiaRowVisitor& visitor,
                 std::string& error) override {
    const std::string where = TableName(table);
    std::vector<std::string> present;
    if (!TableColumns(table, present, error)) return false;
    if (present.empty()) {
      error = path_ + ": no table " + table;
      return false;
    }
    std::string sql = "SELECT rowid";
    for (const char* column : columns) {
      if (std::find(present.begin(), present.end(), column) == present.end()) {
        error = path_ + ": table " + table + " has no column " + column;
        return false;
      }
      sql += std::string(", \"") + column + "\"";
    }
    sql += std::string(" FROM \"") + table + "\" ORDER BY rowid";

    Statement statement;
    if (!Prepare(sql, statement, error)) return false;
    std::vector<FiaCell> cells(columns.size());
    FiaPlace place{&where, "row", 0};
    int status;
    while ((status = sqlite3_step(statement.get())) == SQLITE_ROW) {
      place.line = sqlite3_column_int64(statement.get(), 0);
      for (std::size_t i = 0; i < cells.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        FiaCell& cell = cells[i];
        switch (sqlite3_column_type(statement.get(), index)) {
          case SQLITE_INTEGER:
            cell.kind = FiaCell::Kind::kInteger;
            cell.integer = sqlite3_column_int64(statement.get(), index);
            break;
          case SQLITE_FLOAT:
            cell.kind = FiaCell::Kind::kReal;
            cell.real = sqlite3_column_double(statement.get(), index);
            break;
          case SQLITE_NULL:
            cell.kind = FiaCell::Kind::kNull;
            break;
          default: {
            const auto* text =
                reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), index));
            cell.kind = FiaCell::Kind::kText;
            cell.text = std::string_view(text ? text : "",
                                         text ? sqlite3_column_bytes(statement.get(), index) : 0);
          }
        }
      }
      if (!visitor(cells.data(), place)) return false;
    }
    if (status != SQLITE_DONE) {
      error = path_ + ": table " + table + " cannot be read: " + sqlite3_errmsg(db_);
      return false;
    }
    return true;
  }

  const std::string& name() const override { return path_; }

  std::string TableName(const char* table) const override {
    return std::string(table) + " in " + path_;
  }

 private:
  bool Prepare(const std::string& sql, Statement& statement, std::string& error) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
      error = path_ + ": " + sqlite3_errmsg(db_);
      sqlite3_finalize(raw);
      return false;
    }
    statement.reset(raw);
    return true;
  }

  // The columns of `table` (upper case); none when there is no such table or view.
  bool TableColumns(const char* table, std::vector<std::string>& columns, std::string& error) {
    Statement statement;
    if (!Prepare("SELECT name FROM pragma_table_info(?1)", statement, error)) return false;
    sqlite3_bind_text(statement.get(), 1, table, -1, SQLITE_TRANSIENT);
    int status;
    while ((status = sqlite3_step(statement.get())) == SQLITE_ROW)
      columns.push_back(
          Upper(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0))));
    if (status != SQLITE_DONE) {
      error = path_ + ": " + sqlite3_errmsg(db_);
      return false;
    }
    return true;
  }

  std::string path_;
  sqlite3* db_;
};

}  // namespace

std::unique_ptr<FiaSource> OpenFiaDatabase(const std::string& path, std::string& error) {
  sqlite3* db = nullptr;
  const int status = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  if (status != SQLITE_OK) {
    error = path + ": the database cannot be opened: " +
            (db ? sqlite3_errmsg(db) : sqlite3_errstr(status));
    sqlite3_close(db);
    return nullptr;
  }
  // A file that is not a database fails only at its first query: ask one now.
  char* message = nullptr;
  if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &message) !=
      SQLITE_OK) {
    error = path + ": not an SQLite database (" + (message ? message : "unreadable") + ")";
    sqlite3_free(message);
    sqlite3_close(db);
    return nullptr;
  }
  return std::make_unique<FiaDatabase>(path, db);
}

}  // namespace grove
