#pragma once
// The tables a report may show: only those that the current run computed.

#include "model/model.h"

namespace grove {

// The table of the period, origin, metric and grouping when this run computed it, else
// nullptr (also for combinations without a table).
inline const ResultTable* ThisRunsTable(const Model& model, Period period, Origin origin,
                                        int metric, int grouping) {
  const TableSlot* slot = FindTable(model, period, origin, metric, grouping);
  if (!slot || slot->run != model.runNumber || slot->table.empty()) return nullptr;
  return &slot->table;
}

}  // namespace grove
