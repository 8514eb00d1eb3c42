#include "graphs/core/chart_figure.h"

#include <algorithm>

#include "graphs/core/dataset_colours.h"
#include "graphs/core/legend_box.h"

namespace grove {
namespace {

constexpr double kMargin = 12;
constexpr double kLegendGap = 11;  // as on the page: the chart ends at x = 980, the legend starts at 991
constexpr double kTextGap = 8;
constexpr double kLegendBorder = 1;
constexpr ChartFont kTitleFont{12, true};
constexpr ChartFont kCaptionFont{11, false};
constexpr ChartColour kBlack{0, 0, 0};
constexpr ChartColour kWhite{255, 255, 255};

struct Layout {
  TextExtent title, caption;
  double width = 0, height = 0, contentLeft = 0, contentTop = 0;
};

Layout LayOut(Canvas& measure, const ChartFigure& figure) {
  Layout layout;
  if (!figure.title.empty()) {
    measure.SetFont(kTitleFont, kBlack);
    layout.title = measure.MeasureText(figure.title);
  }
  if (!figure.caption.empty()) {
    measure.SetFont(kCaptionFont, kBlack);
    layout.caption = measure.MeasureText(figure.caption);
  }
  const double titleHeight = figure.title.empty() ? 0 : layout.title.height + kTextGap;
  const double captionHeight = figure.caption.empty() ? 0 : layout.caption.height + kTextGap;
  const double contentWidth = kFigureChartWidth + kLegendGap + kFigureLegendWidth;
  layout.width =
      std::max({contentWidth, layout.title.width, layout.caption.width}) + 2 * kMargin;
  layout.height = kMargin + titleHeight + std::max(kFigureChartHeight, kFigureLegendHeight) +
                  captionHeight + kMargin;
  layout.contentLeft = (layout.width - contentWidth) / 2;
  layout.contentTop = kMargin + titleHeight;
  return layout;
}

}  // namespace

ChartFigure FigureOf(const GraphPageContent& content) {
  ChartFigure figure{content.title, content.caption, content.labels, {}, content.legendOrder, {}};
  for (const GraphDataset& dataset : content.datasets)
    figure.datasets.push_back({dataset.name, dataset.values});
  return figure;
}

ChartPoint FigureSize(Canvas& measure, const ChartFigure& figure) {
  const Layout layout = LayOut(measure, figure);
  return {layout.width, layout.height};
}

void DrawChartFigure(Canvas& canvas, const ChartFigure& figure) {
  const Layout layout = LayOut(canvas, figure);
  canvas.FillRectangle(ChartRect{0, 0, layout.width, layout.height}, kWhite);
  if (!figure.title.empty()) {
    canvas.SetFont(kTitleFont, kBlack);
    canvas.DrawText(figure.title, (layout.width - layout.title.width) / 2, kMargin);
  }

  const ColumnChart chart(figure.labels, figure.datasets, kFigureChartWidth, kFigureChartHeight,
                          canvas);
  const auto& colours = DatasetColours();
  canvas.PushState();
  canvas.Translate(layout.contentLeft, layout.contentTop);
  chart.Draw(canvas, std::vector<ColumnStyle>(colours.begin(), colours.end()));
  canvas.PopState();

  // Legend line i shows the fill colour of the dataset it names.
  std::vector<LegendEntry> entries = figure.legend;
  for (int index : figure.legend.empty() ? figure.legendOrder : std::vector<int>{}) {
    if (index < 0 || index >= int(figure.datasets.size())) continue;
    const ChartColour colour =
        index < kDatasetColourCount ? colours[index].fill : ChartColour{128, 128, 128};
    entries.push_back({colour, figure.datasets[index].name});
  }
  const LegendBox legend(entries, kFigureLegendWidth - 2 * kLegendBorder,
                         kFigureLegendHeight - 2 * kLegendBorder, canvas);
  canvas.PushState();
  canvas.Translate(layout.contentLeft + kFigureChartWidth + kLegendGap, layout.contentTop);
  legend.DrawWithBorder(canvas, kFigureLegendWidth, kFigureLegendHeight, kLegendBorder);
  canvas.PopState();

  if (!figure.caption.empty()) {
    canvas.SetFont(kCaptionFont, kBlack);
    canvas.DrawText(figure.caption,
                    layout.contentLeft + (kFigureChartWidth - layout.caption.width) / 2,
                    layout.contentTop + kFigureChartHeight + kTextGap);
  }
}

}  // namespace grove
