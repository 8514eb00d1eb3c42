#pragma once
// The stands of a many-stand run from forest inventory (FIA) tables: a folder of the
// DataMart's CSV files or its SQLite database.

#include <string>

#include "fia/fia_stands.h"
#include "stands/stand.h"

namespace grove {

enum class FiaForm { kCsvFolder, kDatabase };

// Every forested condition passing the filters, as a stand whose records are already read; a
// condition that cannot be built is a stand that fails with its message. A table that cannot
// be read makes the list's error.
StandList ReadFiaStandList(const std::string& path, FiaForm form, const FiaStandOptions& options);

// The same from tables of any source (rows held in memory, say); `input` names the source in
// the run's record.
StandList FiaStandList(FiaSource& source, const std::string& input,
                       const FiaStandOptions& options);

}  // namespace grove
