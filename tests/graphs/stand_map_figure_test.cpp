// The stand map as a user reads it: every dot in the colour of its legend class, drawn where
// its latitude and longitude lie on the state it is in.

#include <gtest/gtest.h>

#include <cairo.h>

#include <string>

#include "graphs/core/cairo_canvas.h"
#include "graphs/core/stand_map_figure.h"
#include "graphs/core/state_outlines.h"

namespace grove {
namespace {

struct Picture {
  explicit Picture(int width, int height)
      : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)),
        cr(cairo_create(surface)) {}
  ~Picture() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  ChartColour At(ChartPoint point) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* pixel = data + int(point.y) * stride + int(point.x) * 4;
    return {pixel[2], pixel[1], pixel[0]};
  }
  cairo_surface_t* surface;
  cairo_t* cr;
};

bool Same(ChartColour a, ChartColour b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

std::string Text(ChartColour c) {
  return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

// Stands of Rhode Island, with and without a goal.
const StandMap kRhodeIsland = {{{-71.72, 41.95, 35.0},   // Glocester
                                {-71.60, 41.45, 5.0},    // South Kingstown
                                {-71.80, 41.55, std::nullopt},
                                {-71.50, 41.70, 30.0}},  // exactly the goal: reaches it
                               30.0};

TEST(StandMapFigure, EveryDotHasItsClassColourAndTheLegendCountsThem) {
  for (const std::optional<double> goal : {std::optional<double>(30.0), std::optional<double>()}) {
    StandMap map = kRhodeIsland;
    map.goalPercent = goal;
    Picture picture(700, 500);
    CairoCanvas canvas(picture.cr);
    const ChartRect area{0, 0, 700, 500};
    DrawStandMap(canvas, area, map);

    const std::vector<StandMapClass> classes = StandMapClasses(map);
    int counted = 0;
    for (const StandMapPoint& point : map.points) {
      const ChartColour expected = classes[StandMapClassOf(map, point)].colour;
      const MapProjection project = StandMapProjection(map, StandMapArea(canvas, area));
      const ChartColour drawn = picture.At(project(point.lon, point.lat));
      EXPECT_TRUE(Same(drawn, expected))
          << point.lon << " " << point.lat << ": " << Text(drawn) << " for " << Text(expected);
    }
    for (const StandMapClass& mapClass : classes) counted += mapClass.points;
    EXPECT_EQ(counted, 4);
    if (goal) {
      EXPECT_EQ(classes[0].label, "reaches the goal of 30 %");
      EXPECT_EQ(classes[0].points, 2);  // 35 and exactly 30
      EXPECT_EQ(classes[1].points, 1);
      EXPECT_EQ(classes[2].points, 1);  // no value
    } else {
      EXPECT_EQ(classes[0].points, 1);  // 5 %
      EXPECT_EQ(classes[2].points, 2);  // 30 and 35 %
      EXPECT_EQ(classes.back().points, 1);
    }
  }
}

TEST(StandMapFigure, StatesAreWhereTheirCoordinatesSay) {
  const std::vector<StateOutline>& states = StateOutlines();
  ASSERT_EQ(states.size(), 51u);  // the 50 states and the District of Columbia
  const auto find = [&](int fips) -> const StateOutline& {
    for (const StateOutline& state : states)
      if (state.fips == fips) return state;
    ADD_FAILURE() << "no state " << fips;
    return states.front();
  };
  const StateOutline& ri = find(44);
  EXPECT_EQ(ri.name, "Rhode Island");
  EXPECT_NEAR(ri.minLon, -71.9, 0.1);
  EXPECT_NEAR(ri.maxLat, 42.02, 0.05);
  EXPECT_EQ(find(29).name, "Missouri");

  // A stand in the middle of Rhode Island lies on land, drawn in the land colour around it.
  StandMap map{{{-71.55, 41.75, 50.0}}, std::nullopt};
  Picture picture(400, 400);
  CairoCanvas canvas(picture.cr);
  DrawStandMap(canvas, {0, 0, 400, 400}, map);
  const MapProjection project = StandMapProjection(map, StandMapArea(canvas, {0, 0, 400, 400}));
  const ChartPoint dot = project(-71.55, 41.75);
  // The dot, at the centre of the view, and land beside it.
  EXPECT_TRUE(Same(picture.At(dot), StandMapClasses(map)[StandMapClassOf(map, map.points[0])].colour))
      << Text(picture.At(dot));
  EXPECT_TRUE(Same(picture.At({dot.x + 20, dot.y}), {246, 243, 234})) << Text(picture.At({dot.x + 20, dot.y}));
}

}  // namespace
}  // namespace grove
