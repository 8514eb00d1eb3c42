#pragma once
// A call of the engine from R or Python runs on a thread of its own while the language's own
// thread waits for it and looks for the user's interrupt in between, so that Ctrl-C cancels the
// run, the run frees what it held, and the language raises its own interrupt afterwards.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "grove/engine.h"

namespace grove::engine {

// Runs `run(options)` with `options.cancel` set. While it runs, `wait(step)` is called to wait
// (`step()` blocks up to 50 ms and says whether the run is done; a language wraps it as it must,
// Python releasing its lock), then `interrupted()` on the calling thread, until it says yes once:
// the run is cancelled and waited for, and the result is true with `output` empty. A failure
// of the run is thrown again here.
template <class Run, class Wait, class Interrupted>
bool RunWatched(RunOptions options, Run run, Wait wait, Interrupted interrupted, Output& output) {
  std::atomic<bool> cancel{false};
  options.cancel = &cancel;
  std::exception_ptr failure;
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  std::thread worker([&] {
    try {
      output = run(options);
    } catch (...) {
      failure = std::current_exception();
    }
    std::lock_guard lock(mutex);
    done = true;
    finished.notify_one();
  });
  const auto step = [&] {
    std::unique_lock lock(mutex);
    return finished.wait_for(lock, std::chrono::milliseconds(50), [&] { return done; });
  };
  bool stopped = false;
  while (!wait(step)) {
    if (!stopped && interrupted()) {
      stopped = true;
      cancel = true;
    }
  }
  worker.join();
  if (stopped) {
    output = Output();
    return true;
  }
  if (failure) std::rethrow_exception(failure);
  return false;
}

}  // namespace grove::engine
