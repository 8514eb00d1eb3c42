// RUN: collects the file names and options of the input and output pages, runs the model, shows
// the reports just written and rebuilds the graph page.

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "input/regular_file.h"
#include "report/stand_inputs.h"
#include "run/run_model.h"
#include "ui/controls.h"
#include "ui/grove_frame.h"
#include "ui/result_graphs_page.h"
#include "ui/input_page.h"
#include "ui/notifier.h"
#include "ui/outlook_page.h"
#include "ui/output_page.h"
#include "ui/results_page.h"
#include "viewer/last_run_reports.h"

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
    const std::string reason = NonRegularFileReason(*name, Folders::kRefused);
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

// What the run wrote, for the status bar: how many reports and where, or that it wrote none.
wxString WrittenReportsLine(const LastRunReports& reports) {
  std::vector<wxString> written;
  int named = 0;
  for (const LastRunReport& report : reports) {
    if (!IsFileGiven(report.file)) continue;
    ++named;
    if (report.notWritten.empty()) written.push_back(wxString(report.file.c_str(), *wxConvFileName));
  }
  if (named == 0) return _("The run wrote no report file: none is named on the GROVE OUTPUT page.");
  if (written.empty()) return _("The run wrote no report file.");
  if (written.size() == 1) return wxString::Format(_("1 report written: %s"), written[0]);
  const wxString folder = wxFileName(written[0]).GetPath();
  bool oneFolder = true;
  for (const wxString& file : written) oneFolder = oneFolder && wxFileName(file).GetPath() == folder;
  if (oneFolder)
    return wxString::Format(_("%zu reports written to %s"), written.size(),
                            folder.empty() ? wxGetCwd() : folder);
  wxString list;
  for (const wxString& file : written) list += (list.empty() ? "" : ", ") + file;
  return wxString::Format(_("%zu reports written: %s"), written.size(), list);
}

}  // namespace

RunSettings GroveFrame::ChosenRunSettings() const {
  RunSettings settings = outputPage_->Settings();
  settings.treeFile = inputPage_->TreeFile();
  settings.reproFile = inputPage_->ReproFile();
  return settings;
}

void GroveFrame::ShowStoppedRun(const RunSettings& settings, const wxString& reason) {
  // No page shows an earlier run's numbers as this run's: each says that the run stopped.
  lastRun_.reset();
  stoppedRun_ = reason;
  resultsPage_->ShowStoppedRun(ReportsOfStoppedRun(settings, NarrowName(reason)), reason);
  graphPage_->ShowStoppedRun(reason);
  outlookPage_->ShowStoppedRun(reason);
  SetStatusText(wxString::Format(_("The RUN stopped: %s"), reason));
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
    ShowStoppedRun(settings, _("no inventory file was given"));
    CurrentNotifier().Show(
        _("No inventory file was given, so nothing was computed and no report was written. Name "
          "a tree plot file, an advanced reproduction plot file or both on the GROVE INPUT page."),
        _("GROVe: nothing to run"), wxOK | wxICON_WARNING, this);
    return;
  }
  const std::string specialFile = SpecialFileProblem(settings);
  if (!specialFile.empty()) {
    ShowStoppedRun(settings, JoinLines({specialFile}));
    CurrentNotifier().Show(JoinLines({specialFile}), _("GROVe: the run stopped"),
                           wxOK | wxICON_ERROR, this);
    return;
  }

  // The window never waits: it says when another run is writing the same reports.
  const RunOutcome outcome = RunModel(model_, settings, ReportLocking::FailWhenBusy);
  if (!outcome.completed) {
    // Nothing was written: the reports on disk stay as they were, and no page shows the
    // tables that an earlier run left as this run's.
    ShowStoppedRun(settings, JoinLines({outcome.error}));
    CurrentNotifier().Show(JoinLines({outcome.error}), _("GROVe: the run stopped"),
                           wxOK | wxICON_ERROR, this);
    return;
  }

  stoppedRun_.clear();
  const LastRunReports reports = ReportsOfRun(settings, outcome);
  resultsPage_->ShowRunReports(reports, names[0], names[1], names[2], names[3]);
  // A report that could not be written fails the run, as it does in grove-batch: the button
  // does not say DONE. The tables are this run's, and the pages show them.
  const bool failed = !outcome.reportProblems.empty();
  if (!failed) outputPage_->SetRunLabel(_("DONE"));
  graphPage_->ShowStoppedRun(wxString());
  lastRun_ = StandInputs{settings.treeFile, settings.reproFile, outcome.warnings};
  lastRun_->stand = OwnStandName(inputPage_->standNameField()->GetValue().utf8_string(),
                                 settings.treeFile, settings.reproFile);
  outlookPage_->ShowOutlook(model_);
  NoteRecentStand(inputPage_->treeFileField()->GetValue(),
                  inputPage_->reproFileField()->GetValue());
  RememberState();
  if (failed) {
    const size_t count = outcome.reportProblems.size();
    SetStatusText(wxString::Format(wxPLURAL("The RUN failed: %zu report could not be written. %s",
                                            "The RUN failed: %zu reports could not be written. %s",
                                            count),
                                   count, WrittenReportsLine(reports)));
  } else {
    SetStatusText(WrittenReportsLine(reports));
  }

  std::vector<std::string> problems = outcome.ReportProblemLines();
  for (const std::string& line : outcome.warnings) problems.push_back(line);
  for (const std::string& line : outcome.AppendedReportLines()) problems.push_back(line);
  if (failed) {
    CurrentNotifier().Show(JoinLines(problems), _("GROVe: the run failed"), wxOK | wxICON_ERROR,
                           this);
  } else if (!problems.empty()) {
    CurrentNotifier().Show(JoinLines(problems), _("GROVe: the run is done, with warnings"),
                           wxOK | wxICON_WARNING, this);
  }
}

}  // namespace grove
