/*
 * Builds a figure from the graph page's content and draws it on a canvas. LayOut measures the
 * texts and places the parts for both FigureSize and DrawChartFigure, so a page can be scaled to
 * the figure before it is drawn. Chart and legend are drawn in their own coordinates, moved into
 * place by a translation between PushState and PopState. Datasets, styles and legend indexes are
 * tied together by position in chart order.
 */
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
  TextExtent title, caption, note;
  double width = 0, height = 0, contentLeft = 0, contentTop = 0;
};

// Leaves the canvas with whichever font it measured last, so callers set the font again before
// drawing text. A text that is empty keeps a zero extent and takes no room.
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
  if (!figure.note.empty()) {
    measure.SetFont(kCaptionFont, kBlack);
    layout.note = measure.MeasureText(figure.note);
  }
  const double titleHeight = figure.title.empty() ? 0 : layout.title.height + kTextGap;
  const double captionHeight = (figure.caption.empty() ? 0 : layout.caption.height + kTextGap) +
                               (figure.note.empty() ? 0 : layout.note.height + kTextGap);
  const double contentWidth = kFigureChartWidth + kLegendGap + kFigureLegendWidth;
  // Chart, gap and legend need 800 + 11 + 130 = 941, so the figure is at least 965 wide; a longer
  // text widens it.
  layout.width =
      std::max({contentWidth, layout.title.width, layout.caption.width, layout.note.width}) +
      2 * kMargin;
  layout.height = kMargin + titleHeight + std::max(kFigureChartHeight, kFigureLegendHeight) +
                  captionHeight + kMargin;
  // Centres chart and legend together: a title 1000 wide gives a width of 1024 and a left edge of
  // 41.5, against 12 without it.
  layout.contentLeft = (layout.width - contentWidth) / 2;
  layout.contentTop = kMargin + titleHeight;
  return layout;
}

}  // namespace

ChartFigure FigureOf(const GraphPageContent& content) {
  // The fields are filled by position, so this list must follow their order in ChartFigure. The
  // empty braces are datasets, legend and styles.
  ChartFigure figure{content.title, content.caption, content.labels, {}, content.legendOrder, {},
                     {}, content.valueUnit, content.note};
  for (const GraphDataset& dataset : content.datasets) {
    figure.datasets.push_back({dataset.name, dataset.values});
    figure.styles.push_back(dataset.style);
  }
  return figure;
}

std::vector<ColumnStyle> FigureStyles(const ChartFigure& figure) {
  if (!figure.styles.empty()) return figure.styles;
  const auto& colours = DatasetColours();
  return std::vector<ColumnStyle>(colours.begin(), colours.end());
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

  ColumnChart chart(figure.labels, figure.datasets, kFigureChartWidth, kFigureChartHeight,
                    canvas);
  // The unit takes a line above the plot, so the chart is laid out again before it is drawn.
  if (!figure.valueUnit.empty()) chart.SetValueUnit(figure.valueUnit, canvas);
  const std::vector<ColumnStyle> styles = FigureStyles(figure);
  canvas.PushState();
  canvas.Translate(layout.contentLeft, layout.contentTop);
  chart.Draw(canvas, styles);
  canvas.PopState();

  // Legend line i shows the fill colour of the dataset it names.
  std::vector<LegendEntry> entries = figure.legend;
  // Lines given in `legend` replace those of `legendOrder`; the loop then runs over an empty list.
  for (int index : figure.legend.empty() ? figure.legendOrder : std::vector<int>{}) {
    // An index outside the datasets gives no line, and a dataset beyond the styles gets the grey
    // that the chart also uses for it.
    if (index < 0 || index >= int(figure.datasets.size())) continue;
    const ChartColour colour =
        index < int(styles.size()) ? styles[index].fill : ChartColour{128, 128, 128};
    entries.push_back({colour, figure.datasets[index].name});
  }
  // The box is as high as its lines, up to the legend's height on the page.
  LegendBox legend(entries, kFigureLegendWidth - 2 * kLegendBorder,
                   kFigureLegendHeight - 2 * kLegendBorder, canvas);
  const double legendHeight = legend.ContentHeight();
  // The box is given its inner size, 128 wide, and the border is added on both sides when it is
  // drawn.
  legend.SetSize(kFigureLegendWidth - 2 * kLegendBorder, legendHeight, canvas);
  canvas.PushState();
  canvas.Translate(layout.contentLeft + kFigureChartWidth + kLegendGap, layout.contentTop);
  legend.DrawWithBorder(canvas, kFigureLegendWidth, legendHeight + 2 * kLegendBorder,
                        kLegendBorder);
  canvas.PopState();

  double y = layout.contentTop + kFigureChartHeight + kTextGap;
  // The chart has set fonts of its own since the title.
  canvas.SetFont(kCaptionFont, kBlack);
  if (!figure.caption.empty()) {
    canvas.DrawText(figure.caption,
                    layout.contentLeft + (kFigureChartWidth - layout.caption.width) / 2, y);
    y += layout.caption.height + kTextGap;
  }
  // Centred under the chart, but not left of the margin: a note 900 wide would start at 12 - 50 =
  // -38 and is moved to 12. Without a caption it takes the caption's place.
  if (!figure.note.empty())
    canvas.DrawText(figure.note,
                    std::max(kMargin, layout.contentLeft +
                                          (kFigureChartWidth - layout.note.width) / 2),
                    y);
}

}  // namespace grove
