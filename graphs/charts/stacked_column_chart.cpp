/*
 * Turns categories and datasets into stacked columns with a value axis, and shows them in a window
 * with a tool tip. Layout sums the stacks, chooses the scale, makes room for the labels and stores
 * a segment for each value to be drawn. Drawing and hit testing read these stored results, so
 * Layout must run again after the size or the data changes. The control remembers the segment
 * under the mouse by its dataset and category numbers and looks it up at each repaint, because
 * Layout rebuilds the segments.
 */
#include "graphs/charts/stacked_column_chart.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <wx/dcbuffer.h>
#include <wx/intl.h>
#include <wx/settings.h>

#include "graphs/charts/chart_theme.h"

namespace {

constexpr double kMargin = 12.0;
constexpr double kTickGap = 6.0;      // between a tick label and the axis
constexpr double kColumnShare = 0.7;  // of the width of a category's slot
constexpr int kMaxTicks = 10;

const wxColour kBackground(255, 255, 255);
const wxColour kGridColour(0, 0, 0, 26);
const wxColour kAxisColour(0, 0, 0, 89);
const wxColour kTextColour(102, 102, 102);
const wxColour kToolTipBackground(0, 0, 0, 204);
const wxColour kToolTipText(255, 255, 255);

wxFont ChartFont() { return wxFont(wxFontInfo(9).Family(wxFONTFAMILY_SWISS)); }

// Measures text without a window, which lets Layout run before the control is created. The result
// can be null, so Layout checks it.
std::unique_ptr<wxGraphicsContext> MeasuringContext() {
  return std::unique_ptr<wxGraphicsContext>(
      wxGraphicsRenderer::GetDefaultRenderer()->CreateMeasuringContext());
}

// Finds the decimals a tick label needs by scaling the step until it is whole within a small
// tolerance. For 0.25 it tries 0.25, 2.5 and 25, and returns 2.
int DecimalsOf(double step) {
  for (int decimals = 0; decimals < 8; ++decimals) {
    const double scaled = step * std::pow(10.0, decimals);
    if (std::fabs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, std::fabs(scaled)))
      return decimals;
  }
  return 8;
}

// Values smaller than 0.1 in size get four decimals, since 0.0312 would shrink to 0.03 with two.
// Zero keeps two.
wxString FormatValue(double value) {
  const double magnitude = std::fabs(value);
  if (magnitude >= 0.1 || magnitude == 0.0) return wxString::Format("%.2f", value);
  return wxString::Format("%.4f", value);
}

}  // namespace

// Chooses an axis that includes zero and has both ends on multiples of a round step. For 0 to 37
// with 10 ticks the raw step is 3.7 and the magnitude 1; the first listed step that reaches 3.7 is
// 5, so the axis runs from 0 to 40.
wxChartsValueAxisScale ComputeValueAxisScale(double low, double high, int maxTicks) {
  wxChartsValueAxisScale scale;
  if (!std::isfinite(low)) low = 0.0;
  if (!std::isfinite(high)) high = 0.0;
  low = std::min(low, 0.0);
  high = std::max(high, 0.0);
  if (high - low <= 0.0) return scale;  // nothing to show: 0 to 1 in steps of 0.2

  const double raw = (high - low) / std::max(maxTicks, 1);
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  static constexpr double kNiceSteps[] = {1.0, 2.0, 2.5, 5.0, 10.0};
  double step = 10.0 * magnitude;
  for (double nice : kNiceSteps) {
    // The small allowance keeps a raw step of 2 that rounding left slightly above 2 from moving up
    // to 2.5.
    if (nice * magnitude >= raw * (1.0 - 1e-9)) {
      step = nice * magnitude;
      break;
    }
  }
  scale.step = step;
  // The ends are rounded outwards. The 1e-9 stops an end that already lies on a step from gaining
  // another one: a quotient of 6.0000000001 still rounds up to 6, not 7.
  scale.min = std::floor(low / step + 1e-9) * step;
  scale.max = std::ceil(high / step - 1e-9) * step;
  // ValueToY divides by max - min, so the range must not be empty.
  if (scale.max <= scale.min) scale.max = scale.min + step;
  scale.decimals = DecimalsOf(step);
  return scale;
}

