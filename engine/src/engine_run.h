#pragma once
// The run that every entry of the library ends in: the many-stand run of grove-batch with the
// stand database's tables kept in memory.

#include "fia/fia_stands.h"
#include "grove/engine.h"
#include "stands/stand.h"

namespace grove::engine {

// A list whose error is set gives that error and runs nothing.
Output RunStandList(const StandList& list, const RunOptions& options);

FiaStandOptions FiaStandOptionsOf(const FiaOptions& fia);

}  // namespace grove::engine
