#pragma once
// The shares of a normal size distribution in consecutive size classes, computed once for
// all records that have the same distribution (the same equation and the same mean): a big
// stand has a million trees but only a few thousand distinct stump diameters.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <deque>
#include <vector>

#include "model/result_table.h"

namespace grove {

// Shares of classes 1..N at [1..N]; first..last are the classes whose share is not 0.
template <int N>
struct ClassShares {
  double share[N + 1] = {};
  int first = 1;
  int last = 0;
  // A value that goes with the distribution: the year-5 mean height, the year-10 stems per
  // cut tree, the year-10 normaliser of a stem.
  double carried = 0.0;
};

// The shares of the classes between consecutive bounds: class k lies between bound[k] and
// bound[k + 1] (bounds already standardised). Each bound is looked up once; the upper bound
// of class k is the lower bound of class k + 1, so every share is the one that
// ClassProbability(bound[k], bound[k + 1]) gives.
template <int N>
void SharesBetweenBounds(const double (&standardised)[N + 2], ClassShares<N>& shares) {
  double area[N + 2];
  for (int k = 1; k <= N + 1; ++k) area[k] = NormalTableArea(standardised[k]);
  shares.first = N + 1;
  shares.last = 0;
  for (int k = 1; k <= N; ++k) {
    shares.share[k] = area[k + 1] - area[k];
    if (shares.share[k] != 0.0) {
      if (k < shares.first) shares.first = k;
      shares.last = k;
    }
  }
}

// Shares by (equation, key), the key a double taken bit for bit. One cache belongs to one
// thread; entries stay where they are until the cache is full (kMaxBytes of entries), when
// it starts again empty: a stand whose every stem differs from the others (sizes written to
// a hundredth) would otherwise hold an entry per stem. It is asked once per record, so the
// index is an open-addressing table of a power-of-two size: a lookup is a multiply, a shift
// and, mostly, one slot.
template <class Shares>
class ShareCache {
 public:
  static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;
  static constexpr std::size_t kMaxEntries = kMaxBytes / sizeof(Shares);

  template <class Compute>
  const Shares& Get(int equation, double key, const Compute& compute) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(key);
    if (slots_.empty()) slots_.resize(kFirstSlots);
    for (std::size_t i = SlotOf(equation, bits);; i = (i + 1) & (slots_.size() - 1)) {
      Slot& slot = slots_[i];
      if (slot.shares == nullptr) break;
      if (slot.bits == bits && slot.equation == equation) return *slot.shares;
    }
    if (entries_.size() == kMaxEntries) {
      entries_.clear();
      std::fill(slots_.begin(), slots_.end(), Slot{});
    }
    Shares& made = entries_.emplace_back();
    compute(made);
    // At most half full, so that a search meets an empty slot soon.
    if (2 * entries_.size() > slots_.size()) Grow();
    Place({bits, equation, &made});
    return made;
  }

 private:
  struct Slot {
    std::uint64_t bits = 0;
    int equation = 0;
    Shares* shares = nullptr;  // nullptr: an empty slot
  };
  static constexpr std::size_t kFirstSlots = 64;

  std::size_t SlotOf(int equation, std::uint64_t bits) const {
    const std::uint64_t mixed =
        (bits ^ static_cast<std::uint64_t>(static_cast<unsigned>(equation)) << 52) *
        0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(mixed >> (64 - std::countr_zero(slots_.size())));
  }

  void Place(const Slot& entry) {
    std::size_t i = SlotOf(entry.equation, entry.bits);
    while (slots_[i].shares != nullptr) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = entry;
  }

  void Grow() {
    std::vector<Slot> old(2 * slots_.size());
    old.swap(slots_);
    for (const Slot& slot : old)
      if (slot.shares != nullptr) Place(slot);
  }

  std::deque<Shares> entries_;
  std::vector<Slot> slots_;
};

}  // namespace grove
