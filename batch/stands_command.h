#pragma once
// The many-stand form of grove-batch: a stand list (or a pair of stand tables) in, one
// database out, optionally the same tables as CSV files and each stand's report files.

#include <atomic>
#include <iosfwd>
#include <optional>
#include <string>

#include "stands/stand_list_job.h"

namespace grove {

struct StandsCommand {
  // What the run reads and writes: --stands, --stand-trees, --stand-repro, --fia, --fia-db and
  // the FIA choices, --database, --csv-dir, --reports with the report options, --xlsx-dir,
  // --pdf-dir, --oak-goal, --jobs, --append, --results and the command line.
  StandListJob job;
  bool quiet = false;  // --quiet: no progress line
};

// Exit status of a run stopped by Ctrl-C (or another signal that ends the program).
inline constexpr int kBatchInterrupted = 130;

// Set by the signal handlers of grove-batch; the run stops and cleans up when it turns true.
std::atomic<bool>& BatchInterrupted();
// Ctrl-C, a hang-up and a terminate request set BatchInterrupted instead of ending the program.
void CatchInterrupts();

// Runs the stands: error lines (and the progress line, on a terminal) to `err`. Returns the
// exit status: 0 every stand ran and every file was written, 1 a stand failed or a file could
// not be written, 2 the stand list could not be read, kBatchInterrupted. A run from FIA
// tables with their design prints its population estimates to `out`.
int RunStandsCommand(const StandsCommand& command, std::ostream& err,
                     std::ostream* out = nullptr);

}  // namespace grove
