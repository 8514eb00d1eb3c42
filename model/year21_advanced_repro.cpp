// Year-21 advanced reproduction, from the year-10 stems by half-inch class: each class grows
// to a year-21 diameter, survives with a logistic probability of its year-10 diameter and is
// spread over the ten 1-inch classes.

#include <cmath>

#include "model/diameter_tables.h"
#include "model/projections.h"

namespace grove {
namespace {

// Year-10 diameter F to year 21: G = u F + t, then 1.93 G - 1.33 unless that is below F;
// survival 1 / (1 + exp(o F + h)); spread sigma.
struct Year21ReproCoefficients {
  RowRanges majRows;
  RowRanges sppRows;
  double sigma, u, t, o, h;
};

// clang-format off
constexpr Year21ReproCoefficients kYear21ReproCoefficients[] = {
  // MAJ rows           SPP rows                sigma       u          t          o        h
  {{{{2, 2}}},           {{{32, 32}}},           0.016124,   1.086322,  0.48837,   -2.0249, 0.4386},
  {{{{3, 3}}},           {{{33, 33}}},           0.017607,   -0.008467, 1.748603,  -3.3569, 4.5062},
  {{{{4, 4}}},           {{{1, 9}}},             0.02302,    1.314908,  -0.041687, -2.8995, 0.991},
  {{{{5, 5}}},           {{{34, 36}}},           0.020248,   1.424688,  -0.040943, -4.1497, 1.8431},
  {{{{6, 6}}},           {{{10, 10}}},           0.2562145,  1.531722,  0.080544,  -1.9856, 0.335},
  {{{{7, 7}}},           {{{11, 11}}},           0.12530762, 1.479987,  0.084829,  -1.6617, 0.2105},
  {{{{8, 8}, {10, 12}}}, {{{12, 12}, {14, 16}}}, 0.36101593, 1.651906,  0.095405,  -2.2379, 1.6128},
  {{{{9, 9}}},           {{{13, 13}}},           0.36101593, 1.636749,  0.0293,    -1.9682, 1.5069},
  {{{{13, 13}}},         {{{17, 31}}},           0.3747368,  1.542433,  0.136631,  -1.9172, 0.9859},
};  // mixed species (MAJ row 1) is not projected
// clang-format on

constexpr int kFineColumns = 10;  // half-inch midpoints 0.25 .. 4.25 and the 4.5-inch bound

// Grows the year-10 stems of `row` of `fine` into the cells of `row` of `year21`.
void GrowToYear21(const Year21ReproCoefficients& c, const ResultTable& fine, int row,
                  ResultTable& year21) {
  for (int w = 1; w <= kFineColumns; ++w) {
    const double f = fine(0, w);
    const double stems = fine(row, w);
    const double g = c.u * f + c.t;
    const double grown = 1.93 * g - 1.33;
    const double d = grown >= f ? grown : g;
    const double survival = 1.0 / (1.0 + std::exp(c.o * f + c.h));

    double share[kDiameterClasses + 1];
    double normalizer = 0.0;  // the mass from 0 inches up to d + 3 sigma
    for (int a = 1; a <= kDiameterClasses; ++a) {
      share[a] = ClassProbability((year21(0, a) - 0.5 - d) / c.sigma,
                                  (year21(0, a + 1) - 0.5 - d) / c.sigma);
      normalizer += share[a];
    }
    normalizer += ClassProbability((year21(0, kDiameterClasses + 1) - 0.5 - d) / c.sigma, 3.0);
    for (int a = 1; a <= kDiameterClasses; ++a)
      year21(row, a) += stems * share[a] * survival / normalizer;
  }
}

}  // namespace

void ProjectYear21AdvancedRepro(Model& model) {
  DiameterTables tables = StartDiameterTables(model, Period::Year21, Origin::Repro);
  ResultTable& stmMaj = tables.stmMaj;
  ResultTable& stmSpp = tables.stmSpp;
  ResultTable& stmOak = tables.stmOak;

  // Only this run's year-10 stems grow on: a table of an earlier run is another stand.
  if (!ComputedByThisRun(model, model.Yr10ReproFineMaj) ||
      !ComputedByThisRun(model, model.Yr10ReproFineSpp))
    return;
  const ResultTable& fineMaj = model.Yr10ReproFineMaj.table;
  const ResultTable& fineSpp = model.Yr10ReproFineSpp.table;

  for (int i = 2; i < kMajTotalRow; ++i) {
    const auto* c =
        FirstEntryHolding(kYear21ReproCoefficients, &Year21ReproCoefficients::majRows, i);
    if (c) GrowToYear21(*c, fineMaj, i, stmMaj);
  }
  for (int i = 1; i < kMajTotalRow; ++i) {
    for (int a = 1; a <= kDiameterClasses; ++a)
      AddToTotals(stmMaj, kMajTotalRow, kDiameterTotalColumn, i, a, stmMaj(i, a));
  }

  for (int j = 1; j < kSppTotalRow; ++j) {
    const auto* c =
        FirstEntryHolding(kYear21ReproCoefficients, &Year21ReproCoefficients::sppRows, j);
    if (c) GrowToYear21(*c, fineSpp, j, stmSpp);
  }
  for (int j = 1; j < kSppTotalRow; ++j) {
    const int group = SppGroupRow(j);
    for (int a = 1; a <= kDiameterClasses; ++a) {
      AddToTotals(stmSpp, kSppTotalRow, kDiameterTotalColumn, j, a, stmSpp(j, a));
      if (group > 0)
        AddWithTotals(stmOak, kOakTotalRow, kDiameterTotalColumn, group, a, stmSpp(j, a));
    }
  }

  AddBasalAreaAndSpeciesStocking(tables);
}

}  // namespace grove
