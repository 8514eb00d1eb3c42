// The chart and legend as drawn: colours of segments and legend markers, the page's windows
// after refreshes, tool tips, and the saved picture.

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/graphics.h>
#include <wx/uiaction.h>

#include "graphs/core/chart_data.h"
#include "graphs/chart_image.h"
#include "graphs/wx_charts/chart_theme.h"
#include "graphs/wx_charts/legend.h"
#include "graphs/wx_charts/stacked_column_chart.h"
#include "tests/graphs/graph_fixtures.h"
#include "tests/support/wait_for.h"

namespace grove {
namespace {

using testing::FillAllTables;
using testing::FillTable;
using testing::GraphPageWindow;

struct Rgb {
  int r, g, b;
};

::testing::AssertionResult PixelNear(const wxImage& image, double x, double y, Rgb expected,
                                     int tolerance) {
  const int px = int(x), py = int(y);
  const Rgb got{image.GetRed(px, py), image.GetGreen(px, py), image.GetBlue(px, py)};
  if (std::abs(got.r - expected.r) <= tolerance && std::abs(got.g - expected.g) <= tolerance &&
      std::abs(got.b - expected.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel (" << px << ", " << py << ") is " << got.r << "," << got.g << "," << got.b
         << ", expected " << expected.r << "," << expected.g << "," << expected.b;
}

template <typename Draw>
wxImage RenderToImage(const wxSize& size, Draw draw) {
  wxBitmap bitmap(size.x, size.y, 24);
  {
    wxMemoryDC dc(bitmap);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    draw(*gc);
  }
  return bitmap.ConvertToImage();
}

wxPoint2DDouble Centre(const wxRect2DDouble& r) { return r.GetCentre(); }

// A toolkit assertion fails the test instead of opening a dialog that nobody closes.
void FailOnAssertion(const wxString& file, int line, const wxString& function,
                     const wxString& condition, const wxString& message) {
  ADD_FAILURE() << "toolkit assertion at " << file << ":" << line << " in " << function << ": "
                << condition << " " << message;
}

class GraphPageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterChartColours(); }

  void SetUp() override {
    previousAssertHandler_ = wxSetAssertHandler(FailOnAssertion);
    model_.RunNumber = 1;
    FillAllTables(model_);
    window_ = new GraphPageWindow();
    window_->Show();
    ASSERT_TRUE(grove::testing::WaitFor([this] { return window_->IsShownOnScreen(); }));
    grove::testing::HandlePendingEvents();
  }
  void TearDown() override {
    window_->Destroy();
    wxSetAssertHandler(previousAssertHandler_);
  }

  void Refresh(int year, int grouping, int metric, int origin) {
    window_->Select(year, grouping, metric, origin);
    RefreshGraphPage(window_->controls, model_);
  }

  int HostCount() const {
    int count = 0;
    for (wxWindow* child : window_->page->GetChildren())
      if (child->GetId() == kChartWindowId) ++count;
    return count;
  }
  wxWindow* Host() const { return wxWindow::FindWindowById(kChartWindowId, window_->page); }

  template <typename T>
  std::vector<T*> HostChildren() const {
    std::vector<T*> found;
    for (wxWindow* child : Host()->GetChildren())
      if (T* typed = dynamic_cast<T*>(child)) found.push_back(typed);
    return found;
  }
  wxStackedColumnChartCtrl* Chart() const { return HostChildren<wxStackedColumnChartCtrl>().at(0); }
  wxChartsLegendCtrl* Legend() const { return HostChildren<wxChartsLegendCtrl>().at(0); }

  wxImage ChartImage() const {
    wxStackedColumnChartCtrl* chart = Chart();
    return RenderToImage(chart->GetClientSize(),
                         [chart](wxGraphicsContext& gc) { chart->Render(gc); });
  }
  wxImage LegendImage() const {
    wxChartsLegendCtrl* legend = Legend();
    return RenderToImage(legend->GetClientSize(),
                         [legend](wxGraphicsContext& gc) { legend->Render(gc); });
  }

  // Clicks the last item of the Year box, YEAR 21, the bottom row of the one-column box.
  void ClickLastYear() {
    wxRadioBox* years = window_->controls.year;
    ASSERT_TRUE(grove::testing::WaitFor([&] { return years->IsShownOnScreen(); }));
    grove::testing::HandlePendingEvents();
    const wxRect box = years->GetScreenRect();
    wxUIActionSimulator mouse;
    mouse.MouseMove(box.x + 30, box.y + box.height - 14);
    mouse.MouseClick();
    grove::testing::WaitFor([&] { return years->GetSelection() == 3; }, 5);
  }

  Model model_;
  GraphPageWindow* window_ = nullptr;
  wxAssertHandler_t previousAssertHandler_ = nullptr;
};

TEST_F(GraphPageTest, ThirteenMajorSpeciesInTheirColours) {
  Refresh(2, 0, 0, 0);
  const wxImage image = ChartImage();
  const wxStackedColumnChart& chart = Chart()->GetChart();
  struct Case {
    int dataset;
    Rgb colour;
  };
  // Mixed Species, Dogwood and Sassafras opaque and apart from the others; Hickory to Other
  // Oaks in their long-standing colours.
  const Case cases[] = {
      {0, {90, 90, 90}},   {1, {150, 0, 15}},   {2, {0, 120, 0}},    {3, {79, 184, 188}},
      {6, {75, 25, 65}},   {11, {249, 131, 14}}, {12, {243, 186, 5}},
  };
  for (const Case& c : cases) {
    const wxStackedColumnChart::Segment* segment = chart.FindSegment(c.dataset, 4);
    ASSERT_NE(segment, nullptr) << c.dataset;
    const wxPoint2DDouble centre = Centre(segment->bounds);
    EXPECT_TRUE(PixelNear(image, centre.m_x, centre.m_y, c.colour, 2)) << "dataset " << c.dataset;
  }
  // The outline of dataset 12 is its own colour, not the fill's: the pixel just inside the
  // segment's left edge is covered by the 2-pixel pen.
  const wxRect2DDouble bounds = chart.FindSegment(12, 4)->bounds;
  EXPECT_TRUE(PixelNear(image, bounds.m_x, bounds.GetCentre().m_y, {249, 186, 51}, 1));
}

TEST_F(GraphPageTest, LegendListsTheLastDatasetFirstInItsColour) {
  Refresh(2, 0, 0, 0);
  const std::vector<wxChartsLegendItem>& items = Legend()->GetLegendData().GetItems();
  ASSERT_EQ(items.size(), 13u);
  EXPECT_EQ(items.front().GetLabel(), "Other Oaks");
  EXPECT_EQ(items.back().GetLabel(), "Mixed Species");

  const wxImage image = LegendImage();
  const wxPoint2DDouble first = Centre(Legend()->GetMarkerBounds(0));
  const wxPoint2DDouble last = Centre(Legend()->GetMarkerBounds(12));
  EXPECT_TRUE(PixelNear(image, first.m_x, first.m_y, {243, 186, 5}, 2));
  EXPECT_TRUE(PixelNear(image, last.m_x, last.m_y, {90, 90, 90}, 2));
}

TEST_F(GraphPageTest, SixGroupsAfterThirteenSpeciesKeepTheirLegendColours) {
  Refresh(2, 0, 0, 0);
  Refresh(0, 2, 1, 0);
  const std::vector<wxChartsLegendItem>& items = Legend()->GetLegendData().GetItems();
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items.front().GetLabel(), "Red Oak Group");
  EXPECT_EQ(items.back().GetLabel(), "Mixed Hardwood Species");

