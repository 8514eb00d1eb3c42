#include "report/report_request.h"

#include <algorithm>

#include <filesystem>

namespace grove {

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

std::string UnfillableReportReason(Period period, bool treesRead, bool reproRead) {
  const bool fromTrees = period == Period::Preharvest || period == Period::Year5;
  if (fromTrees && !treesRead)
    return std::string("the ") + (period == Period::Preharvest ? "preharvest" : "year 5") +
           " report needs a tree plot file, and the run had none";
  if (!treesRead && !reproRead)
    return "the report needs a tree plot file or an advanced reproduction plot file, and the "
           "run had neither";
  return {};
}

UnfilledReports FindUnfilledReports(const ReportRequests& requests, bool treesRead,
                                    bool reproRead) {
  const std::pair<const ReportRequest*, Period> reports[] = {
      {&requests.preharvest, Period::Preharvest},
      {&requests.year5, Period::Year5},
      {&requests.year10, Period::Year10},
      {&requests.year21, Period::Year21}};
  UnfilledReports unfilled;
  for (const auto& [request, period] : reports) {
    if (!IsFileGiven(request->file)) continue;
    std::string reason = UnfillableReportReason(period, treesRead, reproRead);
    if (reason.empty()) continue;
    std::error_code ignored;
    const bool existed = std::filesystem::exists(request->file, ignored);
    unfilled.push_back({request->file, std::move(reason), existed});
  }
  return unfilled;
}

void NoteReportProblem(ReportProblems& problems, const std::string& path,
                       const std::string& reason) {
  const bool known = std::any_of(problems.begin(), problems.end(),
                                 [&](const ReportFileProblem& p) { return p.path == path; });
  if (!known) problems.push_back({path, reason});
}

}  // namespace grove
