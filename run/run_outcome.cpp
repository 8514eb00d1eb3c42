#include "run/run_outcome.h"

namespace grove {

std::vector<std::string> RunOutcome::ReportProblemLines() const {
  std::vector<std::string> lines;
  for (const ReportFileProblem& problem : reportProblems)
    lines.push_back(problem.path + ": could not be written: " + problem.reason);
  return lines;
}

}  // namespace grove
