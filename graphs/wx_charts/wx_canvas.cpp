/*
 * Carries out the chart layer's drawing calls on a wxGraphicsContext, converting colours, fonts
 * and UTF-8 text on the way. Each shape method sets the pen it needs, and a brush where it fills,
 * so shapes do not depend on what was drawn before. Text does: measuring and drawing use the font
 * last set on the context, so SetFont has to come first. The measuring canvas reuses all this on a
 * context that it owns.
 */
#include "graphs/wx_charts/wx_canvas.h"

#include <wx/brush.h>
#include <wx/pen.h>

namespace grove {

wxColour ToWxColour(ChartColour colour) {
  return wxColour(colour.red, colour.green, colour.blue, colour.alpha);
}

ChartColour ToChartColour(const wxColour& colour) {
  return ChartColour{colour.Red(), colour.Green(), colour.Blue(), colour.Alpha()};
}

wxFont ToWxFont(const ChartFont& font) {
  wxFontInfo info(font.points);
  info.Family(wxFONTFAMILY_SWISS).Bold(font.bold);
  return wxFont(info);
}

// The context keeps the text colour together with the font, which is why DrawText takes no colour.
void WxCanvas::SetFont(const ChartFont& font, ChartColour colour) {
  gc_->SetFont(ToWxFont(font), ToWxColour(colour));
}

TextExtent WxCanvas::MeasureText(const std::string& text) {
  double width = 0, height = 0;
  gc_->GetTextExtent(wxString::FromUTF8(text), &width, &height);
  return TextExtent{width, height};
}

void WxCanvas::DrawText(const std::string& text, double x, double y) {
  gc_->DrawText(wxString::FromUTF8(text), x, y);
}

// wxPen takes a whole width, so an outline of 1.5 is drawn 1 wide here, while polygons and circles
// keep the fraction. A width of 0 or less gives no outline.
void WxCanvas::DrawRectangle(const ChartRect& rect, ChartColour fill, ChartColour outline,
                             double outlineWidth) {
  gc_->SetBrush(wxBrush(ToWxColour(fill)));
  if (outlineWidth > 0)
    gc_->SetPen(wxPen(ToWxColour(outline), int(outlineWidth), wxPENSTYLE_SOLID));
  else
    gc_->SetPen(*wxTRANSPARENT_PEN);
  gc_->DrawRectangle(rect.x, rect.y, rect.width, rect.height);
}

void WxCanvas::FillRoundedRectangle(const ChartRect& rect, double radius, ChartColour fill) {
  // Without this the pen left by an earlier shape would outline the box.
  gc_->SetPen(*wxTRANSPARENT_PEN);
  gc_->SetBrush(wxBrush(ToWxColour(fill)));
  gc_->DrawRoundedRectangle(rect.x, rect.y, rect.width, rect.height, radius);
}

void WxCanvas::StrokeLine(ChartPoint from, ChartPoint to, ChartColour colour, double width) {
  gc_->SetPen(wxPen(ToWxColour(colour), int(width)));
  gc_->StrokeLine(from.x, from.y, to.x, to.y);
}

namespace {

// wxGraphicsPenInfo accepts a fractional width, unlike the wxPen used for rectangles and lines.
void SetFillAndPen(wxGraphicsContext& gc, ChartColour fill, ChartColour outline,
                   double outlineWidth) {
  gc.SetBrush(wxBrush(ToWxColour(fill)));
  if (outlineWidth > 0)
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(ToWxColour(outline)).Width(outlineWidth)));
  else
    gc.SetPen(*wxTRANSPARENT_PEN);
}

}  // namespace

void WxCanvas::DrawPolygon(const std::vector<ChartPoint>& points, ChartColour fill,
                           ChartColour outline, double outlineWidth) {
  // front() below needs at least one point.
  if (points.empty()) return;
  wxGraphicsPath path = gc_->CreatePath();
  path.MoveToPoint(points.front().x, points.front().y);
  for (std::size_t i = 1; i < points.size(); ++i) path.AddLineToPoint(points[i].x, points[i].y);
  // Joins the last point to the first, so the outline has no gap.
  path.CloseSubpath();
  SetFillAndPen(*gc_, fill, outline, outlineWidth);
  gc_->DrawPath(path);
}

void WxCanvas::DrawCircle(ChartPoint centre, double radius, ChartColour fill, ChartColour outline,
                          double outlineWidth) {
  SetFillAndPen(*gc_, fill, outline, outlineWidth);
  // DrawEllipse takes the bounding box: centre (10, 10) with radius 4 gives a box at (6, 6), 8
  // wide and 8 high.
  gc_->DrawEllipse(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius);
}

WxMeasuringCanvas::WxMeasuringCanvas()
    : WxMeasuringCanvas(std::unique_ptr<wxGraphicsContext>(
          wxGraphicsRenderer::GetDefaultRenderer()->CreateMeasuringContext())) {}

// The base is initialised before owned_, so *gc is read before the move. Moving the pointer leaves
// the context where it is, and the base's pointer stays valid as long as owned_ lives.
WxMeasuringCanvas::WxMeasuringCanvas(std::unique_ptr<wxGraphicsContext> gc)
    : WxCanvas(*gc), owned_(std::move(gc)) {}

}  // namespace grove
