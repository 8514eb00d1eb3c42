// The preharvest stand summaries (stem density, basal area and percent stocking by 2-inch dbh
// class) and the year-5 stump sprout projection (sprout clumps per acre by 1-foot height
// class), each for the three row sets. Every value is per acre: each sample tree's share is
// divided by the total plot area of the cruise (or taken times the tree's own expansion), so a
// stand reads the same whatever plot size it was cruised with.

#include <algorithm>
#include <cmath>
#include <vector>

#include "input/work_split.h"
#include "model/class_shares.h"

#include "model/coefficient_rows.h"
#include "model/diameter_tables.h"
#include "model/model_limits.h"
#include "model/per_acre.h"
#include "model/projections.h"
#include "model/result_table.h"

namespace grove {
namespace {

constexpr int kClasses = 25;
static_assert(2.0 * kClasses == kDbhBeyondTheModel);
constexpr int kTotalColumn = kClasses + 1;

// Height of a sprout clump at year 5: normal with standard deviation s (feet) and mean m; for
// the oak rows the mean is C * exp(A / S + B * S), S the stump diameter (then m is 0 here).
struct Year5HeightCoefficients {
  int majRow;
  const char* species;
  double s;
  double m;
  double C;
  double A;
  double B;
};

constexpr Year5HeightCoefficients kYear5Height[] = {
    {1, "mixed species", 0.0, 0.0, 0.0, 0.0, 0.0},
    {2, "dogwood", 0.0, 0.0, 0.0, 0.0, 0.0},
    {3, "sassafras", 0.0, 0.0, 0.0, 0.0, 0.0},
    {4, "hickory", 2.7, 9.3, 0.0, 0.0, 0.0},
    {5, "blackgum", 0.0, 0.0, 0.0, 0.0, 0.0},
    {6, "white oak", 2.6038, 0.0, 19.3045, -1.48206, -0.01593},
    {7, "post oak", 2.2935, 0.0, 22.93317, -2.46946, -0.05122},
    {8, "blackjack oak", 2.6514, 0.0, 36.2425, -4.01481, -0.09151},
    {9, "black oak", 3.9179, 0.0, 35.09173, -3.61313, -0.05488},
    {10, "scarlet oak", 3.6056, 0.0, 38.13333, -5.00635, -0.03948},
    {11, "southern red oak", 3.8343, 0.0, 34.2133, -4.162, -0.04015},
    {12, "northern red oak", 3.8343, 0.0, 34.2133, -4.162, -0.04015},
    {13, "other oaks", 3.7146, 0.0, 18.67422, -1.70263, -0.01792},
};
static_assert(IsInMajorRowOrder(kYear5Height));

double Year5MeanHeight(const Year5HeightCoefficients& k, double stumpDiameter) {
  if (k.C == 0.0) return k.m;
  return k.C * std::exp(k.A / stumpDiameter + k.B * stumpDiameter);
}

// Percent stocking of one preharvest tree, a * dbh^b, by the tree's row in the table being
// filled; the entry of kEveryOtherRow, last of its table, covers the rows not listed.
constexpr int kEveryOtherRow = -1;

struct PreharvestStocking {
  int table;  // grouping of the stocking table
  int row;
  double b;
  double a;
};

constexpr PreharvestStocking kPreharvestStocking[] = {
    {kMaj, 2, 1.53, 0.01105},   // dogwood
    {kMaj, 5, 1.87, 0.00429},   // blackgum
    {kMaj, kEveryOtherRow, 1.63, 0.01119},
    {kSpp, 32, 1.53, 0.01105},  // dogwood
    {kSpp, 34, 1.87, 0.00429},  // blackgum
    {kSpp, 35, 1.87, 0.00429},  // water tupelo
    {kSpp, 36, 1.87, 0.00429},  // black tupelo
    {kSpp, kEveryOtherRow, 1.63, 0.01119},
    {kOak, 1, 1.86, 0.00688},   // mixed hardwoods
    {kOak, 2, 1.81, 0.00509},   // conifer species
    {kOak, 4, 1.87, 0.00429},   // gum species
    {kOak, kEveryOtherRow, 1.63, 0.01119},
};

const PreharvestStocking& PreharvestStockingFor(int table, int row) {
  for (const PreharvestStocking& k : kPreharvestStocking)
    if (k.table == table && (k.row == row || k.row == kEveryOtherRow)) return k;
  return kPreharvestStocking[std::size(kPreharvestStocking) - 1];
}

// Adds v to class k of `row` and of the total row, and to both row totals. A row outside the
// member rows of the table (a species without a row of its own in this row set) adds nothing.
void AddToClass(ResultTable& table, int row, int k, double v) {
  const int totalRow = table.rows() - 1;
  if (row < 1 || row >= totalRow) return;
  AddWithTotals(table, totalRow, kTotalColumn, row, k, v);
}

// The record's row in the row set of `grouping`.
int RowOf(const TreeRecord& tree, int grouping) {
  return grouping == kMaj ? tree.majRow : grouping == kSpp ? tree.sppRow : tree.oakRow;
}

ResultTable* StartTables(Model& model, TableSlot& maj, TableSlot& spp, TableSlot& oak,
                         double firstMidpoint, double width, ResultTable* (&tables)[3]) {
  tables[kMaj] = &StartTable(model, maj, kMajRows);
  tables[kSpp] = &StartTable(model, spp, kSppRows);
  tables[kOak] = &StartTable(model, oak, kOakRows);
  for (ResultTable* table : tables) WriteClassRow(*table, firstMidpoint, width);
  return tables[kMaj];
}

using HeightShares = ClassShares<kClasses>;

// The height shares of a tree; also its mean height, which the tree keeps.
const HeightShares& SharesOf(ShareCache<HeightShares>& cache, const TreeRecord& tree,
                             const ResultTable& midpoints) {
  const Year5HeightCoefficients& height = ForMajorRow(kYear5Height, tree.majRow);
  // Rows without a height equation have one distribution whatever the stump.
  const double key = height.C == 0.0 ? 0.0 : tree.stumpDiameter;
  return cache.Get(static_cast<int>(&height - kYear5Height), key, [&](HeightShares& made) {
    const double s = height.s;
    const double m = Year5MeanHeight(height, tree.stumpDiameter);
    // Class k lies between its midpoint - 0.5 and the next class's; with s 0 (species without
    // a height equation) class 1 gets 0/0 and 1/0, so the whole clump count lands in the
    // first class.
    double bounds[kClasses + 2];
    for (int k = 1; k <= kClasses + 1; ++k) bounds[k] = (midpoints(0, k) - 0.5 - m) / s;
    SharesBetweenBounds(bounds, made);
    made.carried = m;
  });
}

// The groupings a pass fills, [first, end): all three on one thread, or one each on threads
// of their own. The tables of two groupings share no cell, and each cell takes the trees in
// file order either way, so it adds up to the same bits.
struct Groupings {
  int first = kMaj;
  int end = kOak + 1;
};

Groupings PassGroupings(std::size_t pass, std::size_t passes) {
  if (passes == 1) return {};
  const int grouping = static_cast<int>(pass);
  return {grouping, grouping + 1};
}

void ProjectYear5(const Model& model, RecordPieces<TreeRecord>& trees, ResultTable* (&stems)[3],
                  const ResultTable& midpoints, Groupings groupings) {
  ShareCache<HeightShares> cache;
  double scratch[2][kTableColumns] = {};

  // Every tree in file order, each of its classes into the tables in turn.
  const double area = model.TotalPlotArea;
  ForEachRecord(trees, [&](TreeRecord& tree, double expansion) {
    const HeightShares& treeShares = SharesOf(cache, tree, midpoints);
    // The tree keeps its mean height, from the pass of the first grouping.
    if (groupings.first == kMaj) tree.year5MeanHeight = treeShares.carried;
    const double p = tree.sproutProbability;
    // Most classes of a tree get a share of exactly +0.0, which would change no cell; the
    // classes without a share are passed over when their value is 0 too.
    const bool allClasses = PerAcre(p * 0.0, expansion, area) != 0.0;
    const int first = allClasses ? 1 : treeShares.first;
    const int last = allClasses ? kClasses : treeShares.last;
    // The cells of the tree's row and of the total row in each table; a table the tree has
    // no member row in takes the values into a scratch row instead, which nothing reads. The
    // two totals of the tree's classes add up in registers, in the order of the cells.
    double* rowCells[3];
    double* totalCells[3];
    double rowTotal[3], grandTotal[3];
    for (int g = groupings.first; g < groupings.end; ++g) {
      ResultTable& table = *stems[g];
      const int row = RowOf(tree, g), totalRow = table.rows() - 1;
      const bool member = row >= 1 && row < totalRow;
      rowCells[g] = member ? &table(row, 0) : scratch[0];
      totalCells[g] = member ? &table(totalRow, 0) : scratch[1];
      rowTotal[g] = rowCells[g][kTotalColumn];
      grandTotal[g] = totalCells[g][kTotalColumn];
    }
    for (int k = first; k <= last; ++k) {
      const double v = PerAcre(p * treeShares.share[k], expansion, area);
      if (v == 0.0) continue;
      for (int g = groupings.first; g < groupings.end; ++g) {
        rowCells[g][k] += v;
        totalCells[g][k] += v;
        rowTotal[g] += v;
        grandTotal[g] += v;
      }
    }
    for (int g = groupings.first; g < groupings.end; ++g) {
      rowCells[g][kTotalColumn] = rowTotal[g];
      totalCells[g][kTotalColumn] = grandTotal[g];
    }
  });
}

// The 2-inch class holding dbh: class k covers [2k - 2, 2k) inches, the midpoint 2k - 1 plus
// and minus 1; 0 for a dbh below 0 or from 50 inches up (or not a number), counted nowhere.
int PreharvestClass(double dbh) {
  if (!(dbh >= 0.0 && dbh < 2.0 * kClasses)) return 0;
  return static_cast<int>(dbh / 2.0) + 1;
}

struct PreharvestTables {
  ResultTable* stems[3];
  ResultTable* basal[3];
  ResultTable* stocking[3];
};

void SummarisePreharvest(const Model& model, RecordPieces<TreeRecord>& trees,
                         const PreharvestTables& tables, Groupings groupings) {
  // Every tree in file order; a power of its dbh is taken once for each exponent it needs.
  const double area = model.TotalPlotArea;
  ForEachRecord(trees, [&](const TreeRecord& tree, double expansion) {
    const int k = PreharvestClass(tree.dbh);
    if (k == 0) return;
    const double dbh = tree.dbh;
    const double stem = PerAcre(1.0, expansion, area);
    const double basalArea = PerAcre(0.005454 * (dbh * dbh), expansion, area);
    double exponents[3], powers[3];
    int known = 0;
    for (int grouping = groupings.first; grouping < groupings.end; ++grouping) {
      const int row = RowOf(tree, grouping);
      if (stem != 0.0) AddToClass(*tables.stems[grouping], row, k, stem);
      if (basalArea != 0.0) AddToClass(*tables.basal[grouping], row, k, basalArea);
      const PreharvestStocking& c = PreharvestStockingFor(grouping, row);
      int e = 0;
      while (e < known && exponents[e] != c.b) ++e;
      if (e == known) {
        exponents[known] = c.b;
        powers[known++] = std::pow(dbh, c.b);
      }
      AddToClass(*tables.stocking[grouping], row, k,
                 PerAcre(c.a * powers[e], expansion, area));
    }
  });
}

}  // namespace

void ProjectPreharvestAndYear5(Model& model, int threads) {
  HeldRecords<TreeRecord> trees(model.TreeRecords, model.TreeExpansions);
  ProjectPreharvestAndYear5(model, trees, threads);
}

void ProjectPreharvestAndYear5(Model& model, RecordPieces<TreeRecord>& trees, int threads) {
  ResultTable* year5[3];
  const ResultTable& midpoints = *StartTables(model, model.Yr5SproutStmMaj, model.Yr5SproutStmSpp,
                                              model.Yr5SproutStmOak, 0.5, 1.0, year5);
  PreharvestTables preharvest;
  StartTables(model, model.PreStmMaj, model.PreStmSpp, model.PreStmOak, 1.0, 2.0,
              preharvest.stems);
  StartTables(model, model.PreBasMaj, model.PreBasSpp, model.PreBasOak, 1.0, 2.0,
              preharvest.basal);
  StartTables(model, model.PreStkMaj, model.PreStkSpp, model.PreStkOak, 1.0, 2.0,
              preharvest.stocking);
  // The preharvest summaries and the year-5 tables share no table: on threads, each of the
  // two fills each grouping's tables in a pass of its own (records walked as they are read
  // always are, kPreharvestAndYear5Walkers passes each on a thread of its own).
  const bool apart = trees.WalkersRunApart();
  const std::size_t passes = threads > 1 || apart ? 3 : 1;
  static_assert(kPreharvestAndYear5Walkers == 2 * 3);
  RunTasks(2 * passes, apart ? static_cast<int>(2 * passes) : threads, [&](std::size_t task) {
    const Groupings groupings = PassGroupings(task % passes, passes);
    if (task < passes) ProjectYear5(model, trees, year5, midpoints, groupings);
    else SummarisePreharvest(model, trees, preharvest, groupings);
  });
}

}  // namespace grove
