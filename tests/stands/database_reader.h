#pragma once
// Reading a stand database back in tests: whole tables as text, and result cells by key.

#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace grove {

// The rows of result in the order written: stand by stand, table by table, as the cells' keys
// go. `where` (naming columns of result) picks some.
inline std::string ResultRowsAsWritten(const std::string& where = "") {
  return "SELECT result.* FROM result JOIN result_stand AS s USING (run_id, stand) "
         "JOIN result_table AS t USING (year, origin, metric, grouping) " + where +
         " ORDER BY s.stand_key, t.table_key, row_number, class_number";
}
// The key of a cell, which orders rows where the order written does not matter.
inline constexpr char kResultKeyOrder[] =
    " ORDER BY run_id, stand, year, origin, metric, grouping, row_number, class_number";

class DatabaseReader {
 public:
  explicit DatabaseReader(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << path << ": " << sqlite3_errmsg(db_);
    }
  }
  ~DatabaseReader() { sqlite3_close(db_); }
  bool ok() const { return db_ != nullptr; }

  // Every row of a query, each value as text (reals with every digit), NULL as "NULL".
  std::vector<std::vector<std::string>> Rows(const std::string& sql) const {
    std::vector<std::vector<std::string>> rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
      return rows;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
      std::vector<std::string>& row = rows.emplace_back();
      for (int c = 0; c < sqlite3_column_count(statement); ++c) {
        switch (sqlite3_column_type(statement, c)) {
          case SQLITE_NULL: row.push_back("NULL"); break;
          case SQLITE_FLOAT: {
            char text[40];
            std::snprintf(text, sizeof text, "%.17g", sqlite3_column_double(statement, c));
            row.push_back(text);
            break;
          }
          default:
            row.push_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)));
        }
      }
    }
    sqlite3_finalize(statement);
    return rows;
  }

  // Every table but run, row by row in the order written.
  std::string Dump() const {
    std::string text;
    for (const char* table :
         {"stand", "stand_attribute", "result", "stand_summary", "warning", "unit"}) {
      text += std::string("== ") + table + "\n";
      const std::string query = std::string(table) == "result"
                                    ? ResultRowsAsWritten()
                                    : std::string("SELECT * FROM ") + table + " ORDER BY rowid";
      for (const auto& row : Rows(query)) {
        for (const std::string& value : row) text += value + "|";
        text += "\n";
      }
    }
    return text;
  }

  using CellKey = std::tuple<int, std::string, std::string, std::string, int, int>;
  struct Cell {
    double value;
    std::string label;
    std::string midpoint;  // text, "NULL" for the TOTAL column
    std::string unit;
    int isTotalRow;
    int isTotalClass;
    std::string spcd;  // text, "NULL" when none
  };
  // The result cells of a stand by (year, origin, metric, grouping, row, class).
  std::map<CellKey, Cell> Cells(const std::string& stand) const {
    std::map<CellKey, Cell> cells;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_,
                       "SELECT year, origin, metric, grouping, row_number, class_number, value, "
                       "row_label, quote(class_midpoint), class_unit, is_total_row, "
                       "is_total_class, quote(spcd) FROM result WHERE stand = ?1",
                       -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, stand.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(statement) == SQLITE_ROW) {
      const auto text = [&](int c) {
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)));
      };
      const CellKey key{sqlite3_column_int(statement, 0), text(1), text(2), text(3),
                        sqlite3_column_int(statement, 4), sqlite3_column_int(statement, 5)};
      const Cell cell{sqlite3_column_double(statement, 6), text(7), text(8), text(9),
                      sqlite3_column_int(statement, 10), sqlite3_column_int(statement, 11),
                      text(12)};
      EXPECT_TRUE(cells.emplace(key, cell).second)
          << "a cell twice";
    }
    sqlite3_finalize(statement);
    return cells;
  }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace grove
