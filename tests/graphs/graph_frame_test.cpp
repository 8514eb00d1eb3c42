// The RESULT GRAPHS page of the main window: charts after RUN and after each click on its
// radio boxes, from the sample stand.

#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <memory>
#include <set>

#include "frame_fixture.h"
#include "graphs/wx_charts/legend.h"
#include "graphs/wx_charts/stacked_column_chart.h"
#include "graphs/graph_page.h"

namespace grove::testing {
namespace {

const char kTreeFile[] = GROVE_SOURCE_DIR "/examples/oak_hickory_trees.txt";
const char kReproFile[] = GROVE_SOURCE_DIR "/examples/oak_hickory_repro.txt";

class GraphPageOfTheFrame : public FrameInScratchDirectory {
 protected:
  void Run(const char* treeFile, const char* reproFile) {
    SetField("ID_TEXT_TREEFILE", treeFile);
    SetField("ID_TEXT_REPRO_FILE", reproFile);
    Click("ID_RUN_BUTTON");
  }

  wxWindow* Page() { return Find<wxWindow>("ID_PANEL5"); }
  wxString Title() { return Find<wxStaticText>("ID_STATICTEXT_TITLE")->GetLabel(); }

  int HostCount() {
    int count = 0;
    for (wxWindow* child : Page()->GetChildren())
      if (child->GetId() == kChartWindowId) ++count;
    return count;
  }
  wxWindow* Host() { return wxWindow::FindWindowById(kChartWindowId, Page()); }
  wxStackedColumnChartCtrl* Chart() {
    for (wxWindow* child : Host()->GetChildren())
      if (auto* chart = dynamic_cast<wxStackedColumnChartCtrl*>(child)) return chart;
    return nullptr;
  }
  wxChartsLegendCtrl* Legend() {
    for (wxWindow* child : Host()->GetChildren())
      if (auto* legend = dynamic_cast<wxChartsLegendCtrl*>(child)) return legend;
    return nullptr;
  }

  // What the chart window shows, drawn as its paint handler draws it.
  wxImage Picture() {
    wxStackedColumnChartCtrl* chart = Chart();
    const wxSize size = chart->GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
      chart->Render(*gc);
    }
    return bitmap.ConvertToImage();
  }

  // The line in the chart area that stands in for a chart; empty when there is none.
  wxString Notice() {
    wxWindow* notice = wxWindow::FindWindowByName(kChartNoticeName, Host());
    return notice ? notice->GetLabel() : wxString();
  }

