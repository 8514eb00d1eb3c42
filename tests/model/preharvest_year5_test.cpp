/*
 * Checks the nine preharvest tables and the three year 5 sprout tables that
 * ProjectPreharvestAndYear5 fills from a stand's tree records. A tree passes through
 * ComputeStumpDiameters and ComputeSproutProbabilities first, because the projection reads both
 * results from the record. It then adds to its own row in each of the MAJ, SPP and OAK row sets,
 * divided by the total plot area. Row 0 holds class midpoints, the last row holds the column
 * totals and column 26 holds the row totals over classes 1 to 25.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "input/species_table.h"
#include "model/model.h"
#include "model/projections.h"
#include "projection_fixtures.h"

namespace grove {
namespace {

// Row numbers of one species in the three row sets. A row of 0 means the species has no row in
// that set, which is how red maple stays out of the SPP tables.
struct Species {
  const char* name;
  int majRow;
  int sppRow;
  int oakRow;
};

// The rows the species table gives a code; none for a code not in it.
Species Known(int code) {
  const SpeciesEntry* entry = LookupSpecies(code);
  if (!entry) return {"not in the species table", 0, 0, 0};
  return {entry->name, entry->majRow, entry->sppRow, entry->oakRow};
}

// These constants call LookupSpecies during static initialisation, before main, so the lookup must
// work without waiting for dynamic initialisers in another source file.
const Species kWhiteOak = Known(802);
const Species kScarletOak = Known(806);
const Species kChinkapinOak = Known(826);
const Species kShagbarkHickory = Known(407);
const Species kRedMaple = Known(316);
const Species kDogwood = Known(491);
const Species kSassafras = Known(931);
const Species kBlackgum = Known(694);
const Species kWaterTupelo = Known(691);
const Species kShortleafPine = Known(110);

// Copies only what the projection tests need. Stump diameter and sprout probability are not set
// here, so a caller has to compute them or assign them before projecting.
TreeRecord Tree(const Species& species, double dbh, int column2 = 0, int column3 = 0) {
  TreeRecord tree;
  tree.majRow = species.majRow;
  tree.sppRow = species.sppRow;
  tree.oakRow = species.oakRow;
  tree.dbh = dbh;
  tree.column2 = column2;
  tree.column3 = column3;
  return tree;
}

using testing::ExpectTotalsAreSums;
using testing::MemberSum;
using testing::StandOf;

// The area is that of all plots together, not of one plot: two plots of 0.1 acres are passed as
// 0.2. The two compute steps must precede the projection, which takes its year 5 heights and
// sprout counts from the fields they fill.
Model ProjectedStand(std::vector<TreeRecord> trees, double area) {
  Model model = StandOf(std::move(trees), area);
  ComputeStumpDiameters(model.TreeRecords);
  ComputeSproutProbabilities(model.TreeRecords);
  ProjectPreharvestAndYear5(model);
  return model;
}

// The slot is a pointer to member, so one list can address the same table in two models, as the
// comparisons of small with large and of first with second run do. The row count includes row 0
// and the total row, so member rows run from 1 to rows - 2 and the total is row rows - 1.
struct NamedTable {
  const char* name;
  TableSlot Model::*slot;
  int rows;
};

// The preharvest tables must stay ahead of the year 5 ones: DiameterClassMembership stops its loop
// at Yr5SproutStmMaj and would miss a preharvest table placed after it.
const NamedTable kTwelveTables[] = {
    {"PreStmMaj", &Model::PreStmMaj, kMajRows},
    {"PreStmSpp", &Model::PreStmSpp, kSppRows},
    {"PreStmOak", &Model::PreStmOak, kOakRows},
    {"PreBasMaj", &Model::PreBasMaj, kMajRows},
    {"PreBasSpp", &Model::PreBasSpp, kSppRows},
    {"PreBasOak", &Model::PreBasOak, kOakRows},
    {"PreStkMaj", &Model::PreStkMaj, kMajRows},
    {"PreStkSpp", &Model::PreStkSpp, kSppRows},
    {"PreStkOak", &Model::PreStkOak, kOakRows},
    {"Yr5SproutStmMaj", &Model::Yr5SproutStmMaj, kMajRows},
    {"Yr5SproutStmSpp", &Model::Yr5SproutStmSpp, kSppRows},
    {"Yr5SproutStmOak", &Model::Yr5SproutStmOak, kOakRows},
};

// ---------------------------------------------------------------- year 5

const double kHickoryShares[19] = {0,      0.0021, 0.0064, 0.0151, 0.0309, 0.0553, 0.0865,
                                   0.1179, 0.1406, 0.1425, 0.1337, 0.1065, 0.0758, 0.0444,
                                   0.0235, 0.0108, 0.0044, 0.0008, 0};

// A mean height of 9.3 falls in class 10, which covers 9 to 10 and has the largest share, 0.1425.
// With sprout probability 0.9639 on 0.2 acres that cell holds 0.9639 * 0.1425 / 0.2, about 0.687.
// The only tree in the stand makes each total row equal to its species row.
TEST(Year5, HickorySharesByHeightClassInEveryRowSet) {
  Model model = ProjectedStand({Tree(kShagbarkHickory, 14.0)}, 0.2);
  const TreeRecord& tree = model.TreeRecords[0];
  EXPECT_DOUBLE_EQ(tree.year5MeanHeight, 9.3);
  ASSERT_NEAR(tree.sproutProbability, 0.9639, 1e-15);

  const ResultTable& maj = model.Yr5SproutStmMaj.table;
  const ResultTable& spp = model.Yr5SproutStmSpp.table;
  const ResultTable& oak = model.Yr5SproutStmOak.table;
  for (int k = 1; k <= 25; ++k) {
    SCOPED_TRACE(k);
    // Class k is stored at index k - 1, and classes 20 to 25 lie past the array, where the share
    // is 0.
    const double share = k <= 19 ? kHickoryShares[k - 1] : 0.0;
    const double expected = 0.9639 * share / 0.2;
    EXPECT_NEAR(maj(4, k), expected, 1e-12);
    EXPECT_NEAR(maj(14, k), expected, 1e-12);
    EXPECT_NEAR(spp(7, k), expected, 1e-12);
    EXPECT_NEAR(spp(37, k), expected, 1e-12);
    EXPECT_NEAR(oak(3, k), expected, 1e-12);
    EXPECT_NEAR(oak(7, k), expected, 1e-12);
  }
  // The listed shares add up to 0.9972, twice the normal table's cap of 0.4986, so the row total
  // is about 4.806 sprouts per acre and not the full 0.9639 / 0.2.
  double sum = 0;
  for (double share : kHickoryShares) sum += share;
  EXPECT_NEAR(maj(4, 26), 0.9639 * sum / 0.2, 1e-12);
}

// With a probability of 1 and an area of 1 acre nothing scales the shares. The mean of 13.910 lies
// in class 14, yet class 15 gets slightly more, because each bound's z is truncated to a table
// entry before the areas are subtracted.
TEST(Year5, WhiteOakOfDbh10) {
  Model model = StandOf({Tree(kWhiteOak, 10.0, 60, 65)}, 1.0);
  ComputeStumpDiameters(model.TreeRecords);
  model.TreeRecords[0].sproutProbability = 1.0;  // the table then holds the shares themselves
  ProjectPreharvestAndYear5(model);

  const TreeRecord& tree = model.TreeRecords[0];
  ASSERT_NEAR(tree.stumpDiameter, 13.864, 5e-4);
  EXPECT_NEAR(tree.year5MeanHeight, 13.910, 5e-4);
  const ResultTable& maj = model.Yr5SproutStmMaj.table;
  EXPECT_NEAR(maj(6, 14), 0.1451, 1e-12);
  EXPECT_NEAR(maj(6, 15), 0.1471, 1e-12);
  EXPECT_NEAR(maj(6, 26), 0.9972, 1e-12);
  EXPECT_NEAR(model.Yr5SproutStmSpp.table(10, 26), 0.9972, 1e-12);
  EXPECT_NEAR(model.Yr5SproutStmOak.table(5, 26), 0.9972, 1e-12);
}

TEST(Year5, SpeciesWithoutAHeightEquationGoWhollyIntoTheFirstClass) {
  const Species species[] = {kRedMaple, kDogwood, kSassafras, kBlackgum};
  for (const Species& s : species) {
    SCOPED_TRACE(s.name);
    Model model = ProjectedStand({Tree(s, 8.0)}, 0.4);
    ASSERT_EQ(model.TreeRecords[0].sproutProbability, 0.5);
    EXPECT_EQ(model.TreeRecords[0].year5MeanHeight, 0.0);
    const ResultTable& maj = model.Yr5SproutStmMaj.table;
    const double expected = 0.5 * 0.4986 / 0.4;
    EXPECT_DOUBLE_EQ(maj(s.majRow, 1), expected);
    EXPECT_DOUBLE_EQ(maj(14, 1), expected);
    for (int k = 2; k <= 25; ++k) EXPECT_EQ(maj(s.majRow, k), 0.0) << k;
    EXPECT_DOUBLE_EQ(maj(s.majRow, 26), expected);
    EXPECT_DOUBLE_EQ(model.Yr5SproutStmOak.table(s.oakRow, 1), expected);
    // Red maple has no SPP row, so even the SPP total row must stay at 0 for it.
    EXPECT_EQ(model.Yr5SproutStmSpp.table(37, 26), s.sppRow > 0 ? expected : 0.0);
  }
}

// ---------------------------------------------------------------- preharvest

TEST(Preharvest, DiameterClassMembership) {
  struct Case {
    double dbh;
    int diameterClass;  // 0: counted nowhere
  };
  // From class 2 on, class k takes diameters from 2k - 2 up to but not including 2k: 11.99 is in
  // class 6 and 12.0 in class 7. Class 25 ends below 50, and larger trees are left out of the
  // totals too.
  const Case cases[] = {{1.6, 1},  {1.999, 1}, {2.0, 2},   {3.5, 2},  {10.0, 6},
                        {11.99, 6}, {12.0, 7},  {48.0, 25}, {49.99, 25}, {50.0, 0},
                        {50.5, 0}, {63.0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dbh);
    Model model = ProjectedStand({Tree(kScarletOak, c.dbh)}, 0.5);
    for (const NamedTable& t : kTwelveTables) {
      if (t.slot == &Model::Yr5SproutStmMaj) break;
      SCOPED_TRACE(t.name);
      const ResultTable& table = (model.*t.slot).table;
      int filled = 0;
      // Adds the numbers of the classes that are not empty, so a single tree in class 6 gives 6
      // and a tree counted nowhere gives 0.
      for (int k = 1; k <= 25; ++k) filled += table(t.rows - 1, k) != 0.0 ? k : 0;
      EXPECT_EQ(filled, c.diameterClass);
      EXPECT_EQ(table(t.rows - 1, 26) != 0.0, c.diameterClass != 0);
    }
    if (c.diameterClass != 0) {
      // One tree on 0.5 acres is 2 stems per acre, exact in binary, so plain equality holds.
      EXPECT_EQ(model.PreStmMaj.table(10, c.diameterClass), 2.0);
      EXPECT_EQ(model.PreStmSpp.table(14, c.diameterClass), 2.0);
      EXPECT_EQ(model.PreStmOak.table(6, c.diameterClass), 2.0);
    }
  }
}

// One tree on 0.2 acres is 5 stems per acre, and its basal area is 0.005454 * 10 * 10 / 0.2 =
// 2.727. Diameter 10 falls in class 6, whose midpoint in row 0 is 11.
TEST(Preharvest, WhiteOakOfDbh10PerAcreOnPlotsOfATenthAcre) {
  // Two plots of 0.1 acres; the white oak stands on one of them.
  Model model = ProjectedStand({Tree(kWhiteOak, 10.0, 60, 65)}, 0.2);
  const struct {
    const char* name;
    const TableSlot& slot;
    int row;
    int total;
    double perAcre;
    // A stocking figure rounded to four places can be off by 0.00005 per tree, which dividing by
    // 0.2 acres raises to 0.00025; the stocking rows therefore allow 3e-4.
    double tolerance;
  } cells[] = {
      {"PreStmMaj", model.PreStmMaj, 6, 14, 5.0, 1e-12},
      {"PreStmSpp", model.PreStmSpp, 10, 37, 5.0, 1e-12},
      {"PreStmOak", model.PreStmOak, 5, 7, 5.0, 1e-12},
      {"PreBasMaj", model.PreBasMaj, 6, 14, 2.727, 1e-12},
      {"PreBasSpp", model.PreBasSpp, 10, 37, 2.727, 1e-12},
      {"PreBasOak", model.PreBasOak, 5, 7, 2.727, 1e-12},
      // 0.4773 percent per tree, to the four places it is known to
      {"PreStkMaj", model.PreStkMaj, 6, 14, 0.4773 / 0.2, 3e-4},
      {"PreStkSpp", model.PreStkSpp, 10, 37, 0.4773 / 0.2, 3e-4},
      {"PreStkOak", model.PreStkOak, 5, 7, 0.4773 / 0.2, 3e-4},
  };
  for (const auto& c : cells) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.slot.table(0, 6), 11.0);
    EXPECT_NEAR(c.slot.table(c.row, 6), c.perAcre, c.tolerance);
    EXPECT_NEAR(c.slot.table(c.total, 6), c.perAcre, c.tolerance);
    EXPECT_NEAR(c.slot.table(c.row, 26), c.perAcre, c.tolerance);
    EXPECT_NEAR(c.slot.table(c.total, 26), c.perAcre, c.tolerance);
  }
}

// The same stand cruised with plots of another size reads the same per acre.
TEST(Preharvest, BasalAreaAndStockingArePerAcre) {
  // The large stand has three times the trees on three times the area, so every per acre cell must
  // agree. The tolerance absorbs rounding from adding three trees where the small stand adds one.
  Model small = ProjectedStand({Tree(kWhiteOak, 10.0), Tree(kBlackgum, 7.0)}, 0.2);
  Model large = ProjectedStand({Tree(kWhiteOak, 10.0), Tree(kBlackgum, 7.0),
                                Tree(kWhiteOak, 10.0), Tree(kBlackgum, 7.0),
                                Tree(kWhiteOak, 10.0), Tree(kBlackgum, 7.0)},
                               0.6);
  for (const NamedTable& t : kTwelveTables) {
    SCOPED_TRACE(t.name);
    const ResultTable& a = (small.*t.slot).table;
    const ResultTable& b = (large.*t.slot).table;
    for (int r = 1; r < t.rows; ++r)
      for (int k = 1; k <= 26; ++k) EXPECT_NEAR(a(r, k), b(r, k), 1e-12) << r << " " << k;
  }
  EXPECT_NEAR(small.PreBasMaj.table(14, 26), (0.5454 + 0.005454 * 49) / 0.2, 1e-12);
}

// Stocking per acre is a * dbh^b / area, with coefficients picked by the row in each table, not by
// the species alone. Dogwood therefore uses its own pair in MAJ and SPP but the mixed hardwood
// pair in OAK, and water tupelo uses the gum pair in OAK only.
TEST(Preharvest, StockingCoefficientsByRowOfEachTable) {
  struct Coefficients {
    // The exponent comes first in these initialisers: {1.53, 0.01105} is b = 1.53 and a = 0.01105.
    // Swapping the fields would still compile and give wrong expected values.
    double b;
    double a;
  };
  constexpr Coefficients kDogwoodStocking{1.53, 0.01105};
  constexpr Coefficients kGumStocking{1.87, 0.00429};
  constexpr Coefficients kMixedHardwoodStocking{1.86, 0.00688};
  constexpr Coefficients kConiferStocking{1.81, 0.00509};
  constexpr Coefficients kOtherStocking{1.63, 0.01119};
  struct Case {
    Species species;
    // An empty SPP pair belongs to a species without an SPP row; the check on sppRow below keeps
    // its zeros from being compared.
    Coefficients maj, spp, oak;
  };
  const Case cases[] = {
      {kWhiteOak, kOtherStocking, kOtherStocking, kOtherStocking},
      {kChinkapinOak, kOtherStocking, kOtherStocking, kOtherStocking},
      {kShagbarkHickory, kOtherStocking, kOtherStocking, kOtherStocking},
      {kRedMaple, kOtherStocking, {}, kMixedHardwoodStocking},
      {kDogwood, kDogwoodStocking, kDogwoodStocking, kMixedHardwoodStocking},
      {kSassafras, kOtherStocking, kOtherStocking, kMixedHardwoodStocking},
      {kBlackgum, kGumStocking, kGumStocking, kGumStocking},
      {kWaterTupelo, kOtherStocking, {}, kGumStocking},
      {kShortleafPine, kOtherStocking, {}, kConiferStocking},
  };
  // A diameter of 9 falls in class 5, from 8 to 10, which is the column read in all three tables.
  const double dbh = 9.0, area = 0.25;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.species.name);
    Model model = ProjectedStand({Tree(c.species, dbh)}, area);
    EXPECT_NEAR(model.PreStkMaj.table(c.species.majRow, 5),
                c.maj.a * std::pow(dbh, c.maj.b) / area, 1e-12);
    EXPECT_NEAR(model.PreStkOak.table(c.species.oakRow, 5),
                c.oak.a * std::pow(dbh, c.oak.b) / area, 1e-12);
    if (c.species.sppRow > 0) {
      EXPECT_NEAR(model.PreStkSpp.table(c.species.sppRow, 5),
                  c.spp.a * std::pow(dbh, c.spp.b) / area, 1e-12);
    }
  }
}

// ---------------------------------------------------------------- all twelve tables

TEST(PreharvestAndYear5, SpeciesWithoutAnIndividualRowStayOutOfEverySppCell) {
  Model model = ProjectedStand({Tree(kRedMaple, 12.0), Tree(kShortleafPine, 20.0)}, 0.2);
  for (const NamedTable& t : kTwelveTables) {
    SCOPED_TRACE(t.name);
    const ResultTable& table = (model.*t.slot).table;
    double sum = 0;
    // Absolute values keep positive and negative cells from cancelling, so a sum of 0 proves that
    // every cell is 0.
    for (int r = 1; r < t.rows; ++r)
      for (int k = 0; k < kTableColumns; ++k) sum += std::fabs(table(r, k));
    if (t.rows == kSppRows) {
      EXPECT_EQ(sum, 0.0);
    } else {
      EXPECT_GT(table(1, 26), 0.0);  // MAJ row 1, OAK row 1 (red maple)
      EXPECT_GT(sum, 0.0);
    }
  }
  EXPECT_GT(model.PreStkOak.table(2, 26), 0.0);  // the pine, conifer species
}

// Rows that are no member row of a table (no species of the table has them) add to no cell.
TEST(PreharvestAndYear5, RowsOutsideTheMemberRowsAddNothing) {
  // The second stray names the total rows themselves: accepting it would add to a total with no
  // member row behind it. The others try row 0, the row just past each table, and rows far above
  // and below the range.
  const Species strays[] = {{"no rows", 0, 0, 0},
                            {"total rows", 14, 37, 7},
                            {"past the tables", 15, 38, 8},
                            {"far out", 1000, -2, 99}};
  for (const Species& stray : strays) {
    SCOPED_TRACE(stray.name);
    TreeRecord tree = Tree(stray, 10.0);
    // Assigned by hand so that the year 5 tables would have sprouts to add if the row check let
    // the tree through; a probability of 0 would leave them empty in any case.
    tree.stumpDiameter = 12.0;
    tree.sproutProbability = 0.5;
    Model model = StandOf({tree}, 0.2);
    ProjectPreharvestAndYear5(model);
    for (const NamedTable& t : kTwelveTables) {
      SCOPED_TRACE(t.name);
      for (int r = 1; r < t.rows; ++r)
        for (int k = 0; k < kTableColumns; ++k) ASSERT_EQ((model.*t.slot).table(r, k), 0.0);
    }
  }
}

TEST(PreharvestAndYear5, EveryTableIsNewRowZeroHoldsMidpointsAndTotalsAddUp) {
  std::vector<TreeRecord> trees = {
      Tree(kWhiteOak, 10.0, 60, 65), Tree(kWhiteOak, 17.3, 55, 70), Tree(kScarletOak, 5.0),
      Tree(kScarletOak, 23.8),       Tree(kChinkapinOak, 2.0),      Tree(kShagbarkHickory, 8.4),
      Tree(kRedMaple, 12.0),         Tree(kDogwood, 3.1),           Tree(kSassafras, 4.4),
      Tree(kBlackgum, 11.0),         Tree(kWaterTupelo, 6.2),       Tree(kShortleafPine, 15.5),
      Tree(kWhiteOak, 52.0),
  };
  Model model = StandOf(trees, 0.5);
  model.RunNumber = 4;
  ComputeStumpDiameters(model.TreeRecords);
  ComputeSproutProbabilities(model.TreeRecords);
  ProjectPreharvestAndYear5(model);
  // A second run over the same stand gives the same tables, not the sums of both runs.
  const Model first = model;
  // Raising the run number before projecting again lets the stamp of 5 show that all twelve slots
  // were started anew, while the copy in first keeps the tables of run 4 for comparison.
  model.RunNumber = 5;
  ProjectPreharvestAndYear5(model);

  for (const NamedTable& t : kTwelveTables) {
    SCOPED_TRACE(t.name);
    const TableSlot& slot = model.*t.slot;
    const ResultTable& table = slot.table;
    EXPECT_EQ(slot.run, 5);
    ASSERT_EQ(table.rows(), t.rows);
    ASSERT_EQ(table.cols(), kTableColumns);

    const bool year5 = t.slot == &Model::Yr5SproutStmMaj || t.slot == &Model::Yr5SproutStmSpp ||
                       t.slot == &Model::Yr5SproutStmOak;
    // Year 5 classes are 1 wide and preharvest classes 2 wide, so class 6 has midpoint 5.5 or 11.
    // The sequence continues through the total column, where row 0 holds 25.5 or 51, so row 0 has
    // no total.
    for (int k = 1; k < kTableColumns; ++k)
      ASSERT_EQ(table(0, k), year5 ? k - 0.5 : 2.0 * k - 1.0) << k;

    ExpectTotalsAreSums(table, 25, t.name);
    // An all-zero table would also pass the check of totals, so at least one member row must hold
    // something.
    EXPECT_GT(MemberSum(table, 25), 0.0);

    for (int r = 0; r < t.rows; ++r)
      for (int k = 0; k < kTableColumns; ++k)
        ASSERT_EQ(table(r, k), (first.*t.slot).table(r, k)) << r << " " << k;
  }
  // 12 of the 13 trees are under 50 inches; the SPP tables leave out the four trees of
  // species without a row of their own.
  EXPECT_NEAR(model.PreStmMaj.table(14, 26), 12 / 0.5, 1e-12);
  // The white oak of 52 inches has no diameter class, so 12 trees on 0.5 acres give 24 stems per
  // acre in the total.
  EXPECT_NEAR(model.PreStmOak.table(7, 26), 12 / 0.5, 1e-12);
  EXPECT_NEAR(model.PreStmSpp.table(37, 26), 9 / 0.5, 1e-12);
}

}  // namespace
}  // namespace grove
