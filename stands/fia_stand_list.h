#pragma once
// The stands of a many-stand run from forest inventory (FIA) tables: a folder of the
// DataMart's CSV files or its SQLite database.

#include <atomic>
#include <string>

#include "fia/fia_stands.h"
#include "stands/stand.h"

namespace grove {

enum class FiaForm { kCsvFolder, kDatabase };

// Every forested condition passing the filters, as a stand made when it runs (its rows read
// then, so that a state's tables are never held whole); a condition that cannot be built is a
// stand that fails with its message. A table that cannot be read makes the list's error, and
// so does `cancel` turning true while the tables are looked through.
StandList ReadFiaStandList(const std::string& path, FiaForm form, const FiaStandOptions& options,
                           const std::atomic<bool>* cancel = nullptr);

// The same from tables of any source (rows held in memory, say), read whole and held;
// `input` names the source in the run's record.
StandList FiaStandList(FiaSource& source, const std::string& input,
                       const FiaStandOptions& options);

}  // namespace grove
