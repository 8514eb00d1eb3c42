// Stump diameter and the probability that a cut tree's stump sprouts, by major species row.
// The probability uses the stump diameter, so ComputeStumpDiameters runs first.

#include <cmath>
#include <span>

#include "input/work_split.h"
#include "model/coefficient_rows.h"
#include "model/projections.h"

namespace grove {
namespace {

// stumpDiameter = b * dbh^a.
struct StumpDiameterCoefficients {
  int majRow;
  const char* species;
  double b;
  double a;
};

constexpr StumpDiameterCoefficients kStumpDiameter[] = {
    {1, "mixed species", 0.0, 0.0},
    {2, "dogwood", 1.309154, 0.974905},
    {3, "sassafras", 1.359023, 0.92106},
    {4, "hickory", 1.371782, 0.987114},
    {5, "blackgum", 1.431586, 0.959947},
    {6, "white oak", 1.544258, 0.953179},
    {7, "post oak", 1.544258, 0.953179},
    {8, "blackjack oak", 1.332248, 0.995508},
    {9, "black oak", 1.270339, 1.010488},
    {10, "scarlet oak", 1.422217, 0.979834},
    {11, "southern red oak", 1.332248, 0.995508},
    {12, "northern red oak", 1.21541, 1.037708},
    {13, "other oaks", 1.332248, 0.995508},
};
static_assert(IsInMajorRowOrder(kStumpDiameter));

// sproutProbability = c + 1 / (1 + exp(-(b0 + b1*S + b2*K2 + b3*S*K2 + b4*K3))),
// S the stump diameter, K2 and K3 the record's columns 2 and 3.
struct SproutingCoefficients {
  int majRow;
  const char* species;
  double c;
  double b0;
  double b1;  // S
  double b2;  // K2
  double b3;  // S * K2
  double b4;  // K3
};

constexpr SproutingCoefficients kSprouting[] = {
    {1, "mixed species", 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {2, "dogwood", 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {3, "sassafras", 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {4, "hickory", 0.4639, 0.0, 0.0, 0.0, 0.0, 0.0},
    {5, "blackgum", 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {6, "white oak", 0.0, 1.7378, -0.5476, -0.0546, 0.00332, 0.0705},
    {7, "post oak", 0.0, 2.6481, -0.3005, 0.0, 0.0, 0.0},
    {8, "blackjack oak", 0.0, 2.6481, -0.3005, 0.0, 0.0, 0.0},
    {9, "black oak", 0.0, -0.7523, -0.2691, 0.0, 0.0, 0.0615},
    {10, "scarlet oak", 0.0, 5.771, -0.3513, 0.0, 0.0, 0.0},
    {11, "southern red oak", 0.0, 3.9418, -0.2897, 0.0, 0.0, 0.0},
    {12, "northern red oak", 0.0, 3.9418, -0.2897, 0.0, 0.0, 0.0},
    {13, "other oaks", 0.0, 2.8219, -0.268, 0.0, 0.0, 0.0},
};
static_assert(IsInMajorRowOrder(kSprouting));

constexpr std::size_t kTreesPerRange = 16384;

void StumpDiameters(std::span<TreeRecord> trees) {
  for (TreeRecord& tree : trees) {
    const StumpDiameterCoefficients& k = ForMajorRow(kStumpDiameter, tree.majRow);
    tree.stumpDiameter = k.b * std::exp(k.a * std::log(tree.dbh));
  }
}

void SproutProbabilities(std::span<TreeRecord> trees) {
  for (TreeRecord& tree : trees) {
    const SproutingCoefficients& k = ForMajorRow(kSprouting, tree.majRow);
    const double s = tree.stumpDiameter;
    const double k2 = tree.column2;
    const double k3 = tree.column3;
    const double eta = k.b0 + k.b1 * s + k.b2 * k2 + k.b3 * s * k2 + k.b4 * k3;
    tree.sproutProbability = k.c + 1.0 / (1.0 + std::exp(-eta));
  }
}

// Every tree on its own: the ranges of trees may run side by side.
void OverRanges(std::vector<TreeRecord>& trees, int threads, void (*compute)(std::span<TreeRecord>)) {
  RunOverRanges(trees.size(), threads, kTreesPerRange, [&](std::size_t begin, std::size_t end) {
    compute(std::span<TreeRecord>(trees).subspan(begin, end - begin));
  });
}

}  // namespace

void ComputeStumpDiameters(std::vector<TreeRecord>& trees, int threads) {
  OverRanges(trees, threads, &StumpDiameters);
}

void ComputeSproutProbabilities(std::vector<TreeRecord>& trees, int threads) {
  OverRanges(trees, threads, &SproutProbabilities);
}

void PrepareTrees(std::span<TreeRecord> trees) {
  StumpDiameters(trees);
  SproutProbabilities(trees);
}

}  // namespace grove
