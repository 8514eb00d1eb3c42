// RUN: collects the file names and options of the input and output pages, runs the model, shows
// the reports just written and rebuilds the graph page.

#include <wx/intl.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "run/run_model.h"
#include "ui/grove_frame.h"
#include "ui/input_page.h"
#include "ui/notifier.h"
#include "ui/outlook_page.h"
#include "ui/output_page.h"
#include "ui/results_page.h"
#include "viewer/last_run_reports.h"
#include "ui/regular_file.h"

namespace grove {
namespace {

// The first named file that the window cannot use: a pipe, a device or a folder would make a
// run wait for ever or fail halfway. Empty when every named file is a regular file or new.
std::string SpecialFileProblem(const RunSettings& settings) {
  const ReportRequests& reports = settings.reports;
  for (const std::string* name :
       {&settings.treeFile, &settings.reproFile, &reports.preharvest.file, &reports.year5.file,
        &reports.year10.file, &reports.year21.file}) {
    if (!IsFileGiven(*name)) continue;
    const std::string reason = SpecialFileReason(*name);
    if (!reason.empty())
      return *name + ": " + reason + "; the window reads and writes regular files only";
  }
  return {};
}

wxString JoinLines(const std::vector<std::string>& lines) {
  wxString text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += "\n";
    text += wxString(line.c_str(), *wxConvFileName);
  }
  return text;
}

}  // namespace

RunSettings GroveFrame::ChosenRunSettings() const {
  RunSettings settings = outputPage_->Settings();
  settings.treeFile = inputPage_->TreeFile();
  settings.reproFile = inputPage_->ReproFile();
  return settings;
}

void GroveFrame::OnRunButtonClick(wxCommandEvent&) {
  // Saved first, so that a run that never ends loses none of the user's choices.
  RememberState();
  // The report names as the fields hold them, for the viewer.
  const auto fields = outputPage_->ReportFields();
  wxString names[4];
  for (int i = 0; i < 4; ++i)
    names[i] = fields[i]->GetValue().empty() ? wxString(kNoFile) : fields[i]->GetValue();
  const RunSettings settings = ChosenRunSettings();
  // A run that stops leaves the button reading RUN, whatever an earlier run left on it.
  outputPage_->SetRunLabel(_("RUN"));

  if (!IsFileGiven(settings.treeFile) && !IsFileGiven(settings.reproFile)) {
    CurrentNotifier().Show(
        _("No inventory file was given, so nothing was computed and no report was written. Name "
          "a tree plot file, an advanced reproduction plot file or both on the GROVE INPUT page."),
        _("GROVe: nothing to run"), wxOK | wxICON_WARNING, this);
    return;
  }
  const std::string specialFile = SpecialFileProblem(settings);
  if (!specialFile.empty()) {
    CurrentNotifier().Show(JoinLines({specialFile}), _("GROVe: the run stopped"),
                           wxOK | wxICON_ERROR, this);
    return;
  }

  // The window never waits: it says when another run is writing the same reports.
  const RunOutcome outcome = RunModel(model_, settings, ReportLocking::FailWhenBusy);
  if (!outcome.completed) {
    // Nothing was written: the reports on disk, the viewer and the graphs stay as they were.
    CurrentNotifier().Show(JoinLines({outcome.error}), _("GROVe: the run stopped"),
                           wxOK | wxICON_ERROR, this);
    return;
  }

  resultsPage_->ShowRunReports(ReportsOfRun(settings, outcome), names[0], names[1], names[2],
                               names[3]);
  outputPage_->SetRunLabel(_("DONE"));
  RefreshGraph();
  lastRun_ = StandInputs{settings.treeFile, settings.reproFile, outcome.warnings};
  outlookPage_->ShowOutlook(model_);
  NoteRecentStand(inputPage_->treeFileField()->GetValue(),
                  inputPage_->reproFileField()->GetValue());
  RememberState();

  std::vector<std::string> problems = outcome.warnings;
  for (const std::string& line : outcome.ReportProblemLines()) problems.push_back(line);
  if (!problems.empty()) {
    CurrentNotifier().Show(JoinLines(problems), _("GROVe: the run is done, with warnings"),
                           wxOK | wxICON_WARNING, this);
  }
}

}  // namespace grove
