// RUN: collects the file names and options of the input and output pages, runs the model, shows
// the reports just written and rebuilds the graph page.

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "run/run_model.h"
#include "ui/grove_frame.h"
#include "ui/notifier.h"
#include "ui/outlook_page.h"
#include "ui/regular_file.h"

namespace grove {
namespace {

// A blank field stands for no file. The name is passed in the file system's narrow form, the
// form in which the viewer opens the same file again; a name that cannot be converted becomes
// an empty name, which no file has.
wxString FieldName(const wxTextCtrl* field) {
  const wxString value = field->GetValue();
  return value.empty() ? wxString(kNoFile) : value;
}

std::string NarrowName(const wxString& name) {
  const wxCharBuffer narrow = name.fn_str();
  return narrow.data() ? std::string(narrow.data()) : std::string();
}

ReportRequest Request(const wxTextCtrl* field, const wxRadioBox* grouping,
                      const wxRadioBox* metric) {
  ReportRequest request;
  request.file = NarrowName(FieldName(field));
  request.grouping = Grouping(grouping->GetSelection());
  if (metric) request.metric = Metric(metric->GetSelection());
  return request;
}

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
  RunSettings settings;
  settings.treeFile = NarrowName(FieldName(treeFileField_));
  settings.reproFile = NarrowName(FieldName(reproFileField_));
  ReportRequests& reports = settings.reports;
  reports.preharvest = Request(preharvestFileField_, preharvestGrouping_, preharvestMetric_);
  reports.year5 = Request(year5FileField_, year5Grouping_, nullptr);
  reports.year5.sprout = year5Sprout_->GetValue();
  reports.year10 = Request(year10FileField_, year10Grouping_, year10Metric_);
  reports.year10.sprout = year10Sprout_->GetValue();
  reports.year10.repro = year10Repro_->GetValue();
  reports.year10.combined = year10Combined_->GetValue();
  reports.year21 = Request(year21FileField_, year21Grouping_, year21Metric_);
  reports.year21.sprout = year21Sprout_->GetValue();
  reports.year21.repro = year21Repro_->GetValue();
  reports.year21.combined = year21Combined_->GetValue();
  reports.format = OutputFormat(outputFormat_->GetSelection());
  return settings;
}

void GroveFrame::OnRunButtonClick(wxCommandEvent&) {
  // Saved first, so that a run that never ends loses none of the user's choices.
  RememberState();
  const wxString preharvestFile = FieldName(preharvestFileField_);
  const wxString year5File = FieldName(year5FileField_);
  const wxString year10File = FieldName(year10FileField_);
  const wxString year21File = FieldName(year21FileField_);
  const RunSettings settings = ChosenRunSettings();
  // A run that stops leaves the button reading RUN, whatever an earlier run left on it.
  runButton_->SetLabel(_("RUN"));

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

  lastRunReports_ = ReportsOfRun(settings, outcome);
  ShowRunReports(preharvestFile, year5File, year10File, year21File);
  runButton_->SetLabel(_("DONE"));
  RefreshGraph();
  lastRun_ = StandInputs{settings.treeFile, settings.reproFile, outcome.warnings};
  outlookPage_->ShowOutlook(model_);
  NoteRecentStand(treeFileField_->GetValue(), reproFileField_->GetValue());
  RememberState();

  std::vector<std::string> problems = outcome.warnings;
  for (const std::string& line : outcome.ReportProblemLines()) problems.push_back(line);
  if (!problems.empty()) {
    CurrentNotifier().Show(JoinLines(problems), _("GROVe: the run is done, with warnings"),
                           wxOK | wxICON_WARNING, this);
  }
}

}  // namespace grove
