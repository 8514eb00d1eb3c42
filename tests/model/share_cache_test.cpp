#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "model/class_shares.h"

namespace grove {
namespace {

using Shares = ClassShares<3>;

// Each (equation, key) is computed once and always answered with its own entry, however many
// keys the cache grows to hold; keys are told apart bit for bit.
TEST(ShareCache, EachKeyIsComputedOnceAndKeepsItsEntry) {
  ShareCache<Shares> cache;
  std::map<std::pair<int, double>, int> computed;
  std::vector<std::pair<std::pair<int, double>, const Shares*>> seen;
  const auto get = [&](int equation, double key) -> const Shares& {
    return cache.Get(equation, key, [&](Shares& made) {
      ++computed[{equation, key}];
      made.carried = equation * 100000.0 + key;
    });
  };
  // Stump diameters of a cruise in tenths of an inch, for a few equations, each asked twice
  // (the second round after the cache has grown past its first size).
  for (int round = 0; round < 2; ++round) {
    for (int equation = 0; equation < 13; ++equation) {
      for (int tenth = 1; tenth <= 300; ++tenth) {
        const double key = tenth / 10.0;
        const Shares& shares = get(equation, key);
        EXPECT_EQ(shares.carried, equation * 100000.0 + key) << equation << " " << key;
        if (round == 0) seen.push_back({{equation, key}, &shares});
      }
    }
  }
  for (const auto& [key, count] : computed) EXPECT_EQ(count, 1) << key.first << " " << key.second;
  EXPECT_EQ(computed.size(), 13u * 300u);
  // Entries stay where they were made.
  for (const auto& [key, entry] : seen) EXPECT_EQ(&get(key.first, key.second), entry);

  // +0.0 and -0.0 are two keys; the same key of two equations two entries.
  const Shares& plus = get(20, 0.0);
  const Shares& minus = get(20, -0.0);
  EXPECT_NE(&plus, &minus);
  EXPECT_NE(&get(21, 0.0), &plus);
}

// A stand whose every stem differs: the cache holds at most kMaxEntries entries, yet every
// answer is the one computed for its own key, and a key asked again soon after is not
// computed again.
TEST(ShareCache, StaysBoundedAndRightWhenEveryKeyDiffers) {
  ShareCache<Shares> cache;
  constexpr std::size_t kKeys = 3 * ShareCache<Shares>::kMaxEntries + 17;
  std::size_t computes = 0;
  const auto get = [&](double key) -> const Shares& {
    return cache.Get(1, key, [&](Shares& made) {
      ++computes;
      made.carried = 2.0 * key + 1.0;
    });
  };
  for (std::size_t i = 0; i < kKeys; ++i) {
    const double key = static_cast<double>(i) / 100.0;
    ASSERT_EQ(get(key).carried, 2.0 * key + 1.0) << i;
    if (i > 0) {
      const double previous = static_cast<double>(i - 1) / 100.0;
      const std::size_t before = computes;
      ASSERT_EQ(get(previous).carried, 2.0 * previous + 1.0) << i;
      // Only when the cache started again just now is the previous key gone.
      ASSERT_LE(computes - before, 1u) << i;
    }
  }
  // Each key once, and again only for the keys asked right after the cache started again.
  EXPECT_LE(computes, kKeys + kKeys / ShareCache<Shares>::kMaxEntries + 1);
}

}  // namespace
}  // namespace grove
