#include "fia/fia_estimator.h"

#include <cmath>
#include <vector>

namespace grove {
namespace {

// The z value of a two-sided 95 % interval.
constexpr double kNormal95 = 1.959963984540054;

struct Totals {
  double y = 0.0, x = 0.0;
  double varianceY = 0.0, varianceX = 0.0, covariance = 0.0;
  long long plotsY = 0, plotsX = 0;
};

// Sums within strata, then the unit totals and their variances:
//   unit total     A * sum_h W_h * ybar_h
//   unit variance  A^2 / n * (sum_h W_h n_h v_h + sum_h (1 - W_h) (n_h / n) v_h)
// with A the unit's area, n its plots, W_h = P1POINTCNT / P1PNTCNT_EU, n_h = P2POINTCNT and
// v_h = (sum y^2 - n_h ybar_h^2) / (n_h (n_h - 1)) the variance of the stratum mean (the
// covariance likewise, with sum x y); the units' totals and variances add up.
Totals SumUnits(const FiaEvaluation& evaluation, std::span<const double> y,
                std::span<const double> x) {
  struct Sums {
    double y = 0.0, x = 0.0, yy = 0.0, xx = 0.0, xy = 0.0;
  };
  std::vector<Sums> strata(evaluation.strata.size());
  Totals totals;
  for (std::size_t p = 0; p < evaluation.plots.size(); ++p) {
    Sums& sums = strata[evaluation.plots[p].stratum];
    const double yp = y[p], xp = x.empty() ? 0.0 : x[p];
    sums.y += yp;
    sums.x += xp;
    sums.yy += yp * yp;
    sums.xx += xp * xp;
    sums.xy += xp * yp;
    if (yp != 0.0) ++totals.plotsY;
    if (xp != 0.0) ++totals.plotsX;
  }
  std::vector<Totals> units(evaluation.units.size());
  for (std::size_t s = 0; s < strata.size(); ++s) {
    const FiaStratum& stratum = evaluation.strata[s];
    const FiaEstimationUnit& unit = evaluation.units[stratum.unit];
    const Sums& sums = strata[s];
    const double n = stratum.p2PointCount;
    const double meanY = sums.y / n, meanX = sums.x / n;
    const double pairs = n * (n - 1.0);
    const double varianceY = (sums.yy - n * meanY * meanY) / pairs;
    const double varianceX = (sums.xx - n * meanX * meanX) / pairs;
    const double covariance = (sums.xy - n * meanY * meanX) / pairs;
    const double weight = stratum.p1PointCount / unit.p1PointCount;
    // A stratum's part of the unit's variance: W_h n_h + (1 - W_h) n_h / n.
    const double share = weight * n + (1.0 - weight) * (n / unit.p2PointCount);
    Totals& sum = units[stratum.unit];
    sum.y += meanY * weight;
    sum.x += meanX * weight;
    sum.varianceY += varianceY * share;
    sum.varianceX += varianceX * share;
    sum.covariance += covariance * share;
  }
  for (std::size_t u = 0; u < units.size(); ++u) {
    const FiaEstimationUnit& unit = evaluation.units[u];
    const double area = unit.areaUsed;
    const double scale = area * area / unit.p2PointCount;
    totals.y += area * units[u].y;
    totals.x += area * units[u].x;
    totals.varianceY += scale * units[u].varianceY;
    totals.varianceX += scale * units[u].varianceX;
    totals.covariance += scale * units[u].covariance;
  }
  return totals;
}

}  // namespace

double PopulationEstimate::SamplingErrorPercent() const {
  return estimate == 0.0 ? NAN : std::sqrt(variance) / std::fabs(estimate) * 100.0;
}
double PopulationEstimate::IntervalLow() const {
  return estimate - kNormal95 * std::sqrt(variance);
}
double PopulationEstimate::IntervalHigh() const {
  return estimate + kNormal95 * std::sqrt(variance);
}

PopulationEstimate EstimateTotal(const FiaEvaluation& evaluation, std::span<const double> y) {
  const Totals totals = SumUnits(evaluation, y, {});
  return {totals.y, totals.varianceY, totals.plotsY,
          static_cast<long long>(evaluation.plots.size())};
}

PopulationEstimate EstimateRatio(const FiaEvaluation& evaluation, std::span<const double> y,
                                 std::span<const double> x) {
  const Totals totals = SumUnits(evaluation, y, x);
  PopulationEstimate ratio;
  ratio.plots = totals.plotsY;
  ratio.plotsDomain = totals.plotsX;
  if (totals.x == 0.0) {
    ratio.estimate = ratio.variance = NAN;
    return ratio;
  }
  ratio.estimate = totals.y / totals.x;
  const double r = ratio.estimate;
  const double variance =
      (totals.varianceY + r * r * totals.varianceX - 2.0 * r * totals.covariance) /
      (totals.x * totals.x);
  // Rounding can leave the variance of a ratio of one plot a hair below 0.
  ratio.variance = variance < 0.0 ? 0.0 : variance;
  return ratio;
}

double AreaAdjustment(const FiaStratum& stratum, std::string_view propBasis) {
  return propBasis == "MACR" ? stratum.adjustMacroplot : stratum.adjustSubplot;
}

}  // namespace grove
