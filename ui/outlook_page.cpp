/*
 * Shows one run's outlook as a table, notes and a chart, and checks it against a goal the user
 * types. ShowOutlook and ShowNoOutlook both call Build first, so the controls are made when first
 * needed. Each of the two then replaces outlook_ before it calls ShowVerdict, which reads that
 * shared state, as ShowChart does. ShowVerdict also runs on each edit of the goal, so the verdict
 * follows both the run and the text.
 */
#include "ui/outlook_page.h"

#include <algorithm>

#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "graphs/core/outlook_chart.h"
#include "graphs/graph_page.h"
#include "ui/fonts.h"
#include "ui/remembered_goal.h"
#include "ui/remembered_state.h"
#include "ui/text_fit.h"

namespace grove {
namespace {

// Both rectangles below fit this host: the chart ends at 570, the legend starts at 580 and ends at
// 710 of the 720 pixels.
const wxSize kChartHostSize(720, 260);
const wxRect kChartRect(0, 0, 570, 260);
const wxRect kLegendRect(580, 0, 130, 150);
constexpr int kTextWidth = 300;

// The widest cell text of each column, as far as the header does not need more: the period,
// the origin, then seven numbers.
const char* const kWidestCells[] = {"Preharvest", "advanced reproduction", "0000.00", "000.00",
                                    "000.00", "000.00", "000.00", "000.00", "000.00"};
// Added to the measured text width, so a widest text of 60 pixels gives a column of 76.
constexpr int kCellPadding = 16;

// What the notes say before the first RUN.
wxString BeforeFirstRunNote() { return _("RUN the model to see the outlook of the stand."); }

// The bytes are taken as UTF-8; a string that is not valid UTF-8 comes back empty.
wxString Text(const std::string& text) { return wxString::FromUTF8(text); }

}  // namespace

OutlookPage::OutlookPage(wxWindow* notebook)
    : wxScrolled<wxPanel>(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          wxTAB_TRAVERSAL | wxHSCROLL | wxVSCROLL, "ID_PANEL_OUTLOOK") {
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_ACTIVECAPTION));
  // Without a scroll rate above zero the page would show no scroll bars.
  SetScrollRate(10, 10);
}

// Layout places the controls in the sizer; FitInside then sets the scrolled area to what the sizer
// needs. Call it after a text or the chart changes size, or the scroll range stays that of the old
// content.
void OutlookPage::Relayout() {
  Layout();
  FitInside();
}

