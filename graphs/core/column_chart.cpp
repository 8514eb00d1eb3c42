/*
 * Lays out and draws a stacked column chart with its axis, grid, labels and tooltips. The
 * constructor, SetValueUnit and SetSize each run Layout, which turns the data into a value scale,
 * tick labels, a plot rectangle, a label font and a list of column segments. Draw, HitTest and the
 * tooltip read these results, so the mouse finds the rectangles that were drawn. Text is measured
 * on the canvas passed to Layout, so its text sizes need to match those of the canvas drawn on.
 */
#include "graphs/core/column_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace grove {
namespace {

constexpr double kMargin = 12.0;
constexpr double kTickGap = 6.0;      // between a tick label and the axis
constexpr double kColumnShare = 0.7;  // of the width of a category's slot
// The step is chosen from this count, but rounding both ends outwards can add to it: -5 to 95
// becomes -10 to 100, which is 11 steps.
constexpr int kMaxTicks = 10;
constexpr double kFontPoints = 9.0;
constexpr double kSmallestLabelPoints = 6.0;

constexpr ChartColour kBackground{255, 255, 255};
constexpr ChartColour kGridColour{0, 0, 0, 26};
constexpr ChartColour kAxisColour{0, 0, 0, 89};
constexpr ChartColour kTextColour{102, 102, 102};
constexpr ChartColour kToolTipBackground{0, 0, 0, 204};
constexpr ChartColour kToolTipText{255, 255, 255};
constexpr ColumnStyle kUnsetStyle{{128, 128, 128}, {128, 128, 128}};

// Finds the fewest decimals that write the step exactly: 0.25 fails as 0.25 and 2.5 and passes as
// 25, giving 2. The tolerance absorbs binary rounding.
int DecimalsOf(double step) {
  for (int decimals = 0; decimals < 8; ++decimals) {
    const double scaled = step * std::pow(10.0, decimals);
    if (std::fabs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, std::fabs(scaled)))
      return decimals;
  }
  return 8;
}

std::string Format(const char* format, int decimals, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, decimals, value);
  return text;
}

std::string FormatValue(double value) {
  const double magnitude = std::fabs(value);
  // Small values get more digits so that they do not read as zero: 12.3456 gives "12.35", 0.0375
  // gives "0.0375".
  return Format("%.*f", magnitude >= 0.1 || magnitude == 0.0 ? 2 : 4, value);
}

}  // namespace

// Leading blanks go in either case, trailing ones when `both` is set. Class labels are padded on
// the left, which would put them off centre.
std::string TrimBlanks(const std::string& text, bool both) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  const size_t last = both ? text.find_last_not_of(' ') : text.size() - 1;
  return text.substr(first, last - first + 1);
}

// Picks a round step and widens the range to multiples of it. For 0 to 230 with 10 ticks the raw
// step is 23 and the magnitude 10, so the step is 25 and the axis ends at 250.
ValueAxisScale ComputeValueAxisScale(double low, double high, int maxTicks) {
  ValueAxisScale scale;
  if (!std::isfinite(low)) low = 0.0;
  if (!std::isfinite(high)) high = 0.0;
  // Zero is kept in the range because the stacks start from it.
  low = std::min(low, 0.0);
  high = std::max(high, 0.0);
  if (high - low <= 0.0) return scale;  // nothing to show: 0 to 1 in steps of 0.2

  const double raw = (high - low) / std::max(maxTicks, 1);
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  static constexpr double kNiceSteps[] = {1.0, 2.0, 2.5, 5.0, 10.0};
  double step = 10.0 * magnitude;
  for (double nice : kNiceSteps) {
    // The slack keeps a raw step that rounding has put just above a round one from jumping to the
    // next.
    if (nice * magnitude >= raw * (1.0 - 1e-9)) {
      step = nice * magnitude;
      break;
    }
  }
  scale.step = step;
  // The small offsets stop a quotient such as 3.0000000001 from adding an empty step at either
  // end.
  scale.min = std::floor(low / step + 1e-9) * step;
  scale.max = std::ceil(high / step - 1e-9) * step;
  if (scale.max <= scale.min) scale.max = scale.min + step;
  scale.decimals = DecimalsOf(step);
  return scale;
}

