// The keys of the menus, each through its menu command, and files dropped onto the file name
// fields through their drop targets.

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dnd.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <set>
#include <string>
#include <vector>

#include "frame_fixture.h"
#include "viewer/report_find.h"

namespace grove::testing {
namespace {

const std::string kTreeFile = GROVE_SOURCE_DIR "/examples/oak_hickory_trees.txt";
const std::string kReproFile = GROVE_SOURCE_DIR "/examples/oak_hickory_repro.txt";

// Two halves together stand for a key here, since no key stroke is sent: Accelerator reads which
// key an item carries, and Press runs the item's command. Items are looked up by menu title and
// label, so a renamed item fails in Item with both names in the message.
class Keys : public FrameInScratchDirectory {
 protected:
  wxMenuItem* Item(const char* menu, const char* label) {
    wxMenuBar* bar = frame_->GetMenuBar();
    const int id = bar->FindMenuItem(menu, label);
    // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
    // value. The failure is recorded and null goes back, which Press and Accelerator both check
    // for.
    EXPECT_NE(id, wxNOT_FOUND) << menu << " > " << label;
    return id == wxNOT_FOUND ? nullptr : bar->FindItem(id);
  }
  // The item's command, as its key gives it; false when the item is disabled, which takes the
  // key away too.
  bool Press(const char* menu, const char* label) {
    wxMenuItem* item = Item(menu, label);
    // An event sent straight to the frame does not ask whether the item is enabled, so that must
    // be checked here. The true returned below means that the command was sent, not that a handler
    // took it.
    if (!item || !item->IsEnabled()) return false;
    wxCommandEvent event(wxEVT_MENU, item->GetId());
    frame_->ProcessWindowEvent(event);
    return true;
  }
  static wxString Accelerator(wxMenuItem* item) {
    // GetAccel hands over a new object that the caller must delete. A missing item and an item
    // without a key both give the empty string, and the raw form is untranslated, so it compares
    // with plain "Ctrl+R" in any language.
    std::unique_ptr<wxAcceleratorEntry> accel(item ? item->GetAccel() : nullptr);
    return accel ? accel->ToRawString() : wxString();
  }
  wxNotebook* Notebook() { return Find<wxNotebook>("ID_NOTEBOOK1"); }
  ReportFindDialog* FindDialog() {
    return dynamic_cast<ReportFindDialog*>(wxWindow::FindWindowByName("find_in_report"));
  }
};

// Tab goes through a page's controls in the order of its children that take the keyboard.
std::vector<std::string> TabOrder(wxWindow* page) {
  std::vector<std::string> names;
  for (wxWindow* child : page->GetChildren())
    if (child->IsShown() && child->CanAcceptFocusFromKeyboard())
      names.push_back(child->GetName().ToStdString());
  return names;
}

// Tab goes row by row as the pages read: on the input page each file's button, then its
// field, then the stand's name; on the output page each report's button, file name, table boxes, grouping and
// metric, then the format and RUN.
TEST_F(Keys, TabGoesRowByRow) {
  frame_->BuildPages();
  EXPECT_EQ(TabOrder(Find<wxWindow>("ID_PANEL1")),
            (std::vector<std::string>{"ID_INPUT_TREE_FILE_BUTTON", "ID_TEXT_TREEFILE",
                                      "ID_INPUT_REPRO_FILE_BUTTON", "ID_TEXT_REPRO_FILE",
                                      "ID_TEXT_STAND_NAME"}));
  EXPECT_EQ(TabOrder(Find<wxWindow>("ID_PANEL2")),
            (std::vector<std::string>{
                "ID_BUTTON_PREHARVEST", "ID_TEXTCTRL4", "ID_RADIOBOX_PREHARVEST",
                "ID_RADIOBOX_PRE_METRIC",
                "ID_BUTTON_OUTPUT_YEAR5", "ID_TEXTCTRL1", "ID_CHECKBOX3", "ID_RADIOBOX_YEAR5",
                "ID_BUTTON_OUTPUT_YEAR10", "ID_TEXTCTRL2", "ID_CHECKBOX8", "ID_CHECKBOX9",
                "ID_CHECKBOX10", "ID_RADIOBOX_YEAR10", "ID_RADIOBOX_YR10_METRIC",
                "ID_BUTTON_OUTPUT_YEAR21", "ID_TEXTCTRL3", "ID_CHECKBOX13", "ID_CHECKBOX14",
                "ID_CHECKBOX15", "ID_RADIOBOX_Year21", "ID_RADIOBOX_YR21_NETRIC",
                "ID_RADIOBOX2", "ID_RUN_BUTTON"}));
}

// Every menu opens with Alt and a letter of its title, each menu's its own.
TEST_F(Keys, EveryMenuHasItsOwnAltKey) {
  wxMenuBar* bar = frame_->GetMenuBar();
  std::set<wxUniChar> letters;
  for (size_t menu = 0; menu < bar->GetMenuCount(); ++menu) {
    const wxString label = bar->GetMenuLabel(menu);
    SCOPED_TRACE(label.ToStdString());
    const size_t mark = label.find('&');
    ASSERT_NE(mark, wxString::npos);
    ASSERT_LT(mark + 1, label.length());
    EXPECT_TRUE(letters.insert(wxToupper(label[mark + 1])).second);
  }
  EXPECT_EQ(bar->GetMenuLabel(bar->FindMenu("Help")), "&Help");
}

TEST_F(Keys, TheMenusListEveryKey) {
  EXPECT_EQ(Accelerator(Item("File", "Run")), "Ctrl+R");
  EXPECT_EQ(Accelerator(Item("File", "Print")), "Ctrl+P");
  EXPECT_EQ(Accelerator(Item("View", "Find in report...")), "Ctrl+F");
  EXPECT_EQ(Accelerator(Item("View", "Find next")), "F3");
  EXPECT_EQ(Accelerator(Item("View", "Find previous")), "Shift+F3");
  // One key for each page there is, by the page's title.
  ASSERT_GE(Notebook()->GetPageCount(), 5u);
  // Pages count from 0 and keys from 1: page 0 must carry Ctrl+1 and page 4 Ctrl+5. A tab whose
  // title no longer matches its entry in the View menu fails here too.
  for (size_t page = 0; page < Notebook()->GetPageCount(); ++page) {
    const wxString title = Notebook()->GetPageText(page);
    SCOPED_TRACE(title);
    EXPECT_EQ(Accelerator(Item("View", title.c_str())), wxString::Format("Ctrl+%zu", page + 1));
  }
}

TEST_F(Keys, PageKeysShowTheirPages) {
  // In this order no step goes to the page that directly follows the last one, so a command that
  // merely moved one page on would fail.
  for (size_t page : {2u, 0u, 4u, 1u, 3u}) {
    wxButton* run = Find<wxButton>("ID_RUN_BUTTON");
    // The label is set by hand to what a finished run leaves, which spares a run for each page.
    run->SetLabel("DONE");
    ASSERT_TRUE(Press("View", Notebook()->GetPageText(page).c_str()));
    EXPECT_EQ(Notebook()->GetSelection(), static_cast<int>(page));
    // As a click on the page's tab would: the RUN button reads RUN again.
    EXPECT_EQ(run->GetLabel(), "RUN");
  }
}

TEST_F(Keys, CtrlRRunsFromAnyPageAsTheButtonDoes) {
  SetField("ID_TEXT_TREEFILE", kTreeFile);
  SetField("ID_TEXTCTRL4", scratch_.File("pre.txt"));
  ChangePage(1);
  ASSERT_TRUE(Press("File", "Run"));
  // The file named in ID_TEXTCTRL4 is written by the run, so its existence is the proof that the
  // menu command ran the model.
  EXPECT_TRUE(std::filesystem::exists(scratch_.File("pre.txt")));
  EXPECT_EQ(Find<wxButton>("ID_RUN_BUTTON")->GetLabel(), "DONE");
  EXPECT_EQ(Notebook()->GetSelection(), 1);
  EXPECT_FALSE(Find<wxTextCtrl>("ID_TEXTCTRL_RESULTS")->GetValue().empty());

  // A run that stops says so in the same box as the button's.
  SetField("ID_TEXT_TREEFILE", scratch_.File("missing.txt"));
  ChangePage(4);
  ASSERT_TRUE(Press("File", "Run"));
  // The list of boxes grows through the test, so a count of one also shows that the first,
  // successful run raised none.
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_NE(shown_[0].text.find("missing.txt"), wxString::npos);

  // Not while the button is disabled.
  std::filesystem::remove(scratch_.File("pre.txt"));
  SetField("ID_TEXT_TREEFILE", kTreeFile);
  Find<wxButton>("ID_RUN_BUTTON")->Disable();
  // The old output is removed and a good tree file named again, so that the disabled button alone
  // can hold the run back. The result of Press is left unused: the test asks only that no file
  // appears.
  Press("File", "Run");
  EXPECT_FALSE(std::filesystem::exists(scratch_.File("pre.txt")));
}

TEST_F(Keys, CtrlPPrintsFromTheResultsPageOnly) {
  int prints = 0;
  // The test takes the click of PRINT before the print command, which would open the page setup.
  Find<wxButton>("ID_BUTTON_PRINT")->Bind(wxEVT_BUTTON, [&prints](wxCommandEvent&) { ++prints; });
  for (int page : {0, 1, 2, 4}) {
    ChangePage(page);
    EXPECT_FALSE(Press("File", "Print")) << page;
  }
  ChangePage(3);
  EXPECT_TRUE(Press("File", "Print"));
  // One click in total: the four refused presses did not reach the button either. The handler
  // bound above does not skip the event, so it goes no further.
  EXPECT_EQ(prints, 1);
}

TEST_F(Keys, CtrlFFindsInTheReportNextPreviousAndRound) {
  WriteWholeFile(scratch_.File("report.txt"), "WHITE OAK 1\nblack oak 2\nRED OAK 3\nHICKORY\n");
  SetField("ID_TEXTCTRL1", scratch_.File("report.txt"));
  Choose("ID_RADIOBOX1", 0);
  wxTextCtrl* viewer = Find<wxTextCtrl>("ID_TEXTCTRL_RESULTS");
  // An ASSERT, because the offsets checked below hold for exactly this text.
  ASSERT_EQ(viewer->GetValue(), "WHITE OAK 1\nblack oak 2\nRED OAK 3\nHICKORY\n");
  ChangePage(1);
  ASSERT_TRUE(Press("View", "Find in report..."));
  EXPECT_EQ(Notebook()->GetSelection(), 3);
  ReportFindDialog* find = FindDialog();
  ASSERT_NE(find, nullptr);
  EXPECT_TRUE(find->IsShown());

  find->SetSearchText("oak");
  const auto selected = [viewer] {
    long from = 0, to = 0;
    viewer->GetSelection(&from, &to);
    return std::make_pair(from, to);
  };
  // Offsets into the whole text, the end excluded. The first line takes 12 characters with its
  // newline, so "oak" lies at 6 to 9, then at 12 + 6 = 18 in the second line; the third line
  // starts at 24, and its "OAK" at 28.
  const std::pair<long, long> white{6, 9}, black{18, 21}, red{28, 31};
  find->FindAgain(true);
  EXPECT_EQ(selected(), white);
  EXPECT_EQ(find->Said(), "");
  ASSERT_TRUE(Press("View", "Find next"));
  EXPECT_EQ(selected(), black);
  ASSERT_TRUE(Press("View", "Find next"));
  EXPECT_EQ(selected(), red);
  ASSERT_TRUE(Press("View", "Find next"));
  // The third match is the last, so the search goes round to the first one and says so. The step
  // back from there goes round the other way.
  EXPECT_EQ(selected(), white);
  EXPECT_EQ(find->Said(), "Passed the end of the report; found again from the top.");
  ASSERT_TRUE(Press("View", "Find previous"));
  EXPECT_EQ(selected(), red);
  EXPECT_EQ(find->Said(), "Passed the top of the report; found again from the end.");
  ASSERT_TRUE(Press("View", "Find previous"));
  EXPECT_EQ(selected(), black);

  find->SetSearchText("maple");
  find->FindAgain(true);
  EXPECT_EQ(find->Said(), "\"maple\" is not in the report.");
  // A search that finds nothing leaves the earlier selection in place.
  EXPECT_EQ(selected(), black);

  // Match case.
  find->SetSearchText("black OAK");
  find->FindAgain(true);
  // The only match starts at 12, before the selected 18 to 21, so the search reaches it by going
  // round. It fails once case counts, because the report has "black oak".
  EXPECT_EQ(selected(), std::make_pair(12L, 21L));
  Find<wxCheckBox>("find_match_case")->SetValue(true);
  find->FindAgain(true);
  EXPECT_EQ(find->Said(), "\"black OAK\" is not in the report.");
  // Ctrl+F again brings back the same window.
  find->Hide();
  ASSERT_TRUE(Press("View", "Find in report..."));
  // The same pointer shows that hiding the window did not destroy it.
  EXPECT_EQ(FindDialog(), find);
  EXPECT_TRUE(find->IsShown());
}

TEST(FindInText, NextAndPreviousRoundTheEnds) {
  const wxString text = "ab AB ab";
  // In the text, "ab" starts at 0, 3 and 6 when case is ignored. Forward, a match starting at
  // `from` itself counts: from 1 gives 3, and from 7 goes round to 0. Backward, it must start
  // before `from`: from 6 gives 3, and from 0 goes round to 6. A lone match is found again by
  // going round, as "AB" back from 3 shows. An empty search, or one longer than the text, finds
  // nothing, and a start past the end goes round.
  const struct {
    const char* what;
    long from;
    bool forward, matchCase;
    long position;  // -1: not found
    bool wrapped;
  } cases[] = {
      {"ab", 0, true, false, 0, false},     {"ab", 1, true, false, 3, false},
      {"ab", 4, true, false, 6, false},     {"ab", 7, true, false, 0, true},
      {"ab", 8, true, true, 0, true},       {"AB", 0, true, true, 3, false},
      {"ab", 6, false, false, 3, false},    {"ab", 3, false, true, 0, false},
      {"ab", 0, false, false, 6, true},     {"AB", 3, false, true, 3, true},
      {"x", 0, true, false, -1, false},     {"", 0, true, false, -1, false},
      {"ab AB ab!", 0, true, false, -1, false}, {"ab", 99, true, false, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(wxString::Format("%s from %ld %s", c.what, c.from, c.forward ? "on" : "back"));
    const auto found = FindInText(text, c.what, c.from, c.forward, c.matchCase);
    if (c.position < 0) {
      EXPECT_FALSE(found.has_value());
      continue;
    }
    // The optional must hold a match before the lines below read it.
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->position, c.position);
    EXPECT_EQ(found->wrapped, c.wrapped);
  }
}

// Dropping files onto each of the six fields fills that field alone.
TEST_F(Keys, DroppedFilesFillTheFieldTheyFallOn) {
  const char* fields[] = {"ID_TEXT_TREEFILE", "ID_TEXT_REPRO_FILE", "ID_TEXTCTRL4",
                          "ID_TEXTCTRL1",     "ID_TEXTCTRL2",       "ID_TEXTCTRL3"};
  for (const char* name : fields) {
    SCOPED_TRACE(name);
    wxTextCtrl* field = Find<wxTextCtrl>(name);
    // The drop is played by calling the target directly, with no real drag; the cast is needed to
    // reach OnDropFiles.
    auto* target = dynamic_cast<wxFileDropTarget*>(field->GetDropTarget());
    ASSERT_NE(target, nullptr);
    // The field's name makes each path unique, so the check of the other fields can tell whose
    // file it is. The blanks and the ampersand must arrive unchanged.
    const wxString file = scratch_.File(std::string(name) + " & more.txt");
    wxArrayString one;
    one.Add(file);
    EXPECT_TRUE(target->OnDropFiles(5, 5, one));
    EXPECT_EQ(field->GetValue(), file);
    // From the second field on, this also shows that the three-file message of the round before is
    // gone.
    EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(), "");
    for (const char* other : fields) {
      // Comparing pointers is enough, as both names come from the same array.
      if (other == name) continue;
      EXPECT_NE(Find<wxTextCtrl>(other)->GetValue(), file) << other;
    }

    wxArrayString several;
    several.Add("/stands/first.txt");
    several.Add("/stands/second.txt");
    several.Add("/stands/third.txt");
    EXPECT_TRUE(target->OnDropFiles(5, 5, several));
    EXPECT_EQ(field->GetValue(), "/stands/first.txt");
    EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(),
              "3 files were dropped; the field takes the first: /stands/first.txt");
    // An empty drop is refused and leaves the field as it was.
    EXPECT_FALSE(target->OnDropFiles(5, 5, wxArrayString()));
    EXPECT_EQ(field->GetValue(), "/stands/first.txt");
  }
  // A dropped inventory file is summed up like a typed one.
  wxArrayString trees;
  trees.Add(kTreeFile);
  dynamic_cast<wxFileDropTarget*>(Find<wxTextCtrl>("ID_TEXT_TREEFILE")->GetDropTarget())
      ->OnDropFiles(5, 5, trees);
  // The summary may still be being read when the drop returns, so the label is checked only after
  // the reading ends.
  ASSERT_TRUE(WaitUntil([this] { return !frame_->ReadingSummaries(); }));
  EXPECT_EQ(Find<wxStaticText>("tree_file_summary")->GetLabel(),
            "95 trees on 8 plots (0.80 acres), 17 species");
}

}  // namespace
}  // namespace grove::testing
