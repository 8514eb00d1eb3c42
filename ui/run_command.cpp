// RUN: collects the file names and options of the input and output pages, runs the model, shows
// the reports just written and rebuilds the graph page.

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "model/run_model.h"
#include "ui/grove_frame.h"
#include "ui/notifier.h"
#include "ui/outlook_page.h"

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

int Ticked(const wxCheckBox* box) { return box->GetValue() ? 1 : 0; }

// The name under which the viewer shows a report after the run: none for a report that the run
// could not write, so that neither an older file of that name nor the toolkit's "cannot open"
// box passes for this run's result (the run's own box names the file).
wxString WrittenReport(const wxString& name, const std::string& narrowName,
                       const RunOutcome& outcome) {
  for (const ReportFileProblem& problem : outcome.reportProblems)
    if (problem.path == narrowName) return kNoFile;
  return name;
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

void GroveFrame::OnRunButtonClick(wxCommandEvent&) {
  const wxString preharvestFile = FieldName(preharvestFileField_);
  const wxString treeFile = FieldName(treeFileField_);
  const wxString reproFile = FieldName(reproFileField_);
  const wxString year5File = FieldName(year5FileField_);
  const wxString year10File = FieldName(year10FileField_);
  const wxString year21File = FieldName(year21FileField_);

  RunSettings settings;
  settings.treeFile = NarrowName(treeFile);
  settings.reproFile = NarrowName(reproFile);
  settings.preharvestFile = NarrowName(preharvestFile);
  settings.year5File = NarrowName(year5File);
  settings.year10File = NarrowName(year10File);
  settings.year21File = NarrowName(year21File);
  settings.year5Grouping = year5Grouping_->GetSelection();
  settings.year10Grouping = year10Grouping_->GetSelection();
  settings.year21Grouping = year21Grouping_->GetSelection();
  settings.year5SproutWanted = Ticked(year5Sprout_);
  settings.year10SproutWanted = Ticked(year10Sprout_);
  settings.year10ReproWanted = Ticked(year10Repro_);
  settings.year10CombinedWanted = Ticked(year10Combined_);
  settings.year21SproutWanted = Ticked(year21Sprout_);
  settings.year21ReproWanted = Ticked(year21Repro_);
  settings.year21CombinedWanted = Ticked(year21Combined_);
  settings.year10Metric = year10Metric_->GetSelection();
  settings.year21Metric = year21Metric_->GetSelection();
  settings.preharvestGrouping = preharvestGrouping_->GetSelection();
  settings.preharvestMetric = preharvestMetric_->GetSelection();
  settings.outputFormat = outputFormat_->GetSelection();

  const RunOutcome outcome = RunModel(model_, settings);
  if (!outcome.completed) {
    // Nothing was written: the reports on disk, the viewer and the graphs stay as they were.
    CurrentNotifier().Show(JoinLines({outcome.error}), _("GROVe: the run stopped"),
                           wxOK | wxICON_ERROR, this);
    return;
  }

  ShowRunReports(WrittenReport(preharvestFile, settings.preharvestFile, outcome),
                 WrittenReport(year5File, settings.year5File, outcome),
                 WrittenReport(year10File, settings.year10File, outcome),
                 WrittenReport(year21File, settings.year21File, outcome));
  runButton_->SetLabel(_("DONE"));
  RefreshGraph();
  lastRun_ = StandInputs{settings.treeFile, settings.reproFile, outcome.warnings};
  outlookPage_->ShowOutlook(model_);

  std::vector<std::string> problems = outcome.warnings;
  for (const std::string& line : outcome.ReportProblemLines()) problems.push_back(line);
  if (!problems.empty()) {
    CurrentNotifier().Show(JoinLines(problems), _("GROVe: the run is done, with warnings"),
                           wxOK | wxICON_WARNING, this);
  }
}

}  // namespace grove
