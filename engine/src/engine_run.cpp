/*
 * The common end of every engine run: checks the list and the options, then runs the stands either
 * wholly into memory or with the cells going to a stand database. Both ways feed an OutputTables
 * writer, whose tables become the Output, and both turn a cancelled or failed run into an Output
 * with only an error.
 */
#include "engine/src/engine_run.h"

#include "engine/src/cell_filter.h"
#include "engine/src/output_tables.h"
#include "export/program_stamp.h"
#include "stands/stand_list_job.h"
#include "stands/stand_run.h"

namespace grove::engine {
namespace {

Output Failed(std::string error) {
  Output failed;
  failed.error = std::move(error);
  return failed;
}

Output Interrupted() {
  Output output = Failed("the run was interrupted; nothing was kept");
  output.interrupted = true;
  return output;
}

// Every table in memory.
Output RunInMemory(const StandList& list, const RunOptions& options) {
  // Only an empty list fails here; stands that fail on their own still count.
  if (list.size() == 0) return Failed(list.input + ": no stand matched");
  OutputTables tables(options.resultRows);
  tables.KeepCells(options.cells);
  StandRunOptions run;
  run.jobs = options.jobs;
  run.results = options.resultRows ? ResultsWritten::kAll : ResultsWritten::kSummary;
  run.commandLine = "grove engine";
  run.label = options.label;
  run.denseCells = options.dense;
  run.cancel = options.cancel;
  const StandRunSummary summary = RunStands(list, run, {&tables});
  // Asked before completeness, so that a cancelled run is reported as interrupted and not as a
  // failed write.
  if (summary.cancelled) return Interrupted();
  if (!summary.complete()) return Failed(summary.writeError);
  return tables.Take();
}

// The cells into the stand database as grove-batch writes them; the other tables in memory.
Output RunIntoDatabase(const StandList& list, const RunOptions& options) {
  // Built with false whatever `resultRows` says: the cells go to disk through the job, and
  // `resultRows` decides below only what the database receives.
  OutputTables tables(false);
  StandListJob job;
  job.stands = &list;
  job.database = options.database;
  job.append = options.append;
  job.jobs = options.jobs;
  job.results = options.resultRows ? ResultsWritten::kAll : ResultsWritten::kSummary;
  job.commandLine = "grove engine";
  job.label = options.label;
  StandListJobCalls calls;
  calls.cancel = options.cancel;
  calls.writers = {&tables};
  // The run's id is known only once the job starts it, so it is passed on then, giving the tables
  // in memory the same id as the database.
  calls.runStarts = [&tables](long long runId) { tables.SetRunId(runId); };
  const StandListJobOutcome outcome = RunStandListJob(job, calls);
  switch (outcome.end) {
    // Failed stands do not fail the run: they are rows of the stand table with their messages, so
    // the tables are returned as for a complete run.
    case StandListJobEnd::kCompleted:
    case StandListJobEnd::kStandsFailed: return tables.Take();
    case StandListJobEnd::kCancelled: return Interrupted();
    default: return Failed(outcome.error);
  }
}

}  // namespace

// The order of the checks decides which message is seen. Cancellation comes first, because a list
// whose reading was cut short should be reported as interrupted, not by its own error.
Output RunStandList(const StandList& list, const RunOptions& options) {
  if (options.cancel && options.cancel->load()) return Interrupted();  // while the list was read
  if (!list.ok()) return Failed(list.error);
  if (std::string problem = CheckCellFilter(options.cells); !problem.empty())
    return Failed(std::move(problem));
  if (!options.database.empty() && options.dense)
    return Failed("dense: a stand database holds the cells that are not 0; a run into one is not dense");
  if (!options.database.empty() && ChoosesCells(options.cells))
    return Failed("cells: a run into a database writes every cell (or, with results summary, none)");
  return options.database.empty() ? RunInMemory(list, options) : RunIntoDatabase(list, options);
}

const char* Version() { return ProgramVersion(); }

}  // namespace grove::engine
