/*
 * Turns datasets into legend items coloured from the default theme and shows them in a window. The
 * items become entries of a grove::LegendBox, which the control gives its client size and a canvas
 * to draw on. Colours are copied into the items, so a later change of the theme does not alter a
 * legend already built.
 */
#include "graphs/wx_charts/legend.h"

#include <memory>

#include <wx/dcbuffer.h>

#include "graphs/wx_charts/chart_theme.h"
#include "graphs/wx_charts/wx_canvas.h"

namespace {

grove::LegendBox MakeBox(const wxChartsLegendData& data, const wxSize& size) {
  grove::WxMeasuringCanvas measure;
  return grove::LegendBox(ToLegendEntries(data), size.x, size.y, measure);
}

}  // namespace

std::vector<grove::LegendEntry> ToLegendEntries(const wxChartsLegendData& data) {
  std::vector<grove::LegendEntry> entries;
  for (const wxChartsLegendItem& item : data.GetItems())
    entries.push_back({grove::ToChartColour(item.GetColor()), item.GetLabel().utf8_string()});
  return entries;
}

wxChartsLegendData::wxChartsLegendData(const wxVector<wxChartsDoubleDataset::ptr>& datasets) {
  for (size_t i = 0; i < datasets.size(); ++i) {
    // The colour goes by position in this list, not by the dataset's number in the chart, which is
    // why SetChartColours assigns line colours in reverse.
    const wxColour colour =
        wxChartsDefaultTheme->GetDatasetTheme(wxChartsDatasetId::CreateImplicitId(int(i)))
            ->GetLineChartDatasetOptions()
            ->GetLineColor();
    items_.emplace_back(colour, datasets[i]->GetName());
  }
}

wxChartsLegendCtrl::wxChartsLegendCtrl(wxWindow* parent, wxWindowID id,
                                       const wxChartsLegendData& data, const wxPoint& pos,
                                       const wxSize& size, long style)
    : data_(data), box_(MakeBox(data, size)) {
  // wxAutoBufferedPaintDC in OnPaint requires this background style.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE);
  grove::WxMeasuringCanvas measure;
  // The box was built for the requested outer size; a border leaves a smaller client area, so it
  // is sized again.
  box_.SetSize(GetClientSize().x, GetClientSize().y, measure);
  Bind(wxEVT_PAINT, &wxChartsLegendCtrl::OnPaint, this);
  Bind(wxEVT_SIZE, &wxChartsLegendCtrl::OnSize, this);
}

wxRect2DDouble wxChartsLegendCtrl::GetMarkerBounds(size_t index) const {
  const grove::ChartRect r = box_.MarkerBounds(index);
  return wxRect2DDouble(r.x, r.y, r.width, r.height);
}

void wxChartsLegendCtrl::Render(wxGraphicsContext& gc) const {
  grove::WxCanvas canvas(gc);
  box_.Draw(canvas);
}

void wxChartsLegendCtrl::RenderWithBorder(wxGraphicsContext& gc, const wxSize& size) const {
  const wxSize client = GetClientSize();
  grove::WxCanvas canvas(gc);
  // Half the difference in width is the border on one side: 130 outer and 128 client give 1.
  box_.DrawWithBorder(canvas, size.x, size.y, (size.x - client.x) / 2.0);
}

void wxChartsLegendCtrl::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  // Declared after dc, the context is destroyed before the dc it draws on.
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
  if (gc) Render(*gc);
}

void wxChartsLegendCtrl::OnSize(wxSizeEvent& event) {
  grove::WxMeasuringCanvas measure;
  box_.SetSize(GetClientSize().x, GetClientSize().y, measure);
  Refresh();
  event.Skip();
}
