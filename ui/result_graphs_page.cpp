#include "ui/result_graphs_page.h"

#include <wx/intl.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include <algorithm>

#include "graphs/graph_page.h"
#include "model/this_run_tables.h"
#include "ui/controls.h"
#include "ui/fonts.h"

namespace grove {
namespace {

// The right edge of the chart legend and the foot of the caption, which are placed there after
// each RUN.
constexpr int kChartRight = 1125;
constexpr int kCaptionBottom = 575;

// The radio boxes stand out in the menu colour. GTK draws a radio button with a background
// colour of its own without the dot of the selected button, so there they keep the theme's
// colours: which choice is selected matters more than the shade.
void SetGraphBoxColour(wxRadioBox* box) {
#ifdef __WXGTK__
  (void)box;
#else
  box->SetBackgroundColour(GraphColour());
#endif
}

}  // namespace

ResultGraphsPage::ResultGraphsPage(wxWindow* notebook, const Model& model)
    : wxPanel(notebook, ID_PANEL5, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "ID_PANEL5"),
      model_(model) {
  SetBackgroundColour(PageColour());
}

void ResultGraphsPage::Build() {
  if (built_) return;
  built_ = true;
  wxWindow* page = this;
  const wxString greyedOutTip =
      _("These choices will be grayed out when their selction is not valid.");

  year_ = NewRadioBox(page, ID_RADIOBOXYEAR, "ID_RADIOBOXYEAR", _("Year"),
                      Items({"PREHARVEST", "YEAR 5", "YEAR 10", "YEAR 21"}), 1, wxPoint(16, 24),
                      wxDefaultSize);
  year_->SetSelection(0);
  SetGraphBoxColour(year_);

  species_ = NewRadioBox(page, ID_RADIOBOXSPECIES, "ID_RADIOBOXSPECIES", _("Species"),
                         Items({"MAJOR SPECIES", "ALL SPECIES", "SPECIES GROUPS"}), 1,
                         wxPoint(16, 264), wxDefaultSize);
  species_->SetSelection(0);
  SetGraphBoxColour(species_);

  metric_ = NewRadioBox(page, ID_RADIOBOXMETRICS, "ID_RADIOBOXMETRICS", _("Metric"),
                        Items({"STEM DENSITY", "BASAL AREA", "STOCKING"}), 1, wxPoint(16, 152),
                        wxSize(101, 96));
  metric_->SetSelection(0);
  SetGraphBoxColour(metric_);
  metric_->SetToolTip(greyedOutTip);
  GrowToText(metric_);

  origin_ = NewRadioBox(page, ID_RADIOBOXORIGIN, "ID_RADIOBOXORIGIN", _("Origin"),
                        Items({"STUMP SPROUTS", "ADVANCED REPRO.", "COMBINED"}), 1,
                        wxPoint(16, 376), wxDefaultSize);
  origin_->SetSelection(0);
  SetGraphBoxColour(origin_);
  origin_->SetToolTip(greyedOutTip);

  title_ = NewText(page, ID_STATICTEXT_TITLE, "ID_STATICTEXT_TITLE",
                   _("Year 21 Advanced Reproduction Stem Density"), wxPoint(180, 8),
                   wxSize(604, 19));
  title_->SetBackgroundColour(GraphColour());
  title_->SetFont(LabelFont(12));

  caption_ = NewText(page, ID_STATICTEXT_X_AXIS, "ID_STATICTEXT_X_AXIS",
                     _("DIAMETER CLASS MIDPOINTS (INCHES)"), wxPoint(390, 550), wxDefaultSize);
  caption_->SetBackgroundColour(GraphColour());
  caption_->SetFont(LabelFont(12));
  FitToText(caption_);

  // Under the Origin box, wrapped to the column's width; the page keeps room for all its lines
  // also while it is hidden, so that showing it after a RUN never cuts it off.
  combinedNote_ = NewText(page, ID_STATICTEXT_COMBINED_NOTE, "ID_STATICTEXT_COMBINED_NOTE",
                          _("COMBINED is the advanced reproduction alone here: the last RUN had "
                            "no tree plot file, so there are no stump sprouts to add."),
                          wxPoint(16, 488), wxSize(150, -1));
  combinedNote_->Wrap(150);
  combinedNote_->SetSize(combinedNote_->GetBestSize());
  combinedNote_->Show(false);

  // The host covers the whole page and is kept under its radio boxes and texts, also each time
  // the window system puts it on screen.
  CreateChartWindow(this);

  for (int box : {ID_RADIOBOXYEAR, ID_RADIOBOXSPECIES, ID_RADIOBOXMETRICS, ID_RADIOBOXORIGIN})
    Bind(wxEVT_RADIOBOX, &ResultGraphsPage::OnGraphChoice, this, box);
  // The title and the caption name what the selections choose from the start, not only after
  // the first RUN or click.
  ShowGraphTitle(Controls(), model_);
  // The chart takes the room of a larger window.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    LayOutChartArea(Controls());
  });
}

GraphPageControls ResultGraphsPage::Controls() {
  return GraphPageControls{.page = this,
                           .year = year_,
                           .metric = metric_,
                           .species = species_,
                           .origin = origin_,
                           .title = title_,
                           .caption = caption_};
}

void ResultGraphsPage::RefreshGraph() {
  Build();
  RefreshGraphPage(Controls(), model_,
                   stoppedRun_.empty()
                       ? wxString()
                       : wxString::Format(_("The last RUN stopped: %s"), stoppedRun_));
  ShowCombinedNote();
}

// After a run that read only the advanced reproduction plot file, COMBINED charts the advanced
// reproduction alone: the page says so, as the outlook does.
void ResultGraphsPage::ShowCombinedNote() {
  const bool combined = origin_->GetSelection() == 2 && year_->GetSelection() >= 2;
  const bool reproOnly = ThisRunReadRepro(model_) && !ThisRunReadTrees(model_);
  const bool shown = stoppedRun_.empty() && combined && reproOnly;
  if (shown) combinedNote_->Raise();
  combinedNote_->Show(shown);
}

void ResultGraphsPage::ShowStoppedRun(const wxString& reason) {
  stoppedRun_ = reason;
  RefreshGraph();
}

void ResultGraphsPage::OnGraphChoice(wxCommandEvent&) { RefreshGraph(); }

// The chart host covers more than the page; what it holds is placed by the page. The title and
// the caption follow the chart when it grows with the page: they count at their first places,
// so that a larger window never makes the smallest one larger.
wxSize ResultGraphsPage::NeededSize() const {
  const wxSize growth = ChartAreaGrowth(GetClientSize());
  wxSize extent(kChartRight, kCaptionBottom);
  for (wxWindow* child : GetChildren()) {
    if (child->GetId() == kChartWindowId || (!child->IsShown() && child != combinedNote_))
      continue;
    wxRect rect = child->GetRect();
    if (child == title_) rect.x -= growth.x / 2;
    if (child == caption_) rect.Offset(-growth.x / 2, -growth.y);
    extent.x = std::max(extent.x, rect.GetRight() + 1);
    extent.y = std::max(extent.y, rect.GetBottom() + 1);
  }
  return extent;
}

}  // namespace grove
