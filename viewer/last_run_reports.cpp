/*
 * Builds one record for each report choice from a run's settings and outcome. Both builders begin
 * with the files named in the settings, then add a reason to those not written. Outcome entries
 * are matched to files by exact path text.
 */
#include "viewer/last_run_reports.h"

#include <sys/stat.h>

namespace grove {
namespace {

LastRunReports NamedReports(const RunSettings& settings) {
  const ReportRequests& reports = settings.reports;
  LastRunReports result;
  result[kYear5Report].file = reports.year5.file;
  result[kYear10Report].file = reports.year10.file;
  result[kYear21Report].file = reports.year21.file;
  result[kPreharvestReport].file = reports.preharvest.file;
  return result;
}

}  // namespace

long FileSize(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return -1;
  return static_cast<long>(status.st_size);
}

LastRunReports ReportsOfStoppedRun(const RunSettings& settings, const std::string& reason) {
  LastRunReports result = NamedReports(settings);
  for (LastRunReport& report : result)
    if (IsFileGiven(report.file)) report.notWritten = "the run stopped: " + reason;
  return result;
}

LastRunReports ReportsOfRun(const RunSettings& settings, const RunOutcome& outcome) {
  LastRunReports result = NamedReports(settings);
  for (int choice = 0; choice < kReportChoices; ++choice) {
    LastRunReport& report = result[choice];
    if (!IsFileGiven(report.file)) continue;
    for (const UnfilledReport& unfilled : outcome.unfilledReports)
      if (unfilled.path == report.file) report.notWritten = unfilled.reason;
    // Comes second, so a write problem replaces an unfilled reason for the same path.
    for (const ReportFileProblem& problem : outcome.reportProblems)
      if (problem.path == report.file)
        report.notWritten = "it could not be written: " + problem.reason;
    for (const AppendedReport& appended : outcome.appendedReports) {
      if (appended.path != report.file || !report.notWritten.empty()) continue;
      report.earlierBytes = appended.earlierBytes;
      // The size is taken at this call, so it must come before anything else changes the file.
      // With 500 earlier bytes and 800 now, the run's part is the last 300.
      report.sizeAfterRun = FileSize(report.file);
    }
  }
  return result;
}

}  // namespace grove
