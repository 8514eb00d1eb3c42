/*
 * Turns what a run recorded about its report files into lines for display, one per entry in stored
 * order; an empty list gives no lines. Each line passes through ShownText as a whole, since paths
 * may hold control characters.
 */
#include "run/run_outcome.h"

#include "input/tokenizer.h"

namespace grove {

std::vector<std::string> RunOutcome::ReportProblemLines() const {
  std::vector<std::string> lines;
  for (const ReportFileProblem& problem : reportProblems)
    lines.push_back(ShownText(problem.path + ": could not be written: " + problem.reason));
  return lines;
}

std::vector<std::string> RunOutcome::AppendedReportLines() const {
  std::vector<std::string> lines;
  for (const AppendedReport& report : appendedReports)
    lines.push_back(ShownText(
        report.path + ": its first " + std::to_string(report.earlierBytes) +
        " bytes are an earlier run's; this run appended its advanced reproduction tables after "
        "them (the stump sprout box is ticked and this run had no tree plot file)"));
  return lines;
}

}  // namespace grove
