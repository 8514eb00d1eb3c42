#pragma once
// The tables a report may show: only those that the current run computed.

#include "model/model.h"

namespace grove {

// The table of the period, origin, metric and grouping when this run computed it, else
// nullptr (also for combinations without a table).
inline const ResultTable* ThisRunsTable(const Model& model, Period period, Origin origin,
                                        int metric, int grouping) {
  const TableSlot* slot = FindTable(model, period, origin, metric, grouping);
  return slot && ComputedByThisRun(model, *slot) ? &slot->table : nullptr;
}

// Whether this run read a tree plot file (its preharvest tables are this run's) and an
// advanced reproduction plot file (its year-10 tables are).
inline bool ThisRunReadTrees(const Model& model) {
  return ComputedByThisRun(model, model.PreStmMaj);
}
inline bool ThisRunReadRepro(const Model& model) {
  return ComputedByThisRun(model, model.Yr10ReproStmMaj);
}

}  // namespace grove
