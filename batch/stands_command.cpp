/*
 * Runs a stand list job and turns its outcome into messages and an exit status. Signal handlers
 * only set a shared atomic flag; the job gets its address as its cancel flag, so CatchInterrupts
 * has to run before the job for a signal to end it this way. While the job runs, its callbacks
 * write progress and problems to `err`; the estimates and the closing message follow once it
 * returns.
 */
#include "batch/stands_command.h"

#include <signal.h>
#include <unistd.h>

#include <iostream>

#include "batch/message_line.h"
#include "batch/progress_line.h"
#include "export/estimate_rows.h"

namespace grove {
namespace {

void OnSignal(int) { BatchInterrupted().store(true); }

}  // namespace

std::atomic<bool>& BatchInterrupted() {
  static std::atomic<bool> interrupted{false};
  return interrupted;
}

void CatchInterrupts() {
  // Value-initialized, so sa_flags is 0: without SA_RESTART, a blocking system call may return
  // early with EINTR.
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

int RunStandsCommand(const StandsCommand& command, std::ostream& err, std::ostream* out) {
  // Comparing addresses keeps the progress line out of any other stream passed as `err`, even when
  // the process's stderr is a terminal.
  const bool terminal = &err == &std::cerr && ::isatty(STDERR_FILENO) == 1;
  ProgressLine progress(err, terminal && !command.quiet);
  StandListJobCalls calls;
  calls.cancel = &BatchInterrupted();
  calls.progress = [&](const StandRunProgress& state) { progress.Show(state); };
  // One line per failed stand, and one per report file that could not be written, each
  // starting with the stand id; a stand's warnings go to the database only.
  calls.standProblem = [&](const StandResult& stand) {
    progress.Clear();
    if (!stand.ok) err << OneLine(stand.stand + ": " + stand.message) << '\n';
    for (const std::string& line : stand.reportProblems)
      err << OneLine(stand.stand + ": " + line) << '\n';
  };
  calls.locking = ReportLocking::Wait;
  calls.waiting = [&](const std::string& message) {
    progress.Clear();
    err << OneLine("grove-batch: " + message) << '\n';
  };
  const StandListJobOutcome outcome = RunStandListJob(command.job, calls);
  progress.Finish();
  // Failed stands don't hold back the estimates; a cancelled or unwritten run prints none.
  const bool written = outcome.end == StandListJobEnd::kCompleted ||
                       outcome.end == StandListJobEnd::kStandsFailed;
  if (written && out && outcome.summary.estimates)
    *out << EstimateTableText(*outcome.summary.estimates);

  switch (outcome.end) {
    case StandListJobEnd::kCompleted: return 0;
    case StandListJobEnd::kStandsFailed: return 1;
    case StandListJobEnd::kNotWritten: err << OneLine(outcome.error) << '\n'; return 1;
    case StandListJobEnd::kListUnreadable:
    case StandListJobEnd::kOutputsClash: err << OneLine(outcome.error) << '\n'; return 2;
    case StandListJobEnd::kCancelled:
      err << "grove-batch: interrupted after " << outcome.summary.done << " of "
          << outcome.summary.stands << " stands; " << command.job.database
          << " is left as it was\n";
      // 130 is 128 + 2, the shell's status for SIGINT, and is returned after SIGTERM or SIGHUP
      // too.
      return kBatchInterrupted;
  }
  return 1;
}

}  // namespace grove
