// Every control of every page gets at least the room its text needs: at the smallest size the
// window allows, at the size it opens with, and after a start that restores remembered work,
// each before and after a RUN. A control that gets less shows its label cut ("EHARV OUTPUT FI").

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <optional>
#include <string>

#include "frame_fixture.h"
#include "graphs/graph_page.h"
#include "ui/text_fit.h"

namespace grove::testing {
namespace {

const std::string kTreeFile = GROVE_SOURCE_DIR "/examples/oak_hickory_trees.txt";
const std::string kReproFile = GROVE_SOURCE_DIR "/examples/oak_hickory_repro.txt";

const char* const kPages[] = {"ID_PANEL4", "ID_PANEL1", "ID_PANEL2",
                              "ID_PANEL3", "ID_PANEL5", "ID_PANEL_OUTLOOK"};

// The room a control's text needs; none for a control that has no text of its own to show
// whole (spacers, rules, the multi-line viewer, the chart host, pictures, the outlook table).
std::optional<wxSize> Needed(wxWindow* control) {
  if (auto* text = dynamic_cast<wxStaticText*>(control)) {
    const wxString label = text->GetLabel();
    if (label.empty()) return std::nullopt;
    const int width = text->GetSize().x;
    int widestWord = 0, lines = 0, lineHeight = 0;
    wxStringTokenizer paragraphs(label, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (paragraphs.HasMoreTokens()) {
      const wxString paragraph = paragraphs.GetNextToken();
      const TextMeasure measure = MeasureText(text->GetFont(), paragraph.empty() ? "A" : paragraph);
      widestWord = std::max(widestWord, measure.widestWord);
      lineHeight = measure.lineHeight;
      lines += paragraph.empty() ? 1 : WrappedLineCount(text->GetFont(), paragraph, width);
    }
    return wxSize(widestWord, lines * lineHeight);
  }
  if (dynamic_cast<wxButton*>(control) || dynamic_cast<wxCheckBox*>(control) ||
      dynamic_cast<wxRadioBox*>(control))
    return control->GetBestSize();
  // A single-line field shows its text whole when it is a line of its font high, with the
  // field's frame and inner margin around it.
  if (auto* field = dynamic_cast<wxTextCtrl*>(control)) {
    if (field->IsMultiLine()) return std::nullopt;
    return wxSize(0, MeasureText(field->GetFont(), "Ag").lineHeight + 8);
  }
  return std::nullopt;
}

enum class Start { kSmallest, kDefault, kRestored };

struct Case {
  const char* what;
  Start start;
  bool run;
};

class PageFit : public FrameInScratchDirectory, public ::testing::WithParamInterface<Case> {
 protected:
  void NameTheStand() {
    SetField("ID_TEXT_TREEFILE", kTreeFile);
    SetField("ID_TEXT_REPRO_FILE", kReproFile);
    SetField("ID_TEXTCTRL4", scratch_.File("pre.txt"));
    SetField("ID_TEXTCTRL1", scratch_.File("yr5.txt"));
    SetField("ID_TEXTCTRL2", scratch_.File("yr10.txt"));
    SetField("ID_TEXTCTRL3", scratch_.File("yr21.txt"));
    for (const char* box : {"ID_CHECKBOX3", "ID_CHECKBOX8", "ID_CHECKBOX9", "ID_CHECKBOX10",
                            "ID_CHECKBOX13", "ID_CHECKBOX14", "ID_CHECKBOX15"})
      Find<wxCheckBox>(box)->SetValue(true);
  }

  // The window as the case starts it.
  void StartAsTheCaseSays(Start start) {
    if (start == Start::kRestored) {
      // Remembered work, closed on the output page: the next start restores it.
      NameTheStand();
      ChangePage(2);
      Settle();
      frame_->Close(false);
      Settle();
      frame_ = nullptr;
      OpenFrame();
      ASSERT_EQ(Find<wxTextCtrl>("ID_TEXT_TREEFILE")->GetValue(), kTreeFile);
    }
    if (start == Start::kSmallest) {
      const wxSize smallest = frame_->GetMinSize();
      ASSERT_GT(smallest.x, 0);
      frame_->SetSize(wxSize(400, 300));  // the window keeps its smallest size
      ASSERT_TRUE(WaitUntil([&] { return frame_->GetSize() == smallest; }));
    }
    Settle();
  }

  void ExpectEveryControlWhole(int index) {
    ChangePage(index);
    wxWindow* page = Find<wxWindow>(kPages[index]);
    ASSERT_TRUE(WaitUntil([&] { return page->IsShownOnScreen(); }));
    Settle();
    for (wxWindow* control : page->GetChildren()) {
      if (!control->IsShown() || control->GetId() == kChartWindowId) continue;
      const std::optional<wxSize> needed = Needed(control);
      if (!needed) continue;
      const wxSize size = control->GetSize();
      EXPECT_TRUE(size.x >= needed->x && size.y >= needed->y)
          << kPages[index] << " " << control->GetName() << " \"" << control->GetLabel()
          << "\": " << size.x << "x" << size.y << ", needs " << needed->x << "x" << needed->y;
    }
  }
};

TEST_P(PageFit, NoControlGetsLessThanItsTextNeeds) {
  const Case& c = GetParam();
  StartAsTheCaseSays(c.start);
  if (c.run) {
    if (c.start != Start::kRestored) NameTheStand();
    Click("ID_RUN_BUTTON");
    ASSERT_EQ(Find<wxButton>("ID_RUN_BUTTON")->GetLabel(), "DONE");
  }
  for (int page = 0; page < int(std::size(kPages)); ++page) ExpectEveryControlWhole(page);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PageFit,
    ::testing::Values(Case{"smallest", Start::kSmallest, false},
                      Case{"smallest_after_run", Start::kSmallest, true},
                      Case{"default", Start::kDefault, false},
                      Case{"default_after_run", Start::kDefault, true},
                      Case{"restored", Start::kRestored, false},
                      Case{"restored_after_run", Start::kRestored, true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace grove::testing
