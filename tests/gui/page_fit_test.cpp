// Every control of every page gets at least the room its text needs: at the smallest size the
// window allows, at the size it opens with, and after a start that restores remembered work,
// each before and after a RUN. A control that gets less shows its label cut ("EHARV OUTPUT FI").
// The headings of the output page stand over the options they name at those sizes.

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <climits>
#include <vector>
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

enum class Start { kSmallest, kDefault, kRestored, kWidest };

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
    if (start == Start::kWidest) {
      // As large as the screen's work area.
      const wxRect screen = wxDisplay(0u).GetClientArea();
      frame_->SetSize(screen.GetSize());
      ASSERT_TRUE(WaitUntil([&] { return frame_->GetSize().x == screen.width; }));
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
    const wxRect room(page->GetClientSize());
    for (wxWindow* control : page->GetChildren()) {
      if (!control->IsShown() || control->GetId() == kChartWindowId) continue;
      // On the page as it is seen, not beyond its edge: at the smallest size and above no page
      // needs its scroll bars (but the welcome page, which scrolls over its long text).
      if (wxDisplay(0u).GetClientArea().GetHeight() >= frame_->GetMinSize().y &&
          page->GetName() != "ID_PANEL4")
        EXPECT_TRUE(room.Contains(control->GetRect()))
            << kPages[index] << " " << control->GetName() << " \"" << control->GetLabel()
            << "\" at " << control->GetRect().x << "," << control->GetRect().y << " "
            << control->GetRect().width << "x" << control->GetRect().height << ", page "
            << room.width << "x" << room.height;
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

// The headings of the output page over the options they name: each stands centred over its
// column of check boxes or radio buttons, and reads apart from its neighbours.
struct HeadingOverOptions {
  const char* heading;
  std::vector<const char*> options;  // check boxes, or radio boxes whose item `item` it names
  int item;                          // -1 for check boxes
};
const HeadingOverOptions kHeadings[] = {
    {"ID_STATICTEXT2", {"ID_CHECKBOX3", "ID_CHECKBOX8", "ID_CHECKBOX13"}, -1},  // STUMP SPROUT
    {"ID_STATICTEXT3", {"ID_CHECKBOX9", "ID_CHECKBOX14"}, -1},  // ADVANCED REPRODUCTION
    {"ID_STATICTEXT4", {"ID_CHECKBOX10", "ID_CHECKBOX15"}, -1},  // COMBINED TOTAL
    {"ID_STATICTEXT12", {"ID_RADIOBOX_PREHARVEST", "ID_RADIOBOX_Year21"}, 0},  // MAJOR SPECIES
    {"ID_STATICTEXT13", {"ID_RADIOBOX_PREHARVEST", "ID_RADIOBOX_Year21"}, 1},  // ALL SPECIES
    {"ID_STATICTEXT11", {"ID_RADIOBOX_PREHARVEST", "ID_RADIOBOX_Year21"}, 2},  // OAK GROUP
    {"ID_STATICTEXT16", {"ID_RADIOBOX_PRE_METRIC", "ID_RADIOBOX_YR21_NETRIC"}, 0},  // STEM DENSITY
    {"ID_STATICTEXT8", {"ID_RADIOBOX_PRE_METRIC", "ID_RADIOBOX_YR21_NETRIC"}, 1},   // BASAL AREA
    {"ID_STATICTEXT14", {"ID_RADIOBOX_PRE_METRIC", "ID_RADIOBOX_YR21_NETRIC"}, 2},  // PERCENT STOCKING
};

// How far a heading's centre may lie from its option's: a line of text cannot stand nearer
// than a pixel or two to the middle of a button whose width is odd.
constexpr int kCentreTolerance = 3;

// Screen columns from `left` to `right`.
struct Span {
  int left = INT_MAX, right = INT_MIN;
  bool empty() const { return left > right; }
  int centre() const { return (left + right) / 2; }
};

// The columns of a radio box's item, as the box itself tells which item lies under a point;
// empty while the toolkit has not yet placed the box's buttons.
Span ItemSpan(const wxRadioBox* box, int item) {
  const wxRect rect = box->GetScreenRect();
  Span span;
  for (int y = rect.y; y < rect.GetBottom(); y += 2)
    for (int x = rect.x; x <= rect.GetRight(); ++x)
      if (box->GetItemFromPoint(wxPoint(x, y)) == item) {
        span.left = std::min(span.left, x);
        span.right = std::max(span.right, x);
      }
  return span;
}

// Where a centred, wrapped label's text lies: as wide as its widest line.
Span TextSpan(const wxStaticText* text) {
  const wxRect rect = text->GetScreenRect();
  const int width = WrappedWidth(text->GetFont(), text->GetLabel(), rect.width);
  const int left = rect.x + (rect.width - width) / 2;
  return {left, left + width - 1};
}

class OutputHeadings : public PageFit {};

TEST_P(OutputHeadings, StandCentredOverTheirOptionsAndApart) {
  StartAsTheCaseSays(GetParam().start);
  ChangePage(2);
  wxWindow* page = Find<wxWindow>("ID_PANEL2");
  ASSERT_TRUE(WaitUntil([&] { return page->IsShownOnScreen(); }));
  // The toolkit places the buttons of a radio box when it first shows the box.
  auto* lastBox = Find<wxRadioBox>("ID_RADIOBOX_YR21_NETRIC");
  ASSERT_TRUE(WaitUntil([&] { return !ItemSpan(lastBox, 2).empty(); }));
  Settle();

  std::vector<Span> texts;
  for (const HeadingOverOptions& h : kHeadings) {
    auto* heading = Find<wxStaticText>(h.heading);
    const Span text = TextSpan(heading);
    texts.push_back(text);
    for (const char* name : h.options) {
      Span option;
      if (h.item < 0) {
        const wxRect box = Find<wxWindow>(name)->GetScreenRect();
        option = {box.x, box.GetRight()};
      } else {
        option = ItemSpan(Find<wxRadioBox>(name), h.item);
      }
      ASSERT_FALSE(option.empty()) << name;
      EXPECT_NEAR(text.centre(), option.centre(), kCentreTolerance)
          << "\"" << heading->GetLabel() << "\" at " << text.left << ".." << text.right << ", "
          << name << " at " << option.left << ".." << option.right;
    }
  }
  // Neighbours stand at least a blank apart, so that each reads as its own words.
  const int blank = MeasureText(Find<wxStaticText>(kHeadings[0].heading)->GetFont(), " ").width;
  ASSERT_GT(blank, 0);
  for (size_t i = 1; i < texts.size(); ++i)
    EXPECT_GE(texts[i].left - texts[i - 1].right - 1, blank)
        << "\"" << Find<wxStaticText>(kHeadings[i - 1].heading)->GetLabel() << "\" and \""
        << Find<wxStaticText>(kHeadings[i].heading)->GetLabel() << "\"";
}

// The smallest size the window allows is the same on the first day and after a restart that
// restores remembered work, whichever page it was closed on.
TEST_F(PageFit, TheSmallestSizeIsTheSameAfterARestart) {
  Settle();
  const wxSize firstDay = frame_->GetMinSize();
  ASSERT_GT(firstDay.y, 0);
  for (int page : {2, 4}) {
    SCOPED_TRACE("closed on page " + std::to_string(page));
    NameTheStand();
    if (page == 4) Click("ID_RUN_BUTTON");
    ChangePage(page);
    Settle();
    frame_->Close(false);
    Settle();
    frame_ = nullptr;
    OpenFrame();
    Settle();
    EXPECT_EQ(frame_->GetMinSize(), firstDay);
  }
}

// After a RUN of the advanced reproduction alone, COMBINED on the graph page says why it charts
// the reproduction alone: the note is whole on the page, and so is the chart's caption.
class CombinedNote : public PageFit {};

TEST_P(CombinedNote, AndTheCaptionAreWholeAfterAReproductionOnlyRun) {
  StartAsTheCaseSays(GetParam().start);
  SetField("ID_TEXT_TREEFILE", "");
  SetField("ID_TEXT_REPRO_FILE", kReproFile);
  Click("ID_RUN_BUTTON");
  ASSERT_EQ(Find<wxButton>("ID_RUN_BUTTON")->GetLabel(), "DONE");
  ChangePage(4);
  wxWindow* page = Find<wxWindow>("ID_PANEL5");
  ASSERT_TRUE(WaitUntil([&] { return page->IsShownOnScreen(); }));
  for (int year : {2, 3}) {
    SCOPED_TRACE(year == 2 ? "YEAR 10" : "YEAR 21");
    Choose("ID_RADIOBOXYEAR", year);
    Choose("ID_RADIOBOXORIGIN", 2);  // COMBINED
    Settle();
    const wxRect room(page->GetClientSize());
    auto* note = Find<wxStaticText>("ID_STATICTEXT_COMBINED_NOTE");
    auto* caption = Find<wxStaticText>("ID_STATICTEXT_X_AXIS");
    ASSERT_TRUE(note->IsShown());
    // All its lines, as they wrap at its width, and on the page.
    const wxString text = note->GetLabelText();
    wxString sentence = text;
    sentence.Replace("\n", " ");
    EXPECT_TRUE(sentence.EndsWith("no stump sprouts to add.")) << text;
    const TextMeasure measure = MeasureText(note->GetFont(), "Ag");
    int lines = 0;
    for (const wxString& line : wxSplit(text, '\n', '\0'))
      lines += WrappedLineCount(note->GetFont(), line, note->GetSize().x);
    EXPECT_GE(note->GetSize().y, lines * measure.lineHeight) << text;
    EXPECT_TRUE(room.Contains(note->GetRect()))
        << note->GetRect().y << "+" << note->GetRect().height << " on a page " << room.height;
    EXPECT_TRUE(caption->IsShown());
    EXPECT_TRUE(room.Contains(caption->GetRect()))
        << caption->GetRect().y << "+" << caption->GetRect().height << " on a page "
        << room.height;
    // Nothing else on the page covers the note.
    for (wxWindow* other : page->GetChildren())
      if (other != note && other->IsShown() && other->GetId() != kChartWindowId)
        EXPECT_FALSE(other->GetRect().Intersects(note->GetRect())) << other->GetName();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, CombinedNote,
    ::testing::Values(Case{"smallest", Start::kSmallest, false},
                      Case{"default", Start::kDefault, false},
                      Case{"widest", Start::kWidest, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

INSTANTIATE_TEST_SUITE_P(
    Sizes, OutputHeadings,
    ::testing::Values(Case{"smallest", Start::kSmallest, false},
                      Case{"default", Start::kDefault, false},
                      Case{"widest", Start::kWidest, false},
                      Case{"restored", Start::kRestored, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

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
