/*
 * Holds one fixed table of fills and outlines and hands it out by reference; a dataset's number is
 * its index, so the order of the rows decides which colours each dataset gets.
 */
#include "graphs/core/dataset_colours.h"

namespace grove {

const std::array<ColumnStyle, kDatasetColourCount>& DatasetColours() {
  // The first three are translucent, so that the grid shows through their columns.
  static constexpr std::array<ColumnStyle, kDatasetColourCount> kColours = {{
      {{96, 83, 77, 63}, {96, 83, 77, 108}},
      {{220, 220, 220, 127}, {220, 220, 220, 204}},
      {{151, 187, 205, 127}, {151, 187, 205, 255}},
      {{79, 184, 188}, {79, 184, 188}},
      {{125, 150, 165}, {125, 150, 165}},
      {{175, 165, 125}, {175, 165, 125}},
      {{75, 25, 65}, {75, 25, 65}},
      {{125, 165, 150}, {125, 165, 150}},
      {{80, 80, 165}, {80, 80, 165}},
      {{175, 80, 125}, {175, 80, 125}},
      {{153, 102, 102}, {153, 102, 102}},
      {{249, 131, 14}, {249, 131, 14}},
      {{243, 186, 5}, {249, 186, 51}},
  }};
  // The table is static, so the reference stays valid after the call.
  return kColours;
}

}  // namespace grove
