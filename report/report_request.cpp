/*
 * Adds a report problem unless its path is already listed, so the first reason noted for a file is
 * kept.
 */
#include "report/report_request.h"

#include <algorithm>

namespace grove {

void NoteReportProblem(ReportProblems& problems, const std::string& path,
                       const std::string& reason) {
  const bool known = std::any_of(problems.begin(), problems.end(),
                                 [&](const ReportFileProblem& p) { return p.path == path; });
  if (!known) problems.push_back({path, reason});
}

}  // namespace grove