  // Clicks the bottom item of a one-column radio box with the mouse.
  void ClickBottomItem(const char* name) {
    wxRadioBox* box = Find<wxRadioBox>(name);
    ASSERT_TRUE(WaitUntil([&] { return box->IsShownOnScreen(); }));
    Settle();
    const int last = int(box->GetCount()) - 1;
    const wxRect rect = box->GetScreenRect();
    wxUIActionSimulator mouse;
    mouse.MouseMove(rect.x + 30, rect.y + rect.height - 14);
    mouse.MouseClick();
    WaitUntil([&] { return box->GetSelection() == last; });
    Settle();
  }
};

TEST_F(GraphPageOfTheFrame, RunChartsThePreharvestStandAndEachClickRedrawsIt) {
  Run(kTreeFile, kReproFile);
  ASSERT_EQ(HostCount(), 1);
  ASSERT_NE(Chart(), nullptr);
  EXPECT_EQ(Title(), "PREHARVEST STEM DENSITY BY DIAMETER CLASS (in.) FOR MAJOR SPECIES");
  EXPECT_EQ(Chart()->GetChart().GetData()->GetDatasets().size(), 13u);

  Choose("ID_RADIOBOXYEAR", 2);
  Choose("ID_RADIOBOXORIGIN", 2);
  Choose("ID_RADIOBOXSPECIES", 2);
  Choose("ID_RADIOBOXMETRICS", 2);
  EXPECT_EQ(Title(), "YEAR 10 COMBINED STOCKING BY DIAMETER CLASS (in.) FOR SPECIES GROUPS");
  ASSERT_EQ(HostCount(), 1);
  ASSERT_NE(Chart(), nullptr);
  ASSERT_NE(Legend(), nullptr);
  EXPECT_EQ(Host()->GetChildren().size(), 2u);
  const wxChartsCategoricalData& data = *Chart()->GetChart().GetData();
  ASSERT_FALSE(data.GetCategories().empty());
  EXPECT_EQ(data.GetCategories()[0], " 0.5");
  EXPECT_EQ(data.GetDatasets().size(), 6u);
  EXPECT_EQ(Legend()->GetLegendData().GetItems().front().GetLabel(), "Red Oak Group");

  Choose("ID_RADIOBOXYEAR", 1);
  EXPECT_FALSE(Find<wxRadioBox>("ID_RADIOBOXMETRICS")->IsEnabled());
  EXPECT_FALSE(Find<wxRadioBox>("ID_RADIOBOXORIGIN")->IsEnabled());
  EXPECT_EQ(Find<wxStaticText>("ID_STATICTEXT_X_AXIS")->GetLabel(),
            "HEIGHT CLASS MIDPOINTS (FEET)");
  EXPECT_EQ(Title(), "YEAR 5 STEM DENSITY BY HEIGHT CLASS (ft.) FOR SPECIES GROUPS");
  EXPECT_EQ(HostCount(), 1);
}

// Every species' columns are drawn in its legend colour right after RUN, as when the same
// choices are drawn again: a chart drawn after RUN takes no colours that another chart of the
// window (the outlook's) set while it waited to be painted.
TEST_F(GraphPageOfTheFrame, ChartAfterRunIsTheChartOfTheSameChoicesRedrawn) {
  struct Case {
    const char* what;
    int year, species, metric, origin;
  };
  const Case cases[] = {
      {"preharvest, major species, stem density, as RUN leaves the page", 0, 0, 0, 0},
      {"year 21 combined", 3, 0, 0, 2},
      {"year 10 individual species basal area", 2, 1, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Choose("ID_RADIOBOXYEAR", c.year);
    Choose("ID_RADIOBOXSPECIES", c.species);
    Choose("ID_RADIOBOXMETRICS", c.metric);
    Choose("ID_RADIOBOXORIGIN", c.origin);
    Run(kTreeFile, kReproFile);
    Settle();
    ASSERT_NE(Chart(), nullptr);
    const wxImage afterRun = Picture();

    // The legend names each dataset beside the colour of its columns.
    const wxStackedColumnChart& chart = Chart()->GetChart();
    const auto& datasets = chart.GetData()->GetDatasets();
    std::set<wxString> checked;
    for (const wxChartsLegendItem& item : Legend()->GetLegendData().GetItems()) {
      for (const wxStackedColumnChart::Segment& segment : chart.GetSegments()) {
        if (datasets[segment.dataset]->GetName() != item.GetLabel()) continue;
        if (segment.bounds.m_width < 8 || segment.bounds.m_height < 8) continue;
        const int x = int(segment.bounds.m_x + segment.bounds.m_width / 2);
        const int y = int(segment.bounds.m_y + segment.bounds.m_height / 2);
        const wxColour drawn(afterRun.GetRed(x, y), afterRun.GetGreen(x, y),
                             afterRun.GetBlue(x, y));
        EXPECT_EQ(drawn.GetRGB(), item.GetColor().GetRGB())
            << item.GetLabel() << " in column " << segment.category << " is drawn in "
            << drawn.GetAsString(wxC2S_CSS_SYNTAX) << ", its legend colour is "
            << item.GetColor().GetAsString(wxC2S_CSS_SYNTAX);
        checked.insert(item.GetLabel());
      }
    }
    // Enough species have columns large enough to look into for the check to mean something.
    EXPECT_GE(checked.size(), 4u);

    Choose("ID_RADIOBOXYEAR", c.year);
    Settle();
    ASSERT_NE(Chart(), nullptr);
    const wxImage redrawn = Picture();
    ASSERT_EQ(afterRun.GetSize(), redrawn.GetSize());
    EXPECT_TRUE(std::equal(afterRun.GetData(),
                           afterRun.GetData() + 3 * afterRun.GetWidth() * afterRun.GetHeight(),
                           redrawn.GetData()))
        << "the chart drawn after RUN differs from the same choices redrawn";
  }
}

TEST_F(GraphPageOfTheFrame, WithoutTheReproductionFileItsTablesGiveNoChart) {
  Run(kTreeFile, "");
  Choose("ID_RADIOBOXYEAR", 2);
  ASSERT_NE(Chart(), nullptr);  // stump sprouts
  Choose("ID_RADIOBOXORIGIN", 1);
  ASSERT_EQ(HostCount(), 1);
  EXPECT_EQ(Chart(), nullptr);
  EXPECT_EQ(Legend(), nullptr);
  EXPECT_TRUE(Notice().Contains("advanced reproduction plot file")) << Notice();
  Choose("ID_RADIOBOXORIGIN", 2);
  EXPECT_EQ(Chart(), nullptr);
  EXPECT_EQ(Legend(), nullptr);
  EXPECT_TRUE(Notice().Contains("advanced reproduction plot file")) << Notice();
  EXPECT_EQ(Title(), "YEAR 10 COMBINED STEM DENSITY BY DIAMETER CLASS (in.) FOR MAJOR SPECIES");
}

// A run without the tree plot file after one with both charts none of the earlier stand's
// preharvest, year-5 or stump sprout tables.
TEST_F(GraphPageOfTheFrame, AnEarlierStandIsNeverChartedAsThisOne) {
  Run(kTreeFile, kReproFile);
  ASSERT_NE(Chart(), nullptr);
  Run("", kReproFile);
  for (const auto& [year, origin] : {std::pair{0, 0}, {1, 0}, {2, 0}, {3, 0}}) {
    Choose("ID_RADIOBOXYEAR", year);
    Choose("ID_RADIOBOXORIGIN", origin);
    SCOPED_TRACE(Title());
    EXPECT_EQ(Chart(), nullptr);
    EXPECT_TRUE(Notice().Contains("tree plot file")) << Notice();
  }
  Choose("ID_RADIOBOXYEAR", 3);
  Choose("ID_RADIOBOXORIGIN", 1);
  EXPECT_NE(Chart(), nullptr);
  EXPECT_TRUE(Notice().empty());
}

// After a run without the tree plot file, COMBINED charts the advanced reproduction alone, and
// the page says so beside the Origin box; with both files, or for another origin, it says
// nothing.
TEST_F(GraphPageOfTheFrame, CombinedWithoutTheTreeFileSaysItIsTheReproductionAlone) {
  struct Case {
    bool trees;
    int year, origin;
    bool note;
  };
  const Case cases[] = {
      {false, 3, 2, true},  {false, 2, 2, true},  {false, 3, 1, false},
      {true, 3, 2, false},  {true, 2, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.trees) + " " + std::to_string(c.year) + " " +
                 std::to_string(c.origin));
    Run(c.trees ? kTreeFile : "", kReproFile);
    Choose("ID_RADIOBOXYEAR", c.year);
    Choose("ID_RADIOBOXORIGIN", c.origin);
    wxStaticText* note = Find<wxStaticText>("ID_STATICTEXT_COMBINED_NOTE");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->IsShown(), c.note);
    if (c.note) {
      EXPECT_NE(Chart(), nullptr);
      wxString text = note->GetLabel();
      text.Replace("\n", " ");  // wrapped to the width under the Origin box
      EXPECT_TRUE(text.Contains("advanced reproduction alone")) << text;
    }
  }
}

