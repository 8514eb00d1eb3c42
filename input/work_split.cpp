/*
 * Spreads numbered tasks over threads that draw their indexes from one shared counter.
 * RunOverRanges cuts a size into ranges and runs each as a task of RunTasks, where the calling
 * thread works beside the helpers.
 */
#include "input/work_split.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace grove {

int OneStandThreads() {
  // The count is 0 when the machine does not tell it; the clamp turns that into 1.
  const unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(cores, 1u, 16u));
}

void RunTasks(std::size_t count, int threads, const std::function<void(std::size_t)>& task) {
  const std::size_t helpers =
      threads <= 1 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(threads), count) - 1;
  if (helpers == 0) {
    for (std::size_t i = 0; i < count; ++i) task(i);
    return;
  }
  std::atomic<std::size_t> next{0};
  std::mutex failureLock;
  std::exception_ptr failure;
  const auto work = [&] {
    for (std::size_t i = next++; i < count; i = next++) {
      try {
        task(i);
      } catch (...) {
        const std::lock_guard<std::mutex> lock(failureLock);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  // Declared after the counter, the lock and the exception, so that if starting a thread throws,
  // the helpers are joined before what they refer to is destroyed.
  std::vector<std::jthread> pool;
  pool.reserve(helpers);
  for (std::size_t h = 0; h < helpers; ++h) pool.emplace_back(work);
  work();
  // The join has to come before `failure` is read, since that read takes no lock.
  pool.clear();  // joins
  if (failure) std::rethrow_exception(failure);
}

void RunOverRanges(std::size_t size, int threads, std::size_t least,
                   const std::function<void(std::size_t, std::size_t)>& part) {
  // A few ranges per thread even out threads that the machine runs slower.
  const std::size_t wanted = threads <= 1 ? 1 : 4 * static_cast<std::size_t>(threads);
  // For 1000 items, 4 threads and `least` 300, 16 ranges are wanted but 1000 / 300 allows 3; the
  // step rounds up to 334 and the last range takes 332.
  const std::size_t ranges = std::max<std::size_t>(1, std::min(wanted, size / std::max<std::size_t>(least, 1)));
  const std::size_t step = (size + ranges - 1) / ranges;
  RunTasks(ranges, threads, [&](std::size_t i) {
    const std::size_t begin = std::min(size, i * step);
    part(begin, std::min(size, begin + step));
  });
}

}  // namespace grove