  // Legend line i names chart dataset 5 - i. Each group has the colour of the major species
  // it stands for (Mixed Species, Hickory, Blackgum, White Oak, N. Red Oak), not the colour of
  // its dataset number in the major species chart before it.
  const Rgb colours[] = {{90, 90, 90},    {0, 135, 90},    {79, 184, 188},
                         {125, 150, 165}, {175, 165, 125}, {249, 131, 14}};
  const wxImage legend = LegendImage();
  const wxImage chart = ChartImage();
  for (int i = 0; i < 6; ++i) {
    const wxPoint2DDouble marker = Centre(Legend()->GetMarkerBounds(i));
    EXPECT_TRUE(PixelNear(legend, marker.m_x, marker.m_y, colours[5 - i], 2)) << "line " << i;
    const wxPoint2DDouble segment = Centre(Chart()->GetChart().FindSegment(5 - i, 0)->bounds);
    EXPECT_TRUE(PixelNear(chart, segment.m_x, segment.m_y, colours[5 - i], 2)) << "line " << i;
  }
}

TEST_F(GraphPageTest, EveryRefreshLeavesOneHostWithOneChartAndOneLegend) {
  const GraphSelection selections[] = {{2, 0, 0, 0}, {0, 1, 2, 0}, {1, 2, 0, 0},
                                       {3, 2, 2, 2}, {2, 0, 0, 0}};
  for (const GraphSelection& s : selections) {
    Refresh(s.year, s.grouping, s.metric, s.origin);
    ASSERT_EQ(HostCount(), 1);
    wxWindow* host = Host();
    EXPECT_EQ(host->GetName(), "panel");
    EXPECT_EQ(host->GetSize(), wxSize(1312, 800));
    EXPECT_EQ(host->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(host->GetChildren().size(), 2u);
    ASSERT_EQ(HostChildren<wxStackedColumnChartCtrl>().size(), 1u);
    ASSERT_EQ(HostChildren<wxChartsLegendCtrl>().size(), 1u);
    EXPECT_EQ(Chart()->GetRect(), wxRect(180, 30, 800, 520));
    EXPECT_EQ(Legend()->GetRect(), wxRect(991, 30, 130, 300));
    EXPECT_TRUE(Legend()->HasFlag(wxBORDER_SIMPLE));
  }
}

// In a larger window the chart takes the room beyond the page's first size: the legend stays
// beside it, the caption under it, the title over its middle; back at the first size all are at
// their first places again.
TEST_F(GraphPageTest, TheChartGrowsWithTheWindowAndShrinksBack) {
  Refresh(3, 2, 2, 2);
  const wxSize first = window_->page->GetClientSize();
  const wxPoint caption = window_->controls.caption->GetPosition();
  const wxPoint title = window_->controls.title->GetPosition();
  struct Case {
    int wider, taller;
  };
  for (const Case& c : {Case{400, 200}, Case{0, 0}}) {
    SCOPED_TRACE(c.wider);
    window_->SetClientSize(first + wxSize(c.wider, c.taller));
    ASSERT_TRUE(grove::testing::WaitFor(
        [&] { return window_->page->GetClientSize() == first + wxSize(c.wider, c.taller); }));
    LayOutChartArea(window_->controls);
    const wxSize growth = ChartAreaGrowth(window_->page->GetClientSize());
    EXPECT_EQ(growth, wxSize(std::max(0, first.x + c.wider - 1312),
                             std::max(0, first.y + c.taller - 800)));
    EXPECT_EQ(Chart()->GetRect(), wxRect(180, 30, 800 + growth.x, 520 + growth.y));
    EXPECT_EQ(Legend()->GetRect(), wxRect(991 + growth.x, 30, 130, 300));
    EXPECT_EQ(Host()->GetSize(), wxSize(1312, 800) + growth);
    EXPECT_EQ(window_->controls.caption->GetPosition(), caption + wxSize(growth.x / 2, growth.y));
    EXPECT_EQ(window_->controls.title->GetPosition(), title + wxSize(growth.x / 2, 0));
    // The chart itself is laid out for its new size.
    EXPECT_EQ(Chart()->GetChart().GetSize(), Chart()->GetClientSize());
  }
}

// The host window covers the whole page; the title and caption, drawn on the page itself, must
// still show above it.
TEST_F(GraphPageTest, TitleAndCaptionShowAboveTheChartWindow) {
  Refresh(3, 2, 2, 2);
  bool painted = false;
  window_->page->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
    painted = true;
    event.Skip();
  });
  window_->Refresh();
  ASSERT_TRUE(grove::testing::WaitFor([&] { return painted; }));
  grove::testing::HandlePendingEvents();
  wxScreenDC screen;
  for (wxStaticText* text : {window_->controls.title, window_->controls.caption}) {
    const wxRect rect = text->GetScreenRect();
    wxBitmap bitmap(rect.width, rect.height, 24);
    {
      wxMemoryDC dc(bitmap);
      dc.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    const wxImage image = bitmap.ConvertToImage();
    int dark = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
      for (int x = 0; x < image.GetWidth(); ++x)
        if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 300) ++dark;
    EXPECT_GT(dark, 50) << text->GetLabel();
  }
}

