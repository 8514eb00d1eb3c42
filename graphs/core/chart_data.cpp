#include "graphs/core/chart_data.h"

#include <cstdio>

#include "graphs/core/series_colours.h"
#include "input/species_table.h"
#include "model/model.h"
#include "model/report_titles.h"
#include "model/this_run_tables.h"

namespace grove {
namespace {

const Period kPeriods[] = {Period::Preharvest, Period::Year5, Period::Year10, Period::Year21};

constexpr int kTitleCentre = 620;
constexpr int kPixelsPerCharacter = 6;  // half of 12: the offset of a centred text's left edge

bool InRange(int index, int count) { return index >= 0 && index < count; }

bool HasOrigin(int year) { return year >= 2; }

// The origin of the table a selection charts, as the report titles name it.
ReportOrigin TitleOrigin(const GraphSelection& s) {
  if (s.year == 0) return ReportOrigin::Stand;
  if (!HasOrigin(s.year) || s.origin == 0) return ReportOrigin::Sprout;
  return s.origin == 1 ? ReportOrigin::Repro : ReportOrigin::Combined;
}

// The title of the chart is the title of the text report's table, without its line end.
std::string ComposeTitle(const GraphSelection& s) {
  const int metric = s.year == 1 ? kStm : s.metric;
  std::string title =
      TableTitle(OutputFormat::Text, kPeriods[s.year], TitleOrigin(s), metric, s.grouping);
  if (!title.empty() && title.back() == '\n') title.pop_back();
  return title;
}

// Whether the selection charts a table of the advanced reproduction plot file rather than of the
// tree plot file: ADVANCED REPRO. and COMBINED (a run without that file has no combined table,
// as the reports have none).
bool NeedsReproFile(const GraphSelection& s) { return HasOrigin(s.year) && s.origin != 0; }

// The line that stands in for a chart the last RUN did not compute.
std::string NoChartNotice(const Model& model, const GraphSelection& s) {
  const bool repro = NeedsReproFile(s);
  const char* file = repro ? "an advanced reproduction plot file" : "a tree plot file";
  if (model.RunNumber == 0)
    return std::string("No chart yet: this chart needs a RUN with ") + file + ".";
  const bool fileRead = repro ? ThisRunReadRepro(model) : ThisRunReadTrees(model);
  if (fileRead) return "No chart: the last RUN did not compute this table.";
  return std::string("No chart: this chart needs ") + file + ", and the last RUN had none.";
}

// The selected table, or none when no run has computed it (or the selection names no
// table). `storage` holds a combined table for the time of the call.
const ResultTable* SelectedTable(const Model& model, const GraphSelection& s,
                                 ResultTable& storage) {
  if (!InRange(s.year, 4) || !InRange(s.grouping, 3)) return nullptr;
  const Period period = kPeriods[s.year];
  const TableSlot* slot = nullptr;
  switch (period) {
    case Period::Preharvest:
      slot = FindTable(model, period, Origin::Stand, s.metric, s.grouping);
      break;
    case Period::Year5:
      slot = FindTable(model, period, Origin::Sprout, kStm, s.grouping);
      break;
    case Period::Year10:
    case Period::Year21:
      if (s.origin == 2) {
        // Combined as the reports have it: the advanced reproduction of this run, with the stump
        // sprouts of the same run. Row 0 carries the advanced reproduction table's midpoints, so
        // the labels need no halving.
        const TableSlot* repro = FindTable(model, period, Origin::Repro, s.metric, s.grouping);
        if (!repro || !ComputedByThisRun(model, *repro)) return nullptr;
        storage = CombinedTable(model, period, s.metric, s.grouping);
        return storage.empty() ? nullptr : &storage;
      }
      if (s.origin == 0) slot = FindTable(model, period, Origin::Sprout, s.metric, s.grouping);
      if (s.origin == 1) slot = FindTable(model, period, Origin::Repro, s.metric, s.grouping);
      break;
  }
  // Only what the last RUN computed: an earlier run's table is another stand's.
  return slot && ComputedByThisRun(model, *slot) ? &slot->table : nullptr;
}

std::string ClassLabel(double midpoint) {
  char text[32];
  std::snprintf(text, sizeof text, "%4.1f", midpoint);
  return text;
}

}  // namespace

std::string GraphRowName(int grouping, int row) {
  if (grouping == kMaj) return MajorChartName(row) ? MajorChartName(row) : "";
  if (grouping == kOak) return GroupChartName(row) ? GroupChartName(row) : "";
  // Individual species: the report label without its padding.
  std::string label = RowLabelTable(row).SpeciesLabel;
  while (!label.empty() && label.back() == ' ') label.pop_back();
  return label;
}

const char* MetricUnit(int metric) {
  switch (metric) {
    case kStm: return "trees/acre";
    case kBas: return "sq ft/acre";
    case kStk: return "percent";
    default: return "";
  }
}

GraphPageContent MakeGraphPageContent(const Model& model, const GraphSelection& s) {
  GraphPageContent content;
  content.caption = s.year == 1 ? "HEIGHT CLASS MIDPOINTS (FEET)"
                                : "DIAMETER CLASS MIDPOINTS (INCHES)";
  content.metricEnabled = s.year != 1;
  content.originEnabled = HasOrigin(s.year);
  if (!InRange(s.year, 4)) return content;
  content.title = ComposeTitle(s);
  content.titleX = kTitleCentre - kPixelsPerCharacter * static_cast<int>(content.title.size());

  ResultTable combined;
  const ResultTable* table = SelectedTable(model, s, combined);
  const int members = RowCount(s.grouping) - 2;  // rows 1..R
  const int classes = ClassCount(kPeriods[s.year]);
  if (!table || table->rows() < members + 1 || table->cols() < classes + 2) {
    content.notice = NoChartNotice(model, s);
    return content;
  }
  content.hasChart = true;
  content.valueUnit = MetricUnit(s.year == 1 ? kStm : s.metric);
  if (HasOrigin(s.year) && s.origin == 2 &&
      !CombinedIncludesSprout(model, kPeriods[s.year], s.metric, s.grouping))
    content.note = "COMBINED HERE IS ADVANCED REPRODUCTION ALONE: THE RUN HAD NO TREE PLOT FILE";
  const ResultTable& t = *table;

  // The chart ends at the last class that holds any value.
  int last = 0;
  for (int r = 1; r <= members; ++r)
    for (int c = 1; c <= classes; ++c)
      if (t(r, c) > 0 && c > last) last = c;

  for (int c = 1; c <= last; ++c) content.labels.push_back(ClassLabel(t(0, c)));

  const bool species = s.grouping == kSpp;
  for (int r = 1; r <= members; ++r) {
    if (species && (t(r, classes + 1) <= 0 ||
                    static_cast<int>(content.datasets.size()) == kMaxChartDatasets))
      continue;
    GraphDataset dataset{GraphRowName(s.grouping, r), {}, SeriesColour(s.grouping, r)};
    for (int c = 1; c <= last; ++c) dataset.values.push_back(t(r, c));
    content.datasets.push_back(std::move(dataset));
  }
  for (int k = static_cast<int>(content.datasets.size()) - 1; k >= 0; --k)
    content.legendOrder.push_back(k);
  content.legendSharesDatasets = !species;
  return content;
}

}  // namespace grove
