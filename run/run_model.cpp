// A run computes, then writes: every file is read before the model changes, every table is
// projected before a report file is opened.

#include "run/run_model.h"

#include <utility>

#include "report/report_writer.h"
#include "run/file_name_checks.h"
#include "run/inventory.h"

namespace grove {

RunOutcome RunModel(Model& model, const RunSettings& settings) {
  RunOutcome outcome;
  outcome.error = CheckFileNames(settings);
  if (!outcome.error.empty()) return outcome;

  Inventory inventory;
  if (!ReadInventory(settings.treeFile, settings.reproFile, inventory, outcome)) return outcome;
  ProjectInventory(model, std::move(inventory), outcome);
  WriteReports(model, settings.reports, outcome.reportProblems);

  outcome.completed = true;
  return outcome;
}

}  // namespace grove
