// A run computes, then writes: every file is read before the model changes, every table is
// projected before a report file is opened.

#include "run/run_model.h"

#include <new>
#include <utility>

#include "input/tokenizer.h"
#include "report/report_writer.h"
#include "run/file_name_checks.h"
#include "run/inventory.h"

namespace grove {
namespace {

enum class Step { kProjecting, kWriting };

void RunSteps(Model& model, const RunSettings& settings, RunOutcome& outcome, Step& step) {
  outcome.error = CheckFileNames(settings);
  if (!outcome.error.empty()) return;

  Inventory inventory;
  if (!ReadInventory(settings.treeFile, settings.reproFile, inventory, outcome)) return;
  step = Step::kProjecting;
  if (!ProjectInventory(model, std::move(inventory), outcome)) return;
  step = Step::kWriting;
  WriteReports(model, settings.reports, outcome.reportProblems);
  outcome.completed = true;
}

}  // namespace

std::string NotEnoughMemoryError(bool writing) {
  return writing ? "there is not enough memory to write the reports; the run stopped"
                 : "there is not enough memory to compute the tables; the run stopped and the "
                   "results of the last run are kept";
}

RunOutcome RunModel(Model& model, const RunSettings& settings) {
  RunOutcome outcome;
  Step step = Step::kProjecting;
  // Memory runs out for the run, not for the program: the run stops with a message like any
  // other, and the window stays usable.
  try {
    RunSteps(model, settings, outcome, step);
  } catch (const std::bad_alloc&) {
    outcome.completed = false;
    outcome.error = NotEnoughMemoryError(step == Step::kWriting);
  }
  // File names and tokens may hold control characters: no message sends them to a terminal.
  outcome.error = ShownText(outcome.error);
  for (std::string& warning : outcome.warnings) warning = ShownText(warning);
  return outcome;
}

}  // namespace grove
