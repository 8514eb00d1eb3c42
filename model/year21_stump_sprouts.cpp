// Year-21 stump sprouts, from the year-5 sprout stems by height class: the stems of each
// height class survive with a logistic probability of height and spread over the ten 1-inch
// diameter classes around a mean diameter that is a power of height.

#include <cmath>

#include "model/diameter_tables.h"
#include "model/projections.h"

namespace grove {
namespace {

// Survival S = 1 / (1 + exp(-(f H + g + w))) + v; mean diameter t H^o, spread sigma.
struct Year21SproutCoefficients {
  RowRanges majRows;
  RowRanges sppRows;
  double o, t, f, g, w, v, sigma;
};

// Mixed species, dogwood, sassafras and blackgum (MAJ 1, 2, 3, 5; SPP 32-36) have no model.
// Blackjack oak's exponent (0.94563) and the red oaks' (0.945633) do differ.
constexpr Year21SproutCoefficients kYear21SproutCoefficients[] = {
    // MAJ rows    SPP rows      o         t          f       g        w        v       sigma
    {{{{4, 4}}}, {{{1, 9}}}, 1.98553, 0.0173, 0, 0, 0, 0.1445, 0.4379},
    {{{{6, 6}}}, {{{10, 10}}}, 1.044378, 0.223856, 0.2157, -0.5272, 0, 0, 0.8945},
    {{{{7, 7}}}, {{{11, 11}}}, 1.044378, 0.223856, 0.2157, -0.5272, -2.0625, 0, 0.8945},
    {{{{8, 8}}}, {{{12, 12}}}, 0.94563, 0.390111, 0.3918, -3.5671, 0, 0, 0.8863},
    {{{{9, 9}}}, {{{13, 13}}}, 1.235211, 0.181699, 0.3713, -4.5918, 0, 0, 0.7175},
    {{{{10, 10}}}, {{{14, 14}}}, 0.944643, 0.3856119, 0.3474, -3.4153, 0, 0, 0.9099},
    {{{{11, 12}}}, {{{15, 16}}}, 0.945633, 0.390111, 0.3918, -3.5671, 0, 0, 0.8863},
    {{{{13, 13}}}, {{{17, 31}}}, 1.169309, 0.205103, 0.3605, -3.1088, 0, 0, 0.9827},
};

// Spreads the year-5 stems of `row` over the diameter classes of `year21`, height class by
// height class; the cells of `row` only (and the total row when `totalRow` > 0).
void GrowToYear21(const Year21SproutCoefficients& c, const ResultTable& year5, int row,
                  ResultTable& year21, int totalRow) {
  for (int h = 1; h <= 25; ++h) {
    const double height = year5(0, h);
    const double survival = 1.0 / (1.0 + std::exp(-(c.f * height + c.g + c.w))) + c.v;
    const double mu = c.t * std::exp(c.o * std::log(height));
    for (int a = 1; a <= kDiameterClasses; ++a) {
      const double p = ClassProbability((year21(0, a) - 0.5 - mu) / c.sigma,
                                        (year21(0, a + 1) - 0.5 - mu) / c.sigma);
      const double stems = survival * p * year5(row, h);
      year21(row, a) += stems;
      if (totalRow > 0) year21(totalRow, a) += stems;
    }
  }
}

}  // namespace

void ProjectYear21StumpSprouts(Model& model) {
  DiameterTables tables = StartDiameterTables(model, Period::Year21, Origin::Sprout);
  ResultTable& stmMaj = tables.stmMaj;
  ResultTable& stmSpp = tables.stmSpp;
  ResultTable& stmOak = tables.stmOak;

  // Only this run's year-5 stems grow on: a table of an earlier run is another stand.
  if (!ComputedByThisRun(model, model.Yr5SproutStmMaj) ||
      !ComputedByThisRun(model, model.Yr5SproutStmSpp))
    return;
  const ResultTable& year5Maj = model.Yr5SproutStmMaj.table;
  const ResultTable& year5Spp = model.Yr5SproutStmSpp.table;

  for (int i = 1; i < kMajTotalRow; ++i) {
    const auto* c =
        FirstEntryHolding(kYear21SproutCoefficients, &Year21SproutCoefficients::majRows, i);
    if (c) GrowToYear21(*c, year5Maj, i, stmMaj, kMajTotalRow);
  }
  for (int j = 1; j < kSppTotalRow; ++j) {
    const auto* c =
        FirstEntryHolding(kYear21SproutCoefficients, &Year21SproutCoefficients::sppRows, j);
    if (c) GrowToYear21(*c, year5Spp, j, stmSpp, 0);
  }

  // Row totals, the SPP total row, and the species groups summed from the individual species.
  for (int k = 1; k < kSppTotalRow; ++k) {
    const int group = SppGroupRow(k);
    for (int l = 1; l <= kDiameterClasses; ++l) {
      const double x = stmSpp(k, l);
      AddToTotals(stmSpp, kSppTotalRow, kDiameterTotalColumn, k, l, x);
      if (group > 0) AddWithTotals(stmOak, kOakTotalRow, kDiameterTotalColumn, group, l, x);
      if (k < kMajTotalRow) {
        stmMaj(k, kDiameterTotalColumn) += stmMaj(k, l);
        stmMaj(kMajTotalRow, kDiameterTotalColumn) += stmMaj(k, l);
      }
    }
  }

  AddBasalAreaAndSpeciesStocking(tables);
}

}  // namespace grove