wxStackedColumnChart::wxStackedColumnChart(wxChartsCategoricalData::ptr data,
                                           const wxSize& size)
    : data_(data), size_(size), font_(ChartFont()) {
  Layout();
}

void wxStackedColumnChart::SetSize(const wxSize& size) {
  size_ = size;
  Layout();
}

// Pixel rows count downwards, so the share is taken off the bottom edge. On an axis from 0 to 40,
// the value 10 lies a quarter of the plot's height above it.
double wxStackedColumnChart::ValueToY(double value) const {
  const double share = (value - scale_.min) / (scale_.max - scale_.min);
  return plot_.GetBottom() - share * plot_.m_height;
}

// The order of the steps matters: the scale gives the tick labels, their width sets the plot's
// left edge, the plot's width sets the slots, and the slots decide the category font and the
// column edges.
void wxStackedColumnChart::Layout() {
  const wxVector<wxString>& categories = data_->GetCategories();
  const wxVector<wxChartsDoubleDataset::ptr>& datasets = data_->GetDatasets();
  const size_t count = categories.size();

  // The value range is that of the stacks: positive values pile up above zero, negative ones
  // below it.
  std::vector<double> above(count, 0.0), below(count, 0.0);
  for (const wxChartsDoubleDataset::ptr& dataset : datasets) {
    const wxVector<wxDouble>& values = dataset->GetData();
    // A dataset may have fewer values than there are categories; its missing ones add nothing.
    for (size_t c = 0; c < count && c < values.size(); ++c) {
      // A single NaN or infinity would otherwise spoil the sum of its column.
      if (!std::isfinite(values[c])) continue;
      (values[c] > 0 ? above[c] : below[c]) += values[c];
    }
  }
  double high = 0.0, low = 0.0;
  for (size_t c = 0; c < count; ++c) {
    high = std::max(high, above[c]);
    low = std::min(low, below[c]);
  }
  scale_ = ComputeValueAxisScale(low, high, kMaxTicks);

  tickLabels_.clear();
  // Rounded, not truncated, because a quotient just under a whole number would lose the last tick.
  // From 0 to 40 in steps of 5 this is 8, which makes nine labels.
  const int tickCount = static_cast<int>(std::lround((scale_.max - scale_.min) / scale_.step));
  for (int i = 0; i <= tickCount; ++i) {
    double value = scale_.min + i * scale_.step;
    // Rounding can leave a tiny remainder at zero, which would be printed with a minus sign when
    // negative.
    if (std::fabs(value) < scale_.step * 1e-9) value = 0.0;
    tickLabels_.push_back(wxString::Format("%.*f", scale_.decimals, value));
  }

  std::unique_ptr<wxGraphicsContext> gc = MeasuringContext();
  double tickWidth = 0.0, textHeight = 12.0;
  if (gc) {
    gc->SetFont(font_, kTextColour);
    for (const wxString& label : tickLabels_) {
      double w, h;
      gc->GetTextExtent(label, &w, &h);
      tickWidth = std::max(tickWidth, w);
      textHeight = h;
    }
  }
  // With tick labels 20 wide, the plot of a chart 400 wide goes from 38 to 388. Five categories
  // then get slots of 70 with columns of 49.
  const double left = kMargin + tickWidth + kTickGap;
  const double top = kMargin;
  const double right = size_.x - kMargin;
  const double bottom = size_.y - kMargin - textHeight - kTickGap;
  // A window smaller than its margins still gets a plot of one pixel, so no width or height turns
  // negative.
  plot_ = wxRect2DDouble(left, top, std::max(right - left, 1.0), std::max(bottom - top, 1.0));
  slotWidth_ = count ? plot_.m_width / count : plot_.m_width;

  labelFont_ = font_;
  if (gc) {
    // All category labels share one font, reduced point by point until the widest leaves 4 pixels
    // of its slot free. If none does, 6 points remain.
    for (int points = font_.GetPointSize(); points >= 6; --points) {
      labelFont_ = wxFont(wxFontInfo(points).Family(wxFONTFAMILY_SWISS));
      gc->SetFont(labelFont_, kTextColour);
      double widest = 0.0;
      for (const wxString& label : categories) {
        double w, h;
        // Trim changes the string it is called on, hence the copy. Draw drops the leading blanks
        // too, so the measured width is the drawn one.
        gc->GetTextExtent(wxString(label).Trim(false), &w, &h);
        widest = std::max(widest, w);
      }
      if (widest <= slotWidth_ - 4) break;
    }
  }

  segments_.clear();
  const double columnWidth = slotWidth_ * kColumnShare;
  for (size_t c = 0; c < count; ++c) {
    // The ends of the two piles so far. Values 3, -2 and 4 give segments from 0 to 3, from 0 to -2
    // and from 3 to 7.
    double top_value = 0.0, bottom_value = 0.0;
    const double left = std::round(plot_.m_x + c * slotWidth_ + (slotWidth_ - columnWidth) / 2);
    const double right = std::round(left + columnWidth);
    for (size_t d = 0; d < datasets.size(); ++d) {
      const wxVector<wxDouble>& values = datasets[d]->GetData();
      // Such a value gets no segment, so it cannot be pointed at, and a chart with no other values
      // shows the notice in Draw.
      if (c >= values.size() || !std::isfinite(values[c]) || values[c] == 0.0) continue;
      double from, to;
      if (values[c] > 0) {
        from = top_value;
        to = top_value += values[c];
      } else {
        from = bottom_value;
        to = bottom_value += values[c];
      }
      // Edges on whole pixels keep the outlines crisp.
      const double y1 = std::round(ValueToY(std::max(from, to)));
      // Neighbours in a pile round the same value for their common edge, so they meet without a
      // gap or an overlap.
      const double y2 = std::round(ValueToY(std::min(from, to)));
      segments_.push_back(Segment{static_cast<int>(d), static_cast<int>(c),
                                  wxRect2DDouble(left, y1, right - left, y2 - y1)});
    }
  }
}