// Clicks on the radio boxes reach them, not the chart window that lies under them: the one
// made with the page, before it was shown, and the one of each refresh.
TEST_F(GraphPageTest, RadioBoxesTakeClicksAboveTheChartWindow) {
  ClickLastYear();
  EXPECT_EQ(window_->controls.year->GetSelection(), 3);
  Refresh(0, 0, 0, 0);
  ClickLastYear();
  EXPECT_EQ(window_->controls.year->GetSelection(), 3);
}

// A selection without a table leaves no chart and no legend in the host, only the line that says
// which inventory file the chart needs.
TEST_F(GraphPageTest, SelectionWithoutTableLeavesOnlyTheNoticeInTheHost) {
  Refresh(2, 0, 0, 0);
  Model empty;
  window_->Select(3, 2, 2, 2);
  RefreshGraphPage(window_->controls, empty);
  ASSERT_EQ(HostCount(), 1);
  ASSERT_EQ(Host()->GetChildren().size(), 1u);
  auto* notice = dynamic_cast<wxStaticText*>(Host()->GetChildren().front());
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->GetName(), kChartNoticeName);
  EXPECT_TRUE(notice->GetLabel().Contains("advanced reproduction plot file")) << notice->GetLabel();
  EXPECT_EQ(window_->controls.title->GetLabel(),
            "YEAR 21 COMBINED STOCKING BY DIAMETER CLASS (in.) FOR SPECIES GROUPS");
  EXPECT_EQ(window_->controls.title->GetPosition(), wxPoint(212, 8));
  EXPECT_TRUE(window_->controls.metric->IsEnabled());
  EXPECT_TRUE(window_->controls.origin->IsEnabled());
}

