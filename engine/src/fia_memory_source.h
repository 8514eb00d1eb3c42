#pragma once
// FIA tables held in memory (data frames handed over by R or Python), served to the FIA
// readers as a folder of CSV files or a database would serve them: the same keys, joins and
// messages, which name the table, the row and the column ("TREE row 17, column DIA").

#include <memory>

#include "fia/fia_sources.h"
#include "grove/engine.h"

namespace grove::engine {

// `tables` must outlive the source.
std::unique_ptr<FiaSource> FiaMemorySource(const FiaInput& tables);

}  // namespace grove::engine
