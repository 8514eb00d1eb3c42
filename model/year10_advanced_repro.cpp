// Year-10 advanced reproduction: every tallied stem grows to a year-10 height, then to a mean
// diameter, survives with a probability of its species, and its surviving share is spread
// over half-inch diameter classes. The half-inch tables carry on to year 21; the report tables
// take their pairs as 1-inch classes.

#include <cmath>
#include <span>
#include <vector>

#include "input/work_split.h"
#include "model/class_shares.h"

#include "model/diameter_tables.h"
#include "model/per_acre.h"
#include "model/projections.h"

namespace grove {
namespace {

enum class Form {
  kConstant,     // c
  kPower,        // c x^e, as std::pow
  kLogPower,     // c x^e, as exp(e ln x)
  kExponential,  // c exp(e / x)
  kLogistic,     // 1 / (1 + exp(c + e / x))
  kOakHeight,    // the oak height equation below
};

struct Equation {
  RowRanges majRows;
  Form form;
  double c;
  double e;
};

// Year-10 height in feet from X.
constexpr Equation kHeightEquations[] = {
    {{{{2, 2}}}, Form::kLogPower, 13.43, 0.28},    // DOGWOOD
    {{{{3, 3}}}, Form::kLogPower, 11.84, 0.52},    // SASSAFRAS
    {{{{4, 4}}}, Form::kLogPower, 11.48, 0.54},    // HICKORY
    {{{{5, 5}}}, Form::kLogPower, 12.1, 0.57},     // BLACKGUM
    {{{{6, 13}}}, Form::kOakHeight, 15.87, 0.0},  // oaks
};

// Oak height: 15.87 exp(cL + cK - 0.16 / X + 0.04 Y), cL and cK by code, 0 for other codes.
struct CodeEffect {
  int code;
  double effect;
};
constexpr CodeEffect kOakLEffects[] = {{1, -0.06}, {3, -0.19}};
constexpr CodeEffect kOakKEffects[] = {{1, -0.06}, {2, -0.11}};
constexpr double kOakHeightPerX = -0.16;
constexpr double kOakHeightPerY = 0.04;

// Survival probability to year 10 from X.
constexpr Equation kSurvivalEquations[] = {
    {{{{2, 2}}}, Form::kConstant, 0.76, 0.0},
    {{{{3, 3}}}, Form::kLogistic, -1.1339, 0.2933},
    {{{{4, 4}}}, Form::kConstant, 0.93, 0.0},
    {{{{5, 5}}}, Form::kLogistic, -4.0381, 0.7375},
    {{{{6, 13}}}, Form::kLogistic, -2.3264, 0.1803},
};

// Year-10 mean diameter in inches from the year-10 height.
constexpr Equation kDiameterEquations[] = {
    {{{{2, 2}}}, Form::kPower, 0.008017, 1.949509},
    {{{{3, 3}}}, Form::kExponential, 4.786553, -17.401413},
    {{{{4, 4}}}, Form::kPower, 0.053192, 1.223283},
    {{{{5, 5}}}, Form::kPower, 0.014833, 1.633426},
    {{{{6, 13}}}, Form::kPower, 0.06092, 1.17942},
};

// Spread of the year-10 diameter in inches.
struct Spread {
  RowRanges majRows;
  double sigma;
};
constexpr Spread kDiameterSpreads[] = {
    {{{{2, 2}}}, 0.34847086},
    {{{{3, 3}}}, 0.30326603},
    {{{{4, 4}}}, 0.29403097},
    {{{{5, 5}}}, 0.30099007},
    {{{{6, 13}}}, 0.47541182},
};

double EffectOf(const CodeEffect (&effects)[2], int code) {
  for (const CodeEffect& effect : effects)
    if (effect.code == code) return effect.effect;
  return 0.0;
}

double OakHeight(double c, const ReproRecord& record) {
  const double x = record.column9;
  const double y = record.column10;
  const int l = record.column7 < 0 ? record.column3 : record.column7;
  const int k = record.column6 < 0 ? record.column2 : record.column6;
  return c * std::exp(EffectOf(kOakLEffects, l) + EffectOf(kOakKEffects, k) +
                      kOakHeightPerX / x + kOakHeightPerY * y);
}

// A size value of 0 is a seedling too small to measure. Each equation has a finite limit
// there, taken instead of the arithmetic (which would give NaN for 0 times an infinity and
// depends on the sign of a zero): a positive power of 0 is 0, exp(e / x) with e < 0 is 0, a
// logistic 1 / (1 + exp(c + e / x)) with e > 0 is 0, and so is the oak height.
double LimitAtZero(const Equation& equation) {
  switch (equation.form) {
    case Form::kConstant: return equation.c;
    case Form::kPower:
    case Form::kLogPower:
    case Form::kExponential:
    case Form::kLogistic:
    case Form::kOakHeight: return 0.0;
  }
  return 0.0;
}

// The limits above hold for the signs of the coefficients of the tables.
template <std::size_t N>
constexpr bool HasFiniteLimitAtZero(const Equation (&table)[N]) {
  for (const Equation& equation : table) {
    switch (equation.form) {
      case Form::kPower:
      case Form::kLogPower:
      case Form::kLogistic:
        if (!(equation.e > 0.0)) return false;
        break;
      case Form::kExponential:
        if (!(equation.e < 0.0)) return false;
        break;
      case Form::kConstant:
      case Form::kOakHeight:
        break;
    }
  }
  return kOakHeightPerX < 0.0;
}
static_assert(HasFiniteLimitAtZero(kHeightEquations));
static_assert(HasFiniteLimitAtZero(kSurvivalEquations));
static_assert(HasFiniteLimitAtZero(kDiameterEquations));

double Evaluate(const Equation& equation, double x, const ReproRecord& record) {
  if (x == 0.0) return LimitAtZero(equation);
  switch (equation.form) {
    case Form::kConstant: return equation.c;
    case Form::kPower: return equation.c * std::pow(x, equation.e);
    case Form::kLogPower: return equation.c * std::exp(equation.e * std::log(x));
    case Form::kExponential: return equation.c * std::exp(equation.e / x);
    case Form::kLogistic: return 1.0 / (1.0 + std::exp(equation.c + equation.e / x));
    case Form::kOakHeight: return OakHeight(equation.c, record);
  }
  return 0.0;
}

constexpr int kFineClasses = 9;       // [0, 0.5), ..., [4.0, 4.5) inches
constexpr int kFineTopBound = 10;     // column of the 4.5-inch bound
constexpr int kOneInchWithStems = 4;  // 1-inch classes made of two fine classes

using FineShares = ClassShares<kFineClasses>;


// The fine class shares of a record, with their normaliser; nullptr for mixed species, which
// are not projected.
const FineShares* SharesOf(ShareCache<FineShares>& cache, const ReproRecord& record,
                           const ResultTable& bounds) {
  const Spread* spread = FirstEntryHolding(kDiameterSpreads, &Spread::majRows, record.majRow);
  if (!spread || !FirstEntryHolding(kHeightEquations, &Equation::majRows, record.majRow))
    return nullptr;
  const double mu = record.year10Size;
  return &cache.Get(static_cast<int>(spread - kDiameterSpreads), mu, [&](FineShares& made) {
    const double sigma = spread->sigma;
    double standardised[kFineClasses + 2];
    for (int a = 1; a <= kFineTopBound; ++a) standardised[a] = (bounds(0, a) - mu) / sigma;
    SharesBetweenBounds(standardised, made);
    double normalizer = 0.0;  // the mass from 0 inches up to mu + 3 sigma
    for (int a = 1; a <= kFineClasses; ++a) normalizer += made.share[a];
    normalizer += ClassProbability(standardised[kFineTopBound], 3.0);
    made.carried = normalizer;
  });
}

}  // namespace

void GrowStems(std::span<ReproRecord> records) {
  for (ReproRecord& record : records) {
    const Equation* height =
        FirstEntryHolding(kHeightEquations, &Equation::majRows, record.majRow);
    const Equation* survival =
        FirstEntryHolding(kSurvivalEquations, &Equation::majRows, record.majRow);
    const Equation* diameter =
        FirstEntryHolding(kDiameterEquations, &Equation::majRows, record.majRow);
    if (!height || !survival || !diameter) continue;  // mixed species
    record.year10Size = Evaluate(*height, record.column9, record);
    record.year10Survival = Evaluate(*survival, record.column9, record);
    record.year10Size = Evaluate(*diameter, record.year10Size, record);
  }
}

void ProjectYear10AdvancedRepro(Model& model, int threads) {
  // Each record on its own, so that ranges of records run side by side.
  std::vector<ReproRecord>& records = model.ReproRecords;
  RunOverRanges(records.size(), threads, 16384, [&](std::size_t begin, std::size_t end) {
    GrowStems(std::span<ReproRecord>(records).subspan(begin, end - begin));
  });
  HeldRecords<ReproRecord> stems(model.ReproRecords, model.ReproExpansions);
  ProjectYear10AdvancedRepro(model, stems, threads);
}

void ProjectYear10AdvancedRepro(Model& model, RecordPieces<ReproRecord>& stems, int threads) {
  ResultTable& fineMaj = StartTable(model, model.Yr10ReproFineMaj, kMajRows);
  ResultTable& fineSpp = StartTable(model, model.Yr10ReproFineSpp, kSppRows);
  WriteClassRow(fineMaj, 0.0, 0.5);
  WriteClassRow(fineSpp, 0.0, 0.5);
  DiameterTables tables = StartDiameterTables(model, Period::Year10, Origin::Repro);
  ResultTable& stmMaj = tables.stmMaj;
  ResultTable& stmSpp = tables.stmSpp;
  ResultTable& stmOak = tables.stmOak;

  // Each table takes every stem in file order, so each cell adds up as it would alone. A
  // class without a share adds 0, which changes no cell, unless the normaliser or the stem's
  // per-acre factor makes it something else.
  const double area = model.TotalReproPlotArea;
  static_assert(kYear10AdvancedReproWalkers == 2);
  RunTasks(2, stems.WalkersRunApart() ? 2 : threads, [&](std::size_t table) {
    ResultTable& fine = table == 0 ? fineMaj : fineSpp;
    ShareCache<FineShares> cache;
    ForEachRecord(stems, [&](const ReproRecord& record, double expansion) {
      const FineShares* stemShares = SharesOf(cache, record, fineMaj);
      if (!stemShares) return;
      int row = record.majRow;
      if (table == 1) {
        if (!(record.sppRow > 0 && record.sppRow < kSppTotalRow)) return;
        row = record.sppRow;
      }
      const double survival = record.year10Survival;
      const double normalizer = stemShares->carried;
      const bool allClasses = PerAcre(survival * 0.0, expansion, area) / normalizer != 0.0;
      const int first = allClasses ? 1 : stemShares->first;
      const int last = allClasses ? kFineClasses : stemShares->last;
      for (int a = first; a <= last; ++a)
        fine(row, a) += PerAcre(survival * stemShares->share[a], expansion, area) / normalizer;
    });
  });

  // From lower bounds to midpoints; the 4.5-inch bound stays.
  for (int a = 1; a <= kFineClasses; ++a) {
    fineMaj(0, a) += 0.25;
    fineSpp(0, a) += 0.25;
  }

  // 1-inch class k holds the fine classes [k-1, k-0.5) and [k-0.5, k).
  for (int r = 1; r < kMajTotalRow; ++r)
    for (int k = 1; k <= kOneInchWithStems; ++k)
      stmMaj(r, k) = fineMaj(r, 2 * k - 1) + fineMaj(r, 2 * k);
  for (int r = 1; r < kSppTotalRow; ++r)
    for (int k = 1; k <= kOneInchWithStems; ++k)
      stmSpp(r, k) = fineSpp(r, 2 * k - 1) + fineSpp(r, 2 * k);

  for (int r = 1; r < kMajTotalRow; ++r)
    for (int k = 1; k <= kDiameterClasses; ++k)
      AddToTotals(stmMaj, kMajTotalRow, kDiameterTotalColumn, r, k, stmMaj(r, k));
  for (int r = 1; r < kSppTotalRow; ++r) {
    const int group = SppGroupRow(r);
    for (int k = 1; k <= kDiameterClasses; ++k) {
      AddToTotals(stmSpp, kSppTotalRow, kDiameterTotalColumn, r, k, stmSpp(r, k));
      if (group > 0)
        AddWithTotals(stmOak, kOakTotalRow, kDiameterTotalColumn, group, k, stmSpp(r, k));
    }
  }

  AddBasalAreaAndSpeciesStocking(tables);
}

}  // namespace grove
