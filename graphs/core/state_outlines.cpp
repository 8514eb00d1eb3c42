/*
 * Parses the built-in outline text into states, each with its rings and the bounding box that lets
 * the map skip states out of view.
 */
#include "graphs/core/state_outlines.h"

#include <algorithm>
#include <sstream>

namespace grove {

// The text of assets/map/us_states.txt, put in by the build.
extern const char kStateOutlinesText[];

namespace {

// Each line belongs to the latest "state" or "ring" line before it, so order matters. Points ahead
// of a state's first ring, and lines that don't start with two numbers, are dropped.
std::vector<StateOutline> ParseOutlines(const char* text) {
  std::vector<StateOutline> states;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("state ", 0) == 0) {
      std::istringstream words(line.substr(6));
      StateOutline state;
      words >> state.fips >> state.postal;
      // Takes the rest of the line, so names may hold spaces: "state 36 NY New York" gives 36, NY
      // and "New York".
      std::getline(words >> std::ws, state.name);
      states.push_back(std::move(state));
    } else if (line == "ring" && !states.empty()) {
      states.back().rings.emplace_back();
    } else if (!states.empty() && !states.back().rings.empty()) {
      std::istringstream numbers(line);
      ChartPoint point;
      if (numbers >> point.x >> point.y) states.back().rings.back().push_back(point);
    }
  }
  for (StateOutline& state : states) {
    // Set once per state, not per ring, so the box spans all its rings.
    bool first = true;
    for (const auto& ring : state.rings)
      for (const ChartPoint& point : ring) {
        state.minLon = first ? point.x : std::min(state.minLon, point.x);
        state.maxLon = first ? point.x : std::max(state.maxLon, point.x);
        state.minLat = first ? point.y : std::min(state.minLat, point.y);
        state.maxLat = first ? point.y : std::max(state.maxLat, point.y);
        first = false;
      }
  }
  return states;
}

}  // namespace

const std::vector<StateOutline>& StateOutlines() {
  // Parsed on the first call; the reference stays valid for later use.
  static const std::vector<StateOutline> states = ParseOutlines(kStateOutlinesText);
  return states;
}

}  // namespace grove
