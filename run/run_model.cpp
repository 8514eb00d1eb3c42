// A run computes, then writes: every file is read before the model changes, every table is
// projected before a report file is opened.

#include "run/run_model.h"

#include <algorithm>
#include <utility>

#include "report/report_writer.h"
#include "run/file_name_checks.h"
#include "run/inventory.h"

namespace grove {

namespace {

// In CSV format a named preharvest or year-5 report is emptied when the run has no tree plot
// file: say so, so that an empty file is not taken for a result.
void WarnAboutEmptiedReports(const RunSettings& settings, RunOutcome& outcome) {
  if (settings.reports.format != OutputFormat::Csv || outcome.treesRead) return;
  const std::pair<const ReportRequest*, const char*> reports[] = {
      {&settings.reports.preharvest, "preharvest"}, {&settings.reports.year5, "year 5"}};
  for (const auto& [request, name] : reports) {
    if (!IsFileGiven(request->file)) continue;
    const bool failed = std::any_of(
        outcome.reportProblems.begin(), outcome.reportProblems.end(),
        [&](const ReportFileProblem& problem) { return problem.path == request->file; });
    if (!failed)
      outcome.warnings.push_back(request->file + ": left empty: the " + name +
                                 " report needs a tree plot file, and this run had none");
  }
}

}  // namespace

RunOutcome RunModel(Model& model, const RunSettings& settings, ReportLocking locking) {
  RunOutcome outcome;
  outcome.error = CheckFileNames(settings);
  if (!outcome.error.empty()) return outcome;

  Inventory inventory;
  if (!ReadInventory(settings.treeFile, settings.reproFile, inventory, outcome)) return outcome;
  const ReportRequests& reports = settings.reports;
  ReportFolderLock lock;
  outcome.error = lock.Acquire(
      {reports.preharvest.file, reports.year5.file, reports.year10.file, reports.year21.file},
      locking);
  if (!outcome.error.empty()) return outcome;

  ProjectInventory(model, std::move(inventory), outcome);
  WriteReports(model, reports, outcome.reportProblems);
  WarnAboutEmptiedReports(settings, outcome);

  outcome.completed = true;
  return outcome;
}

}  // namespace grove
