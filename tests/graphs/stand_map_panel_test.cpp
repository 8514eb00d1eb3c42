// The stand map on the screen: the toolkit's canvas draws every dot in its legend colour, as
// the cairo canvas of files does.

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <memory>

#include "graphs/core/stand_map_figure.h"
#include "graphs/wx_charts/wx_canvas.h"

namespace grove {
namespace {

// Draws the map once into a bitmap, then projects each stand again with the same map area and
// compares the pixel there with its legend class colour.
TEST(StandMapOnScreen, EveryDotIsDrawnInItsLegendColour) {
  // One stand for each case against the goal of 30: 35 reaches it, 5 falls short, and the last has
  // no value.
  const StandMap map = {{{-71.72, 41.95, 35.0}, {-71.60, 41.45, 5.0}, {-71.80, 41.55, std::nullopt}},
                        30.0};
  const wxSize size(640, 440);
  wxBitmap bitmap(size.x, size.y, 24);
  ChartRect mapArea;
  {
    // The block ends before the bitmap is read: the graphics context goes first, finishing its
    // drawing, then the DC releases the bitmap.
    wxMemoryDC dc(bitmap);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    WxCanvas canvas(*gc);
    const ChartRect area{0, 0, double(size.x), double(size.y)};
    DrawStandMap(canvas, area, map);
    // Taken here because it needs the live canvas; the projection below must use the area the map
    // was drawn in.
    mapArea = StandMapArea(canvas, area);
  }
  const wxImage image = bitmap.ConvertToImage();
  const MapProjection project = StandMapProjection(map, mapArea);
  const std::vector<StandMapClass> classes = StandMapClasses(map);
  for (const StandMapPoint& point : map.points) {
    const ChartPoint at = project(point.lon, point.lat);
    const ChartColour expected = classes[StandMapClassOf(map, point)].colour;
    // Truncation picks the pixel holding the dot's centre, away from its blended edge, so exact
    // equality can be asked for.
    const int x = int(at.x), y = int(at.y);
    EXPECT_EQ(image.GetRed(x, y), expected.red) << point.lon << " " << point.lat;
    EXPECT_EQ(image.GetGreen(x, y), expected.green) << point.lon << " " << point.lat;
    EXPECT_EQ(image.GetBlue(x, y), expected.blue) << point.lon << " " << point.lat;
  }
}

}  // namespace
}  // namespace grove
