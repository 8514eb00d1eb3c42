/*
 * Keeps the list of report files that failed, one entry per path, and formats it as message lines
 * in the order noted.
 */
#include "model/run_settings.h"

#include <algorithm>

namespace grove {

std::vector<std::string> RunOutcome::ReportProblemLines() const {
  std::vector<std::string> lines;
  for (const ReportFileProblem& problem : reportProblems)
    lines.push_back(problem.path + ": could not be written: " + problem.reason);
  return lines;
}

void NoteReportProblem(RunOutcome& outcome, const std::string& path, const std::string& reason) {
  // Paths match as exact strings; the first reason stays and later ones are dropped.
  const bool known = std::any_of(outcome.reportProblems.begin(), outcome.reportProblems.end(),
                                 [&](const ReportFileProblem& p) { return p.path == path; });
  if (!known) outcome.reportProblems.push_back({path, reason});
}

}  // namespace grove
