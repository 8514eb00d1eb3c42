#pragma once
// Post-stratified estimation as the FIA program publishes it (Bechtold and Patterson 2005,
// USDA Forest Service GTR SRS-80): plot values summed to strata means, weighted by the
// strata's shares of their estimation unit, expanded by the unit's area and summed over the
// units; a total's variance, and a ratio of two totals (a value per acre of a domain) with
// the variance that the totals' covariance gives it.

#include <span>
#include <string_view>

#include "fia/fia_population.h"

namespace grove {

// A population total or ratio and its variance.
struct PopulationEstimate {
  double estimate = 0.0;
  double variance = 0.0;
  long long plots = 0;        // plots whose value (the numerator's) is not 0
  long long plotsDomain = 0;  // plots whose denominator value is not 0; of a total, all plots
  // The sampling error in percent of the estimate (NaN for an estimate of 0), and the 95 %
  // interval of a normal distribution.
  double SamplingErrorPercent() const;
  double IntervalLow() const;
  double IntervalHigh() const;
};

// The total of the plot values `y` (one per plot of the evaluation, in its order), each the
// sum over the plot's conditions of the condition's share of the plot (adjusted for
// non-response) times its value.
PopulationEstimate EstimateTotal(const FiaEvaluation& evaluation, std::span<const double> y);

// The ratio of the totals of `y` and `x` (say, stems over acres of a domain).
PopulationEstimate EstimateRatio(const FiaEvaluation& evaluation, std::span<const double> y,
                                 std::span<const double> x);

// The non-response adjustment of a condition's share of its plot: by the plot its share is
// measured on (PROP_BASIS MACR: the macroplot; otherwise the subplot).
double AreaAdjustment(const FiaStratum& stratum, std::string_view propBasis);

}  // namespace grove
