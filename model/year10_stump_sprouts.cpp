// Year-10 stump sprouts: every cut tree leaves a fixed share of one stem, spread over the ten
// 1-inch diameter classes by a normal distribution whose mean depends on the tree's major
// species and stump diameter. The tree's sprouting probability does not enter here.

#include <cmath>
#include <vector>

#include "model/class_shares.h"

#include "model/diameter_tables.h"
#include "model/per_acre.h"
#include "model/projections.h"

namespace grove {
namespace {

// Oak sprout clumps grow with their stump; the others reach a fixed mean diameter.
double OakMeanDiameter(double stumpDiameter) {
  return 4.491707172 * std::exp(-2.392867692 / stumpDiameter - 0.019618581 * stumpDiameter);
}

struct Year10SproutCoefficients {
  RowRanges majRows;
  bool meanFromStump;   // mean diameter from OakMeanDiameter, else `mean`
  double mean;          // inches
  double sigma;         // inches
  double share;         // C: stems per cut tree
  bool needsStump;      // a tree without a stump diameter leaves no sprout
};

constexpr Year10SproutCoefficients kYear10SproutCoefficients[] = {
    {{{{6, 13}}}, true, 0.0, 0.7560416, 0.93636, false},         // the oaks
    {{{{4, 4}}}, false, 1.7, 0.5123475, 0.9286, false},          // hickory
    {{{{2, 3}, {5, 5}}}, false, 0.0, 0.7560416, 0.93636, true},  // dogwood, sassafras, blackgum
};  // mixed species (row 1) has no model

using DiameterShares = ClassShares<kDiameterClasses>;

// The year-10 class shares of a tree; nullptr when the tree leaves no sprout.
const DiameterShares* SharesOf(ShareCache<DiameterShares>& cache, const TreeRecord& tree,
                               const ResultTable& midpoints) {
  const auto* sprout = FirstEntryHolding(kYear10SproutCoefficients,
                                         &Year10SproutCoefficients::majRows, tree.majRow);
  if (!sprout || (sprout->needsStump && tree.stumpDiameter == 0.0)) return nullptr;
  // Only the oaks' distribution depends on the stump.
  const double key = sprout->meanFromStump ? tree.stumpDiameter : 0.0;
  return &cache.Get(static_cast<int>(sprout - kYear10SproutCoefficients), key,
                    [&](DiameterShares& made) {
    const double mu = sprout->meanFromStump ? OakMeanDiameter(tree.stumpDiameter) : sprout->mean;
    const double sigma = sprout->sigma;
    double bounds[kDiameterClasses + 2];
    for (int k = 1; k <= kDiameterClasses + 1; ++k)
      bounds[k] = (midpoints(0, k) - 0.5 - mu) / sigma;
    SharesBetweenBounds(bounds, made);
    // The share of stems per cut tree goes with the class shares.
    made.carried = sprout->share;
  });
}

}  // namespace

void ProjectYear10StumpSprouts(Model& model) {
  HeldRecords<TreeRecord> trees(model.TreeRecords, model.TreeExpansions);
  ProjectYear10StumpSprouts(model, trees);
}

void ProjectYear10StumpSprouts(Model& model, RecordPieces<TreeRecord>& trees) {
  DiameterTables tables = StartDiameterTables(model, Period::Year10, Origin::Sprout);
  ResultTable& stmMaj = tables.stmMaj;
  ResultTable& stmSpp = tables.stmSpp;
  ResultTable& stmOak = tables.stmOak;

  ShareCache<DiameterShares> cache;
  double scratch[2][kTableColumns] = {};
  // Every tree in file order, each of its classes into the three tables in turn. A class
  // without a share adds 0, which changes no cell, unless the tree's per-acre factor makes it
  // something else.
  const double area = model.TotalPlotArea;
  ForEachRecord(trees, [&](const TreeRecord& tree, double expansion) {
    const DiameterShares* treeShares = SharesOf(cache, tree, stmMaj);
    if (!treeShares) return;
    // The cells of the tree's row and of the total row in each table; a table the tree has
    // no member row in takes the values into a scratch row instead, which nothing reads.
    const bool hasSppRow = tree.sppRow > 0 && tree.sppRow < kSppTotalRow;
    const bool hasOakRow = tree.oakRow > 0 && tree.oakRow < kOakTotalRow;
    double* rowCells[3] = {&stmMaj(tree.majRow, 0),
                           hasSppRow ? &stmSpp(tree.sppRow, 0) : scratch[0],
                           hasOakRow ? &stmOak(tree.oakRow, 0) : scratch[0]};
    double* totalCells[3] = {&stmMaj(kMajTotalRow, 0),
                             hasSppRow ? &stmSpp(kSppTotalRow, 0) : scratch[1],
                             hasOakRow ? &stmOak(kOakTotalRow, 0) : scratch[1]};
    // The two totals of the tree's classes add up in registers, in the order of the cells.
    double rowTotal[3], grandTotal[3];
    for (int t = 0; t < 3; ++t) {
      rowTotal[t] = rowCells[t][kDiameterTotalColumn];
      grandTotal[t] = totalCells[t][kDiameterTotalColumn];
    }
    const double share = treeShares->carried;
    const bool allClasses = PerAcre(0.0 * share, expansion, area) != 0.0;
    const int first = allClasses ? 1 : treeShares->first;
    const int last = allClasses ? kDiameterClasses : treeShares->last;
    for (int k = first; k <= last; ++k) {
      const double v = PerAcre(treeShares->share[k] * share, expansion, area);
      for (int t = 0; t < 3; ++t) {
        rowCells[t][k] += v;
        totalCells[t][k] += v;
        rowTotal[t] += v;
        grandTotal[t] += v;
      }
    }
    for (int t = 0; t < 3; ++t) {
      rowCells[t][kDiameterTotalColumn] = rowTotal[t];
      totalCells[t][kDiameterTotalColumn] = grandTotal[t];
    }
  });

  // Basal area and stocking class by class from the stems, row by row; unlike the other
  // projections, species group stocking comes from the group's own stems and equation.
  for (int r = 1; r < kSppTotalRow; ++r) {
    for (int k = 1; k <= kDiameterClasses; ++k) {
      if (r < kOakTotalRow) {
        const double m = stmOak(0, k);
        AddWithTotals(tables.stkOak, kOakTotalRow, kDiameterTotalColumn, r, k,
                      CellStocking(kOak, r, m, stmOak(r, k)));
        AddWithTotals(tables.basOak, kOakTotalRow, kDiameterTotalColumn, r, k,
                      CellBasalArea(m, stmOak(r, k)));
      }
      if (r < kMajTotalRow) {
        const double m = stmMaj(0, k);
        AddWithTotals(tables.stkMaj, kMajTotalRow, kDiameterTotalColumn, r, k,
                      CellStocking(kMaj, r, m, stmMaj(r, k)));
        AddWithTotals(tables.basMaj, kMajTotalRow, kDiameterTotalColumn, r, k,
                      CellBasalArea(m, stmMaj(r, k)));
      }
      const double m = stmSpp(0, k);
      AddWithTotals(tables.stkSpp, kSppTotalRow, kDiameterTotalColumn, r, k,
                    CellStocking(kSpp, r, m, stmSpp(r, k)));
      AddWithTotals(tables.basSpp, kSppTotalRow, kDiameterTotalColumn, r, k,
                    CellBasalArea(m, stmSpp(r, k)));
    }
  }
}

}  // namespace grove
