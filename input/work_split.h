#pragma once
// Work of one stand spread over a few threads. A big inventory is read and projected on
// several cores; a typical stand and every stand of a many-stand run stay on one thread (the
// stands run side by side there already), so the count of threads is the caller's choice.

#include <cstddef>
#include <functional>

namespace grove {

// Threads for the work of one stand run by itself: the cores of the machine, at most 16.
int OneStandThreads();

// Runs task(0) .. task(count - 1), each exactly once, on up to `threads` threads (the
// caller's among them); tasks are handed out in index order as threads become free. With
// `threads` <= 1 or a single task, all run on the caller's thread, in index order. An
// exception of a task is rethrown on the caller's thread after every task has ended.
void RunTasks(std::size_t count, int threads, const std::function<void(std::size_t)>& task);

// Runs part(begin, end) over consecutive ranges that together cover [0, size), as RunTasks
// does; a range holds at least `least` items (one range for a small size).
void RunOverRanges(std::size_t size, int threads, std::size_t least,
                   const std::function<void(std::size_t, std::size_t)>& part);

}  // namespace grove
