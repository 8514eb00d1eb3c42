// A run computes, then writes: every file is read before the model changes, every table is
// projected before a report file is opened.

#include "run/run_model.h"

#include <new>
#include <utility>

#include "input/tokenizer.h"
#include "input/work_split.h"
#include "report/report_writer.h"
#include "run/file_name_checks.h"
#include "run/inventory.h"

namespace grove {
namespace {

// A named report that this run cannot fill is left as it was: say so, naming the file, so that
// an earlier run's report is not taken for this one's.
void NoteUnfilledReports(const RunSettings& settings, RunOutcome& outcome) {
  outcome.unfilledReports =
      FindUnfilledReports(settings.reports, outcome.treesRead, outcome.reproRead);
  for (const UnfilledReport& report : outcome.unfilledReports) {
    const char* what = report.existed ? ": kept as it was: " : ": not written: ";
    outcome.warnings.push_back(report.path + what + report.reason);
  }
}

enum class Step { kProjecting, kWriting };

void RunSteps(Model& model, const RunSettings& settings, ReportLocking locking,
              RunOutcome& outcome, Step& step) {
  outcome.error = CheckFileNames(settings);
  if (!outcome.error.empty()) return;

  Inventory inventory;
  // One stand run by itself may take the machine's cores.
  const int threads = OneStandThreads();
  if (!ReadInventory(settings.treeFile, settings.reproFile, inventory, outcome, {}, threads)) return;
  const ReportRequests& reports = settings.reports;
  ReportFolderLock lock;
  outcome.error = lock.Acquire(
      {reports.preharvest.file, reports.year5.file, reports.year10.file, reports.year21.file},
      locking);
  if (!outcome.error.empty()) return;

  if (!ProjectInventory(model, std::move(inventory), outcome, threads)) return;
  step = Step::kWriting;
  NoteUnfilledReports(settings, outcome);
  WriteReports(model, reports, outcome.reportProblems, &outcome.appendedReports);

  outcome.completed = true;
}

}  // namespace

std::string NotEnoughMemoryError(bool writing) {
  return writing ? "there is not enough memory to write the reports; the run stopped"
                 : "there is not enough memory to compute the tables; the run stopped and the "
                   "results of the last run are kept";
}

RunOutcome RunModel(Model& model, const RunSettings& settings, ReportLocking locking) {
  RunOutcome outcome;
  Step step = Step::kProjecting;
  // Memory runs out for the run, not for the program: the run stops with a message like any
  // other, and the window stays usable.
  try {
    RunSteps(model, settings, locking, outcome, step);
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
