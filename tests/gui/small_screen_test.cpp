// The main window on a laptop screen of 1280 x 720: it opens within the screen, and at that
// size and at its smallest every control of every page is on screen or within reach by
// scrolling its page.

#include <wx/display.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/toplevel.h>

#include "frame_fixture.h"
#include "graphs/graph_page.h"

namespace grove::testing {
namespace {

// Room for the title bar of a window manager, which this X server does not draw.
constexpr int kTitleBar = 40;

const char* const kPages[] = {"ID_PANEL4", "ID_PANEL1", "ID_PANEL2",
                              "ID_PANEL3", "ID_PANEL5", "ID_PANEL_OUTLOOK"};

class SmallScreen : public FrameTest {
 protected:
  // Every control of the page at `index` is shown in the page, or the page scrolls to it.
  void ExpectEveryControlReachable(int index) {
    ChangePage(index);
    wxWindow* page = Find<wxWindow>(kPages[index]);
    ASSERT_TRUE(WaitUntil([&] { return page->IsShownOnScreen(); }));
    Settle();
    auto* scrolled = dynamic_cast<wxScrolled<wxPanel>*>(page);
    for (wxWindow* control : page->GetChildren()) {
      if (!control->IsShown() || control->GetId() == kChartWindowId) continue;
      if (control->GetName() == "panel") continue;
      SCOPED_TRACE(std::string(kPages[index]) + " " + control->GetName().ToStdString());
      // Scrolls the page so that the control's far corner is in view. A page laid out anew
      // after a resize that was still on its way scrolls back: then it is scrolled again.
      const auto scrollToFarCorner = [&] {
        if (!scrolled) return;
        int unitX = 1, unitY = 1;
        scrolled->GetScrollPixelsPerUnit(&unitX, &unitY);
        const wxPoint place = scrolled->CalcUnscrolledPosition(control->GetPosition());
        const wxRect wanted(place, control->GetSize());
        const wxSize client = scrolled->GetClientSize();
        const int x = std::max(0, wanted.GetRight() + 1 - client.x);
        const int y = std::max(0, wanted.GetBottom() + 1 - client.y);
        scrolled->Scroll(unitX ? (x + unitX - 1) / unitX : 0, unitY ? (y + unitY - 1) / unitY : 0);
        Settle();
      };
      // A control larger than the page (the welcome text) is seen part by part: its far corner
      // is in view now, and its near corner with the page scrolled to the top.
      const auto farCornerShown = [&] {
        const wxRect shown(wxPoint(0, 0), page->GetClientSize());
        const wxRect rect = control->GetRect();
        const bool fits = rect.width <= shown.width && rect.height <= shown.height;
        return fits ? shown.Contains(rect) : shown.Contains(rect.GetBottomRight());
      };
      const bool reached = WaitUntil(
          [&] {
            scrollToFarCorner();
            return farCornerShown();
          },
          10);
      const wxRect shown(wxPoint(0, 0), page->GetClientSize());
      const wxRect rect = control->GetRect();
      const bool fits = rect.width <= shown.width && rect.height <= shown.height;
      EXPECT_TRUE(reached) << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height
                           << " not within " << shown.width << "x" << shown.height;
      if (scrolled) {
        scrolled->Scroll(0, 0);
        Settle();
        if (!fits) {
          EXPECT_TRUE(shown.Contains(control->GetRect().GetTopLeft()));
        }
      }
    }
  }
};

TEST_F(SmallScreen, TheWindowOpensWithinTheScreen) {
  const wxRect screen = wxDisplay(0u).GetClientArea();
  ASSERT_EQ(screen.GetSize(), wxSize(1280, 720));
  const wxRect window = frame_->GetScreenRect();
  EXPECT_LE(window.width, screen.width);
  EXPECT_LE(window.height, screen.height - kTitleBar);
  EXPECT_TRUE(screen.Contains(window)) << window.x << "," << window.y;
  for (int page = 0; page < int(std::size(kPages)); ++page) ExpectEveryControlReachable(page);
}

TEST_F(SmallScreen, AtItsSmallestEveryControlIsWithinReach) {
  const wxSize smallest = frame_->GetMinSize();
  ASSERT_GT(smallest.x, 0);
  EXPECT_LE(smallest.x, 1280);
  EXPECT_LE(smallest.y, 720 - kTitleBar);
  frame_->SetSize(wxSize(400, 300));  // the window manager keeps the window at its smallest size
  ASSERT_TRUE(WaitUntil([&] { return frame_->GetSize() == smallest; }));
  Settle();
  for (int page = 0; page < int(std::size(kPages)); ++page) ExpectEveryControlReachable(page);
}

// The user guide's window opens within the screen too, with room for its title bar.
TEST_F(SmallScreen, TheGuideOpensWithinTheScreen) {
  if (!frame_->HasHelpBook()) GTEST_SKIP() << "no help book in this build";
  wxCommandEvent menu(wxEVT_MENU, GroveFrame::ID_MENU_DOCUMENTATION);
  menu.SetEventObject(frame_);
  frame_->ProcessWindowEvent(menu);
  wxTopLevelWindow* guide = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* topLevel = dynamic_cast<wxTopLevelWindow*>(window);
      if (topLevel && window != frame_ && topLevel->GetTitle().Contains("GROVe Users Guide"))
        guide = topLevel;
    }
    return guide && guide->IsShownOnScreen();
  }));
  const wxRect screen = wxDisplay(0u).GetClientArea();
  const wxRect rect = guide->GetScreenRect();
  EXPECT_TRUE(screen.Contains(rect)) << rect.x << "," << rect.y << " " << rect.width << "x"
                                     << rect.height;
  EXPECT_LE(rect.height, screen.height - kTitleBar);
  guide->Close(true);
  Settle();
}

}  // namespace
}  // namespace grove::testing
