#pragma once
// The shares of a normal size distribution in consecutive size classes, computed once for
// all records that have the same distribution (the same equation and the same mean): a big
// stand has a million trees but only a few thousand distinct stump diameters.

#include <bit>
#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>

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
// thread; entries stay where they are while the cache lives.
template <class Shares>
class ShareCache {
 public:
  template <class Compute>
  const Shares& Get(int equation, double key, const Compute& compute) {
    const Key k{equation, std::bit_cast<std::uint64_t>(key)};
    auto found = index_.find(k);
    if (found != index_.end()) return *found->second;
    Shares& made = entries_.emplace_back();
    compute(made);
    index_.emplace(k, &made);
    return made;
  }

 private:
  struct Key {
    int equation;
    std::uint64_t bits;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<std::uint64_t>()(k.bits * 0x9E3779B97F4A7C15ull + static_cast<unsigned>(k.equation));
    }
  };
  std::deque<Shares> entries_;
  std::unordered_map<Key, Shares*, KeyHash> index_;
};

}  // namespace grove
