#pragma once
// The two forms the FIA DataMart publishes its tables in: a folder of CSV files, one per table
// (PLOT.csv, RI_TREE.csv, tree.CSV, ...), and one SQLite database holding the tables. Both
// hand over the rows of one table, the wanted columns only, in the order asked for.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "fia/fia_cell.h"

struct sqlite3;

namespace grove {

// Called once per row with one cell per wanted column; returning false stops the reading.
using FiaRowVisitor = std::function<bool(const FiaCell* cells, const FiaPlace& place)>;

// A wanted column; an optional one that the table lacks gives empty (NULL) cells.
struct FiaColumn {
  const char* name;
  bool optional = false;
};
using FiaColumns = std::span<const FiaColumn>;

// Rows of a table that follow each other, to be read again: a byte range of its file, or a
// range of rowids, as FiaPlace gave them.
struct FiaRowRange {
  std::uint64_t begin = 0, end = 0;
  long long line = 0;      // of the first row
  std::uint32_t part = 0;  // which of its table's files (one per state)
};

class FiaSource {
 public:
  virtual ~FiaSource() = default;
  // Reads every row of `table`; false with `error` set when the table, a wanted column or
  // the file cannot be read (a visitor that stops the reading leaves `error` alone).
  virtual bool ReadTable(const char* table, FiaColumns columns, const FiaRowVisitor& visitor,
                         std::string& error) = 0;
  // Reads again the rows of `ranges`, found by an earlier ReadTable of `table`, in order. Safe
  // from several threads at once. A table that changed since it was read is an error.
  // A source that cannot (tables held in memory, read whole) says so.
  virtual bool ReadRows(const char* table, FiaColumns columns, std::span<const FiaRowRange> ranges,
                        const FiaRowVisitor& visitor, std::string& error) const;
  // The names of the columns of `table`, in upper case; false with `error` set when there is
  // no such table or it cannot be read.
  virtual bool TableColumns(const char* table, std::vector<std::string>& names,
                            std::string& error) = 0;
  // What the tables come from, for the run's record: the folder or the database file.
  virtual const std::string& name() const = 0;
  // The table as the stand table names it: its files ("ri/RI_TREE.csv"), or "TREE in FILE".
  virtual std::string TableName(const char* table) const = 0;
};

// The CSV files of `folder`: for table TREE the file named TREE.csv or XX_TREE.csv (a state
// prefix of two letters), in any letter case. Two such files for one table are refused: their
// rows would be counted twice (one state's tables downloaded twice) or mixed.
std::unique_ptr<FiaSource> OpenFiaFolder(const std::string& folder, std::string& error);

// The DataMart's SQLite database, opened read-only. A database that another program holds
// locked is waited for a few seconds.
std::unique_ptr<FiaSource> OpenFiaDatabase(const std::string& path, std::string& error);

}  // namespace grove
