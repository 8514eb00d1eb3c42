#pragma once
// What the RESULT GRAPHS page shows for a selection of its four radio boxes: title, caption,
// which boxes apply, and the chart of the selected result table: only a table that the last RUN
// computed. Computed from the model alone, with no window.

#include <string>
#include <vector>

#include "graphs/core/dataset_colours.h"

namespace grove {

struct Model;

// Selection indexes of the page's radio boxes.
struct GraphSelection {
  int year = 0;      // 0 PREHARVEST, 1 YEAR 5, 2 YEAR 10, 3 YEAR 21
  int grouping = 0;  // 0 MAJOR SPECIES, 1 ALL SPECIES, 2 SPECIES GROUPS
  int metric = 0;    // 0 STEM DENSITY, 1 BASAL AREA, 2 STOCKING
  int origin = 0;    // 0 STUMP SPROUTS, 1 ADVANCED REPRO., 2 COMBINED
};

struct GraphDataset {
  std::string name;
  std::vector<double> values;  // one per class label
  ColumnStyle style;           // the colour of its species or group in every chart
};

// Charts have at most this many datasets: the theme has colours for dataset numbers 0 to 12.
inline constexpr int kMaxChartDatasets = 13;

struct GraphPageContent {
  std::string title;
  int titleX = 0;  // the title is centred on x = 620 for 12 pixels per character
  static constexpr int kTitleY = 8;
  std::string caption;
  std::string valueUnit;  // of the value axis: "trees/acre", "sq ft/acre" or "percent"
  // A line that says what the chart holds where its title alone would mislead: a combined
  // chart of a run without a tree plot file is the advanced reproduction alone.
  std::string note;
  bool metricEnabled = true;
  bool originEnabled = true;

  // False when the last RUN did not compute the selected table: the page then shows no chart,
  // and `notice` says which inventory file the chart needs.
  bool hasChart = false;
  std::string notice;
  std::vector<std::string> labels;      // "%4.1f" class midpoints, up to the last class in use
  std::vector<GraphDataset> datasets;   // chart order, each in its own colour
  std::vector<int> legendOrder;         // index into `datasets` of each legend line, top first
  bool legendSharesDatasets = true;     // the legend lists the chart's own dataset objects
};

GraphPageContent MakeGraphPageContent(const Model& model, const GraphSelection& selection);

// The chart's dataset name of member row `row` (from 1) of a grouping.
std::string GraphRowName(int grouping, int row);

// The unit of a metric's values (kStm, kBas, kStk): "trees/acre", "sq ft/acre", "percent".
const char* MetricUnit(int metric);

}  // namespace grove