// The pointer leads into segments_ and is valid until the next Layout. Null when that value has no
// segment.
const wxStackedColumnChart::Segment* wxStackedColumnChart::FindSegment(int dataset,
                                                                       int category) const {
  for (const Segment& segment : segments_)
    if (segment.dataset == dataset && segment.category == category) return &segment;
  return nullptr;
}

// The right and bottom edges lie outside a segment, so a point on the common edge of two stacked
// ones hits the lower one. The pointer lasts until the next Layout.
const wxStackedColumnChart::Segment* wxStackedColumnChart::HitTest(
    const wxPoint2DDouble& point) const {
  for (const Segment& segment : segments_) {
    const wxRect2DDouble& r = segment.bounds;
    if (point.m_x >= r.m_x && point.m_x < r.GetRight() && point.m_y >= r.m_y &&
        point.m_y < r.GetBottom())
      return &segment;
  }
  return nullptr;
}

// The category must come first and end at the line break, because DrawToolTip splits the text
// there into title and body. The segment's numbers index the data unchecked, so it has to come
// from this chart.
wxString wxStackedColumnChart::GetToolTipText(const Segment& segment) const {
  const wxChartsDoubleDataset& dataset = *data_->GetDatasets()[segment.dataset];
  wxString label = data_->GetCategories()[segment.category];
  label.Trim(false).Trim(true);
  return label + "\n" + dataset.GetName() + ": " +
         FormatValue(dataset.GetData()[segment.category]);
}

