#pragma once
// What the year-10 and year-21 projections share: the ten 1-inch diameter classes, the row
// sets written as lists of row ranges, the fixed individual-species-to-group mapping, and the
// basal area and stocking of the stems of one cell.

#include <cstddef>

#include "model/model.h"
#include "model/result_table.h"

namespace grove {

inline constexpr int kDiameterClasses = 10;      // classes 1..10, [k-1, k) inches
inline constexpr int kDiameterTotalColumn = 11;  // row totals
inline constexpr int kMidpointColumns = 99;      // row 0 holds midpoints in columns 1..99

// Rows first..last of a row set.
struct RowRange {
  int first = 0;
  int last = -1;
};

// A few row ranges, e.g. {{8, 8}, {10, 12}} for rows 8, 10, 11 and 12. Unused ranges are empty.
struct RowRanges {
  RowRange ranges[3] = {};
  constexpr bool contains(int row) const {
    for (const RowRange& range : ranges)
      if (range.first <= row && row <= range.last) return true;
    return false;
  }
};

// The first entry of a coefficient table whose `rows` hold `row`; nullptr when none does.
template <class Entry, std::size_t N>
const Entry* FirstEntryHolding(const Entry (&table)[N], RowRanges Entry::*rows, int row) {
  for (const Entry& entry : table)
    if ((entry.*rows).contains(row)) return &entry;
  return nullptr;
}

// Row 0, columns 1..99: first, first + width, first + 2 width, ... (the preharvest and year-5
// tables take their class rows from here too).
void WriteClassRow(ResultTable& table, double first, double width);

// The species group row of an individual species row, by fixed ranges; 0 for rows outside
// 1..36. No individual species row belongs to group 2 (conifers).
int SppGroupRow(int sppRow);

// Stocking coefficients of the stems of one cell: percent stocking = a * M^b * stems.
struct StockingCoefficients {
  double b;
  double a;
};
StockingCoefficients StockingEquation(int grouping, int row);

// Basal area in square feet of `stems` stems of diameter `midpoint` inches.
inline double CellBasalArea(double midpoint, double stems) {
  return 0.005454 * (midpoint * midpoint) * stems;
}
double CellStocking(int grouping, int row, double midpoint, double stems);

// The nine report tables of a year and origin.
struct DiameterTables {
  ResultTable& stmMaj;
  ResultTable& stmSpp;
  ResultTable& stmOak;
  ResultTable& basMaj;
  ResultTable& basSpp;
  ResultTable& basOak;
  ResultTable& stkMaj;
  ResultTable& stkSpp;
  ResultTable& stkOak;
};

// The nine tables of `period` (years 10 and 21) and `origin`, made anew for the model's
// current run, with the 1-inch class midpoints in row 0.
DiameterTables StartDiameterTables(Model& model, Period period, Origin origin);

// Basal area and stocking of every member row and class from the stem tables, with their
// totals. Species group stocking is the sum of the stocking of the group's individual species,
// each with its own equation, not an equation of the group's stems.
void AddBasalAreaAndSpeciesStocking(DiameterTables& tables);

}  // namespace grove