ColumnChart::ColumnChart(std::vector<std::string> labels, std::vector<ChartDataset> datasets,
                         double width, double height, Canvas& measure)
    : labels_(std::move(labels)), datasets_(std::move(datasets)), width_(width),
      height_(height) {
  Layout(measure);
}

void ColumnChart::SetValueUnit(const std::string& unit, Canvas& measure) {
  valueUnit_ = unit;
  Layout(measure);
}

void ColumnChart::SetSize(double width, double height, Canvas& measure) {
  width_ = width;
  height_ = height;
  Layout(measure);
}

// Canvas y grows downwards, so values are measured up from the bottom: on a scale of 0 to 100,
// with the bottom at 400 and a height of 300, 25 lies at 325. It needs the scale and plot that
// Layout sets.
double ColumnChart::ValueToY(double value) const {
  const double share = (value - scale_.min) / (scale_.max - scale_.min);
  return plot_.bottom() - share * plot_.height;
}

// The order matters: the scale gives the tick labels, their width gives the plot's left edge, the
// plot gives the slot width, and the segments need all of these.
void ColumnChart::Layout(Canvas& measure) {
  const size_t count = labels_.size();

  // The value range is that of the stacks: positive values pile up above zero, negative ones
  // below it.
  std::vector<double> above(count, 0.0), below(count, 0.0);
  for (const ChartDataset& dataset : datasets_) {
    // A dataset may be shorter than the labels, and values beyond the labels are ignored.
    for (size_t c = 0; c < count && c < dataset.values.size(); ++c) {
      const double value = dataset.values[c];
      // One NaN would spoil the sum of its whole column.
      if (!std::isfinite(value)) continue;
      (value > 0 ? above[c] : below[c]) += value;
    }
  }
  double high = 0.0, low = 0.0;
  for (size_t c = 0; c < count; ++c) {
    high = std::max(high, above[c]);
    low = std::min(low, below[c]);
  }
  scale_ = ComputeValueAxisScale(low, high, kMaxTicks);

  tickLabels_.clear();
  // Rounded, since the division may fall just short of a whole number.
  const int tickCount = static_cast<int>(std::lround((scale_.max - scale_.min) / scale_.step));
  for (int i = 0; i <= tickCount; ++i) {
    double value = scale_.min + i * scale_.step;
    // A rounding remainder in place of zero could print with a minus sign.
    if (std::fabs(value) < scale_.step * 1e-9) value = 0.0;
    tickLabels_.push_back(Format("%.*f", scale_.decimals, value));
  }

  measure.SetFont(ChartFont{kFontPoints}, kTextColour);
  double tickWidth = 0.0, textHeight = 12.0;
  for (const std::string& label : tickLabels_) {
    const TextExtent extent = measure.MeasureText(label);
    tickWidth = std::max(tickWidth, extent.width);
    textHeight = extent.height;
  }
  const double left = kMargin + tickWidth + kTickGap;
  // The unit stands on a line of its own above the value axis.
  const double top = valueUnit_.empty() ? kMargin : kMargin + textHeight + kTickGap;
  const double right = width_ - kMargin;
  const double bottom = height_ - kMargin - textHeight - kTickGap;
  // The minimum of 1 keeps the plot from vanishing or turning inside out in a very small chart.
  plot_ = ChartRect{left, top, std::max(right - left, 1.0), std::max(bottom - top, 1.0)};
  slotWidth_ = count ? plot_.width / count : plot_.width;

  // Tries 9, 8, 7 and 6 points until the widest label leaves 4 pixels free in its slot. If none
  // fits, 6 points stays and labels may overlap.
  for (double points = kFontPoints; points >= kSmallestLabelPoints; --points) {
    labelFont_ = ChartFont{points};
    measure.SetFont(labelFont_, kTextColour);
    double widest = 0.0;
    for (const std::string& label : labels_)
      widest = std::max(widest, measure.MeasureText(TrimBlanks(label)).width);
    if (widest <= slotWidth_ - 4) break;
  }

  segments_.clear();
  const double columnWidth = slotWidth_ * kColumnShare;
  for (size_t c = 0; c < count; ++c) {
    // The ends reached so far by the two stacks of this column; the first dataset lies next to
    // zero.
    double topValue = 0.0, bottomValue = 0.0;
    const double columnLeft = std::round(plot_.x + c * slotWidth_ + (slotWidth_ - columnWidth) / 2);
    const double columnRight = std::round(columnLeft + columnWidth);
    for (size_t d = 0; d < datasets_.size(); ++d) {
      const std::vector<double>& values = datasets_[d].values;
      // Skipped values get no segment, so a segment's place in the list says nothing about its
      // dataset, and an empty list means there is nothing to draw.
      if (c >= values.size() || !std::isfinite(values[c]) || values[c] == 0.0) continue;
      double from, to;
      if (values[c] > 0) {
        from = topValue;
        // Sets the segment's end and moves the stack on in one step: values 3 and 2 span 0 to 3
        // and 3 to 5.
        to = topValue += values[c];
      } else {
        from = bottomValue;
        to = bottomValue += values[c];
      }
      // Edges on whole pixels keep the outlines crisp.
      const double y1 = std::round(ValueToY(std::max(from, to)));
      // Neighbours share the same value at their common edge, so both round to the same pixel and
      // leave no gap.
      const double y2 = std::round(ValueToY(std::min(from, to)));
      segments_.push_back(Segment{static_cast<int>(d), static_cast<int>(c),
                                  ChartRect{columnLeft, y1, columnRight - columnLeft, y2 - y1}});
    }
  }
}

