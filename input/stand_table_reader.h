#pragma once
// Stand tables: the tree plot file or the advanced reproduction plot file of many stands in
// one file, as a database export writes them. One header line, then one record per line, each
// line starting with its stand id (no blanks); the lines of one stand follow each other.
//
// The table is read in two steps: an index of the stands and where their lines are first,
// then the lines of one stand at a time, with the rules and messages of the two readers.
// Neither step holds the whole file.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "input/readers.h"
#include "input/regular_file.h"

namespace grove {

struct StandTableEntry {
  std::string id;
  std::uint64_t begin = 0;  // byte range of the stand's lines in the file
  std::uint64_t end = 0;
  std::int64_t firstLine = 0;  // line of the file at `begin`
};

struct StandTable {
  std::string path;
  FileIdentity identity;  // of the file when it was indexed: its lines are read only from it
  std::vector<StandTableEntry> stands;  // in the order of the file
  std::string error;  // names the file, the line and the column; empty when indexed
  bool ok() const { return error.empty(); }
};

// Reads the file and finds each stand's lines. Refuses a file that is not a regular file
// (without opening it), ids that are not safe stand ids (see input/stand_ids.h), ids whose
// lines are apart, and ids that differ only in case. `cancel` turning true stops the reading.
StandTable IndexStandTable(const std::string& path, const std::atomic<bool>* cancel = nullptr);

// The lines of one stand as the records of a tree plot file or an advanced reproduction plot
// file; messages name `path` and the line of the table.
TreePlotFile ReadTreeLines(const std::string& path, std::string_view lines, std::int64_t firstLine);
ReproPlotFile ReadReproLines(const std::string& path, std::string_view lines,
                             std::int64_t firstLine);

// The stand's lines read from the table's file; false with `error` set when they cannot be,
// or when the file is not the one indexed (another size, time or inode) or a line is not the
// stand's.
bool ReadEntryLines(const StandTable& table, const StandTableEntry& entry, std::string& lines,
                    std::string& error);

}  // namespace grove
