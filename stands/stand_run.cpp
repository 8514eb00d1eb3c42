#include "stands/stand_run.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "export/program_stamp.h"
#include "stands/fia_estimation.h"

namespace grove {
namespace {

// Results that may wait for the writer, per thread: enough to keep every thread busy while
// the writer works through one slow stand, few enough to keep memory small.
constexpr std::size_t kSlotsPerJob = 4;

class OrderedResults {
 public:
  OrderedResults(std::size_t total, std::size_t window)
      : total_(total), window_(window), slots_(window) {}

  // The index of the next stand to compute, or nothing when the run is over.
  std::optional<std::size_t> Claim() {
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [&] { return stopped_ || next_ >= total_ || next_ < written_ + window_; });
    if (stopped_ || next_ >= total_) return std::nullopt;
    return next_++;
  }

  void Deliver(std::size_t index, StandResult result) {
    std::lock_guard lock(mutex_);
    slots_[index % window_] = std::move(result);
    filled_.notify_one();  // only the writer waits for a result
  }

  // The result of stand `index`, in order; nothing when `cancel` turned true or the run was
  // stopped first.
  std::optional<StandResult> Take(std::size_t index, const std::atomic<bool>* cancel) {
    std::unique_lock lock(mutex_);
    std::optional<StandResult>& slot = slots_[index % window_];
    // A signal handler sets the flag and cannot wake the writer, so the wait looks at it now
    // and then.
    while (!slot) {
      if (stopped_ || (cancel && cancel->load())) return std::nullopt;
      filled_.wait_for(lock, std::chrono::milliseconds(50));
    }
    std::optional<StandResult> result = std::move(slot);
    slot.reset();
    written_ = index + 1;
    freed_.notify_one();  // one slot more: one more stand may start
    return result;
  }

  void Stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    freed_.notify_all();
    filled_.notify_all();
  }

 private:
  std::mutex mutex_;
  // Waking only the threads that a change concerns: a wake of every worker at every stand
  // costs the writer more than its binding of the rows.
  std::condition_variable filled_;  // a result was delivered
  std::condition_variable freed_;   // the writer took a result, or the run stopped
  const std::size_t total_;
  const std::size_t window_;
  std::vector<std::optional<StandResult>> slots_;
  std::size_t next_ = 0;
  std::size_t written_ = 0;
  bool stopped_ = false;
};

}  // namespace

int JobCount(int jobs) {
  if (jobs > 0) return jobs;
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? static_cast<int>(cores) : 1;
}

StandRunSummary RunStands(const StandList& list, const StandRunOptions& options,
                          const std::vector<StandWriter*>& writers) {
  StandRunSummary summary;
  summary.stands = list.size();
  summary.jobs = JobCount(options.jobs);
  const auto started = std::chrono::steady_clock::now();
  RunRecord run;
  run.programVersion = ProgramVersion();
  run.startedUtc = ClockText(ClockStyle::Utc);
  run.input = list.input;
  run.jobs = summary.jobs;
  run.defaults = list.defaults;
  run.commandLine = options.commandLine;
  run.label = options.label;
  run.reportOptions = options.reportOptions;
  run.results = options.results;
  const CellsWanted cells = options.results != ResultsWritten::kAll ? CellsWanted::kNone
                            : options.denseCells                    ? CellsWanted::kDense
                                                                    : CellsWanted::kAll;

  const std::size_t jobs = static_cast<std::size_t>(summary.jobs);
  OrderedResults results(summary.stands, jobs * kSlotsPerJob);
  const std::atomic<bool>* cancel = options.cancel;
  // A cancel ends the reading of the stands in flight too: a large file of one stand must not
  // keep the run going.
  std::stop_source stopping;
  const std::stop_token stop = stopping.get_token();
  // Memory that runs out outside a stand's own computation (making a stand, or a writer that
  // keeps the run in memory) stops the run: the threads are joined before the exception goes
  // on to the caller, whose session must stay usable.
  std::mutex failureMutex;
  std::exception_ptr failure;
  const auto fail = [&](std::exception_ptr exception) {
    std::lock_guard lock(failureMutex);
    if (!failure) failure = std::move(exception);
  };
  std::vector<std::thread> threads;
  threads.reserve(jobs);
  for (std::size_t t = 0; t < jobs; ++t) {
    threads.emplace_back([&] {
      try {
        while (const std::optional<std::size_t> index = results.Claim()) {
          if (cancel && cancel->load()) break;
          // A made stand lives only while it is computed.
          std::optional<Stand> made;
          if (list.maker) made.emplace(list.maker->Make(*index));
          const Stand& stand = made ? *made : list.stands[*index];
          results.Deliver(*index, ComputeStand(stand, options.reports, options.exports, stop, cells));
        }
      } catch (...) {
        fail(std::current_exception());
        results.Stop();
      }
    });
  }

  // The estimates gather each stand's summary as it is written: no table is read again.
  std::unique_ptr<FiaEstimateCollector> estimates =
      list.estimation ? list.estimation->Collect() : nullptr;
  try {
    for (std::size_t index = 0; index < summary.stands; ++index) {
      std::optional<StandResult> result = results.Take(index, cancel);
      if (!result) {
        summary.cancelled = true;
        break;
      }
      if (estimates) estimates->Add(index, *result);
      for (StandWriter* writer : writers) {
        if (!writer->Write(*result)) {
          summary.writeError = writer->error();
          break;
        }
      }
      if (!summary.writeError.empty()) break;
      ++summary.done;
      if (!result->ok) ++summary.failed;
      if (result->ok && !result->message.empty()) ++summary.warned;
      if (!result->reportProblems.empty()) ++summary.reportsFailed;
      if ((!result->ok || !result->reportProblems.empty()) && options.standProblem)
        options.standProblem(*result);
      if (options.progress) {
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - started;
        options.progress({summary.done, summary.failed, summary.stands, seconds.count()});
      }
    }
  } catch (...) {
    fail(std::current_exception());
    summary.cancelled = true;
  }
  if (!summary.complete()) stopping.request_stop();
  results.Stop();
  for (std::thread& thread : threads) thread.join();
  if (failure) std::rethrow_exception(failure);
  if (!summary.complete()) return summary;
  if (cancel && cancel->load()) {
    summary.cancelled = true;
    return summary;
  }

  run.finishedUtc = ClockText(ClockStyle::Utc);
  run.stands = static_cast<long long>(summary.stands);
  run.standsFailed = static_cast<long long>(summary.failed);
  if (estimates) run.estimates = summary.estimates = std::make_shared<const EstimateRows>(estimates->Finish());
  for (StandWriter* writer : writers) {
    if (!writer->Finish(run)) {
      summary.writeError = writer->error();
      break;
    }
  }
  return summary;
}

}  // namespace grove
