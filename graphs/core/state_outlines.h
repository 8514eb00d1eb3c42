#pragma once
// The outlines of the states of the United States (Natural Earth 1:50m, public domain), built
// into the program from assets/map/us_states.txt, for the map of a run's stands.

#include <string>
#include <vector>

#include "graphs/core/canvas.h"

namespace grove {

struct StateOutline {
  int fips = 0;  // STATECD of the forest inventory tables
  std::string postal, name;
  // Rings of longitude (x) and latitude (y) in degrees.
  std::vector<std::vector<ChartPoint>> rings;
  double minLon = 0, minLat = 0, maxLon = 0, maxLat = 0;
};

// Every state, in the order of their FIPS codes; read once.
const std::vector<StateOutline>& StateOutlines();

}  // namespace grove
