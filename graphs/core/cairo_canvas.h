#pragma once
// The chart layer's canvas on cairo: charts drawn into PDF pages as vectors, with no display and
// no toolkit. Fonts are sized as on the screen (96 pixels to the inch), so that a chart laid
// out here has the proportions of the screen chart; the caller scales the whole drawing onto
// the page.

#include <cairo.h>

#include "graphs/core/canvas.h"

namespace grove {

class CairoCanvas : public Canvas {
 public:
  explicit CairoCanvas(cairo_t* cr) : cr_(cr) {}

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
  void PushState() override;
  void PopState() override;
  void Translate(double dx, double dy) override { cairo_translate(cr_, dx, dy); }
  void Scale(double factor) override { cairo_scale(cr_, factor, factor); }
  void Clip(const ChartRect& rect) override;

 private:
  void ApplyFont();

  cairo_t* cr_;
  ChartFont font_;
  ChartColour textColour_;
};

}  // namespace grove
