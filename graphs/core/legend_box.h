#pragma once
// The legend, without a window: a list of datasets, each a coloured marker and its name,
// laid out to fit a box and drawn onto any canvas.

#include <string>
#include <vector>

#include "graphs/core/canvas.h"

namespace grove {

struct LegendEntry {
  ChartColour colour;
  std::string label;
};

class LegendBox {
 public:
  LegendBox(std::vector<LegendEntry> entries, double width, double height, Canvas& measure);

  void SetSize(double width, double height, Canvas& measure);
  const std::vector<LegendEntry>& entries() const { return entries_; }

  // Draws the content (white background, markers, names) at (0, 0) to (width, height).
  void Draw(Canvas& canvas) const;
  // Draws it inside a black border of `border` pixels, the whole `outer` size.
  void DrawWithBorder(Canvas& canvas, double outerWidth, double outerHeight, double border) const;

  // Where the marker of entry `index` is drawn.
  ChartRect MarkerBounds(size_t index) const;

  // The height that the lines take with their padding: a box of this height shows them whole
  // without an empty band below them (at most the height it was laid out for).
  double ContentHeight() const { return contentHeight_; }

 private:
  struct Line {
    ChartRect marker;
    std::vector<std::string> textRows;
    ChartPoint text;
  };

  void Layout(Canvas& measure);

  std::vector<LegendEntry> entries_;
  double width_ = 0.0, height_ = 0.0;
  ChartFont font_;
  double rowHeight_ = 0.0;
  double contentHeight_ = 0.0;
  std::vector<Line> lines_;
};

}  // namespace grove