// The title takes the width of its text, whatever width it was made with: a short title leaves
// no band of its background after it.
TEST_F(GraphPageTest, TheTitleFitsItsText) {
  for (const auto& [year, grouping, metric, origin] :
       {std::tuple{1, 0, 0, 0}, {3, 2, 2, 2}, {0, 1, 1, 0}}) {
    Refresh(year, grouping, metric, origin);
    wxStaticText* title = window_->controls.title;
    const int text = title->GetTextExtent(title->GetLabel()).x;
    SCOPED_TRACE(title->GetLabel().ToStdString());
    EXPECT_GE(title->GetSize().x, text);
    EXPECT_LE(title->GetSize().x, text + 8);
  }
}

TEST_F(GraphPageTest, YearFiveGreysOutMetricAndOrigin) {
  Refresh(1, 0, 2, 2);
  EXPECT_FALSE(window_->controls.metric->IsEnabled());
  EXPECT_FALSE(window_->controls.origin->IsEnabled());
  EXPECT_EQ(window_->controls.caption->GetLabel(), "HEIGHT CLASS MIDPOINTS (FEET)");
  // The caption is not cut off: the text is as wide as its label needs.
  EXPECT_GE(window_->controls.caption->GetSize().x,
            window_->controls.caption->GetTextExtent("HEIGHT CLASS MIDPOINTS (FEET)").x);
  Refresh(0, 0, 2, 2);
  EXPECT_TRUE(window_->controls.metric->IsEnabled());
  EXPECT_FALSE(window_->controls.origin->IsEnabled());
  EXPECT_EQ(window_->controls.caption->GetLabel(), "DIAMETER CLASS MIDPOINTS (INCHES)");
}

TEST_F(GraphPageTest, ToolTipNamesDatasetClassAndValue) {
  Refresh(2, 0, 0, 0);
  wxStackedColumnChartCtrl* chart = Chart();
  const wxStackedColumnChart::Segment* segment = chart->GetChart().FindSegment(12, 3);
  ASSERT_NE(segment, nullptr);
  const wxPoint2DDouble centre = Centre(segment->bounds);
  wxMouseEvent move(wxEVT_MOTION);
  move.SetPosition(wxPoint(int(centre.m_x), int(centre.m_y)));
  move.SetEventObject(chart);
  chart->ProcessWindowEvent(move);
  ASSERT_NE(chart->GetActiveSegment(), nullptr);
  EXPECT_EQ(chart->GetActiveSegment()->dataset, 12);
  // Year 10 stump sprout stem density, Other Oaks (row 13), class 4: 11 + 0.13 + 0.0004.
  EXPECT_EQ(chart->GetChart().GetToolTipText(*chart->GetActiveSegment()),
            "3.5\nOther Oaks: 11.13");

  wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
  leave.SetEventObject(chart);
  chart->ProcessWindowEvent(leave);
  EXPECT_EQ(chart->GetActiveSegment(), nullptr);
}