// Paints from back to front: the columns come last, over the grid and the axis.
void wxStackedColumnChart::Draw(wxGraphicsContext& gc) const {
  gc.SetAntialiasMode(wxANTIALIAS_DEFAULT);
  gc.SetPen(*wxTRANSPARENT_PEN);
  gc.SetBrush(wxBrush(kBackground));
  gc.DrawRectangle(0, 0, size_.x, size_.y);

  gc.SetFont(font_, kTextColour);
  // Horizontal grid lines and the value axis's tick labels.
  const int tickCount = static_cast<int>(tickLabels_.size());
  for (int i = 0; i < tickCount; ++i) {
    // A line one pixel wide is centred on its coordinate; the added half puts it on one row of
    // pixels instead of across two.
    const double y = std::round(ValueToY(scale_.min + i * scale_.step)) + 0.5;
    // The same tolerance as for the labels in Layout, so the darker line falls on the tick
    // labelled zero.
    const bool zero = std::fabs(scale_.min + i * scale_.step) < scale_.step * 1e-9;
    gc.SetPen(wxPen(zero ? kAxisColour : kGridColour, 1));
    gc.StrokeLine(plot_.m_x, y, plot_.GetRight(), y);
    double w, h;
    gc.GetTextExtent(tickLabels_[i], &w, &h);
    gc.DrawText(tickLabels_[i], plot_.m_x - kTickGap - w, y - h / 2);
  }
  // Vertical grid lines between the columns, and the category labels under them.
  const wxVector<wxString>& categories = data_->GetCategories();
  gc.SetPen(wxPen(kGridColour, 1));
  // Starts at 1 because the plot's left edge gets the axis line further down.
  for (size_t c = 1; c < categories.size(); ++c) {
    const double x = std::round(plot_.m_x + c * slotWidth_) + 0.5;
    gc.StrokeLine(x, plot_.m_y, x, plot_.GetBottom());
  }
  gc.SetFont(labelFont_, kTextColour);
  for (size_t c = 0; c < categories.size(); ++c) {
    wxString label = categories[c];
    label.Trim(false);
    double w, h;
    gc.GetTextExtent(label, &w, &h);
    gc.DrawText(label, plot_.m_x + (c + 0.5) * slotWidth_ - w / 2, plot_.GetBottom() + kTickGap);
  }
  if (segments_.empty()) {
    // A table without any value above zero: say so rather than show a blank plot.
    gc.SetFont(font_, kTextColour);
    const wxString notice = _("No values to chart");
    double w, h;
    gc.GetTextExtent(notice, &w, &h);
    gc.DrawText(notice, plot_.GetCentre().m_x - w / 2, plot_.GetCentre().m_y - h / 2);
  }
  gc.SetPen(wxPen(kAxisColour, 1));
  const double axisX = std::round(plot_.m_x) + 0.5;
  gc.StrokeLine(axisX, plot_.m_y, axisX, plot_.GetBottom());

  for (const Segment& segment : segments_) {
    // The theme is looked up at every paint, so changed colours show at the next repaint. The
    // local pointer also keeps the options alive while `pen` refers into them.
    wxSharedPtr<wxStackedColumnChartDatasetOptions> options =
        wxChartsDefaultTheme->GetDatasetTheme(wxChartsDatasetId::CreateImplicitId(segment.dataset))
            ->GetStackedColumnChartDatasetOptions();
    const wxChartsPenOptions& pen = options->GetPenOptions();
    gc.SetBrush(wxBrush(options->GetBrushOptions().GetColor()));
    gc.SetPen(wxPen(pen.GetColor(), pen.GetWidth(), pen.GetStyle()));
    const wxRect2DDouble& r = segment.bounds;
    gc.DrawRectangle(r.m_x, r.m_y, r.m_width, r.m_height);
  }
}

