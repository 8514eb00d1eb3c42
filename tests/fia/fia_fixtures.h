#pragma once
// The Rhode Island FIA tables of the examples, a plain reading of them that shares no code
// with the program's readers, copies with a line changed, and the same tables as an SQLite
// database.

#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"
#include "tests/support/sqlite_field.h"

namespace grove::testing {

inline const std::filesystem::path kRhodeIsland =
    std::filesystem::path(GROVE_SOURCE_DIR) / "examples" / "fia_ri";
inline const char* const kFiaTables[] = {"PLOT", "COND", "TREE", "SEEDLING"};

// The example's file of `table`, named as the DataMart names it: "RI_TREE.csv".
inline std::filesystem::path RhodeIslandFile(const std::string& table) {
  return kRhodeIsland / ("RI_" + table + ".csv");
}

inline std::vector<std::string> SplitComma(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  for (char c : line) {
    if (c == ',') {
      fields.push_back(field);
      field.clear();
    } else if (c != '"' && c != '\r') {
      field += c;
    }
  }
  fields.push_back(field);
  return fields;
}

// A table as rows of named text fields (the tables have no commas inside quotes).
struct PlainTable {
  std::vector<std::string> header;
  std::vector<std::map<std::string, std::string>> rows;
};

inline PlainTable ReadPlainTable(const std::filesystem::path& path) {
  PlainTable table;
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  table.header = SplitComma(line);
  while (std::getline(in, line)) {
    const std::vector<std::string> fields = SplitComma(line);
    std::map<std::string, std::string> row;
    for (std::size_t i = 0; i < table.header.size() && i < fields.size(); ++i)
      row[table.header[i]] = fields[i];
    table.rows.push_back(std::move(row));
  }
  return table;
}

using FiaScratch = test_support::ScratchFolder;

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Copies the four tables into `folder`, each under `prefix` + its name + ".csv".
inline void CopyTables(const std::filesystem::path& folder, const std::string& prefix = "") {
  std::filesystem::create_directories(folder);
  for (const char* table : kFiaTables)
    std::filesystem::copy_file(RhodeIslandFile(table),
                               folder / (prefix + table + ".csv"),
                               std::filesystem::copy_options::overwrite_existing);
}

// Replaces the first occurrence of `from` in a table file by `to`.
inline void EditTable(const std::filesystem::path& file, const std::string& from,
                      const std::string& to) {
  std::string text = ReadText(file);
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
  WriteText(file, text);
}

// The four tables of `folder` (named as in the examples) in an SQLite database, each value stored as an integer, a real, NULL (an
// empty field) or text, as the DataMart's database holds them.
inline void WriteTablesAsDatabase(const std::filesystem::path& folder, const std::string& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (const char* name : kFiaTables) {
    const PlainTable table = ReadPlainTable(folder / ("RI_" + std::string(name) + ".csv"));
    std::string create = std::string("CREATE TABLE ") + name + " (";
    std::string insert = std::string("INSERT INTO ") + name + " VALUES (";
    for (std::size_t i = 0; i < table.header.size(); ++i) {
      create += (i ? ", " : "") + table.header[i];
      insert += i ? ", ?" : "?";
    }
    ASSERT_EQ(sqlite3_exec(db, (create + ")").c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, (insert + ")").c_str(), -1, &statement, nullptr), SQLITE_OK);
    for (const auto& row : table.rows) {
      for (std::size_t i = 0; i < table.header.size(); ++i) {
        const std::string& text = row.at(table.header[i]);
        test_support::BindTypedField(statement, static_cast<int>(i) + 1, text);
      }
      ASSERT_EQ(sqlite3_step(statement), SQLITE_DONE);
      sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

}  // namespace grove::testing
