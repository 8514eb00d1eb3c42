// One grove-batch run: the command line, the run, and its messages on standard error.

#include "batch/run_batch.h"

#include <ostream>

#include "batch/batch_command.h"
#include "model/model.h"
#include "run/run_model.h"

namespace grove {
namespace {

// Messages are printed one per line.
std::string OneLine(std::string text) {
  for (char& ch : text)
    if (ch == '\n' || ch == '\r') ch = ' ';
  return text;
}

}  // namespace

int RunBatch(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const BatchCommand command = ParseBatchCommand(arguments);
  if (!command.ok()) {
    err << command.error << '\n';
    return kBatchUsageError;
  }
  if (command.help) {
    out << BatchUsage();
    return kBatchCompleted;
  }

  if (command.stands) return RunStandsCommand(*command.stands, err);

  Model model;
  const RunOutcome outcome = RunModel(model, command.settings);
  for (const std::string& warning : outcome.warnings) err << OneLine(warning) << '\n';
  if (!outcome.completed) {
    err << OneLine(outcome.error.empty() ? "grove-batch: the run stopped" : outcome.error) << '\n';
    return kBatchFailed;
  }
  for (const std::string& problem : outcome.ReportProblemLines()) err << OneLine(problem) << '\n';
  return outcome.reportProblems.empty() ? kBatchCompleted : kBatchFailed;
}

}  // namespace grove
