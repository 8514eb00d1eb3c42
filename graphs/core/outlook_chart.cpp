#include "graphs/core/outlook_chart.h"

#include "graphs/core/series_colours.h"
#include "model/this_run_tables.h"

namespace grove {
namespace {

constexpr int kSpeciesGroups = 2;  // the grouping code of the graph page's SPECIES GROUPS

// The regeneration of a year: both origins together when the run read both files, else the
// one it read.
const OutlookRow* Regeneration(const Outlook& outlook, Period period) {
  for (OutlookOrigin origin : {OutlookOrigin::Combined, OutlookOrigin::Sprout,
                               OutlookOrigin::Repro})
    if (const OutlookRow* row = outlook.Find(period, origin)) return row;
  return nullptr;
}

std::string Caption(const Outlook& outlook) {
  std::string caption = outlook.treesRead ? "PREHARVEST: OVERSTORY; YEARS 10 AND 21: " : "YEARS 10 AND 21: ";
  if (outlook.treesRead && outlook.reproRead)
    caption += "STUMP SPROUTS AND ADVANCED REPRODUCTION";
  else if (outlook.treesRead)
    caption += "STUMP SPROUTS ONLY";
  else
    caption += "ADVANCED REPRODUCTION ONLY";
  return caption;
}

}  // namespace

ChartFigure OutlookChart(const Outlook& outlook) {
  ChartFigure figure;
  figure.title = "STAND OUTLOOK: STOCKING (%) BY SPECIES GROUP";
  if (outlook.empty()) return figure;
  figure.caption = Caption(outlook);

  std::vector<const OutlookRow*> columns;
  if (const OutlookRow* pre = outlook.Find(Period::Preharvest, OutlookOrigin::Overstory)) {
    columns.push_back(pre);
    figure.labels.push_back("PREHARVEST");
  }
  for (Period period : {Period::Year10, Period::Year21}) {
    if (const OutlookRow* row = Regeneration(outlook, period)) {
      columns.push_back(row);
      figure.labels.push_back(period == Period::Year10 ? "YEAR 10" : "YEAR 21");
    }
  }
  figure.valueUnit = MetricUnit(kStk);
  if (outlook.combinedIsReproAlone()) figure.note = kCombinedIsReproAlone;
  for (int group = 0; group < kSpeciesGroupCount; ++group) {
    ChartDataset dataset{GraphRowName(kSpeciesGroups, group + 1), {}};
    for (const OutlookRow* row : columns) dataset.values.push_back(row->groupStocking[group]);
    figure.datasets.push_back(dataset);
    figure.styles.push_back(SeriesColour(kSpeciesGroups, group + 1));
  }
  for (int k = kSpeciesGroupCount - 1; k >= 0; --k) figure.legendOrder.push_back(k);
  return figure;
}

ChartFigure Year21CombinedChart(const Model& model) {
  const GraphSelection selection{.year = 3, .grouping = kSpeciesGroups, .metric = kStk,
                                 .origin = 2};
  const GraphPageContent content = MakeGraphPageContent(model, selection);
  ChartFigure figure = FigureOf(content);
  // Only this run's stand: combined as the reports have it, this run's advanced reproduction
  // with its stump sprouts when it has them (the note then says it is the reproduction alone).
  const bool thisRun = ThisRunsTable(model, Period::Year21, Origin::Repro, kStk, kOak);
  if (!content.hasChart || !thisRun) figure.labels.clear();
  return figure;
}

}  // namespace grove
