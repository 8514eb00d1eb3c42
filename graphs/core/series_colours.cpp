#include "graphs/core/series_colours.h"

#include <cmath>

#include "model/model.h"

namespace grove {
namespace {

struct SeriesColourRow {
  int row;
  ChartColour fill;
  ChartColour outline;
};

constexpr ChartColour kUnset{128, 128, 128};

// Major species rows. Hickory to Other Oaks have the chart colours the program has always
// drawn them in. Mixed Species, Dogwood and Sassafras had the chart kit's pale, translucent
// defaults, hard to tell from each other and from the grid; they take colours that stand apart
// from all others (see kPalette below).
constexpr SeriesColourRow kMajorColours[] = {
    {1, {90, 90, 90}, {90, 90, 90}},        // Mixed Species
    {2, {150, 0, 15}, {150, 0, 15}},        // Dogwood
    {3, {0, 120, 0}, {0, 120, 0}},          // Sassafras
    {4, {79, 184, 188}, {79, 184, 188}},    // Hickory
    {5, {125, 150, 165}, {125, 150, 165}},  // Blackgum
    {6, {175, 165, 125}, {175, 165, 125}},  // White Oak
    {7, {75, 25, 65}, {75, 25, 65}},        // Post Oak
    {8, {125, 165, 150}, {125, 165, 150}},  // Blackjack Oak
    {9, {80, 80, 165}, {80, 80, 165}},      // Black Oak
    {10, {175, 80, 125}, {175, 80, 125}},   // Scarlet Oak
    {11, {153, 102, 102}, {153, 102, 102}}, // S. Red Oak
    {12, {249, 131, 14}, {249, 131, 14}},   // N. Red Oak
    {13, {243, 186, 5}, {249, 186, 51}},    // Other Oaks
};

// Species group rows: a group that a major species stands for takes its colour.
constexpr SeriesColourRow kGroupColours[] = {
    {1, {90, 90, 90}, {90, 90, 90}},        // Mixed Hardwood Species, as Mixed Species
    {2, {0, 135, 90}, {0, 135, 90}},        // Conifer Species
    {3, {79, 184, 188}, {79, 184, 188}},    // Hickory Species, as Hickory
    {4, {125, 150, 165}, {125, 150, 165}},  // Gum Species, as Blackgum
    {5, {175, 165, 125}, {175, 165, 125}},  // White Oak Group, as White Oak
    {6, {249, 131, 14}, {249, 131, 14}},    // Red Oak Group, as N. Red Oak
};

// Individual species rows without a major species row of their own. The colours were chosen
// one by one as the colour farthest (in L*a*b*, within the screen's colours, neither too light
// for a white ground nor too bright beside the others) from every colour chosen before, starting
// from the major species colours: each stands apart from all the others.
constexpr SeriesColourRow kPalette[] = {
    {2, {0, 225, 150}, {0, 225, 150}},      // PIGNUT HICKORY
    {3, {180, 210, 90}, {180, 210, 90}},    // WATER HICKORY
    {4, {225, 180, 255}, {225, 180, 255}},  // BITTERNUT HICKORY
    {5, {135, 90, 0}, {135, 90, 0}},        // PECAN
    {6, {0, 165, 255}, {0, 165, 255}},      // BLACK HICKORY
    {7, {255, 120, 120}, {255, 120, 120}},  // SHAGBARK HICKORY
    {8, {135, 15, 135}, {135, 15, 135}},    // SHELLBARK HICKORY
    {9, {60, 75, 15}, {60, 75, 15}},        // MOCKERNUT HICKORY
    {17, {255, 180, 195}, {255, 180, 195}}, // CHINKAPIN OAK
    {18, {255, 180, 120}, {255, 180, 120}}, // SWAMP WHITE OAK
    {19, {180, 120, 240}, {180, 120, 240}}, // BUR OAK
    {20, {255, 120, 210}, {255, 120, 210}}, // SWAMP CHESTNUT OAK
    {21, {0, 90, 135}, {0, 90, 135}},       // DELTA POST OAK
    {22, {135, 135, 0}, {135, 135, 0}},     // CHESTNUT OAK
    {23, {195, 0, 90}, {195, 0, 90}},       // PIN OAK
    {24, {150, 210, 150}, {150, 210, 150}}, // NORTHERN PIN OAK
    {25, {150, 120, 165}, {150, 120, 165}}, // CHERRYBARK OAK
    {26, {135, 210, 255}, {135, 210, 255}}, // SHINGLE OAK
    {27, {90, 135, 255}, {90, 135, 255}},   // OVERCUP OAK
    {28, {180, 75, 0}, {180, 75, 0}},       // WATER OAK
    {29, {90, 60, 30}, {90, 60, 30}},       // NUTTALL OAK
    {30, {15, 90, 75}, {15, 90, 75}},       // WILLOW OAK
    {31, {225, 195, 90}, {225, 195, 90}},   // SHUMARD OAK
    {35, {60, 225, 195}, {60, 225, 195}},   // WATER TUPELO
    {36, {120, 150, 75}, {120, 150, 75}},   // BLACK TUPELO
};

// Individual species rows that are a major species of their own take its colour.
struct SameAsMajor {
  int speciesRow;
  int majorRow;
};
constexpr SameAsMajor kSpeciesAsMajor[] = {
    {1, 4},    // HICKORY SPP. as Hickory
    {10, 6},   // WHITE OAK
    {11, 7},   // POST OAK
    {12, 8},   // BLACKJACK OAK
    {13, 9},   // BLACK OAK
    {14, 10},  // SCARLET OAK
    {15, 11},  // SOUTHERN RED OAK
    {16, 12},  // NORTHERN RED OAK
    {32, 2},   // DOGWOOD
    {33, 3},   // SASSAFRAS
    {34, 5},   // BLACKGUM
};

template <size_t N>
const SeriesColourRow* Find(const SeriesColourRow (&rows)[N], int row) {
  for (const SeriesColourRow& entry : rows)
    if (entry.row == row) return &entry;
  return nullptr;
}

ColumnStyle StyleOf(const SeriesColourRow* entry) {
  if (!entry) return ColumnStyle{kUnset, kUnset};
  return ColumnStyle{entry->fill, entry->outline};
}

// sRGB to CIE L*a*b* (D65).
struct Lab {
  double l, a, b;
};
Lab ToLab(ChartColour colour) {
  const auto linear = [](unsigned char value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const double r = linear(colour.red), g = linear(colour.green), b = linear(colour.blue);
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  return Lab{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

}  // namespace

ColumnStyle SeriesColour(int grouping, int row) {
  switch (grouping) {
    case kMaj: return StyleOf(Find(kMajorColours, row));
    case kOak: return StyleOf(Find(kGroupColours, row));
    case kSpp:
      for (const SameAsMajor& same : kSpeciesAsMajor)
        if (same.speciesRow == row) return StyleOf(Find(kMajorColours, same.majorRow));
      return StyleOf(Find(kPalette, row));
    default: return StyleOf(nullptr);
  }
}

double ColourDistance(ChartColour a, ChartColour b) {
  const Lab p = ToLab(a), q = ToLab(b);
  return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) +
                   (p.b - q.b) * (p.b - q.b));
}

}  // namespace grove
