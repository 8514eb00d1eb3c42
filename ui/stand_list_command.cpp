// File > "Run a stand list...": the list, the database and, if wanted, a folder for each
// stand's reports are chosen, then every stand runs with a progress dialog that can cancel,
// then one box tells how it went. The pages of the single-stand run are not touched.

#include <wx/dirdlg.h>
#include <wx/filename.h>
#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/progdlg.h>

#include <atomic>
#include <optional>

#include "export/estimate_rows.h"
#include "export/stand_map_points.h"
#include "export/stand_result.h"
#include "stands/stand_list.h"
#include "stands/stand_list_job.h"
#include "model/outlook.h"
#include "ui/grove_frame.h"
#include "ui/notifier.h"
#include "ui/remembered_goal.h"

namespace grove {
namespace {

const long kRunStandListId = wxNewId();

wxString Narrowed(const std::string& text) { return wxString::FromUTF8(text.c_str()); }

// The oak stocking goal typed on the STAND OUTLOOK page, which colours the map; none when it
// is empty or not a goal.
std::optional<double> CurrentOakGoal() {
  return ParseStockingGoal(LoadRememberedGoal(RememberedGoalFile()).utf8_string()).percent;
}

}  // namespace

void GroveFrame::AddStandListItem(wxMenu* fileMenu) {
  fileMenu->Append(kRunStandListId, _("Run a stand list..."),
                   _("Run every stand of a stand list and write the results into one database"));
  Bind(wxEVT_MENU, &GroveFrame::OnRunStandList, this, kRunStandListId);
}

void GroveFrame::OnRunStandList(wxCommandEvent&) {
  wxFileDialog list(this, _("Choose the stand list"), wxEmptyString, wxEmptyString,
                    _("Stand lists (*.csv)|*.csv;*.CSV|All files (*)|*"), wxFD_OPEN,
                    wxDefaultPosition, wxDefaultSize, "standlistdlg");
  if (list.ShowModal() != wxID_OK) return;
  // A list that cannot be used is said at once, before the database and the reports folder are
  // asked for; reading a list is quick beside running its stands.
  if (const StandList stands = ReadStandList(list.GetPath().utf8_string()); !stands.ok()) {
    CurrentNotifier().Show(Narrowed(stands.error), _("Run a stand list"), wxOK | wxICON_ERROR,
                           this);
    return;
  }
  wxFileDialog database(this, _("Choose the database to write"), list.GetDirectory(),
                        "stands.sqlite", _("SQLite databases (*.sqlite)|*.sqlite|All files (*)|*"),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize,
                        "databasedlg");
  if (database.ShowModal() != wxID_OK) return;
  wxDirDialog reports(this, _("Choose a folder for each stand's report files (Cancel: no reports)"),
                      list.GetDirectory(), wxDD_DEFAULT_STYLE, wxDefaultPosition, wxDefaultSize,
                      "reportsdlg");
  StandListJob job;
  job.standList = list.GetPath().utf8_string();
  job.database = database.GetPath().utf8_string();
  if (reports.ShowModal() == wxID_OK) {
    job.reportsFolder = reports.GetPath().utf8_string();
    job.reports = ChosenRunSettings().reports;
  }
  RunStandList(job);
}

StandListJobEnd GroveFrame::RunStandList(const StandListJob& given,
                                         const std::function<void(wxWindow*)>& afterUpdate) {
  // The estimates of a run from FIA tables judge the goal typed on the STAND OUTLOOK page.
  StandListJob job = given;
  if (!job.fia.estimates.oakGoal) job.fia.estimates.oakGoal = CurrentOakGoal();
  wxProgressDialog progress(_("Run a stand list"), 
                            // As wide as the longest progress text that follows.
                            _("Reading the stand list, then running each of its stands..."), 1000,
                            this,
                            wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME |
                                wxPD_REMAINING_TIME | wxPD_AUTO_HIDE);
  progress.SetName("stand_list_progress");
  std::atomic<bool> cancel{false};
  StandListJobCalls calls;
  calls.cancel = &cancel;
  // Each stand that failed, with why, for the box at the end.
  wxString failures;
  calls.standProblem = [&](const StandResult& stand) {
    if (stand.ok) return;
    wxString why = Narrowed(stand.message);
    why.Replace("\n", "; ");
    failures += Narrowed(stand.stand) + ": " + why + "\n";
  };
  double shownAt = -1.0;
  calls.progress = [&](const StandRunProgress& state) {
    // A few updates a second: each one redraws the dialog, which would slow a run of small
    // stands down.
    if (state.done != state.total && shownAt >= 0.0 && state.seconds - shownAt < 0.1) return;
    shownAt = state.seconds;
    const int done = state.total > 0 ? static_cast<int>(1000 * state.done / state.total) : 0;
    const wxString text = wxString::Format(_("%zu of %zu stands done, %zu failed"), state.done,
                                           state.total, state.failed);
    // The dialog handles its Cancel button while it updates; the run stops after the stands
    // in flight and writes nothing.
    if (!progress.Update(std::min(done, 999), text)) cancel.store(true);
    if (afterUpdate) afterUpdate(&progress);
  };
  const StandListJobOutcome outcome = RunStandListJob(job, calls);
  progress.Update(1000);

  const StandRunSummary& summary = outcome.summary;
  switch (outcome.end) {
    case StandListJobEnd::kCompleted:
    case StandListJobEnd::kStandsFailed: {
      // "Run" counts every stand; "completed" and "failed" part them.
      wxString message = wxString::Format(
          _("Stands run: %zu\nCompleted: %zu\nFailed: %zu\nCompleted with records left out "
            "(unknown species codes and other warnings): %zu\nDatabase: %s"),
          summary.done, summary.done - summary.failed, summary.failed, summary.warned,
          Narrowed(job.database));
      if (summary.reportsFailed > 0)
        message += wxString::Format(_("\nStands whose report files could not be written: %zu"),
                                    summary.reportsFailed);
      // A run from FIA tables with their design: the state's outlook with sampling errors.
      if (summary.estimates && !summary.estimates->empty())
        message += "\n\n" + Narrowed(EstimateOutlookText(*summary.estimates));
      if (!failures.empty()) message += _("\nThe stands that failed, and why:");
      failures.Trim();
      SetStatusText(wxString::Format(
          _("Stand list run: %zu stands, %zu completed, %zu failed; database written: %s"),
          summary.done, summary.done - summary.failed, summary.failed, Narrowed(job.database)));
      // The stands with a place (forest inventory plots, lists with LAT and LON) on a map.
      StandMap map;
      std::string unread;
      if (ReadStandMap(job.database, 0, map, unread)) map.goalPercent = CurrentOakGoal();
      CurrentNotifier().ShowRunSummary(
          message, failures, _("Run a stand list"),
          wxOK | (summary.failed > 0 ? wxICON_WARNING : wxICON_INFORMATION), this,
          wxFileName(Narrowed(job.database)).GetPath(), map);
      break;
    }
    case StandListJobEnd::kNotWritten:
    case StandListJobEnd::kListUnreadable:
    case StandListJobEnd::kOutputsClash:
      SetStatusText(wxString::Format(_("The stand list run stopped; no database was written: %s"),
                                     Narrowed(outcome.error).BeforeFirst('\n')));
      CurrentNotifier().Show(Narrowed(outcome.error), _("Run a stand list"), wxOK | wxICON_ERROR,
                             this);
      break;
    case StandListJobEnd::kCancelled:
      SetStatusText(_("The stand list run was cancelled; no database was written."));
      break;
  }
  return outcome.end;
}

}  // namespace grove
