/*
 * Bridges the toolkit's data, geometry and events to grove::ColumnChart, which does the layout,
 * hit testing and drawing. Labels and values are converted once, at construction, while the
 * resulting plot area and segments are copied back into wx types after each layout change. The two
 * segment lists are matched by dataset and category number, so calls translate in either direction
 * without sharing pointers. The window control forwards paint, size and mouse events and remembers
 * the hovered segment by its numbers, since a new layout rebuilds the list.
 */
#include "graphs/wx_charts/stacked_column_chart.h"

#include <memory>

#include <wx/dcbuffer.h>
#include <wx/intl.h>

#include "graphs/wx_charts/chart_theme.h"
#include "graphs/wx_charts/wx_canvas.h"

namespace {

std::vector<std::string> Labels(const wxChartsCategoricalData& data) {
  std::vector<std::string> labels;
  for (const wxString& label : data.GetCategories()) labels.push_back(label.utf8_string());
  return labels;
}

std::vector<grove::ChartDataset> Datasets(const wxChartsCategoricalData& data) {
  std::vector<grove::ChartDataset> datasets;
  for (const wxChartsDoubleDataset::ptr& dataset : data.GetDatasets()) {
    const wxVector<wxDouble>& values = dataset->GetData();
    datasets.push_back({dataset->GetName().utf8_string(),
                        std::vector<double>(values.begin(), values.end())});
  }
  return datasets;
}

// Laying out needs text extents before any paint event supplies a context, so a measuring canvas
// stands in for the duration of this call.
grove::ColumnChart MakeChart(const wxChartsCategoricalData& data, const wxSize& size) {
  grove::WxMeasuringCanvas measure;
  grove::ColumnChart chart(Labels(data), Datasets(data), size.x, size.y, measure);
  chart.SetEmptyNotice(_("No values to chart").utf8_string());
  return chart;
}

wxRect2DDouble ToRect(const grove::ChartRect& r) {
  return wxRect2DDouble(r.x, r.y, r.width, r.height);
}

}  // namespace

// The position in the result is the dataset number: a count of 3 reads themes 0, 1 and 2. A number
// without a theme gets one made by GetDatasetTheme, so the lookup can add to the shared default
// theme.
std::vector<grove::ColumnStyle> DefaultThemeColumnStyles(size_t count) {
  std::vector<grove::ColumnStyle> styles;
  for (size_t d = 0; d < count; ++d) {
    wxSharedPtr<wxStackedColumnChartDatasetOptions> options =
        wxChartsDefaultTheme->GetDatasetTheme(wxChartsDatasetId::CreateImplicitId(int(d)))
            ->GetStackedColumnChartDatasetOptions();
    const wxChartsPenOptions& pen = options->GetPenOptions();
    styles.push_back({grove::ToChartColour(options->GetBrushOptions().GetColor()),
                      grove::ToChartColour(pen.GetColor()), double(pen.GetWidth())});
  }
  return styles;
}

// `data` must not be null, as it is dereferenced here. Colours and values are copied now, so a
// dataset added to `data` later reaches neither styles_ nor chart_.
wxStackedColumnChart::wxStackedColumnChart(wxChartsCategoricalData::ptr data,
                                           const wxSize& size)
    : data_(data),
      styles_(DefaultThemeColumnStyles(data->GetDatasets().size())),
      size_(size),
      chart_(MakeChart(*data, size)) {
  CopySegments();
}

void wxStackedColumnChart::SetSize(const wxSize& size) {
  size_ = size;
  grove::WxMeasuringCanvas measure;
  chart_.SetSize(size.x, size.y, measure);
  CopySegments();
}

// The unit is measured as part of the layout, so the copied plot area and segments are taken again
// afterwards.
void wxStackedColumnChart::SetValueUnit(const wxString& unit) {
  grove::WxMeasuringCanvas measure;
  chart_.SetValueUnit(unit.utf8_string(), measure);
  CopySegments();
}

// Must run after every layout change of chart_, or hit testing and the copies would disagree. It
// empties segments_, so pointers handed out earlier by FindSegment or HitTest become invalid.
void wxStackedColumnChart::CopySegments() {
  plot_ = ToRect(chart_.plotArea());
  segments_.clear();
  for (const grove::ColumnChart::Segment& segment : chart_.segments())
    segments_.push_back(Segment{segment.dataset, segment.category, ToRect(segment.bounds)});
}

const wxStackedColumnChart::Segment* wxStackedColumnChart::FindSegment(int dataset,
                                                                       int category) const {
  for (const Segment& segment : segments_)
    if (segment.dataset == dataset && segment.category == category) return &segment;
  return nullptr;
}

