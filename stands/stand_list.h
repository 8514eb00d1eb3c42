#pragma once
// The two ways to name the stands of a run: a stand list (a CSV file with the columns stand,
// trees and repro, every other column an attribute), or a pair of stand tables.

#include <atomic>
#include <string>

#include "stands/stand.h"

namespace grove {

// Relative paths of the list are taken from the list file's folder. `cancel` turning true
// stops the reading.
StandList ReadStandList(const std::string& path, const std::atomic<bool>* cancel = nullptr);

// Either file may be kNoFile, not both. Stands come in the order of the tree table, then the
// stands that only the reproduction table holds, in its order.
// `cancel` turning true stops the indexing.
StandList ReadStandTables(const std::string& treeTable, const std::string& reproTable,
                          const std::atomic<bool>* cancel = nullptr);

}  // namespace grove
