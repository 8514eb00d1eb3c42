#pragma once
// The stacked column chart, without a window: one column per category label, stacked from the
// values of the datasets in dataset order, each segment in the colours of its dataset number;
// a value axis with round ticks, grid lines, the labels under the columns, and the tool tip box
// of a segment. Laid out for a size, drawn onto any canvas.

#include <string>
#include <vector>

#include "graphs/core/canvas.h"
#include "graphs/core/dataset_colours.h"

namespace grove {

struct ChartDataset {
  std::string name;
  std::vector<double> values;  // one per category label
};

// Ticks of the value axis: round steps that cover the data, from `min` to `max`.
struct ValueAxisScale {
  double min = 0.0;
  double max = 1.0;
  double step = 0.2;
  int decimals = 1;  // digits after the point that every tick needs
};

// Round ticks for the value range [low, high]; aims at no more than `maxTicks` steps.
ValueAxisScale ComputeValueAxisScale(double low, double high, int maxTicks);

class ColumnChart {
 public:
  struct Segment {
    int dataset = -1;
    int category = -1;
    ChartRect bounds;
  };

  // `measure` measures the texts of the layout; it need not be the canvas drawn on later.
  ColumnChart(std::vector<std::string> labels, std::vector<ChartDataset> datasets, double width,
              double height, Canvas& measure);

  void SetSize(double width, double height, Canvas& measure);
  double width() const { return width_; }
  double height() const { return height_; }
  const ValueAxisScale& scale() const { return scale_; }
  const ChartRect& plotArea() const { return plot_; }
  const std::vector<std::string>& labels() const { return labels_; }
  const std::vector<ChartDataset>& datasets() const { return datasets_; }

  // What the plot area says when no value is above zero.
  void SetEmptyNotice(const std::string& notice) { emptyNotice_ = notice; }

  // The unit of the value axis ("trees/acre"), shown above it; none when empty.
  void SetValueUnit(const std::string& unit, Canvas& measure);
  const std::string& valueUnit() const { return valueUnit_; }

  // Every non-empty segment, bottom-up per column, columns left to right.
  const std::vector<Segment>& segments() const { return segments_; }
  // The segment of a dataset in a category; nullptr when its value is zero or missing.
  const Segment* FindSegment(int dataset, int category) const;
  // The segment under a point of the chart, or nullptr.
  const Segment* HitTest(ChartPoint point) const;
  // What the tool tip of a segment says: the category label, the dataset's name and value.
  std::string ToolTipText(const Segment& segment) const;

  // Draws the chart at (0, 0) to (width, height); dataset k takes styles[k] (grey beyond them).
  void Draw(Canvas& canvas, const std::vector<ColumnStyle>& styles) const;
  // Draws the tool tip box of a segment near `at`, kept inside the chart.
  void DrawToolTip(Canvas& canvas, const Segment& segment, ChartPoint at) const;

 private:
  void Layout(Canvas& measure);
  double ValueToY(double value) const;

  std::vector<std::string> labels_;
  std::vector<ChartDataset> datasets_;
  double width_ = 0.0, height_ = 0.0;
  std::string emptyNotice_ = "No values to chart";
  std::string valueUnit_;
  ChartFont labelFont_;  // smaller than the chart's font where the category labels would touch
  ValueAxisScale scale_;
  ChartRect plot_;
  double slotWidth_ = 0.0;
  std::vector<std::string> tickLabels_;
  std::vector<Segment> segments_;
};

// The text without the blanks at its start (and, with `both`, at its end).
std::string TrimBlanks(const std::string& text, bool both = false);

}  // namespace grove
