// The window's part of the remembered state: which controls it keeps, putting them back once
// the pages are filled, the window's place on a screen that exists now, the recent stands of
// the File menu and Start afresh.

#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "ui/grove_frame.h"
#include "ui/input_page.h"
#include "ui/notifier.h"
#include "ui/outlook_page.h"
#include "ui/output_page.h"
#include "ui/result_graphs_page.h"
#include "ui/results_page.h"

namespace grove {
namespace {

// A field's text, a check box, or a radio box of that many items.
constexpr int kText = 0;
constexpr int kCheck = -1;

struct RememberedControl {
  const char* name;
  int kind;
  // A control that an earlier version did not remember: a state without it is still whole.
  bool added = false;
};

// The six file name fields, every option of the output page, the printer font size and the
// stand's name.
constexpr RememberedControl kRememberedControls[] = {
    {"ID_TEXT_TREEFILE", kText},      {"ID_TEXT_REPRO_FILE", kText},
    {"ID_TEXTCTRL4", kText},          {"ID_RADIOBOX_PREHARVEST", 3},
    {"ID_RADIOBOX_PRE_METRIC", 3},    {"ID_TEXTCTRL1", kText},
    {"ID_CHECKBOX3", kCheck},         {"ID_RADIOBOX_YEAR5", 3},
    {"ID_TEXTCTRL2", kText},          {"ID_CHECKBOX8", kCheck},
    {"ID_CHECKBOX9", kCheck},         {"ID_CHECKBOX10", kCheck},
    {"ID_RADIOBOX_YEAR10", 3},        {"ID_RADIOBOX_YR10_METRIC", 3},
    {"ID_TEXTCTRL3", kText},          {"ID_CHECKBOX13", kCheck},
    {"ID_CHECKBOX14", kCheck},        {"ID_CHECKBOX15", kCheck},
    {"ID_RADIOBOX_Year21", 3},        {"ID_RADIOBOX_YR21_NETRIC", 3},
    {"ID_RADIOBOX2", 2},              {"ID_TEXTCTRLFONTSIZE", kText},
    {"ID_TEXT_STAND_NAME", kText, true},
};

bool IsValidValue(const RememberedControl& control, const wxString& value) {
  if (control.kind == kText) return true;
  if (control.kind == kCheck) return value == "0" || value == "1";
  long item = -1;
  return value.ToLong(&item) && item >= 0 && item < control.kind;
}

// A state that names every remembered control with a value it can take.
bool IsComplete(const RememberedState& state) {
  for (const RememberedControl& control : kRememberedControls) {
    const auto value = state.controls.find(control.name);
    if (value == state.controls.end() && control.added) continue;
    if (value == state.controls.end() || !IsValidValue(control, value->second)) return false;
  }
  return true;
}

// A name as a menu shows it: "&" would mark a mnemonic and a tab would start an accelerator.
wxString MenuText(const wxString& text) {
  wxString shown = text;
  shown.Replace("&", "&&");
  shown.Replace("\t", " ");
  return shown;
}

// The place nearest to `place` that lies wholly on one of the screens there are now: on the
// screen it overlaps most, or centred on the first screen when it overlaps none.
wxRect OnExistingScreen(wxRect place) {
  wxRect screen;
  int overlap = -1;
  for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) {
    const wxRect area = wxDisplay(i).GetClientArea();
    const wxRect common = area.Intersect(place);
    const int shared = common.IsEmpty() ? 0 : common.width * common.height;
    if (shared > overlap) {
      overlap = shared;
      screen = area;
    }
  }
  if (screen.IsEmpty()) return place;
  place.width = std::min(place.width, screen.width);
  place.height = std::min(place.height, screen.height);
  if (overlap == 0) return place.CentreIn(screen);
  place.x = std::clamp(place.x, screen.x, screen.GetRight() + 1 - place.width);
  place.y = std::clamp(place.y, screen.y, screen.GetBottom() + 1 - place.height);
  return place;
}

}  // namespace

// Called by the constructor once the frame has its designed size and place.
void GroveFrame::RestoreWindowPlace() {
  stateFile_ = RememberedStateFile();
  restored_ = LoadRememberedState(stateFile_);
  if (restored_ && !IsComplete(*restored_)) restored_.reset();

  // The place to remember is the one the window has while neither maximized nor iconized.
  normalPlace_ = GetRect();
  const auto notePlace = [this](wxEvent& event) {
    if (IsShown() && !IsMaximized() && !IsIconized()) normalPlace_ = GetRect();
    event.Skip();
  };
  Bind(wxEVT_SIZE, notePlace);
  Bind(wxEVT_MOVE, notePlace);

  if (!restored_) return;
  SetSize(OnExistingScreen(restored_->window));
  normalPlace_ = GetRect();
  if (restored_->maximized) Maximize(true);
}

// Called once the pages are filled: their controls take the remembered values.
void GroveFrame::RestoreRememberedState() {
  initialControls_ = CaptureState().controls;
  if (!restored_) return;
  const RememberedState state = std::move(*restored_);
  restored_.reset();

  ApplyControls(state.controls);
  chooserFolders_ = state.chooserFolders;
  recentStands_ = state.recentStands;
  FillRecentStandsMenu();
  // Filling the pages may have made the window larger and centred it again.
  if (!state.maximized) SetSize(OnExistingScreen(state.window));
  if (state.page > 0 && static_cast<size_t>(state.page) < notebook_->GetPageCount())
    notebook_->SetSelection(state.page);
}