// After a RUN from the output page, and after every change back to the graph page, clicks on
// the page's radio boxes reach them through the chart window that covers the page.
TEST_F(GraphPageOfTheFrame, RadioBoxesTakeClicksAfterRunAndPageChanges) {
  ChangePage(2);
  Run(kTreeFile, kReproFile);
  ChangePage(4);
  ClickBottomItem("ID_RADIOBOXYEAR");
  EXPECT_EQ(Find<wxRadioBox>("ID_RADIOBOXYEAR")->GetSelection(), 3);
  EXPECT_EQ(Title(), "YEAR 21 STUMP SPROUT STEM DENSITY BY DIAMETER CLASS (in.) FOR MAJOR SPECIES");
  EXPECT_NE(Chart(), nullptr);

  ChangePage(0);
  Settle();
  ChangePage(4);
  ClickBottomItem("ID_RADIOBOXSPECIES");
  EXPECT_EQ(Find<wxRadioBox>("ID_RADIOBOXSPECIES")->GetSelection(), 2);
  EXPECT_EQ(Title(), "YEAR 21 STUMP SPROUT STEM DENSITY BY DIAMETER CLASS (in.) FOR SPECIES GROUPS");
}

// Before any RUN the chart window made with the page covers it too; the radio boxes still take
// clicks.
TEST_F(GraphPageOfTheFrame, RadioBoxesTakeClicksBeforeTheFirstRun) {
  ChangePage(4);
  ClickBottomItem("ID_RADIOBOXORIGIN");
  EXPECT_EQ(Find<wxRadioBox>("ID_RADIOBOXORIGIN")->GetSelection(), 2);
  EXPECT_EQ(HostCount(), 1);
}

}  // namespace
}  // namespace grove::testing
