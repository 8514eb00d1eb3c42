/*
 * Paints a stand map it owns over its whole client area, laying the figure out again from the
 * current size at each paint.
 */
#include "ui/stand_map_panel.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>

#include <memory>

#include "graphs/wx_charts/wx_canvas.h"

namespace grove {

StandMapPanel::StandMapPanel(wxWindow* parent, StandMap map)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(640, 440), wxFULL_REPAINT_ON_RESIZE,
              "stand_map"),
      map_(std::move(map)) {
  // wxAutoBufferedPaintDC in OnPaint needs this style; the system then erases no background, so
  // OnPaint has to clear it itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetMinSize(wxSize(600, 420));
  Bind(wxEVT_PAINT, &StandMapPanel::OnPaint, this);
}

void StandMapPanel::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
  if (!gc) return;
  WxCanvas canvas(*gc);
  const wxSize size = GetClientSize();
  DrawStandMap(canvas, ChartRect{0, 0, double(size.x), double(size.y)}, map_);
}

}  // namespace grove
