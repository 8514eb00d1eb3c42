#include "report/stand_inputs.h"

#include <cstdio>

#include "report/this_run_tables.h"

namespace grove {
namespace {

// Plots start wherever the plot number changes from the record before, as the readers count
// them for the plot areas.
template <typename Record>
int CountPlots(const std::vector<Record>& records) {
  int plots = 0;
  for (size_t i = 0; i < records.size(); ++i)
    if (i == 0 || records[i].plotNumber != records[i - 1].plotNumber) ++plots;
  return plots;
}

}  // namespace

StandSummary SummarizeStand(const Model& model, const StandInputs& inputs) {
  StandSummary summary;
  summary.warnings = inputs.warnings;
  // The records are those of the last run that read each file: they are this run's only when
  // this run computed the tables that the file feeds.
  if (ThisRunsTable(model, Period::Preharvest, Origin::Stand, kStm, kOak)) {
    InventoryFileSummary trees{inputs.treeFile, int(model.TreeRecords.size()), 0,
                               model.TotalPlotArea};
    trees.plots = model.TreeRecords.empty() ? 0 : model.TreeRecords.front().plotCount;
    if (inputs.treeRecords >= 0) trees.records = inputs.treeRecords;
    if (inputs.treePlots >= 0) trees.plots = inputs.treePlots;
    summary.trees = trees;
  }
  if (ThisRunsTable(model, Period::Year10, Origin::Repro, kStm, kOak)) {
    summary.repro = InventoryFileSummary{inputs.reproFile, int(model.ReproRecords.size()),
                                         CountPlots(model.ReproRecords),
                                         model.TotalReproPlotArea};
    if (inputs.reproRecords >= 0) summary.repro->records = inputs.reproRecords;
    if (inputs.reproPlots >= 0) summary.repro->plots = inputs.reproPlots;
  }
  return summary;
}

std::string DescribeFile(const InventoryFileSummary& file) {
  char counts[160];
  std::snprintf(counts, sizeof counts, "%d records on %d plots, %.4g acres", file.records,
                file.plots, file.plotArea);
  return file.name + ": " + counts;
}

}  // namespace grove
