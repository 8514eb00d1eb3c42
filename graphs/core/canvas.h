#pragma once
// What the chart layer draws with. The layout and drawing of every chart and legend is written
// once against this small canvas; one back end paints through the toolkit's graphics context
// (the screen, pictures), another through cairo (PDF files, also where there is no display).
// Coordinates are pixels of the screen chart: a back end that draws elsewhere scales them.

#include <string>
#include <vector>

namespace grove {

struct ChartColour {
  unsigned char red = 0, green = 0, blue = 0;
  unsigned char alpha = 255;  // 255: opaque
};

struct ChartPoint {
  double x = 0.0, y = 0.0;
};

struct ChartRect {
  double x = 0.0, y = 0.0, width = 0.0, height = 0.0;

  double right() const { return x + width; }
  double bottom() const { return y + height; }
  ChartPoint centre() const { return {x + width / 2, y + height / 2}; }
  bool contains(ChartPoint p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
};

// A sans-serif face of the given size in typographic points, as the screen shows it.
struct ChartFont {
  double points = 9.0;
  bool bold = false;
};

struct TextExtent {
  double width = 0.0, height = 0.0;  // height: the line height of the font
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Texts are UTF-8, drawn in the font and colour last set.
  virtual void SetFont(const ChartFont& font, ChartColour colour) = 0;
  virtual TextExtent MeasureText(const std::string& text) = 0;
  virtual void DrawText(const std::string& text, double x, double y) = 0;  // top-left corner

  // A rectangle filled with `fill` and, when `outlineWidth` > 0, outlined by a pen of that width
  // centred on its edges.
  virtual void DrawRectangle(const ChartRect& rect, ChartColour fill, ChartColour outline,
                             double outlineWidth) = 0;
  virtual void FillRoundedRectangle(const ChartRect& rect, double radius, ChartColour fill) = 0;
  virtual void StrokeLine(ChartPoint from, ChartPoint to, ChartColour colour, double width) = 0;
  // A closed shape through `points` (a map's outline), filled and outlined as a rectangle is.
  virtual void DrawPolygon(const std::vector<ChartPoint>& points, ChartColour fill,
                           ChartColour outline, double outlineWidth) = 0;
  virtual void DrawCircle(ChartPoint centre, double radius, ChartColour fill, ChartColour outline,
                          double outlineWidth) = 0;

  virtual void PushState() = 0;
  virtual void PopState() = 0;
  virtual void Translate(double dx, double dy) = 0;
  virtual void Scale(double factor) = 0;
  virtual void Clip(const ChartRect& rect) = 0;

  void FillRectangle(const ChartRect& rect, ChartColour fill) { DrawRectangle(rect, fill, {}, 0.0); }
};

}  // namespace grove
