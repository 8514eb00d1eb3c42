#include "report/stand_inputs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/this_run_tables.h"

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

// The file's plot area, unless its records carry their own expansion (and the area is then no
// number at all).
std::optional<double> PlotArea(const std::vector<double>& expansions, double area) {
  const bool ownExpansion =
      std::any_of(expansions.begin(), expansions.end(), [](double e) { return e > 0; });
  if (ownExpansion || !std::isfinite(area)) return std::nullopt;
  return area;
}

template <typename Field>
std::optional<ValueRange> RangeOf(const std::vector<TreeRecord>& trees, Field field) {
  if (trees.empty()) return std::nullopt;
  ValueRange range{trees.front().*field, trees.front().*field};
  for (const TreeRecord& tree : trees) {
    range.low = std::min(range.low, tree.*field);
    range.high = std::max(range.high, tree.*field);
  }
  return range;
}

}  // namespace

StandSummary SummarizeStand(const Model& model, const StandInputs& inputs) {
  StandSummary summary;
  summary.stand = inputs.stand;
  summary.attributes = inputs.attributes;
  summary.warnings = inputs.warnings;
  // The records are those of the last run that read each file: they are this run's only when
  // this run computed the tables that the file feeds.
  if (ThisRunsTable(model, Period::Preharvest, Origin::Stand, kStm, kOak)) {
    InventoryFileSummary trees{inputs.treeFile, int(model.TreeRecords.size()), 0,
                               PlotArea(model.TreeExpansions, model.TotalPlotArea)};
    trees.plots = model.TreeRecords.empty() ? 0 : model.TreePlotCount;
    if (inputs.treeRecords >= 0) trees.records = inputs.treeRecords;
    if (inputs.treePlots >= 0) trees.plots = inputs.treePlots;
    summary.trees = trees;
    // Columns 2 and 3 of the tree plot file: the stand age and the site index.
    summary.standAge = RangeOf(model.TreeRecords, &TreeRecord::column2);
    summary.siteIndex = RangeOf(model.TreeRecords, &TreeRecord::column3);
  }
  if (ThisRunsTable(model, Period::Year10, Origin::Repro, kStm, kOak)) {
    summary.repro = InventoryFileSummary{inputs.reproFile, int(model.ReproRecords.size()),
                                         CountPlots(model.ReproRecords),
                                         PlotArea(model.ReproExpansions, model.TotalReproPlotArea)};
    if (inputs.reproRecords >= 0) summary.repro->records = inputs.reproRecords;
    if (inputs.reproPlots >= 0) summary.repro->plots = inputs.reproPlots;
  }
  return summary;
}

std::string DescribePlotArea(const InventoryFileSummary& file) {
  if (!file.plotArea) return kPerRecordExpansion;
  char area[64];
  std::snprintf(area, sizeof area, "%.4g acres", *file.plotArea);
  return area;
}

std::string DescribeFile(const InventoryFileSummary& file) {
  char counts[96];
  std::snprintf(counts, sizeof counts, "%d records on %d plots, ", file.records, file.plots);
  return file.name + ": " + counts + DescribePlotArea(file);
}

std::string DescribeRange(const ValueRange& range, const char* unit) {
  std::string text = std::to_string(range.low);
  if (range.high != range.low) text += " to " + std::to_string(range.high);
  return text + " " + unit;
}

}  // namespace grove
