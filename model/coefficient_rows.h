#pragma once
// Coefficient tables keyed by major species row: one entry per row 1..13, in row order, with
// row 1 (mixed species) first. Row 1 also stands for any row a table does not list, so that a
// record can never take another species' coefficients or read outside a table.

#include <cstddef>

namespace grove {

// True when entry i of `table` is the entry of major species row i + 1.
template <class Coefficients, std::size_t N>
constexpr bool IsInMajorRowOrder(const Coefficients (&table)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    if (table[i].majRow != static_cast<int>(i) + 1) return false;
  return true;
}

template <class Coefficients, std::size_t N>
constexpr const Coefficients& ForMajorRow(const Coefficients (&table)[N], int majRow) {
  const bool listed = majRow >= 1 && majRow <= static_cast<int>(N);
  return table[listed ? majRow - 1 : 0];
}

}  // namespace grove
