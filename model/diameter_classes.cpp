#include "model/diameter_classes.h"

#include <cmath>

namespace grove {
namespace {

// Individual species rows of each species group.
struct GroupMembers {
  int groupRow;
  RowRanges sppRows;
};

constexpr GroupMembers kSppGroups[] = {
    {1, {{{32, 33}}}},            // MIXED HARDWOODS: dogwood, sassafras
    {3, {{{1, 9}}}},              // HICKORY SPECIES
    {4, {{{34, 36}}}},            // GUM SPECIES
    {5, {{{10, 11}, {17, 22}}}},  // WHITE OAK GROUP
    {6, {{{12, 16}, {23, 31}}}},  // RED OAK GROUP, overcup oak (27) included
};

// Rows of the three row sets that share one stocking equation; every other member row uses
// kOtherRowsStocking.
struct StockingRows {
  RowRanges majRows;
  RowRanges sppRows;
  RowRanges oakRows;
  double b;
  double a;
};

constexpr StockingRows kStockingEquations[] = {
    // dogwood; dogwood; mixed hardwoods
    {{{{2, 2}}}, {{{32, 32}}}, {{{1, 1}}}, 1.53, 0.01105},
    // blackgum; blackgum and tupelos; gum species
    {{{{5, 5}}}, {{{34, 36}}}, {{{4, 4}}}, 1.87, 0.00429},
    // conifer species: no stocking
    {{}, {}, {{{2, 2}}}, 1, 0},
};

constexpr StockingCoefficients kOtherRowsStocking = {1.63, 0.01119};

const RowRanges& RowsOf(const StockingRows& equation, int grouping) {
  return grouping == kMaj ? equation.majRows : grouping == kSpp ? equation.sppRows
                                                                : equation.oakRows;
}

}  // namespace

void WriteClassRow(ResultTable& table, double first, double width) {
  double value = first;
  for (int column = 1; column <= kMidpointColumns; ++column) {
    table(0, column) = value;
    value += width;
  }
}

int SppGroupRow(int sppRow) {
  for (const GroupMembers& group : kSppGroups)
    if (group.sppRows.contains(sppRow)) return group.groupRow;
  return 0;
}

StockingCoefficients StockingEquation(int grouping, int row) {
  for (const StockingRows& equation : kStockingEquations)
    if (RowsOf(equation, grouping).contains(row)) return {equation.b, equation.a};
  return kOtherRowsStocking;
}

double CellStocking(int grouping, int row, double midpoint, double stems) {
  const StockingCoefficients c = StockingEquation(grouping, row);
  return c.a * std::pow(midpoint, c.b) * stems;
}

}  // namespace grove
