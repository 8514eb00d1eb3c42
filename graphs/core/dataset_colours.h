#pragma once
// The colours of the chart layer's datasets, by dataset number (a dataset's position in its
// chart, counted from 0): the fill and outline of its column segments. The screen chart's
// theme and the charts drawn into files take them from here.

#include <array>

#include "graphs/core/canvas.h"

namespace grove {

struct ColumnStyle {
  ChartColour fill;
  ChartColour outline;
  double outlineWidth = 2.0;
};

// Charts have at most this many datasets: numbers 0 to 12 have colours.
inline constexpr int kDatasetColourCount = 13;

// Numbers 0 to 2 are the chart kit's own translucent colours, 3 to 12 the program's, opaque.
const std::array<ColumnStyle, kDatasetColourCount>& DatasetColours();

// The number of the first colour that the program sets itself.
inline constexpr int kFirstProgramColour = 3;

}  // namespace grove
