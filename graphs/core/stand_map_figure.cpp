/*
 * Sorts stands into colour classes and draws them as dots over state outlines, with a title above
 * and a legend below. StandMapClassOf returns an index into the list StandMapClasses builds, so
 * the order of the classes must change in both together. DrawStandMap takes the map's rectangle
 * from StandMapArea and a projection fitted to the points from StandMapProjection, then paints
 * ground, outlines, dots and legend, later shapes covering earlier ones. Nothing is kept between
 * calls.
 */
#include "graphs/core/stand_map_figure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "graphs/core/state_outlines.h"

namespace grove {
namespace {

constexpr ChartColour kWater{234, 242, 248};
constexpr ChartColour kLand{246, 243, 234};
constexpr ChartColour kBorder{150, 150, 150};
constexpr ChartColour kText{0, 0, 0};
constexpr ChartColour kDotOutline{60, 60, 60};
constexpr ChartColour kNoValue{190, 190, 190};
constexpr ChartColour kReaches{26, 152, 80};
constexpr ChartColour kBelow{215, 48, 39};

// Without a goal: classes of oak stocking, from none to fully stocked with oak.
struct StockingClass {
  double from;  // percent, inclusive
  const char* label;
  ChartColour colour;
};
// Rows must stay in ascending order of `from`, because StandMapClassOf takes the last row whose
// bound the value reaches. Upper bounds exist only in the labels, so moving a bound means editing
// two labels.
constexpr StockingClass kStockingClasses[] = {
    {0.0, "under 10 %", {217, 240, 163}},
    {10.0, "10 to 30 %", {120, 198, 121}},
    {30.0, "30 to 60 %", {49, 163, 84}},
    {60.0, "60 % and more", {0, 104, 55}},
};
constexpr int kStockingClassCount = static_cast<int>(std::size(kStockingClasses));

constexpr double kDotRadius = 4.5;
constexpr double kMargin = 8.0;

// %g drops trailing zeros: 50.0 becomes "50" and 62.5 stays "62.5".
std::string Percent(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

std::vector<StandMapClass> StandMapClasses(const StandMap& map) {
  std::vector<StandMapClass> classes;
  if (map.goalPercent) {
    classes.push_back({"reaches the goal of " + Percent(*map.goalPercent) + " %", kReaches});
    classes.push_back({"below the goal", kBelow});
  } else {
    for (const StockingClass& stocking : kStockingClasses)
      classes.push_back({stocking.label, stocking.colour});
  }
  // Last in both lists, at the index StandMapClassOf returns for it: 2 after the two goal classes,
  // 4 after the four stocking classes.
  classes.push_back({"no year-21 value", kNoValue});
  for (const StandMapPoint& point : map.points) ++classes[StandMapClassOf(map, point)].points;
  return classes;
}

int StandMapClassOf(const StandMap& map, const StandMapPoint& point) {
  const int noValue = map.goalPercent ? 2 : kStockingClassCount;
  // NaN fails every >= comparison, so without this test it would count as below the goal or in the
  // lowest stocking class.
  if (!point.oakStocking || !std::isfinite(*point.oakStocking)) return noValue;
  if (map.goalPercent) return *point.oakStocking >= *map.goalPercent ? 0 : 1;
  // A stocking of 35 passes the bounds 0, 10 and 30 but not 60, which gives class 2. Exactly 30
  // gives class 2 as well.
  int found = 0;
  for (int c = 0; c < kStockingClassCount; ++c)
    if (*point.oakStocking >= kStockingClasses[c].from) found = c;
  return found;
}

MapProjection StandMapProjection(const StandMap& map, const ChartRect& area) {
  MapProjection projection;
  projection.centre = area.centre();
  // Without points the defaults stay, one pixel per degree around 0, 0; the code below needs a
  // first point.
  if (map.points.empty()) return projection;
  double minLon = map.points[0].lon, maxLon = minLon, minLat = map.points[0].lat, maxLat = minLat;
  for (const StandMapPoint& point : map.points) {
    minLon = std::min(minLon, point.lon);
    maxLon = std::max(maxLon, point.lon);
    minLat = std::min(minLat, point.lat);
    maxLat = std::max(maxLat, point.lat);
  }
  projection.lon0 = (minLon + maxLon) / 2;
  projection.lat0 = (minLat + maxLat) / 2;
  // A degree of longitude is shorter on the ground than one of latitude, by about 0.79 at 38
  // degrees north.
  projection.lonFactor = std::cos(projection.lat0 * M_PI / 180.0);
  // A tenth of the view on each side, and at least half a degree across: a single stand still
  // shows where it lies.
  const double width = std::max((maxLon - minLon) * projection.lonFactor, 0.5) * 1.2;
  const double height = std::max(maxLat - minLat, 0.5) * 1.2;
  // The smaller scale fits both directions. A single stand gives a view of 0.6 by 0.6 degrees; in
  // an area of 616 by 316 pixels that is min(600 / 0.6, 300 / 0.6) = 500 pixels per degree.
  projection.scale = std::min((area.width - 2 * kMargin) / width, (area.height - 2 * kMargin) / height);
  return projection;
}

namespace {

constexpr ChartFont kTitleFont{11.0, true};
constexpr ChartFont kLegendFont{9.0, false};

}  // namespace

// Measures with both fonts and leaves the legend font set on the canvas, so callers must set their
// own font afterwards. The height comes out negative when the area is too low for title and
// legend.
ChartRect StandMapArea(Canvas& canvas, const ChartRect& area) {
  canvas.SetFont(kTitleFont, kText);
  const double titleHeight = canvas.MeasureText(kStandMapTitle).height;
  canvas.SetFont(kLegendFont, kText);
  const double legendHeight = canvas.MeasureText("Mg").height + 8;
  return {area.x + kMargin, area.y + titleHeight + 10, area.width - 2 * kMargin,
          area.height - titleHeight - 10 - legendHeight - kMargin};
}

void DrawStandMap(Canvas& canvas, const ChartRect& area, const StandMap& map) {
  canvas.FillRectangle(area, {255, 255, 255});
  const ChartRect mapArea = StandMapArea(canvas, area);
  canvas.SetFont(kTitleFont, kText);
  const TextExtent title = canvas.MeasureText(kStandMapTitle);
  canvas.DrawText(kStandMapTitle, area.x + (area.width - title.width) / 2, area.y + 4);

  const std::vector<StandMapClass> classes = StandMapClasses(map);
  canvas.SetFont(kLegendFont, kText);
  const double lineHeight = canvas.MeasureText("Mg").height;
  // With no room for the map, only the title on its white ground is drawn, without a legend.
  if (mapArea.width <= 0 || mapArea.height <= 0) return;

  canvas.DrawRectangle(mapArea, kWater, kBorder, 1.0);
  if (map.points.empty()) {
    const char* none = "No stand of the run has a latitude and longitude.";
    const TextExtent extent = canvas.MeasureText(none);
    canvas.DrawText(none, mapArea.centre().x - extent.width / 2, mapArea.centre().y - extent.height / 2);
  } else {
    const MapProjection project = StandMapProjection(map, mapArea);
    canvas.PushState();
    // Outlines run past the view and would cover the title and legend space. PopState must lift
    // the clip before the legend, which lies outside mapArea.
    canvas.Clip(mapArea);
    // The states whose outline reaches into the view.
    const double halfLat = mapArea.height / 2 / project.scale;
    // The projection run backwards, from half the view in pixels to degrees; longitude also
    // divides by lonFactor. States whose bounding box misses this range are skipped before any
    // point is projected.
    const double halfLon = mapArea.width / 2 / project.scale / project.lonFactor;
    for (const StateOutline& state : StateOutlines()) {
      if (state.maxLon < project.lon0 - halfLon || state.minLon > project.lon0 + halfLon ||
          state.maxLat < project.lat0 - halfLat || state.minLat > project.lat0 + halfLat)
        continue;
      for (const auto& ring : state.rings) {
        std::vector<ChartPoint> points;
        points.reserve(ring.size());
        for (const ChartPoint& lonLat : ring) points.push_back(project(lonLat.x, lonLat.y));
        canvas.DrawPolygon(points, kLand, kBorder, 1.0);
      }
    }
    // Points without a value first, so that the coloured ones stay on top.
    for (const bool withValue : {false, true})
      for (const StandMapPoint& point : map.points) {
        if (point.oakStocking.has_value() != withValue) continue;
        canvas.DrawCircle(project(point.lon, point.lat), kDotRadius,
                          classes[StandMapClassOf(map, point)].colour, kDotOutline, 0.8);
      }
    canvas.PopState();
  }

  // The legend, one line under the map: a dot, its meaning and its count of stands.
  double x = mapArea.x;
  const double y = mapArea.bottom() + 6;
  for (const StandMapClass& mapClass : classes) {
    const std::string text = mapClass.label + " (" + std::to_string(mapClass.points) + ")";
    canvas.DrawCircle({x + kDotRadius, y + lineHeight / 2}, kDotRadius, mapClass.colour,
                      kDotOutline, 0.8);
    canvas.DrawText(text, x + 2 * kDotRadius + 4, y);
    // Dot, gap, text and 16 pixels of space: a text 80 pixels wide moves the next entry 109 pixels
    // right.
    x += 2 * kDotRadius + 4 + canvas.MeasureText(text).width + 16;
  }
}

}  // namespace grove
