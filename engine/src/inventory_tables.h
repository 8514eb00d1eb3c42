#pragma once
// The records of an inventory table in memory, checked as the file readers check a file's
// numbers: the same fields, rules, species lookup and plot counting, and messages that name the
// table, the record and the field ("trees: record 3: dbh: 0 is not greater than 0").

#include "grove/engine.h"
#include "input/readers.h"

namespace grove::engine {

// `name` names the table in messages.
TreePlotFile TreeRecordsOf(const Table& table, const std::string& name);
// A table without rows is a stand without stems, as a file of a header line only.
ReproPlotFile ReproRecordsOf(const Table& table, const std::string& name);

// When the table is taken by position (no column has a known name), the note that says so;
// else empty.
std::string TreePositionNote(const Table& table, const std::string& name);
std::string ReproPositionNote(const Table& table, const std::string& name);

}  // namespace grove::engine
