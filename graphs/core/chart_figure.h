#pragma once
// A chart as a figure: its title above, the stacked column chart with its legend beside it,
// and its caption below, in the sizes and places of the RESULT GRAPHS page. Drawn onto any
// canvas: the stand report draws its charts with it.

#include <string>
#include <vector>

#include "graphs/core/canvas.h"
#include "graphs/core/chart_data.h"
#include "graphs/core/column_chart.h"
#include "graphs/core/legend_box.h"

namespace grove {

struct ChartFigure {
  std::string title;
  std::string caption;
  std::vector<std::string> labels;
  std::vector<ChartDataset> datasets;  // chart order
  std::vector<int> legendOrder;        // index into `datasets` of each legend line, top first
  // When not empty, the legend's lines as they are, instead of those of `legendOrder`.
  std::vector<LegendEntry> legend;
  // The colours of the datasets, in chart order; when empty, those of the dataset numbers.
  std::vector<ColumnStyle> styles;
  std::string valueUnit;  // shown above the value axis
  std::string note;       // a line under the caption; none when empty
};

// The figure of the chart that the graph page shows for a selection.
ChartFigure FigureOf(const GraphPageContent& content);

// The colours the figure's datasets are drawn in, in chart order.
std::vector<ColumnStyle> FigureStyles(const ChartFigure& figure);

// Size of the chart and the legend, as on the graph page.
inline constexpr double kFigureChartWidth = 800, kFigureChartHeight = 520;
inline constexpr double kFigureLegendWidth = 130, kFigureLegendHeight = 300;

// The size that the figure takes when drawn.
ChartPoint FigureSize(Canvas& measure, const ChartFigure& figure);

// Draws the figure with its top-left corner at (0, 0), on a white ground.
void DrawChartFigure(Canvas& canvas, const ChartFigure& figure);

}  // namespace grove
