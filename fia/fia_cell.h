#pragma once
// One value of an FIA table as its source gives it: a CSV field (text, or NULL when empty) or
// an SQLite value (NULL, integer, real or text), and its conversion to the numbers that the
// stands are built from. Every failure is a message naming the table, the row and the column.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace grove {

struct FiaCell {
  enum class Kind { kNull, kInteger, kReal, kText };
  Kind kind = Kind::kNull;
  std::int64_t integer = 0;
  double real = 0.0;
  std::string_view text;
  bool null() const { return kind == Kind::kNull; }
};

// Where a value stands, for messages: "RI_TREE.csv line 18" or "TREE row 17 of FIADB_RI.db".
struct FiaPlace {
  const std::string* table = nullptr;  // the file, or the table and database
  const char* lineWord = "line";        // "line" for CSV files, "row" for database tables
  long long line = 0;
  // The row's place, to read it again: its bytes in the file, or its rowid and the next.
  std::uint64_t begin = 0, end = 0;
  std::uint32_t part = 0;  // which of its table's files (one per state) holds the row
};

std::string DescribePlace(const FiaPlace& place, const char* column);

// Conversions. An empty (NULL) value gives std::nullopt for the optional forms; a value that
// is not a number, or not a whole one where one is needed, sets `error` (when it is still
// empty) and gives std::nullopt too.
std::optional<double> CellReal(const FiaCell& cell, const FiaPlace& place, const char* column,
                               std::string& error);
std::optional<std::int64_t> CellWhole(const FiaCell& cell, const FiaPlace& place,
                                      const char* column, std::string& error);
// A whole number that must fit an int (codes, years, plot numbers).
std::optional<int> CellInt(const FiaCell& cell, const FiaPlace& place, const char* column,
                           std::string& error);

// The value as text: a CSV field as written, an SQLite number in its shortest form; "" for NULL.
std::string CellText(const FiaCell& cell);

// A value that must be there: an empty one sets `error` as well.
std::int64_t RequiredWhole(const FiaCell& cell, const FiaPlace& place, const char* column,
                           std::string& error);
int RequiredInt(const FiaCell& cell, const FiaPlace& place, const char* column,
                std::string& error);

}  // namespace grove
