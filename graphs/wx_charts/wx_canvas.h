#pragma once
// The chart layer's canvas on the toolkit's graphics context: the screen, and pictures drawn
// into bitmaps.

#include <map>
#include <memory>

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/graphics.h>

#include "graphs/core/canvas.h"

namespace grove {

class WxCanvas : public Canvas {
 public:
  explicit WxCanvas(wxGraphicsContext& gc) : gc_(&gc) {}

  void SetFont(const ChartFont& font, ChartColour colour) override;
  TextExtent MeasureText(const std::string& text) override;
  void DrawText(const std::string& text, double x, double y) override;
  void DrawRectangle(const ChartRect& rect, ChartColour fill, ChartColour outline,
                     double outlineWidth) override;
  void FillRoundedRectangle(const ChartRect& rect, double radius, ChartColour fill) override;
  void StrokeLine(ChartPoint from, ChartPoint to, ChartColour colour, double width) override;
  void DrawPolygon(const std::vector<ChartPoint>& points, ChartColour fill, ChartColour outline,
                   double outlineWidth) override;
  void DrawCircle(ChartPoint centre, double radius, ChartColour fill, ChartColour outline,
                  double outlineWidth) override;
  void PushState() override { gc_->PushState(); }
  void PopState() override { gc_->PopState(); }
  void Translate(double dx, double dy) override { gc_->Translate(dx, dy); }
  void Scale(double factor) override { gc_->Scale(factor, factor); }
  void Clip(const ChartRect& rect) override { gc_->Clip(rect.x, rect.y, rect.width, rect.height); }

 private:
  wxGraphicsContext* gc_;
};

// A canvas that only measures texts, as the screen would draw them.
class WxMeasuringCanvas : public WxCanvas {
 public:
  WxMeasuringCanvas();

 private:
  explicit WxMeasuringCanvas(std::unique_ptr<wxGraphicsContext> gc);
  std::unique_ptr<wxGraphicsContext> owned_;
};

wxColour ToWxColour(ChartColour colour);
ChartColour ToChartColour(const wxColour& colour);

// The toolkit's sans-serif font of a chart font.
wxFont ToWxFont(const ChartFont& font);

}  // namespace grove
