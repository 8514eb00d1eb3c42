#include "run/run_outcome.h"

#include "input/tokenizer.h"

namespace grove {

std::vector<std::string> RunOutcome::ReportProblemLines() const {
  std::vector<std::string> lines;
  for (const ReportFileProblem& problem : reportProblems)
    lines.push_back(ShownText(problem.path + ": could not be written: " + problem.reason));
  return lines;
}

}  // namespace grove
