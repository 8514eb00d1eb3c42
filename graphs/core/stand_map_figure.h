#pragma once
// The map of a run's stands: each stand with a latitude and longitude as a dot over the outlines
// of the states around them, coloured by its combined oak stocking at year 21, against the
// user's oak stocking goal when there is one. Drawn onto any canvas: the window's run summary
// and files drawn with cairo.

#include <optional>
#include <string>
#include <vector>

#include "graphs/core/canvas.h"

namespace grove {

struct StandMapPoint {
  double lon = 0.0, lat = 0.0;  // degrees, WGS 84
  // The combined oak stocking at year 21, in percent; none when the stand has none (it failed,
  // or it had no advanced reproduction to project).
  std::optional<double> oakStocking;
};

struct StandMap {
  std::vector<StandMapPoint> points;
  std::optional<double> goalPercent;  // the oak stocking goal; none: classes of stocking
};

// The colour classes of the map, in legend order: what each means, its colour and how many of
// the map's points it holds.
struct StandMapClass {
  std::string label;
  ChartColour colour;
  int points = 0;
};
std::vector<StandMapClass> StandMapClasses(const StandMap& map);

// The class of a point, an index into StandMapClasses.
int StandMapClassOf(const StandMap& map, const StandMapPoint& point);

// Where a longitude and latitude is drawn in `area`, for the map of `map`'s points; the map
// keeps the shape of the land at the points' middle latitude.
struct MapProjection {
  double lon0 = 0, lat0 = 0;    // the middle of the view
  double scale = 1;             // pixels per degree of latitude
  double lonFactor = 1;         // cos(lat0)
  ChartPoint centre;            // of the drawing area
  ChartPoint operator()(double lon, double lat) const {
    return {centre.x + (lon - lon0) * lonFactor * scale, centre.y - (lat - lat0) * scale};
  }
};
MapProjection StandMapProjection(const StandMap& map, const ChartRect& area);

inline constexpr const char* kStandMapTitle = "Combined oak stocking at year 21, by stand";

// The part of `area` that the map itself takes, between the title and the legend.
ChartRect StandMapArea(Canvas& canvas, const ChartRect& area);

// Draws the map in `area`: the title, the states, the points and the legend under them.
void DrawStandMap(Canvas& canvas, const ChartRect& area, const StandMap& map);

}  // namespace grove
