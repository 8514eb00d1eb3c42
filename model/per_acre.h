#pragma once
// Per-acre values of a record: what one sample record adds, times the trees per acre it stands
// for. A record of an inventory file stands for 1 / the file's total plot area; dividing by
// the area (rather than multiplying by its inverse) keeps the file's results to the last bit.

#include <cstddef>
#include <vector>

namespace grove {

inline double PerAcre(double value, double expansion, double totalPlotArea) {
  return expansion > 0.0 ? value * expansion : value / totalPlotArea;
}

// The expansion of record `index` of a file whose records have `expansions` (none: 0, one
// record on the file's plots).
inline double ExpansionOf(const std::vector<double>& expansions, std::size_t index) {
  return expansions.empty() ? 0.0 : expansions[index];
}

}  // namespace grove