// The core's hit is a segment of another type, so its numbers are used to find the copy that
// callers can hold.
const wxStackedColumnChart::Segment* wxStackedColumnChart::HitTest(
    const wxPoint2DDouble& point) const {
  const grove::ColumnChart::Segment* hit = chart_.HitTest({point.m_x, point.m_y});
  return hit ? FindSegment(hit->dataset, hit->category) : nullptr;
}

// Goes back from the copy to the core's segment, which holds what the text is built from; the text
// is empty when the core has no such segment.
wxString wxStackedColumnChart::GetToolTipText(const Segment& segment) const {
  const grove::ColumnChart::Segment* core = chart_.FindSegment(segment.dataset, segment.category);
  return core ? wxString::FromUTF8(chart_.ToolTipText(*core)) : wxString();
}

void wxStackedColumnChart::Draw(wxGraphicsContext& gc) const {
  gc.SetAntialiasMode(wxANTIALIAS_DEFAULT);
  grove::WxCanvas canvas(gc);
  chart_.Draw(canvas, styles_);
}

void wxStackedColumnChart::DrawToolTip(wxGraphicsContext& gc, const Segment& segment,
                                       const wxPoint2DDouble& at) const {
  const grove::ColumnChart::Segment* core = chart_.FindSegment(segment.dataset, segment.category);
  if (!core) return;
  grove::WxCanvas canvas(gc);
  chart_.DrawToolTip(canvas, *core, {at.m_x, at.m_y});
}

// Two-step creation: the base is default-constructed so that the background style is set before
// the window exists. wxAutoBufferedPaintDC in OnPaint relies on wxBG_STYLE_PAINT.
wxStackedColumnChartCtrl::wxStackedColumnChartCtrl(wxWindow* parent, wxWindowID id,
                                                   wxChartsCategoricalData::ptr data,
                                                   const wxPoint& pos, const wxSize& size,
                                                   long style)
    : chart_(data, size) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE);
  // The chart was first laid out at the requested size, which may be wxDefaultSize or include a
  // border; the client size is known only after Create.
  chart_.SetSize(GetClientSize());
  Bind(wxEVT_PAINT, &wxStackedColumnChartCtrl::OnPaint, this);
  Bind(wxEVT_SIZE, &wxStackedColumnChartCtrl::OnSize, this);
  Bind(wxEVT_MOTION, &wxStackedColumnChartCtrl::OnMouseMove, this);
  Bind(wxEVT_LEAVE_WINDOW, &wxStackedColumnChartCtrl::OnMouseLeave, this);
}

const wxStackedColumnChart::Segment* wxStackedColumnChartCtrl::GetActiveSegment() const {
  return activeDataset_ < 0 ? nullptr : chart_.FindSegment(activeDataset_, activeCategory_);
}

// The tool tip is drawn after the chart so that it lies on top of the columns.
void wxStackedColumnChartCtrl::Render(wxGraphicsContext& gc) const {
  chart_.Draw(gc);
  if (const wxStackedColumnChart::Segment* segment = GetActiveSegment())
    chart_.DrawToolTip(gc, *segment, mouse_);
}

void wxStackedColumnChartCtrl::SetValueUnit(const wxString& unit) {
  chart_.SetValueUnit(unit);
  Refresh();
}

// The paint DC is made even if no graphics context can be created, because a paint handler has to
// construct one.
void wxStackedColumnChartCtrl::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
  if (gc) Render(*gc);
}

void wxStackedColumnChartCtrl::OnSize(wxSizeEvent& event) {
  chart_.SetSize(GetClientSize());
  Refresh();
  event.Skip();
}

void wxStackedColumnChartCtrl::OnMouseMove(wxMouseEvent& event) {
  mouse_ = wxPoint2DDouble(event.GetX(), event.GetY());
  const wxStackedColumnChart::Segment* segment = chart_.HitTest(mouse_);
  // -1 stands for no segment. Moving from dataset 2 to an empty spot compares -1 with 2 and
  // repaints, which erases the tool tip; moving between empty spots compares -1 with -1 and does
  // not.
  const int dataset = segment ? segment->dataset : -1;
  const int category = segment ? segment->category : -1;
  // The tool tip follows the mouse, so a move inside the same segment repaints too.
  if (segment || dataset != activeDataset_) Refresh();
  // Refresh only marks the window for a later paint, so these values are in place when Render
  // reads them.
  activeDataset_ = dataset;
  activeCategory_ = category;
  event.Skip();
}

void wxStackedColumnChartCtrl::OnMouseLeave(wxMouseEvent& event) {
  // Tested before the reset below, which would otherwise hide that a tool tip is still on screen.
  if (activeDataset_ >= 0) Refresh();
  activeDataset_ = activeCategory_ = -1;
  event.Skip();
}
