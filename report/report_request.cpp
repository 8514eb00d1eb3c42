/*
 * Decides which report files a run can fill, from the tables ticked and the plot files read.
 * UnfillableReportReason holds the rule, and an empty reason means the report can be filled.
 * WithoutUnfilledReports uses it to drop file names before writing, and FindUnfilledReports uses
 * it to list the same reports with their reasons. Both walk kReports, so they agree on the periods
 * and their order.
 */
#include "report/report_request.h"

#include <algorithm>

#include <filesystem>

namespace grove {

// One tick in any of the three years keeps everything as chosen, even for a year with none. The
// preharvest request is neither looked at nor changed.
ReportRequests EveryTableWhenNoneChosen(ReportRequests requests) {
  bool chosen = false;
  for (const ReportRequest* year : {&requests.year5, &requests.year10, &requests.year21})
    chosen = chosen || year->sprout || year->repro || year->combined;
  if (chosen) return requests;
  for (ReportRequest* year : {&requests.year5, &requests.year10, &requests.year21})
    year->sprout = true;
  for (ReportRequest* year : {&requests.year10, &requests.year21})
    year->repro = year->combined = true;
  return requests;
}

namespace {

struct PeriodRequest {
  Period period;
  // A member pointer lets the same entry pick its request out of const and changeable
  // ReportRequests alike.
  ReportRequest ReportRequests::*request;
  const char* name;
};
constexpr PeriodRequest kReports[] = {
    {Period::Preharvest, &ReportRequests::preharvest, "preharvest"},
    {Period::Year5, &ReportRequests::year5, "year 5"},
    {Period::Year10, &ReportRequests::year10, "year 10"},
    {Period::Year21, &ReportRequests::year21, "year 21"},
};

const char* NameOf(Period period) {
  for (const PeriodRequest& report : kReports)
    if (report.period == period) return report.name;
  return "";
}

}  // namespace

std::string UnfillableReportReason(const ReportRequest& request, Period period, bool treesRead,
                                   bool reproRead) {
  const std::string report = std::string("the ") + NameOf(period) + " report";
  if (period == Period::Preharvest || period == Period::Year5) {
    if (treesRead) return {};
    return report + " needs a tree plot file, and the run had none";
  }
  if (!treesRead && !reproRead)
    return report + " needs a tree plot file or an advanced reproduction plot file, and the run "
                    "had neither";
  // From here on at least one plot file was read. One fillable table is enough: sprout and
  // combined ticked with only the tree file gives no reason. A request with nothing ticked passes
  // too.
  const bool reproTables = request.repro || request.combined;
  if (request.sprout && !reproTables && !treesRead)
    return report + " holds only the stump sprout table, which needs a tree plot file, and the "
                    "run had none";
  if (reproTables && !request.sprout && !reproRead)
    return report + " holds only advanced reproduction and combined tables, which need an "
                    "advanced reproduction plot file, and the run had none";
  return {};
}

ReportRequests WithoutUnfilledReports(ReportRequests requests, bool treesRead, bool reproRead) {
  for (const PeriodRequest& report : kReports) {
    ReportRequest& request = requests.*report.request;
    if (!UnfillableReportReason(request, report.period, treesRead, reproRead).empty())
      request.file = kNoFile;
  }
  return requests;
}

// Pass the requests as chosen, not the result of WithoutUnfilledReports, which has overwritten the
// names listed here.
UnfilledReports FindUnfilledReports(const ReportRequests& requests, bool treesRead,
                                    bool reproRead) {
  UnfilledReports unfilled;
  for (const PeriodRequest& report : kReports) {
    const ReportRequest& request = requests.*report.request;
    if (!IsFileGiven(request.file)) continue;
    std::string reason = UnfillableReportReason(request, report.period, treesRead, reproRead);
    if (reason.empty()) continue;
    std::error_code ignored;
    // With an error code, exists does not throw, and a path that cannot be examined counts as not
    // there.
    const bool existed = std::filesystem::exists(request.file, ignored);
    unfilled.push_back({request.file, std::move(reason), existed});
  }
  return unfilled;
}

void NoteReportProblem(ReportProblems& problems, const std::string& path,
                       const std::string& reason) {
  // The first reason for a path is kept and later ones are dropped. Paths are compared as text, so
  // two spellings of one file make two entries.
  const bool known = std::any_of(problems.begin(), problems.end(),
                                 [&](const ReportFileProblem& p) { return p.path == path; });
  if (!known) problems.push_back({path, reason});
}

}  // namespace grove
