/*
 * Refuses a list in error or a filter with unknown words, then runs the stands with an in-memory
 * writer and takes its tables as the output.
 */
#include "engine/src/engine_run.h"

#include "engine/src/cell_filter.h"
#include "engine/src/output_tables.h"
#include "export/program_stamp.h"
#include "stands/stand_run.h"

namespace grove::engine {

Output RunStandList(const StandList& list, const RunOptions& options) {
  if (!list.ok()) {
    Output failed;
    failed.error = list.error;
    return failed;
  }
  // An unknown word would match no row and give an empty result without a message.
  if (std::string problem = CheckCellFilter(options.cells); !problem.empty()) {
    Output failed;
    failed.error = std::move(problem);
    return failed;
  }
  OutputTables tables(options.resultRows);
  tables.KeepCells(options.cells);
  StandRunOptions run;
  run.jobs = options.jobs;
  run.results = options.resultRows ? ResultsWritten::kAll : ResultsWritten::kSummary;
  run.commandLine = "grove engine";
  const StandRunSummary summary = RunStands(list, run, {&tables});
  // Taken before the check, so an incomplete run sets its error beside the tables collected.
  Output output = tables.Take();
  if (!summary.complete()) output.error = summary.writeError.empty() ? "the run was stopped" : summary.writeError;
  return output;
}

const char* Version() { return ProgramVersion(); }

}  // namespace grove::engine
