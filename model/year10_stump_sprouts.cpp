// Year-10 stump sprouts: every cut tree leaves a fixed share of one stem, spread over the ten
// 1-inch diameter classes by a normal distribution whose mean depends on the tree's major
// species and stump diameter. The tree's sprouting probability does not enter here.

#include <cmath>
#include <deque>
#include <mutex>
#include <vector>

#include "input/work_split.h"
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

// The year-10 class shares of every tree (nullptr: the tree leaves no sprout); the caches,
// one for each range of trees so that the ranges run side by side, own them.
struct TreeDiameterShares {
  std::deque<ShareCache<DiameterShares>> caches;
  std::vector<const DiameterShares*> of;  // by tree
};

TreeDiameterShares FindDiameterShares(const std::vector<TreeRecord>& trees,
                                      const ResultTable& midpoints, int threads) {
  TreeDiameterShares found;
  found.of.resize(trees.size());
  std::mutex cachesLock;
  RunOverRanges(trees.size(), threads, 16384, [&](std::size_t begin, std::size_t end) {
    ShareCache<DiameterShares>* cache;
    {
      const std::lock_guard<std::mutex> lock(cachesLock);
      cache = &found.caches.emplace_back();
    }
    for (std::size_t i = begin; i < end; ++i) {
      const TreeRecord& tree = trees[i];
      const auto* sprout = FirstEntryHolding(kYear10SproutCoefficients,
                                             &Year10SproutCoefficients::majRows, tree.majRow);
      if (!sprout || (sprout->needsStump && tree.stumpDiameter == 0.0)) continue;
      // Only the oaks' distribution depends on the stump.
      const double key = sprout->meanFromStump ? tree.stumpDiameter : 0.0;
      found.of[i] = &cache->Get(static_cast<int>(sprout - kYear10SproutCoefficients), key,
                                [&](DiameterShares& made) {
        const double mu =
            sprout->meanFromStump ? OakMeanDiameter(tree.stumpDiameter) : sprout->mean;
        const double sigma = sprout->sigma;
        double bounds[kDiameterClasses + 2];
        for (int k = 1; k <= kDiameterClasses + 1; ++k)
          bounds[k] = (midpoints(0, k) - 0.5 - mu) / sigma;
        SharesBetweenBounds(bounds, made);
        // The share of stems per cut tree goes with the class shares.
        made.carried = sprout->share;
      });
    }
  });
  return found;
}

}  // namespace

void ProjectYear10StumpSprouts(Model& model, int threads) {
  DiameterTables tables = StartDiameterTables(model, Period::Year10, Origin::Sprout);
  ResultTable& stmMaj = tables.stmMaj;
  ResultTable& stmSpp = tables.stmSpp;
  ResultTable& stmOak = tables.stmOak;

  const TreeDiameterShares shares = FindDiameterShares(model.TreeRecords, stmMaj, threads);
  // Each table takes every tree in file order, so each cell adds up as it would alone. A
  // class without a share adds 0, which changes no cell, unless the tree's per-acre factor
  // makes it something else.
  const double area = model.TotalPlotArea;
  const std::vector<TreeRecord>& trees = model.TreeRecords;
  RunTasks(3, threads, [&](std::size_t grouping) {
    for (std::size_t i = 0; i < trees.size(); ++i) {
      const DiameterShares* treeShares = shares.of[i];
      if (!treeShares) continue;
      const TreeRecord& tree = trees[i];
      int row = tree.majRow;
      ResultTable* table = &stmMaj;
      int totalRow = kMajTotalRow;
      if (grouping == kSpp) {
        if (!(tree.sppRow > 0 && tree.sppRow < kSppTotalRow)) continue;
        row = tree.sppRow, table = &stmSpp, totalRow = kSppTotalRow;
      } else if (grouping == kOak) {
        if (!(tree.oakRow > 0 && tree.oakRow < kOakTotalRow)) continue;
        row = tree.oakRow, table = &stmOak, totalRow = kOakTotalRow;
      }
      const double share = treeShares->carried;
      const bool allClasses = PerAcre(0.0 * share, tree.expansion, area) != 0.0;
      const int first = allClasses ? 1 : treeShares->first;
      const int last = allClasses ? kDiameterClasses : treeShares->last;
      // The two totals of the tree's classes add up in registers, in the order of the cells.
      double rowTotal = (*table)(row, kDiameterTotalColumn);
      double grandTotal = (*table)(totalRow, kDiameterTotalColumn);
      for (int k = first; k <= last; ++k) {
        const double v = PerAcre(treeShares->share[k] * share, tree.expansion, area);
        (*table)(row, k) += v;
        (*table)(totalRow, k) += v;
        rowTotal += v;
        grandTotal += v;
      }
      (*table)(row, kDiameterTotalColumn) = rowTotal;
      (*table)(totalRow, kDiameterTotalColumn) = grandTotal;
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