// The pointer leads into the segment list and is invalid after the next Layout. Null means that
// the pair has no segment, as for a zero value.
const ColumnChart::Segment* ColumnChart::FindSegment(int dataset, int category) const {
  for (const Segment& segment : segments_)
    if (segment.dataset == dataset && segment.category == category) return &segment;
  return nullptr;
}

// The point is in the chart's own coordinates. A segment rounded to no height cannot be hit.
const ColumnChart::Segment* ColumnChart::HitTest(ChartPoint point) const {
  for (const Segment& segment : segments_)
    if (segment.bounds.contains(point)) return &segment;
  return nullptr;
}

// The class label, a line break, then the dataset's name and value; DrawToolTip splits the text at
// that break.
std::string ColumnChart::ToolTipText(const Segment& segment) const {
  const ChartDataset& dataset = datasets_[segment.dataset];
  return TrimBlanks(labels_[segment.category], true) + "\n" + dataset.name + ": " +
         FormatValue(dataset.values[segment.category]);
}

// Paints from back to front, so the columns cover the grid and the axis line. Styles are matched
// to datasets by index.
void ColumnChart::Draw(Canvas& canvas, const std::vector<ColumnStyle>& styles) const {
  canvas.FillRectangle(ChartRect{0, 0, width_, height_}, kBackground);

  canvas.SetFont(ChartFont{kFontPoints}, kTextColour);
  // Horizontal grid lines and the value axis's tick labels.
  for (size_t i = 0; i < tickLabels_.size(); ++i) {
    const double value = scale_.min + i * scale_.step;
    // The half pixel centres a line of width 1 on a pixel row, so it does not blur over two.
    const double y = std::round(ValueToY(value)) + 0.5;
    const bool zero = std::fabs(value) < scale_.step * 1e-9;
    canvas.StrokeLine({plot_.x, y}, {plot_.right(), y}, zero ? kAxisColour : kGridColour, 1);
    const TextExtent extent = canvas.MeasureText(tickLabels_[i]);
    canvas.DrawText(tickLabels_[i], plot_.x - kTickGap - extent.width, y - extent.height / 2);
  }
  // Vertical grid lines between the columns, and the category labels under them.
  for (size_t c = 1; c < labels_.size(); ++c) {
    const double x = std::round(plot_.x + c * slotWidth_) + 0.5;
    canvas.StrokeLine({x, plot_.y}, {x, plot_.bottom()}, kGridColour, 1);
  }
  // The font that Layout fitted to the slots, which may be smaller than that of the ticks.
  canvas.SetFont(labelFont_, kTextColour);
  for (size_t c = 0; c < labels_.size(); ++c) {
    const std::string label = TrimBlanks(labels_[c]);
    const TextExtent extent = canvas.MeasureText(label);
    canvas.DrawText(label, plot_.x + (c + 0.5) * slotWidth_ - extent.width / 2,
                    plot_.bottom() + kTickGap);
  }
  if (segments_.empty()) {
    // A table without any value above zero: say so rather than show a blank plot.
    canvas.SetFont(ChartFont{kFontPoints}, kTextColour);
    const TextExtent extent = canvas.MeasureText(emptyNotice_);
    canvas.DrawText(emptyNotice_, plot_.centre().x - extent.width / 2,
                    plot_.centre().y - extent.height / 2);
  }
  const double axisX = std::round(plot_.x) + 0.5;
  canvas.StrokeLine({axisX, plot_.y}, {axisX, plot_.bottom()}, kAxisColour, 1);
  if (!valueUnit_.empty()) {
    canvas.SetFont(ChartFont{kFontPoints}, kTextColour);
    canvas.DrawText(valueUnit_, kMargin, kMargin);
  }

  for (const Segment& segment : segments_) {
    const ColumnStyle& style =
        segment.dataset < int(styles.size()) ? styles[segment.dataset] : kUnsetStyle;
    canvas.DrawRectangle(segment.bounds, style.fill, style.outline, style.outlineWidth);
  }
}

