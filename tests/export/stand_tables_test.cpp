// The declared tables of a many-stand run against what is said of them elsewhere: the README's
// table of columns and the database's view of the result cells, which are written by hand.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "export/stand_database.h"
#include "export/stand_tables.h"
#include "tests/support/scratch_folder.h"

namespace grove {
namespace {

// Compares the column names that the output tables declare with the README's table rows and with a
// freshly written database. Each source is reduced to a list of names per table, in order, so that
// a plain comparison catches a missing, extra or moved column.
template <class Row>
std::vector<std::string> Names(const OutputTable<Row>& table) {
  std::vector<std::string> names;
  for (const OutputColumn<Row>& column : table.columns) names.push_back(column.name);
  return names;
}

// Both tests loop over this map, so a table that is not listed here is not compared at all.
std::map<std::string, std::vector<std::string>> DeclaredColumns() {
  return {{RunOutputTable().name, Names(RunOutputTable())},
          {StandOutputTable().name, Names(StandOutputTable())},
          {AttributeOutputTable().name, Names(AttributeOutputTable())},
          {ResultOutputTable().name, Names(ResultOutputTable())},
          {SummaryOutputTable().name, Names(SummaryOutputTable())},
          {WarningOutputTable().name, Names(WarningOutputTable())},
          {UnitOutputTable().name, Names(UnitOutputTable())}};
}

// The README's rows "| `table` | `column`, `column` (what it holds), ... |": the names in
// backquotes outside the parentheses.
std::map<std::string, std::vector<std::string>> ReadmeColumns() {
  // If the file cannot be opened the map stays empty, and the test then fails at its first table.
  std::ifstream file(std::string(GROVE_SOURCE_DIR) + "/README.md");
  std::map<std::string, std::vector<std::string>> tables;
  const std::regex row(R"(^\| `([a-z_]+)` \| (.*) \|$)");
  // Asides go first because they may hold backquoted words too: "`a` (see `b`), `c`" gives a and
  // c. The match ends at the first closing parenthesis, so asides must not be nested.
  const std::regex aside(R"(\([^)]*\))");
  const std::regex name("`([a-z_0-9]+)`");
  std::string line;
  while (std::getline(file, line)) {
    std::smatch match;
    if (!std::regex_match(line, match, row)) continue;
    // Kept in a named string because the iterator below points into it.
    const std::string columns = std::regex_replace(match[2].str(), aside, "");
    std::vector<std::string>& names = tables[match[1].str()];
    for (auto it = std::sregex_iterator(columns.begin(), columns.end(), name);
         it != std::sregex_iterator(); ++it)
      names.push_back((*it)[1].str());
  }
  return tables;
}

TEST(StandTables, TheReadmeListsEveryColumnOfEachTableInOrder) {
  const auto readme = ReadmeColumns();
  for (const auto& [table, columns] : DeclaredColumns()) {
    // Stops here because at() would throw for a table that is not there.
    ASSERT_TRUE(readme.count(table)) << "the README has no row for " << table;
    EXPECT_EQ(readme.at(table), columns) << table;
  }
}

std::vector<std::string> DatabaseColumns(sqlite3* db, const std::string& table) {
  std::vector<std::string> names;
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, ("PRAGMA table_info(" + table + ")").c_str(), -1, &statement, nullptr);
  while (sqlite3_step(statement) == SQLITE_ROW)
    names.push_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
  sqlite3_finalize(statement);
  return names;
}

TEST(StandTables, TheDatabaseHasTheDeclaredColumnsAlsoInTheResultView) {
  test_support::ScratchFolder folder;
  const std::string path = folder.File("stands.sqlite");
  std::string error;
  std::unique_ptr<StandDatabase> database = StandDatabase::Create(path, error);
  ASSERT_TRUE(database) << error;
  // No stand is written, so the columns have to be there even for an empty run.
  ASSERT_TRUE(database->Finish(RunRecord{})) << database->error();
  // Destroys the writer before the file is opened again for reading.
  database.reset();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  for (const auto& [table, columns] : DeclaredColumns())
    EXPECT_EQ(DatabaseColumns(db, table), columns) << table;
  sqlite3_close(db);
}

}  // namespace
}  // namespace grove
