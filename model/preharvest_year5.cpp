// The preharvest stand summaries (stem density, basal area and percent stocking by 2-inch dbh
// class) and the year-5 stump sprout projection (sprout clumps per acre by 1-foot height
// class), each for the three row sets. Every value is per acre: each sample tree's share is
// divided by the total plot area of the cruise (or taken times the tree's own expansion), so a
// stand reads the same whatever plot size it was cruised with.

#include <cmath>

#include "model/coefficient_rows.h"
#include "model/diameter_tables.h"
#include "model/per_acre.h"
#include "model/projections.h"
#include "model/result_table.h"

namespace grove {
namespace {

constexpr int kClasses = 25;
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

struct GroupedTables {
  ResultTable& maj;
  ResultTable& spp;
  ResultTable& oak;

  void Add(const TreeRecord& tree, int k, double v) {
    // Most classes of a tree get a share of exactly +0.0, which would change no cell.
    if (v == 0.0) return;
    AddToClass(maj, tree.majRow, k, v);
    AddToClass(spp, tree.sppRow, k, v);
    AddToClass(oak, tree.oakRow, k, v);
  }
};

GroupedTables StartTables(Model& model, TableSlot& maj, TableSlot& spp, TableSlot& oak) {
  return {StartTable(model, maj, kMajRows), StartTable(model, spp, kSppRows),
          StartTable(model, oak, kOakRows)};
}

void ProjectYear5(Model& model) {
  GroupedTables stems = StartTables(model, model.Yr5SproutStmMaj, model.Yr5SproutStmSpp,
                                    model.Yr5SproutStmOak);
  for (ResultTable* table : {&stems.maj, &stems.spp, &stems.oak}) WriteClassRow(*table, 0.5, 1.0);

  const ResultTable& midpoints = stems.maj;
  for (TreeRecord& tree : model.TreeRecords) {
    const Year5HeightCoefficients& height = ForMajorRow(kYear5Height, tree.majRow);
    const double s = height.s;
    const double m = Year5MeanHeight(height, tree.stumpDiameter);
    tree.year5MeanHeight = m;
    for (int k = 1; k <= kClasses; ++k) {
      const double lo = midpoints(0, k) - 0.5;
      const double hi = midpoints(0, k + 1) - 0.5;
      // With s 0 (species without a height equation) class 1 gets 0/0 and 1/0, so the whole
      // clump count lands in the first class.
      const double share = ClassProbability((lo - m) / s, (hi - m) / s);
      stems.Add(tree, k,
                PerAcre(tree.sproutProbability * share, tree.expansion, model.TotalPlotArea));
    }
  }
}

// The 2-inch class holding dbh: class k covers [mk - 1, mk + 1), mk its midpoint; 0 for a dbh
// below 0 or from 50 inches up, which is counted nowhere.
int PreharvestClass(const ResultTable& midpoints, double dbh) {
  for (int k = 1; k <= kClasses; ++k) {
    const double mk = midpoints(0, k);
    if (mk - 1.0 <= dbh && dbh < mk + 1.0) return k;
  }
  return 0;
}

void SummarisePreharvest(Model& model) {
  GroupedTables stems = StartTables(model, model.PreStmMaj, model.PreStmSpp, model.PreStmOak);
  GroupedTables basal = StartTables(model, model.PreBasMaj, model.PreBasSpp, model.PreBasOak);
  GroupedTables stocking =
      StartTables(model, model.PreStkMaj, model.PreStkSpp, model.PreStkOak);
  for (GroupedTables* group : {&stems, &basal, &stocking})
    for (ResultTable* table : {&group->maj, &group->spp, &group->oak})
      WriteClassRow(*table, 1.0, 2.0);

  // All nine tables have the same midpoints.
  const ResultTable& midpoints = stems.maj;
  const double area = model.TotalPlotArea;
  for (const TreeRecord& tree : model.TreeRecords) {
    const int k = PreharvestClass(midpoints, tree.dbh);
    if (k == 0) continue;
    const double dbh = tree.dbh;
    stems.Add(tree, k, PerAcre(1.0, tree.expansion, area));
    basal.Add(tree, k, PerAcre(0.005454 * (dbh * dbh), tree.expansion, area));
    const int rows[] = {tree.majRow, tree.sppRow, tree.oakRow};
    ResultTable* tables[] = {&stocking.maj, &stocking.spp, &stocking.oak};
    for (int grouping : {kMaj, kSpp, kOak}) {
      const PreharvestStocking& c = PreharvestStockingFor(grouping, rows[grouping]);
      AddToClass(*tables[grouping], rows[grouping], k,
                 PerAcre(c.a * std::pow(dbh, c.b), tree.expansion, area));
    }
  }
}

}  // namespace

void ProjectPreharvestAndYear5(Model& model) {
  ProjectYear5(model);
  SummarisePreharvest(model);
}

}  // namespace grove