// Places the box to the upper right of `at`, moves it to the other side where it would leave the
// chart, and finally limits it to the chart's area.
void wxStackedColumnChart::DrawToolTip(wxGraphicsContext& gc, const Segment& segment,
                                       const wxPoint2DDouble& at) const {
  const wxString text = GetToolTipText(segment);
  wxFont bold = font_;
  bold.MakeBold();
  const wxString title = text.BeforeFirst('\n');
  const wxString body = text.AfterFirst('\n');
  double titleW, titleH, bodyW, bodyH;
  gc.SetFont(bold, kToolTipText);
  gc.GetTextExtent(title, &titleW, &titleH);
  gc.SetFont(font_, kToolTipText);
  gc.GetTextExtent(body, &bodyW, &bodyH);

  constexpr double kPadding = 6.0, kOffset = 12.0;
  const double width = std::max(titleW, bodyW) + 2 * kPadding;
  // Three paddings: above the title, between the two texts and below the body. Two texts 15 high
  // make a box of 48.
  const double height = titleH + bodyH + 3 * kPadding;
  double x = at.m_x + kOffset, y = at.m_y - height - kOffset;
  // In a chart 400 wide, a box of 100 at mouse position 350 would end at 462, so it goes to 350 -
  // 12 - 100 = 238.
  if (x + width > size_.x - 1) x = at.m_x - kOffset - width;
  if (y < 1) y = at.m_y + kOffset;
  // For a box wider than the chart the upper limit would fall below 1, and std::clamp needs its
  // limits in order. The inner maximum makes such a box start at 1.
  x = std::clamp(x, 1.0, std::max(1.0, size_.x - width - 1));
  y = std::clamp(y, 1.0, std::max(1.0, size_.y - height - 1));

  gc.SetPen(*wxTRANSPARENT_PEN);
  gc.SetBrush(wxBrush(kToolTipBackground));
  gc.DrawRoundedRectangle(x, y, width, height, 4.0);
  gc.SetFont(bold, kToolTipText);
  gc.DrawText(title, x + kPadding, y + kPadding);
  gc.SetFont(font_, kToolTipText);
  gc.DrawText(body, x + kPadding, y + 2 * kPadding + titleH);
}

wxStackedColumnChartCtrl::wxStackedColumnChartCtrl(wxWindow* parent, wxWindowID id,
                                                   wxChartsCategoricalData::ptr data,
                                                   const wxPoint& pos, const wxSize& size,
                                                   long style)
    : chart_(data, size) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE);
  // The client area can differ from the requested size, so the chart is laid out again for the
  // real one. The size handler is bound only afterwards and cannot do this during Create.
  chart_.SetSize(GetClientSize());
  Bind(wxEVT_PAINT, &wxStackedColumnChartCtrl::OnPaint, this);
  Bind(wxEVT_SIZE, &wxStackedColumnChartCtrl::OnSize, this);
  Bind(wxEVT_MOTION, &wxStackedColumnChartCtrl::OnMouseMove, this);
  Bind(wxEVT_LEAVE_WINDOW, &wxStackedColumnChartCtrl::OnMouseLeave, this);
}

const wxStackedColumnChart::Segment* wxStackedColumnChartCtrl::GetActiveSegment() const {
  return activeDataset_ < 0 ? nullptr : chart_.FindSegment(activeDataset_, activeCategory_);
}

void wxStackedColumnChartCtrl::Render(wxGraphicsContext& gc) const {
  chart_.Draw(gc);
  if (const wxStackedColumnChart::Segment* segment = GetActiveSegment())
    chart_.DrawToolTip(gc, *segment, mouse_);
}

void wxStackedColumnChartCtrl::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
  if (gc) Render(*gc);
}

void wxStackedColumnChartCtrl::OnSize(wxSizeEvent& event) {
  // The active segment keeps its numbers although it may have moved away from the mouse; the next
  // mouse move decides again.
  chart_.SetSize(GetClientSize());
  Refresh();
  event.Skip();
}

void wxStackedColumnChartCtrl::OnMouseMove(wxMouseEvent& event) {
  mouse_ = wxPoint2DDouble(event.GetX(), event.GetY());
  const wxStackedColumnChart::Segment* segment = chart_.HitTest(mouse_);
  const int dataset = segment ? segment->dataset : -1;
  const int category = segment ? segment->category : -1;
  // The tool tip follows the mouse, so a move inside the same segment repaints too.
  if (segment || dataset != activeDataset_) Refresh();
  // Stored after the comparison above, which needs the previous segment: leaving a segment for an
  // empty spot repaints once and so removes the tool tip.
  activeDataset_ = dataset;
  activeCategory_ = category;
  event.Skip();
}

void wxStackedColumnChartCtrl::OnMouseLeave(wxMouseEvent& event) {
  // Tested before the reset below, which would hide that a segment was active and leave its tool
  // tip on screen.
  if (activeDataset_ >= 0) Refresh();
  activeDataset_ = activeCategory_ = -1;
  event.Skip();
}
