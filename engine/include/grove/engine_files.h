#pragma once
// The engine's runs from files, for the R and Python packages: the same stands and tables as
// grove-batch gives for the same files. (grove/engine.h runs from records in memory and opens
// no file.)

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "grove/engine.h"

namespace grove::engine {

// One stand from its tree plot file and advanced reproduction plot file, as grove-batch
// --trees/--repro reads them; an empty name: no such file. `attributes` (name, value) are the
// stand's, as a stand list's columns are.
Output RunStandFiles(const std::string& id, const std::string& treeFile,
                     const std::string& reproFile, const RunOptions& options = {},
                     const std::vector<std::pair<std::string, std::string>>& attributes = {});

// A stand list (CSV: stand, trees, repro, attributes), as grove-batch --stands runs it; or
// only its stands `first` to `first + count - 1` (in list order), one partition of a list
// that several machines share.
Output RunStandListFile(const std::string& path, const RunOptions& options = {},
                        std::size_t first = 0, std::size_t count = SIZE_MAX);

// The number of stands of a stand list, which is read and checked as a run reads it; 0 with
// `error` set when it cannot be.
std::size_t CountListedStands(const std::string& path, std::string& error);

// Empty when a run may replace the file at `path` with a stand database (no file, an empty
// one, or a stand database of this program that no other program has in use), as
// grove-batch --database decides; else the message that says why not.
std::string StandDatabaseReplaceProblem(const std::string& path);

// The FIA DataMart's tables: a folder of CSV files (as grove-batch --fia) or its SQLite
// database (as --fia-db).
Output RunFiaFiles(const std::string& folderOrDatabase, const FiaOptions& fia,
                   const RunOptions& options = {});

}  // namespace grove::engine