TEST_F(GraphPageTest, SavedPictureHoldsChartAndLegend) {
  Refresh(2, 0, 0, 0);
  const wxImage picture = RenderChartImage(*Chart(), *Legend(), "TITLE", "CAPTION");
  EXPECT_GE(picture.GetWidth(), 800 + 130);
  EXPECT_GE(picture.GetHeight(), 520);
  const wxString path = wxFileName::CreateTempFileName("grove-chart") + ".png";
  ASSERT_TRUE(SaveChartImage(picture, path));
  wxImage loaded;
  ASSERT_TRUE(loaded.LoadFile(path, wxBITMAP_TYPE_PNG));
  wxRemoveFile(path);
  EXPECT_EQ(loaded.GetSize(), picture.GetSize());
  int segmentPixels = 0, legendPixels = 0;
  for (int y = 0; y < loaded.GetHeight(); ++y)
    for (int x = 0; x < loaded.GetWidth(); ++x)
      if (loaded.GetRed(x, y) == 243 && loaded.GetGreen(x, y) == 186 && loaded.GetBlue(x, y) == 5)
        ++(x > loaded.GetWidth() - 140 ? legendPixels : segmentPixels);
  EXPECT_GT(segmentPixels, 100);
  EXPECT_GT(legendPixels, 50);
}

// "Copy Chart" from the menu of the chart and of the legend.
TEST_F(GraphPageTest, CopyChartPutsThePictureOnTheClipboard) {
  Refresh(2, 0, 0, 0);
  for (wxWindow* window : {static_cast<wxWindow*>(Chart()), static_cast<wxWindow*>(Legend())}) {
    {
      wxClipboardLocker locker;
      ASSERT_TRUE(!!locker);
      wxTheClipboard->Clear();
    }
    wxCommandEvent copy(wxEVT_MENU, wxID_COPY);
    copy.SetEventObject(window);
    window->ProcessWindowEvent(copy);

    wxClipboardLocker locker;
    ASSERT_TRUE(!!locker);
    ASSERT_TRUE(wxTheClipboard->IsSupported(wxDF_BITMAP));
    wxBitmapDataObject data;
    ASSERT_TRUE(wxTheClipboard->GetData(data));
    const wxImage picture = data.GetBitmap().ConvertToImage();
    EXPECT_GE(picture.GetWidth(), 800 + 130);
    EXPECT_GE(picture.GetHeight(), 520);
  }
}

// The chart's menu shows Ctrl+C beside "Copy Chart"; the keys do the same once the chart or its
// legend has been clicked.
TEST_F(GraphPageTest, CtrlCCopiesTheClickedChart) {
  Refresh(2, 0, 0, 0);
  for (wxWindow* window : {static_cast<wxWindow*>(Chart()), static_cast<wxWindow*>(Legend())}) {
    {
      wxClipboardLocker locker;
      ASSERT_TRUE(!!locker);
      wxTheClipboard->Clear();
    }
    ASSERT_TRUE(grove::testing::WaitFor([&] { return window->IsShownOnScreen(); }));
    grove::testing::HandlePendingEvents();
    const wxRect rect = window->GetScreenRect();
    wxUIActionSimulator input;
    input.MouseMove(rect.x + rect.width - 20, rect.y + rect.height - 20);
    input.MouseClick();
    grove::testing::WaitFor([&] { return wxWindow::FindFocus() == window; }, 5);
    EXPECT_EQ(wxWindow::FindFocus(), window);
    input.Char('c', wxMOD_CONTROL);
    const bool copied = grove::testing::WaitFor(
        [] {
          wxClipboardLocker locker;
          return !!locker && wxTheClipboard->IsSupported(wxDF_BITMAP);
        },
        5);
    EXPECT_TRUE(copied) << window->GetClassInfo()->GetClassName();
  }
}

TEST(ValueAxisScale, RoundTicksCoverTheData) {
  struct Case {
    double low, high;
    double min, max, step;
    int decimals;
  };
  const Case cases[] = {
      {0, 0, 0, 1, 0.2, 1},          {0, 7.3, 0, 8, 1, 0},         {0, 10, 0, 10, 1, 0},
      {0, 1234, 0, 1400, 200, 0},    {0, 0.034, 0, 0.035, 0.005, 3}, {0, 23.1, 0, 25, 2.5, 1},
      {-3, 12, -4, 12, 2, 0},
  };
  for (const Case& c : cases) {
    const wxChartsValueAxisScale scale = ComputeValueAxisScale(c.low, c.high, 10);
    EXPECT_DOUBLE_EQ(scale.min, c.min) << c.high;
    EXPECT_NEAR(scale.max, c.max, 1e-12) << c.high;
    EXPECT_NEAR(scale.step, c.step, 1e-12) << c.high;
    EXPECT_EQ(scale.decimals, c.decimals) << c.high;
  }
}

}  // namespace
}  // namespace grove
