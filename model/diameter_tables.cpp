/*
 * Prepares the nine stem, basal area and stocking tables of one period and origin, then derives
 * basal area and stocking from the stems. StartDiameterTables returns references to tables inside
 * the model and puts the class midpoints in their row 0. AddBasalAreaAndSpeciesStocking reads
 * those midpoints and the stem cells, so the stems must be filled in between the two calls.
 */
#include "model/diameter_tables.h"

#include <cmath>

namespace grove {
namespace {

// Individual species rows of each species group.
struct GroupMembers {
  int groupRow;
  RowRanges sppRows;
};

// The ranges cover species rows 1..36 without overlap, so the order of the entries does not
// matter: row 16 gives group 6, row 17 gives group 5.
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

// Each entry gives b before a. An empty {} holds no row, so the conifer entry serves group row 2
// only, and its a of 0 makes the stocking 0 whatever the stems.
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
  return grouping == kMaj   ? equation.majRows
         : grouping == kSpp ? equation.sppRows
                            : equation.oakRows;
}

}  // namespace

void WriteClassRow(ResultTable& table, double first, double width) {
  double value = first;
  // The midpoints run on past the ten classes and the total column, so the table needs at least
  // 100 columns.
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

// Ten stems at midpoint 9.5 in major row 1, which no entry lists, give 0.01119 * 9.5^1.63 * 10,
// about 4.39 percent.
double CellStocking(int grouping, int row, double midpoint, double stems) {
  const StockingCoefficients c = StockingEquation(grouping, row);
  return c.a * std::pow(midpoint, c.b) * stems;
}

// The result of FindTable is used without a test, so the model must have all nine tables for this
// period and origin. It must also outlive the returned references.
DiameterTables StartDiameterTables(Model& model, Period period, Origin origin) {
  const auto start = [&](int metric, int grouping) -> ResultTable& {
    ResultTable& table =
        StartTable(model, *FindTable(model, period, origin, metric, grouping), RowCount(grouping));
    WriteClassRow(table, 0.5, 1.0);
    return table;
  };
  // The order must match the members of DiameterTables; as all are of one type, a swapped pair
  // would still compile.
  return {start(kStm, kMaj), start(kStm, kSpp), start(kStm, kOak),
          start(kBas, kMaj), start(kBas, kSpp), start(kBas, kOak),
          start(kStk, kMaj), start(kStk, kSpp), start(kStk, kOak)};
}

void AddBasalAreaAndSpeciesStocking(DiameterTables& t) {
  // All nine tables have the same midpoints in row 0.
  for (int r = 1; r < kSppTotalRow; ++r) {
    // One loop over the species rows serves all three groupings; the tests on r below leave out
    // the group and major tables once their own member rows end.
    const int group = SppGroupRow(r);
    for (int k = 1; k <= kDiameterClasses; ++k) {
      const double m = t.stmSpp(0, k);
      if (r < kOakTotalRow)
        AddWithTotals(t.basOak, kOakTotalRow, kDiameterTotalColumn, r, k,
                      CellBasalArea(m, t.stmOak(r, k)));
      if (r < kMajTotalRow) {
        AddWithTotals(t.basMaj, kMajTotalRow, kDiameterTotalColumn, r, k,
                      CellBasalArea(m, t.stmMaj(r, k)));
        AddWithTotals(t.stkMaj, kMajTotalRow, kDiameterTotalColumn, r, k,
                      CellStocking(kMaj, r, m, t.stmMaj(r, k)));
      }
      AddWithTotals(t.basSpp, kSppTotalRow, kDiameterTotalColumn, r, k,
                    CellBasalArea(m, t.stmSpp(r, k)));
      // Kept in a variable because it is added twice: species rows 32 and 33 use different
      // equations, yet both add to group row 1.
      const double stocking = CellStocking(kSpp, r, m, t.stmSpp(r, k));
      AddWithTotals(t.stkSpp, kSppTotalRow, kDiameterTotalColumn, r, k, stocking);
      if (group > 0)
        AddWithTotals(t.stkOak, kOakTotalRow, kDiameterTotalColumn, group, k, stocking);
    }
  }
}

}  // namespace grove
