// Year-10 stump sprouts: every cut tree leaves a fixed share of one stem, spread over the ten
// 1-inch diameter classes by a normal distribution whose mean depends on the tree's major
// species and stump diameter. The tree's sprouting probability does not enter here.

#include <cmath>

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

}  // namespace

void ProjectYear10StumpSprouts(Model& model) {
  DiameterTables tables = StartDiameterTables(model, Period::Year10, Origin::Sprout);
  ResultTable& stmMaj = tables.stmMaj;
  ResultTable& stmSpp = tables.stmSpp;
  ResultTable& stmOak = tables.stmOak;

  const double area = model.TotalPlotArea;
  for (const TreeRecord& tree : model.TreeRecords) {
    const auto* sprout = FirstEntryHolding(kYear10SproutCoefficients,
                                           &Year10SproutCoefficients::majRows, tree.majRow);
    if (!sprout || (sprout->needsStump && tree.stumpDiameter == 0.0)) continue;
    const double mu = sprout->meanFromStump ? OakMeanDiameter(tree.stumpDiameter) : sprout->mean;
    const double sigma = sprout->sigma;
    const bool hasSppRow = tree.sppRow > 0 && tree.sppRow < kSppTotalRow;
    const bool hasOakRow = tree.oakRow > 0 && tree.oakRow < kOakTotalRow;
    for (int k = 1; k <= kDiameterClasses; ++k) {
      const double p = ClassProbability((stmMaj(0, k) - 0.5 - mu) / sigma,
                                        (stmMaj(0, k + 1) - 0.5 - mu) / sigma);
      const double v = PerAcre(p * sprout->share, tree.expansion, area);
      AddWithTotals(stmMaj, kMajTotalRow, kDiameterTotalColumn, tree.majRow, k, v);
      if (hasSppRow) AddWithTotals(stmSpp, kSppTotalRow, kDiameterTotalColumn, tree.sppRow, k, v);
      if (hasOakRow) AddWithTotals(stmOak, kOakTotalRow, kDiameterTotalColumn, tree.oakRow, k, v);
    }
  }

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