void ColumnChart::DrawToolTip(Canvas& canvas, const Segment& segment, ChartPoint at) const {
  const std::string text = ToolTipText(segment);
  const size_t newline = text.find('\n');
  const std::string title = text.substr(0, newline);
  const std::string body = text.substr(newline + 1);
  const ChartFont bold{kFontPoints, true};
  canvas.SetFont(bold, kToolTipText);
  const TextExtent titleExtent = canvas.MeasureText(title);
  canvas.SetFont(ChartFont{kFontPoints}, kToolTipText);
  const TextExtent bodyExtent = canvas.MeasureText(body);

  constexpr double kPadding = 6.0, kOffset = 12.0;
  const double boxWidth = std::max(titleExtent.width, bodyExtent.width) + 2 * kPadding;
  // One padding above the title, one between the lines and one below the body.
  const double boxHeight = titleExtent.height + bodyExtent.height + 3 * kPadding;
  // Prefers the upper right of the point and changes sides at the chart's edges: at x = 750 in a
  // chart 800 wide, a box of 100 would end at 862, so it starts at 638.
  double x = at.x + kOffset, y = at.y - boxHeight - kOffset;
  if (x + boxWidth > width_ - 1) x = at.x - kOffset - boxWidth;
  if (y < 1) y = at.y + kOffset;
  // The inner maximum keeps the upper limit from falling below 1 when the box is larger than the
  // chart, as std::clamp requires.
  x = std::clamp(x, 1.0, std::max(1.0, width_ - boxWidth - 1));
  y = std::clamp(y, 1.0, std::max(1.0, height_ - boxHeight - 1));

  canvas.FillRoundedRectangle(ChartRect{x, y, boxWidth, boxHeight}, 4.0, kToolTipBackground);
  canvas.SetFont(bold, kToolTipText);
  canvas.DrawText(title, x + kPadding, y + kPadding);
  canvas.SetFont(ChartFont{kFontPoints}, kToolTipText);
  canvas.DrawText(body, x + kPadding, y + 2 * kPadding + titleExtent.height);
}

}  // namespace grove
