// The sizers of the input, output and results pages. The welcome and graph pages place their
// controls by position.

#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/display.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <map>

#include "ui/grove_frame.h"
#include "ui/text_fit.h"

namespace grove {
namespace {

// The right edge of the chart legend and the foot of the caption on the graph page, which are
// placed there after each RUN.
constexpr int kChartRight = 1125;
constexpr int kCaptionBottom = 575;

// The viewer is 456 pixels high as designed; on a short screen it can be this short.
constexpr int kShortestViewer = 380;

// A cell of three controls side by side, each centred in a third of the cell: the check boxes
// of a row and the headings over them take the same thirds, so that each heading stands over
// its own column.
wxGridSizer* Thirds(std::initializer_list<wxWindow*> windows) {
  wxGridSizer* thirds = new wxGridSizer(1, 3, 0, 0);
  for (wxWindow* window : windows) thirds->Add(window, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_TOP);
  return thirds;
}

// The three headings over the three buttons of a radio box, each wrapped to a third of the
// box's width and centred over its button; the box's buttons fill its width in thirds.
wxGridSizer* HeadingsOverButtons(std::initializer_list<wxStaticText*> headings,
                                 const wxRadioBox* box) {
  const int third = box->GetMinSize().x / 3;
  for (wxStaticText* heading : headings) {
    const TextMeasure text = MeasureText(heading->GetFont(), heading->GetLabel());
    const int width = std::max(third - 2, text.widestWord + 2);
    const int lines = WrappedLineCount(heading->GetFont(), heading->GetLabel(), width);
    heading->SetMinSize(wxSize(width, lines * text.lineHeight + 2));
  }
  wxGridSizer* thirds = new wxGridSizer(1, 3, 0, 0);
  for (wxStaticText* heading : headings)
    thirds->Add(heading, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_TOP);
  return thirds;
}

// A word of a label must fit its control's width, or the control cuts it off; a label that nearly
// fits on one line stays on one line.
wxSize WrappedLabelSize(wxStaticText* text) {
  const wxSize given = text->GetMinSize();
  const TextMeasure measure = MeasureText(text->GetFont(), text->GetLabel());
  const int oneLine = measure.width + 2;
  if (oneLine <= given.x * 5 / 4)
    return wxSize(std::max(given.x, oneLine), std::max(given.y, measure.lineHeight + 2));
  const int width = std::max(given.x, measure.widestWord + 2);
  const int lines = WrappedLineCount(text->GetFont(), text->GetLabel(), width);
  return wxSize(width, std::max(given.y, lines * measure.lineHeight + 2));
}

// Radio boxes with the same items and font need the same room; the toolkit's measure of a radio
// box is slow, so it is taken once for each kind.
wxString RadioBoxKind(wxRadioBox* box) {
  wxString kind = box->GetLabel() + "|" + box->GetFont().GetNativeFontInfoDesc();
  for (unsigned i = 0; i < box->GetCount(); ++i) kind += "|" + box->GetString(i);
  return kind;
}

}  // namespace

// The sizes given to the controls of the sizer pages are their smallest sizes. Where the
// platform's fonts need more room than that, a control gets what its text needs, so that no
// label is cut off.
void GroveFrame::KeepLabelsReadable(wxWindow* page) {
  std::map<wxString, wxSize> radioBoxSizes;
  for (wxWindow* child : page->GetChildren()) {
    wxSize needed;
    if (auto* text = dynamic_cast<wxStaticText*>(child)) {
      if (text->GetLabel().empty()) continue;  // spacers keep their sizes
      needed = text->GetMinSize().x > 0 ? WrappedLabelSize(text) : text->GetBestSize();
    } else if (auto* box = dynamic_cast<wxRadioBox*>(child)) {
      const wxString kind = RadioBoxKind(box);
      auto known = radioBoxSizes.find(kind);
      if (known == radioBoxSizes.end())
        known = radioBoxSizes.emplace(kind, box->GetBestSize()).first;
      needed = known->second;
    } else {
      needed = child->GetBestSize();
    }
    const wxSize given = child->GetMinSize();
    child->SetMinSize(wxSize(std::max(given.x, needed.x), std::max(given.y, needed.y)));
  }
}

// The room that the controls placed by position take on a page, from its top-left corner.
wxSize PlacedControlsExtent(wxWindow* page, long ignoredId) {
  wxSize extent(0, 0);
  for (wxWindow* child : page->GetChildren()) {
    if (child->GetId() == ignoredId || !child->IsShown()) continue;
    const wxRect rect = child->GetRect();
    extent.x = std::max(extent.x, rect.GetRight() + 1);
    extent.y = std::max(extent.y, rect.GetBottom() + 1);
  }
  return extent;
}

// The window opens at its designed size, or larger where the pages need more room on this
// platform, but never larger than the screen: the other pages then scroll. It can be made
// smaller down to the size that shows the graph page whole, whose controls are placed by
// position around its chart.
bool GroveFrame::FitClientSizeToPages() {
  wxSize pages(0, 0);
  for (wxWindow* page : {inputPage_, outputPage_, resultsPage_}) {
    const wxSize needed = page->GetSizer()->GetMinSize();
    pages.x = std::max(pages.x, needed.x);
    pages.y = std::max(pages.y, needed.y);
  }
  wxSize placed(0, 0);
  {
    // The chart host covers more than the page; what it holds is placed by the graph page.
    const wxSize extent = PlacedControlsExtent(graphPage_, ID_CHART_WINDOW);
    placed.x = std::max(placed.x, extent.x);
    placed.y = std::max(placed.y, extent.y);
  }
  placed.x = std::max(placed.x, kChartRight);
  placed.y = std::max(placed.y, kCaptionBottom);
  const wxSize decorations = GetSize() - GetClientSize();
  const wxSize smallest = ClientToWindowSize(notebook_->CalcSizeFromPage(placed));
  SetMinSize(smallest);

  const int display = wxDisplay::GetFromWindow(this);
  const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
  const wxSize notebook = notebook_->CalcSizeFromPage(pages);
  const wxSize client = GetClientSize();
  wxSize wanted(std::max(client.x, notebook.x), std::max(client.y, notebook.y));
  wanted.x = std::min(wanted.x, screen.width - decorations.x);
  wanted.y = std::min(wanted.y, screen.height - decorations.y);
  if (wanted == client) return false;
  SetClientSize(wanted);
  return true;
}

void GroveFrame::BuildInputSizer() {
  KeepLabelsReadable(inputPage_);
  wxBoxSizer* outer = new wxBoxSizer(wxHORIZONTAL);
  wxFlexGridSizer* grid = new wxFlexGridSizer(2, 3, 20, 10);
  grid->AddGrowableCol(1);
  grid->AddGrowableCol(2);

  // Under each field, the line that says what its file holds; the chooser button keeps the
  // field's height beside it.
  const auto atTop = [](wxWindow* window) {
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(window, 0, wxEXPAND, 0);
    return column;
  };
  const auto withSummary = [](wxWindow* field, wxWindow* summary) {
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(field, 0, wxEXPAND, 0);
    column->Add(summary, 0, wxEXPAND | wxTOP, 4);
    return column;
  };

  grid->Add(treeFileLabel_, 1, wxEXPAND, 0);
  grid->Add(atTop(treeFileButton_), 1, wxEXPAND, 0);
  grid->Add(withSummary(treeFileField_, treeFileSummary_), 1, wxEXPAND, 0);

  wxBoxSizer* reproLabel = new wxBoxSizer(wxVERTICAL);
  reproLabel->Add(reproFileLabel_, 1, 0, 0);
  reproLabel->Add(reproFileLabel2_, 1, 0, 0);
  grid->Add(reproLabel, 1, wxEXPAND, 0);
  grid->Add(atTop(reproFileButton_), 1, wxEXPAND, 0);
  grid->Add(withSummary(reproFileField_, reproFileSummary_), 1, wxEXPAND, 0);

  outer->Add(grid, 1, wxALL | wxEXPAND, 40);
  inputPage_->SetSizer(outer);
}

void GroveFrame::BuildOutputSizer() {
  KeepLabelsReadable(outputPage_);
  wxBoxSizer* outer = new wxBoxSizer(wxHORIZONTAL);
  wxFlexGridSizer* grid = new wxFlexGridSizer(9, 5, 20, 5);
  for (int column : {1, 2, 3, 4, 0}) grid->AddGrowableCol(column);
  auto cell = [grid](wxWindow* window) { grid->Add(window, 1, wxEXPAND, 0); };
  auto heading = [grid](wxWindow* window) { grid->Add(window, 0, wxALIGN_CENTER, 0); };
  // The rules carry a border without a side, which leaves them flush with their cells.
  auto rule = [grid](wxWindow* window) { grid->Add(window, 1, wxEXPAND, 2); };
  auto spacer = [this](long id) -> wxWindow* {
    for (wxStaticText* text : spacers_)
      if (text->GetId() == id) return text;
    return nullptr;
  };

  // Row 0: column headings.
  cell(spacer(ID_STATICTEXT45));
  cell(spacer(ID_STATICTEXT46));
  heading(tablesHeading_);
  heading(summarizeHeading_);
  heading(metricsHeading_);
  // Row 1: rules under the headings.
  cell(spacer(ID_STATICTEXT36));
  cell(spacer(ID_STATICTEXT41));
  rule(tablesRule_);
  rule(summarizeRule_);
  rule(metricsRule_);
  // Row 2: sub-headings, each centred over the boxes of its column.
  grid->Add(selectFilesHeading_, 1, wxEXPAND | wxALIGN_CENTER_HORIZONTAL, 0);
  cell(spacer(ID_STATICTEXT24));
  grid->Add(Thirds({stumpSproutHeading_, advancedReproHeading_, combinedHeading_}), 1, wxEXPAND,
            0);
  grid->Add(HeadingsOverButtons({majorSpeciesHeading_, allSpeciesHeading_, oakGroupHeading_},
                                preharvestGrouping_),
            0, wxALIGN_CENTER_HORIZONTAL, 0);
  grid->Add(HeadingsOverButtons({stemDensityHeading_, basalAreaHeading_, stockingHeading_},
                                preharvestMetric_),
            0, wxALIGN_CENTER_HORIZONTAL, 0);
  // The radio boxes keep the width of their buttons, centred under their headings.
  auto box = [grid](wxWindow* window) { grid->Add(window, 0, wxALIGN_CENTER_HORIZONTAL, 0); };
  // Row 3: the preharvest report.
  cell(preharvestFileButton_);
  cell(preharvestFileField_);
  grid->Add(Thirds({spacer(ID_STATICTEXT25), spacer(ID_STATICTEXT26), spacer(ID_STATICTEXT27)}),
            1, wxEXPAND, 0);
  box(preharvestGrouping_);
  box(preharvestMetric_);
  // Row 4: the year 5 report, which has no metric.
  cell(year5FileButton_);
  cell(year5FileField_);
  grid->Add(Thirds({year5Sprout_, spacer(ID_STATICTEXT28), spacer(ID_STATICTEXT29)}), 1,
            wxEXPAND, 0);
  box(year5Grouping_);
  cell(spacer(ID_STATICTEXT30));
  // Row 5: the year 10 report.
  cell(year10FileButton_);
  cell(year10FileField_);
  grid->Add(Thirds({year10Sprout_, year10Repro_, year10Combined_}), 1, wxEXPAND, 0);
  box(year10Grouping_);
  box(year10Metric_);
  // Row 6: the year 21 report.
  cell(year21FileButton_);
  cell(year21FileField_);
  grid->Add(Thirds({year21Sprout_, year21Repro_, year21Combined_}), 1, wxEXPAND, 0);
  box(year21Grouping_);
  box(year21Metric_);
  // Row 7: output format and RUN.
  cell(spacer(ID_STATICTEXT32));
  cell(spacer(ID_STATICTEXT33));
  cell(spacer(ID_STATICTEXT35));
  cell(outputFormat_);
  cell(runButton_);
  // Row 8: hidden spacers; the last cell stays empty.
  cell(spacer(ID_STATICTEXT39));
  cell(spacer(ID_STATICTEXT40));
  cell(spacer(ID_STATICTEXT42));
  cell(spacer(ID_STATICTEXT44));

  outer->Add(grid, 1, wxALL | wxEXPAND, 30);
  outputPage_->SetSizer(outer);
}

void GroveFrame::BuildResultsSizer() {
  wxBoxSizer* outer = new wxBoxSizer(wxHORIZONTAL);
  wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
  column->Add(reportChoice_, 0, wxEXPAND, 5);
  // The viewer grows with the window; it may be shorter than designed where the screen is.
  viewer_->SetMinSize(wxSize(viewer_->GetMinSize().x, kShortestViewer));
  column->Add(viewer_, 1, wxEXPAND, 0);
  outer->Add(column, 1, wxALL | wxEXPAND, 60);
  resultsPage_->SetSizer(outer);
}

}  // namespace grove