void OutlookPage::Build() {
  if (built_) return;
  built_ = true;

  wxStaticText* heading = new wxStaticText(this, wxID_ANY, _("STAND OUTLOOK"));
  heading->SetFont(LabelFont(12).Bold());
  // The size the heading was made with was measured in the font it had then.
  const TextMeasure headingText = MeasureText(heading->GetFont(), heading->GetLabel());
  heading->SetMinSize(wxSize(headingText.width + 4, headingText.lineHeight + 2));

  table_ = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 208),
                          wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN, wxDefaultValidator,
                          "outlook_table");
  // The same index runs through kWidestCells, which has nine entries, so a tenth column needs an
  // entry there too.
  const std::vector<std::string>& columns = OutlookColumns();
  // Every heading shows whole.
  for (size_t c = 0; c < columns.size(); ++c) {
    const int width = std::max(table_->GetTextExtent(Text(columns[c])).x,
                               table_->GetTextExtent(kWidestCells[c]).x);
    // The period and the origin are words and stand left; the numbers stand right, so that their
    // digits line up.
    table_->AppendColumn(Text(columns[c]), c < 2 ? wxLIST_FORMAT_LEFT : wxLIST_FORMAT_RIGHT,
                         width + kCellPadding);
  }

  wxStaticText* columnNote = new wxStaticText(this, wxID_ANY, Text(OutlookColumnNote()));
  notes_ = new wxStaticText(this, wxID_ANY, BeforeFirstRunNote(),
                            wxDefaultPosition, wxSize(kTextWidth, -1), 0, "outlook_notes");
  // The note takes as many lines as its words need at the page's text width.
  notes_->Wrap(kTextWidth);
  wxStaticText* goalLabel = new wxStaticText(this, wxID_ANY, _("oak stocking goal at year 21 (%)"));
  goalField_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(80, -1), 0,
                              wxDefaultValidator, "oak_stocking_goal");
  goalField_->SetToolTip(
      _("Empty: no goal. A number: the page says whether the combined year-21 oak stocking "
        "reaches it."));
  verdict_ = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                              wxSize(kTextWidth, -1), 0, "goal_verdict");
  verdict_->SetFont(verdict_->GetFont().Bold());
  chartHost_ = new wxWindow(this, wxID_ANY, wxDefaultPosition, kChartHostSize, 0, "outlook_chart");
  chartCaption_ = new wxStaticText(this, wxID_ANY, wxEmptyString);

  wxBoxSizer* goal = new wxBoxSizer(wxHORIZONTAL);
  goal->Add(goalLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  goal->Add(goalField_, 0, wxALIGN_CENTER_VERTICAL);
  wxBoxSizer* texts = new wxBoxSizer(wxVERTICAL);
  texts->Add(notes_, 0, wxBOTTOM, 12);
  texts->Add(goal, 0, wxBOTTOM, 8);
  texts->Add(verdict_, 0);
  wxBoxSizer* lower = new wxBoxSizer(wxHORIZONTAL);
  lower->Add(texts, 0, wxRIGHT, 16);
  wxBoxSizer* chart = new wxBoxSizer(wxVERTICAL);
  chart->Add(chartHost_, 0);
  chart->Add(chartCaption_, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 4);
  lower->Add(chart, 0);
  wxBoxSizer* page = new wxBoxSizer(wxVERTICAL);
  page->Add(heading, 0, wxLEFT | wxTOP | wxRIGHT, 8);
  page->Add(table_, 0, wxEXPAND | wxLEFT | wxTOP | wxRIGHT, 8);
  page->Add(columnNote, 0, wxALL, 8);
  page->Add(lower, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
  SetSizer(page);
  Relayout();

  // The goal as the user left it, the last time the program ran.
  goalField_->ChangeValue(LoadRememberedGoal(RememberedGoalFile()));
  // Bound only after the remembered text is in the field; ChangeValue sends no text event either,
  // so loading the goal does not save it again.
  goalField_->Bind(wxEVT_TEXT, &OutlookPage::OnGoalText, this);
  ShowVerdict();
}

// Works before Build too: without a field the goal comes from the remembered text, and once the
// field exists its text alone counts.
std::optional<double> OutlookPage::Goal() const {
  if (!goalField_)
    return ParseStockingGoal(LoadRememberedGoal(RememberedGoalFile()).utf8_string()).percent;
  return ParseStockingGoal(goalField_->GetValue().utf8_string()).percent;
}

// ChangeValue sends no text event, so OnGoalText does not save an empty goal after the forgetting;
// the verdict has to be refreshed by hand.
void OutlookPage::ForgetGoal() {
  ForgetRememberedState(RememberedGoalFile());
  if (goalField_) {
    goalField_->ChangeValue(wxEmptyString);
    ShowVerdict();
  }
}

// The text is saved as typed, before any parsing, so an entry that is no valid number is
// remembered as well.
void OutlookPage::OnGoalText(wxCommandEvent& event) {
  SaveRememberedGoal(RememberedGoalFile(), goalField_->GetValue());
  ShowVerdict();
  event.Skip();
}

// The cases go in order: an entry that cannot be used shows its error, a goal without an outlook
// asks for a RUN, and the rest goes to GoalVerdict, which therefore also gets the case of no goal.
void OutlookPage::ShowVerdict() {
  const StockingGoal goal = ParseStockingGoal(goalField_->GetValue().utf8_string());
  wxString text;
  if (!goal.error.empty())
    text = Text(goal.error);
  else if (goal.percent && outlook_.empty())
    text = _("RUN the model to check the goal.");
  else
    text = Text(GoalVerdict(outlook_, goal.percent));
  verdict_->SetLabel(text);
  // Wrap writes line breaks into the label itself, so it has to follow each SetLabel.
  verdict_->Wrap(kTextWidth);
  Relayout();
}

void OutlookPage::ShowOutlook(const Model& model) {
  Build();
  outlook_ = MakeOutlook(model);
  table_->DeleteAllItems();
  for (const OutlookRow& row : outlook_.rows) {
    const std::vector<std::string> cells = OutlookCells(row);
    // Inserting at the current count appends the row; cells[0] makes the item and the other cells
    // fill its columns, so a row needs at least one cell.
    const long item = table_->InsertItem(table_->GetItemCount(), Text(cells[0]));
    for (size_t c = 1; c < cells.size(); ++c) table_->SetItem(item, c, Text(cells[c]));
  }

  wxString notes;
  for (const std::string& line : outlook_.missing) notes += Text(line) + "\n";
  if (!outlook_.leaders.empty()) {
    notes += _("Leading species at year 21 by combined stocking:");
    for (const LeadingSpecies& species : outlook_.leaders)
      notes += "\n    " + Text(species.name) + "  " + Text(FormatTwoDecimals(species.stocking)) +
               " %";
  }
  // Trim drops the line break left at the end when there are missing lines but no leading species.
  notes_->SetLabel(notes.Trim());
  notes_->Wrap(kTextWidth);
  ShowVerdict();
  ShowChart();
}

void OutlookPage::ShowStoppedRun(const wxString& reason) {
  ShowNoOutlook(wxString::Format(_("The last RUN stopped: %s"), reason));
}

void OutlookPage::ForgetLastRun() { ShowNoOutlook(BeforeFirstRunNote()); }

// outlook_ is emptied before ShowVerdict, or the goal would still be judged against the run
// before. The chart is cleared here without ShowChart, which would build a figure from the empty
// outlook.
void OutlookPage::ShowNoOutlook(const wxString& note) {
  Build();
  outlook_ = Outlook();
  table_->DeleteAllItems();
  notes_->SetLabel(note);
  notes_->Wrap(kTextWidth);
  ShowVerdict();
  Freeze();
  chartHost_->DestroyChildren();
  chartCaption_->SetLabel(wxEmptyString);
  Relayout();
  Thaw();
}

void OutlookPage::ShowChart() {
  // Painting is held until Thaw, so the page does not flicker while the controls of the chart are
  // replaced.
  Freeze();
  // The controls of the last chart go first; otherwise the new ones would be added on top of them.
  chartHost_->DestroyChildren();
  const ChartFigure figure = OutlookChart(outlook_);
  AddChartControls(chartHost_, figure, kChartRect, kLegendRect);
  chartCaption_->SetLabel(Text(figure.caption));
  Relayout();
  Thaw();
}

}  // namespace grove
