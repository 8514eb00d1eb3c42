#pragma once
// The two forms the FIA DataMart publishes its tables in: a folder of CSV files, one per table
// (PLOT.csv, RI_TREE.csv, tree.CSV, ...), and one SQLite database holding the tables. Both
// hand over the rows of one table, the wanted columns only, in the order asked for.

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "fia/fia_cell.h"

struct sqlite3;

namespace grove {

// Called once per row with one cell per wanted column; returning false stops the reading.
using FiaRowVisitor = std::function<bool(const FiaCell* cells, const FiaPlace& place)>;
using FiaColumns = std::span<const char* const>;

class FiaSource {
 public:
  virtual ~FiaSource() = default;
  // Reads every row of `table`; false with `error` set when the table, a wanted column or
  // the file cannot be read (a visitor that stops the reading leaves `error` alone).
  virtual bool ReadTable(const char* table, FiaColumns columns, const FiaRowVisitor& visitor,
                         std::string& error) = 0;
  // What the tables come from, for the run's record: the folder or the database file.
  virtual const std::string& name() const = 0;
  // The table as the stand table names it: its files ("ri/RI_TREE.csv"), or "TREE in FILE".
  virtual std::string TableName(const char* table) const = 0;
};

// The CSV files of `folder`: for table TREE every file named TREE.csv or XX_TREE.csv (a state
// prefix of two letters), in any letter case; several such files (several states) are read
// one after the other, in the order of their names.
std::unique_ptr<FiaSource> OpenFiaFolder(const std::string& folder, std::string& error);

// The DataMart's SQLite database, opened read-only.
std::unique_ptr<FiaSource> OpenFiaDatabase(const std::string& path, std::string& error);

}  // namespace grove
