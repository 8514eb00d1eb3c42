#pragma once
// What an interrupted run read of a list of millions of stands takes a good part of a second
// to free: it is freed on a thread of its own, so that the run stops at once.

#include <thread>
#include <utility>

namespace grove {

template <class... Held>
void FreeLater(Held&&... held) {
  // The thread's copies go when it ends.
  std::thread([](auto... doomed) { ((void)doomed, ...); }, std::move(held)...).detach();
}

}  // namespace grove
