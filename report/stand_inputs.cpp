#include "report/stand_inputs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "input/file_names.h"
#include "model/this_run_tables.h"

namespace grove {
namespace {

// The file's plot area, unless its records carry their own expansion (and the area is then no
// number at all).
std::optional<double> PlotArea(const RecordFacts& facts, double area) {
  if (facts.ownExpansions || !std::isfinite(area)) return std::nullopt;
  return area;
}

std::optional<ValueRange> RangeOf(const RecordFacts& trees, int low, int high) {
  if (trees.records == 0) return std::nullopt;
  return ValueRange{low, high};
}

}  // namespace

std::string OwnStandName(const std::string& given, const std::string& treeFile,
                         const std::string& reproFile) {
  const char* const blanks = " \t\r\n";
  const size_t first = given.find_first_not_of(blanks);
  if (first != std::string::npos)
    return given.substr(first, given.find_last_not_of(blanks) - first + 1);
  for (const std::string* file : {&treeFile, &reproFile}) {
    if (!IsFileGiven(*file) || file->empty()) continue;
    std::string name = file->substr(file->find_last_of('/') + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    if (!name.empty()) return name;
  }
  return std::string();
}

StandSummary SummarizeStand(const Model& model, const StandInputs& inputs) {
  StandSummary summary;
  summary.stand = inputs.stand;
  summary.attributes = inputs.attributes;
  summary.warnings = inputs.warnings;
  // The records are those of the last run that read each file: they are this run's only when
  // this run computed the tables that the file feeds.
  if (ThisRunsTable(model, Period::Preharvest, Origin::Stand, kStm, kOak)) {
    const RecordFacts& facts = model.TreeFacts;
    InventoryFileSummary trees{inputs.treeFile, int(facts.records), 0,
                               PlotArea(facts, model.TotalPlotArea)};
    trees.plots = facts.records == 0 ? 0 : model.TreePlotCount;
    if (inputs.treeRecords >= 0) trees.records = inputs.treeRecords;
    if (inputs.treePlots >= 0) trees.plots = inputs.treePlots;
    summary.trees = trees;
    // Columns 2 and 3 of the tree plot file: the stand age and the site index.
    summary.standAge = RangeOf(facts, facts.column2Low, facts.column2High);
    summary.siteIndex = RangeOf(facts, facts.column3Low, facts.column3High);
  }
  if (ThisRunsTable(model, Period::Year10, Origin::Repro, kStm, kOak)) {
    const RecordFacts& facts = model.ReproFacts;
    summary.repro = InventoryFileSummary{inputs.reproFile, int(facts.records), facts.plots,
                                         PlotArea(facts, model.TotalReproPlotArea)};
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
