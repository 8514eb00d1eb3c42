#pragma once
// Which report files the last RUN wrote, and why it did not write the others: the viewer shows
// a report that the last RUN did not write as such, never an older file of that name as if it
// were this run's.

#include <array>
#include <string>

#include "run/run_outcome.h"
#include "run/run_settings.h"

namespace grove {

// The REPORTS choices of the results page, in item order.
enum ReportChoice { kYear5Report = 0, kYear10Report = 1, kYear21Report = 2, kPreharvestReport = 3 };
inline constexpr int kReportChoices = 4;

struct LastRunReport {
  std::string file;        // as the run was given it; kNoFile when none was named
  std::string notWritten;  // why the run did not write the file; empty when it did
  // For a file whose tables the run appended to an earlier run's: how many bytes at its start
  // are the earlier run's, and how large the run left the file (a file changed since is shown
  // as it is). 0 when the whole file is the run's.
  long earlierBytes = 0;
  long sizeAfterRun = 0;
};

using LastRunReports = std::array<LastRunReport, kReportChoices>;  // by ReportChoice

// What a completed run did with each of its four report files.
LastRunReports ReportsOfRun(const RunSettings& settings, const RunOutcome& outcome);

// After a run that stopped on `reason`: it wrote none of the files named in `settings`.
LastRunReports ReportsOfStoppedRun(const RunSettings& settings, const std::string& reason);

// The size of the file now; -1 when it cannot be read.
long FileSize(const std::string& path);

}  // namespace grove
