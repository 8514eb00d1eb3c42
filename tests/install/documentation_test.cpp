// The program's own pictures and user guide, as the main window shows them: the map fits the
// welcome page beside the welcome text, and Help/Documentation opens the user guide on its
// contents page.

#include <gtest/gtest.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

#include <functional>

#include "frame_fixture.h"

namespace grove::testing {
namespace {

wxHtmlHelpFrame* FindHelpFrame() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* help = dynamic_cast<wxHtmlHelpFrame*>(window)) return help;
  return nullptr;
}

using WelcomePageTest = FrameTest;

TEST_F(WelcomePageTest, MapFitsBesideTheWelcomeTextAndLogoIsShownAt40) {
  auto* map = Find<wxStaticBitmap>("ID_STATICBITMAP1");
  auto* logo = Find<wxStaticBitmap>("ID_STATICBITMAP2");
  auto* text = Find<wxTextCtrl>("ID_TEXTCTRL5");
  ASSERT_TRUE(map && logo && text);
  ASSERT_TRUE(map->GetBitmap().IsOk()) << "map.png was not found";
  ASSERT_TRUE(logo->GetBitmap().IsOk()) << "Sylvan_Office48.png was not found";

  // The part of the page that a client area of 1072 x 593, the window's size at start, shows:
  // the notebook's tabs and borders take their share of it.
  wxWindow* page = map->GetParent();
  const wxPoint pageOrigin = frame_->ScreenToClient(page->GetScreenPosition());
  const wxRect visible(0, 0, 1072 - 2 * pageOrigin.x, 593 - pageOrigin.y - pageOrigin.x);
  const wxRect mapRect = map->GetRect();
  EXPECT_EQ(mapRect.GetPosition(), wxPoint(544, 56));
  EXPECT_TRUE(visible.Contains(mapRect))
      << "map " << mapRect.width << " x " << mapRect.height << " at 544, 56 does not fit in "
      << visible.width << " x " << visible.height;
  EXPECT_FALSE(mapRect.Intersects(text->GetRect()));
  // The map is no postage stamp: it takes most of the room right of the text.
  EXPECT_GT(mapRect.width, (visible.width - 544) * 3 / 4);
  EXPECT_GT(mapRect.height, (visible.height - 56) * 3 / 4);
  EXPECT_EQ(logo->GetBitmap().GetSize(), wxSize(40, 40));
}

using DocumentationTest = FrameTest;

TEST_F(DocumentationTest, OpensTheUserGuideOnItsContentsPage) {
  ASSERT_TRUE(frame_->HasHelpBook()) << "the help book was not found";
  wxCommandEvent menu(wxEVT_MENU, GroveFrame::ID_MENU_DOCUMENTATION);
  menu.SetEventObject(frame_);
  frame_->ProcessWindowEvent(menu);

  wxHtmlHelpFrame* help = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    help = FindHelpFrame();
    return help && help->IsShown() &&
           !help->GetHelpWindow()->GetHtmlWindow()->GetOpenedPageTitle().empty();
  })) << "no help window with a page";
  wxHtmlWindow* page = help->GetHelpWindow()->GetHtmlWindow();
  EXPECT_EQ(page->GetOpenedPageTitle(), "GROVe Users Guide");
  EXPECT_TRUE(page->GetOpenedPage().EndsWith("index.html")) << page->GetOpenedPage();
  EXPECT_TRUE(help->GetTitle().Contains("GROVe Users Guide")) << help->GetTitle();
  EXPECT_TRUE(shown_.empty()) << "a message box was shown: " << shown_.front().text;
  help->Close(true);
  Settle();
}

// Each time the guide's window opens, it opens centred over the main window, big enough for a
// page beside the contents, with every chapter of the contents unfolded.
TEST_F(DocumentationTest, OpensCentredOverTheMainWindowWithItsContentsUnfolded) {
  ASSERT_TRUE(frame_->HasHelpBook()) << "the help book was not found";
  for (const wxPoint& mainPlace : {wxPoint(40, 60), wxPoint(100, 150)}) {
    frame_->Move(mainPlace);
    ASSERT_TRUE(WaitUntil([&] { return frame_->GetScreenPosition() == mainPlace; }));
    wxCommandEvent menu(wxEVT_MENU, GroveFrame::ID_MENU_DOCUMENTATION);
    menu.SetEventObject(frame_);
    frame_->ProcessWindowEvent(menu);
    wxHtmlHelpFrame* help = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
      help = FindHelpFrame();
      return help && help->IsShownOnScreen();
    }));
    const wxRect main = frame_->GetScreenRect();
    const wxRect guide = help->GetScreenRect();
    EXPECT_EQ(guide.GetSize(), wxSize(1000, 700));
    EXPECT_NEAR(guide.x + guide.width / 2, main.x + main.width / 2, 2) << mainPlace.x;
    EXPECT_NEAR(guide.y + guide.height / 2, main.y + main.height / 2, 2) << mainPlace.y;

    wxTreeCtrl* contents = help->GetHelpWindow()->GetTreeCtrl();
    ASSERT_NE(contents, nullptr);
    int chapters = 0, sections = 0;
    std::function<void(const wxTreeItemId&, int)> visit = [&](const wxTreeItemId& item,
                                                              int depth) {
      wxTreeItemIdValue cookie;
      for (wxTreeItemId child = contents->GetFirstChild(item, cookie); child.IsOk();
           child = contents->GetNextChild(item, cookie)) {
        if (depth > 0) ++sections;
        if (contents->HasChildren(child)) {
          ++chapters;
          EXPECT_TRUE(contents->IsExpanded(child)) << contents->GetItemText(child);
        }
        visit(child, depth + 1);
      }
    };
    visit(contents->GetRootItem(), 0);
    EXPECT_GT(chapters, 0);
    EXPECT_GT(sections, 0);
    help->Close(true);
    ASSERT_TRUE(WaitUntil([] { return FindHelpFrame() == nullptr; }));
  }
}

}  // namespace
}  // namespace grove::testing
