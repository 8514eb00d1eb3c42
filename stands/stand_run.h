#pragma once
// The many-stand run: every stand read and projected on its own Model, on as many threads as
// asked, while the calling thread hands the results to the writers one stand at a time in
// list order. Only the stands in flight are held in memory, never all results.

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "export/stand_result.h"
#include "stands/stand.h"
#include "stands/stand_computation.h"

namespace grove {

struct StandRunProgress {
  std::size_t done = 0;  // stands written
  std::size_t failed = 0;
  std::size_t total = 0;
  double seconds = 0.0;  // since the run started
};

struct StandRunOptions {
  int jobs = 0;  // threads computing stands; 0: one per core
  // Set: each stand's four report files under `reports.folder`/<stand>/.
  const StandReports* reports = nullptr;
  // Set: each stand's workbook and stand report, one file per stand.
  const StandExports* exports = nullptr;
  // kSummary: the stands' result cells are not made.
  ResultsWritten results = ResultsWritten::kAll;
  // With kAll: every cell, zeros too (CellsWanted::kDense), for writers kept in memory.
  bool denseCells = false;
  // For the run's record.
  std::string commandLine;
  std::string label;
  std::string reportOptions;
  // Polled: when it turns true the run stops after the stands in flight, and writes nothing.
  const std::atomic<bool>* cancel = nullptr;
  // Called on the calling thread after each stand is written, and for each stand that failed
  // or has report files that could not be written.
  std::function<void(const StandRunProgress&)> progress;
  std::function<void(const StandResult&)> standProblem;
};

struct StandRunSummary {
  std::size_t stands = 0;
  std::size_t done = 0;
  std::size_t failed = 0;           // stands with status error
  std::size_t reportsFailed = 0;    // stands with a report file that could not be written
  std::size_t warned = 0;           // stands that ran with warnings (records left out, ...)
  bool cancelled = false;
  std::string writeError;           // a writer could not write its file; the run stopped
  int jobs = 0;
  // The population estimates (a run from FIA tables with their design); none in others.
  std::shared_ptr<const EstimateRows> estimates;
  bool complete() const { return !cancelled && writeError.empty(); }
};

// The number of threads `jobs` stands for: itself, or the number of cores for 0.
int JobCount(int jobs);

// Runs every stand of `list` and hands each result to every writer, then finishes them with
// the run's record. A writer that fails stops the run.
StandRunSummary RunStands(const StandList& list, const StandRunOptions& options,
                          const std::vector<StandWriter*>& writers);

}  // namespace grove
