#include "viewer/last_run_reports.h"

namespace grove {
namespace {

// The text writers open the preharvest and year-5 files only for a run with a tree plot file,
// and the year-10 and year-21 files only for a run with an inventory file; the CSV writer writes
// every named file.
std::string MissingInventory(ReportChoice choice, const RunSettings& settings,
                             const RunOutcome& outcome) {
  if (settings.reports.format == OutputFormat::Csv) return {};
  const bool fromTreesOnly = choice == kPreharvestReport || choice == kYear5Report;
  if (fromTreesOnly && !outcome.treesRead) {
    return std::string("the ") + (choice == kPreharvestReport ? "preharvest" : "year 5") +
           " report needs a tree plot file, and the last RUN had none";
  }
  if (!outcome.treesRead && !outcome.reproRead)
    return "the report needs a tree plot file or an advanced reproduction plot file, and the "
           "last RUN had neither";
  return {};
}

}  // namespace

LastRunReports ReportsOfRun(const RunSettings& settings, const RunOutcome& outcome) {
  const ReportRequests& reports = settings.reports;
  LastRunReports result;
  result[kYear5Report].file = reports.year5.file;
  result[kYear10Report].file = reports.year10.file;
  result[kYear21Report].file = reports.year21.file;
  result[kPreharvestReport].file = reports.preharvest.file;
  for (int choice = 0; choice < kReportChoices; ++choice) {
    LastRunReport& report = result[choice];
    if (!IsFileGiven(report.file)) continue;
    report.notWritten = MissingInventory(ReportChoice(choice), settings, outcome);
    for (const ReportFileProblem& problem : outcome.reportProblems)
      if (problem.path == report.file)
        report.notWritten = "it could not be written: " + problem.reason;
  }
  return result;
}

}  // namespace grove