RememberedState GroveFrame::CaptureState() const {
  RememberedState state;
  for (const RememberedControl& control : kRememberedControls) {
    wxWindow* window = wxWindow::FindWindowByName(control.name, const_cast<GroveFrame*>(this));
    wxString value;
    if (const auto* field = dynamic_cast<const wxTextCtrl*>(window)) {
      value = field->GetValue();
    } else if (const auto* box = dynamic_cast<const wxCheckBox*>(window)) {
      value = box->GetValue() ? "1" : "0";
    } else if (const auto* radio = dynamic_cast<const wxRadioBox*>(window)) {
      value = wxString::Format("%d", radio->GetSelection());
    } else {
      continue;
    }
    state.controls[control.name] = value;
  }
  state.page = std::max(0, notebook_->GetSelection());
  state.maximized = IsMaximized();
  state.window = state.maximized || IsIconized() ? normalPlace_ : GetRect();
  state.chooserFolders = chooserFolders_;
  state.recentStands = recentStands_;
  return state;
}

// The values are checked when they are read: each one fits its control.
void GroveFrame::ApplyControls(const std::map<wxString, wxString>& values) {
  for (const RememberedControl& control : kRememberedControls) {
    const auto value = values.find(control.name);
    if (value == values.end()) continue;
    wxWindow* window = wxWindow::FindWindowByName(control.name, this);
    long number = 0;
    value->second.ToLong(&number);
    if (auto* field = dynamic_cast<wxTextCtrl*>(window)) {
      // Setting the text tells the input page that a file name changed.
      if (field->GetValue() != value->second) field->SetValue(value->second);
    } else if (auto* box = dynamic_cast<wxCheckBox*>(window)) {
      box->SetValue(number == 1);
    } else if (auto* radio = dynamic_cast<wxRadioBox*>(window)) {
      if (number >= 0 && number < static_cast<long>(radio->GetCount()))
        radio->SetSelection(static_cast<int>(number));
    }
  }
}

void GroveFrame::RememberState() {
  if (!pagesBuilt_ || stateFile_.empty()) return;
  SaveRememberedState(stateFile_, CaptureState());
}

void GroveFrame::StartAfresh() {
  ForgetRememberedState(stateFile_);
  restored_.reset();
  if (pagesBuilt_) ApplyControls(initialControls_);
  chooserFolders_.clear();
  recentStands_.clear();
  FillRecentStandsMenu();
  outlookPage_->ForgetGoal();
  // No page goes on showing the earlier stand beside the emptied fields.
  model_ = Model();
  lastRun_.reset();
  stoppedRun_.clear();
  if (pagesBuilt_) {
    outputPage_->SetRunLabel(_("RUN"));
    resultsPage_->ForgetLastRun();
    graphPage_->ShowStoppedRun(wxString());
    outlookPage_->ForgetLastRun();
  }
  SetStatusText(_("Started afresh: the files, options, stands and results of earlier runs are "
                  "forgotten."));
}

void GroveFrame::AddStandMenuItems(wxMenu* fileMenu) {
  recentStandsMenu_ = new wxMenu();
  recentStandsItem_ = fileMenu->AppendSubMenu(
      recentStandsMenu_, _("Recent stands"),
      _("Fill both inventory fields with a pair of files that ran before"));
  fileMenu->Append(ID_MENU_START_AFRESH, _("Start afresh"),
                   _("Forget the remembered files, options and stands and start as new"));
  Bind(wxEVT_MENU, &GroveFrame::OnRecentStand, this, ID_MENU_FIRST_RECENT_STAND,
       ID_MENU_LAST_RECENT_STAND);
  Bind(wxEVT_MENU, &GroveFrame::OnStartAfresh, this, ID_MENU_START_AFRESH);
  FillRecentStandsMenu();
}

void GroveFrame::FillRecentStandsMenu() {
  if (!recentStandsMenu_) return;
  while (recentStandsMenu_->GetMenuItemCount() > 0)
    recentStandsMenu_->Destroy(recentStandsMenu_->FindItemByPosition(0));
  for (size_t i = 0; i < recentStands_.size() && i < kRecentStandCount; ++i) {
    const StandFiles& stand = recentStands_[i];
    const wxString label = wxString::Format("&%zu ", i + 1) + MenuText(RecentStandName(stand));
    const wxString help = (stand.treeFile.empty() ? _("(no file)") : stand.treeFile) + "  +  " +
                          (stand.reproFile.empty() ? _("(no file)") : stand.reproFile);
    recentStandsMenu_->Append(ID_MENU_FIRST_RECENT_STAND + int(i), label, MenuText(help));
  }
  recentStandsItem_->Enable(!recentStands_.empty());
}

void GroveFrame::NoteRecentStand(const wxString& treeFile, const wxString& reproFile) {
  if (treeFile.empty() && reproFile.empty()) return;
  AddRecentStand(recentStands_, StandFiles{treeFile, reproFile});
  FillRecentStandsMenu();
}

void GroveFrame::OnRecentStand(wxCommandEvent& event) {
  const int index = event.GetId() - ID_MENU_FIRST_RECENT_STAND;
  if (index < 0 || static_cast<size_t>(index) >= recentStands_.size()) return;
  const StandFiles stand = recentStands_[static_cast<size_t>(index)];
  inputPage_->SetFiles(stand.treeFile, stand.reproFile);
}

void GroveFrame::OnStartAfresh(wxCommandEvent&) {
  // One click beside "Run a stand list..." must not forget a day's work.
  const wxString question = wxString::Format(
      _("Start afresh?\n\nGROVe forgets the file names and options of every page, the recent "
        "stands, the folders the file choosers opened, the oak stocking goal and the results of "
        "the last RUN, and deletes its remembered settings (%s). Inventory and report files are "
        "not touched."),
      stateFile_.empty() ? wxString(_("none are kept")) : stateFile_);
  if (CurrentNotifier().Ask(question, _("GROVe: start afresh"), _("Start afresh"), this))
    StartAfresh();
}

}  // namespace grove
