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
};

using LastRunReports = std::array<LastRunReport, kReportChoices>;  // by ReportChoice

// What a completed run did with each of its four report files.
LastRunReports ReportsOfRun(const RunSettings& settings, const RunOutcome& outcome);

}  // namespace grove
