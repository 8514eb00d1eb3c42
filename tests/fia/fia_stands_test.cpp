// Stands from the Rhode Island FIA tables: which conditions become stands, what their records
// are, and the per-acre values their expansions give.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>

#include "fia/fia_stands.h"
#include "fia_fixtures.h"
#include "input/species_table.h"
#include "model/model.h"
#include "report/report_writer.h"
#include "run/inventory.h"

namespace grove {
namespace {

using testing::FiaScratch;
using testing::kRhodeIsland;
using testing::PlainTable;
using testing::ReadPlainTable;

// A folder that does not open is a recorded failure and gives empty tables, so the caller goes on
// without a null source. Errors found while reading the tables are not checked here; tests that
// edit the tables check `ok()` themselves.
FiaTables ReadRhodeIsland(const std::filesystem::path& folder = kRhodeIsland) {
  std::string error;
  std::unique_ptr<FiaSource> source = OpenFiaFolder(folder.string(), error);
  EXPECT_TRUE(source) << error;
  return source ? ReadFiaTables(*source) : FiaTables{};
}

// Read once, on the first call, and shared by the tests after that. It is const: a test that needs
// other values edits a copy of the files and reads that copy.
const FiaTables& RhodeIsland() {
  static const FiaTables tables = ReadRhodeIsland();
  return tables;
}

// Conditions without a site index fail their stand unless a default is given, so tests about other
// things start from these. The 60 of the site index is also what the warning text and `column3`
// are checked against below.
FiaStandOptions WithDefaults() {
  FiaStandOptions options;
  options.defaultAge = 60;
  options.defaultSiteIndex = 60;
  return options;
}

// The result refers into `stands`, so the vector has to outlive its use. An unknown id is a
// failure that does not stop the test: the caller gets an empty stand and its own checks then fail
// too.
const FiaStand& StandWithId(const std::vector<FiaStand>& stands, const std::string& id) {
  for (const FiaStand& stand : stands)
    if (stand.id == id) return stand;
  ADD_FAILURE() << "no stand " << id;
  static const FiaStand none;
  return none;
}

// An attribute that is absent and one whose field is blank both give the empty string; the site
// index test relies on this to find the stands without SICOND.
std::string Attribute(const FiaStand& stand, const std::string& name) {
  for (const auto& [key, value] : stand.attributes)
    if (key == name) return value;
  return "";
}

// Takes the stand's records as they are, without reading a file, and copies them so that the same
// stand can be projected or written out again. A failed projection is recorded but the model is
// still returned.
Model Project(const FiaStand& stand, RunOutcome& outcome) {
  Model model;
  Inventory inventory;
  inventory.treeFile = "TREE.csv";
  inventory.trees = stand.trees;
  inventory.reproFile = "TREE.csv and SEEDLING.csv";
  inventory.repro = stand.repro;
  EXPECT_TRUE(ProjectInventory(model, std::move(inventory), outcome)) << outcome.error;
  return model;
}

// Counts the forested conditions of the CSV files passing a filter, read plainly.
struct PlainFilter {
  const char* name;
  // The same filter said twice: `passes` judges the raw text of the CSV rows, `set` puts it into
  // the options. A change to one has to be made to the other, or the counts differ for no fault of
  // the builder.
  std::function<bool(const std::map<std::string, std::string>& plot,
                     const std::map<std::string, std::string>& condition)>
      passes;
  std::function<void(FiaFilters&)> set;
};

TEST(FiaStands, OneStandPerForestedConditionOfTheFilters) {
  const PlainTable plots = ReadPlainTable(testing::RhodeIslandFile("PLOT"));
  const PlainTable conditions = ReadPlainTable(testing::RhodeIslandFile("COND"));
  // A condition names its plot by PLT_CN, which is the plot's CN, so the state, county and year
  // filters reach the plot row through this map.
  std::map<std::string, std::map<std::string, std::string>> plotByCn;
  for (const auto& plot : plots.rows) plotByCn[plot.at("CN")] = plot;
  // `std::stoi` throws on an empty field, so a blank forest type becomes 0, which lies outside the
  // ranges tested here.
  const auto forestType = [](const auto& c) {
    return c.at("FORTYPCD").empty() ? 0 : std::stoi(c.at("FORTYPCD"));
  };
  const PlainFilter filters[] = {
      {"none", [](const auto&, const auto&) { return true; }, [](FiaFilters&) {}},
      {"oak/hickory",
       [&](const auto&, const auto& c) { return forestType(c) >= 501 && forestType(c) <= 520; },
       [](FiaFilters& f) { f.forestTypes = {{501, 520}}; }},
      {"oak/hickory, whole plot",
       [&](const auto&, const auto& c) {
         // Compared as text: a condition covering the whole plot is written as exactly 1 in the
         // table.
         return forestType(c) >= 501 && forestType(c) <= 520 && c.at("CONDPROP_UNADJ") == "1";
       },
       [](FiaFilters& f) {
         // Both ends of a range belong to it, as the `>= 501` and `<= 520` of the plain count
         // show.
         f.forestTypes = {{501, 520}};
         f.wholePlot = true;
       }},
      {"county 9, 2014-2016",
       [](const auto& p, const auto&) {
         const int year = std::stoi(p.at("INVYR"));
         return p.at("COUNTYCD") == "9" && year >= 2014 && year <= 2016;
       },
       [](FiaFilters& f) {
         f.counties = {9};
         f.years = FiaRange{2014, 2016};
       }},
      {"two forest type groups and a state",
       [&](const auto& p, const auto& c) {
         // Ranges of one filter are alternatives, while different filters must all hold: type 405
         // or 503 passes in state 44, type 410 does not. A single type is a range with equal ends.
         const int type = forestType(c);
         return p.at("STATECD") == "44" && ((type >= 400 && type <= 409) || type == 503);
       },
       [](FiaFilters& f) {
         f.states = {44};
         f.forestTypes = {{400, 409}, {503, 503}};
       }},
      {"another state", [](const auto&, const auto&) { return false; },
       [](FiaFilters& f) { f.states = {9}; }},
  };
  for (const PlainFilter& filter : filters) {
    int expected = 0;
    // Status 1 is forest land; other conditions never become stands, whatever the filter. `at`
    // throws if a condition's plot is not in the PLOT table, so a broken link cannot go by as a
    // lower count.
    for (const auto& condition : conditions.rows)
      if (condition.at("COND_STATUS_CD") == "1" &&
          filter.passes(plotByCn.at(condition.at("PLT_CN")), condition))
        ++expected;
    // Fresh options for each filter, so that nothing set by the one before narrows the next.
    FiaStandOptions options = WithDefaults();
    filter.set(options.filters);
    EXPECT_EQ(BuildFiaStands(RhodeIsland(), options).size(), static_cast<std::size_t>(expected))
        << filter.name;
  }
  // The figures the tables' notes give.
  EXPECT_EQ(BuildFiaStands(RhodeIsland(), WithDefaults()).size(), 233u);
}

TEST(FiaStands, IdsAndAttributesNameThePlotAndCondition) {
  const std::vector<FiaStand> stands = BuildFiaStands(RhodeIsland(), WithDefaults());
  std::set<std::string> ids;
  // `insert` gives false in `second` for an id already seen, so two conditions sharing an id fail
  // here by name.
  for (const FiaStand& stand : stands) EXPECT_TRUE(ids.insert(stand.id).second) << stand.id;
  // The id joins state 44, county 9, plot 201, inventory year 2013 and condition 1. The tests
  // below use this stand because it covers only part of its plot and has an age and a site index
  // of its own.
  const FiaStand& stand = StandWithId(stands, "44-9-201-2013-1");
  EXPECT_TRUE(stand.ok()) << stand.error;
  EXPECT_EQ(Attribute(stand, "PLT_CN"), "14527734020004");
  EXPECT_EQ(Attribute(stand, "COND_CN"), "251773971489998");
  EXPECT_EQ(Attribute(stand, "FORTYPCD"), "167");
  EXPECT_EQ(Attribute(stand, "OWNGRPCD"), "30");
  EXPECT_EQ(Attribute(stand, "CONDPROP_UNADJ"), "0.840823");
  EXPECT_EQ(Attribute(stand, "STDAGE"), "47");
  EXPECT_EQ(Attribute(stand, "SICOND"), "61");
  EXPECT_FALSE(Attribute(stand, "LAT").empty());
}

// Trees per acre of the live trees of 1.6 inches and more, read plainly from TREE.csv.
double PlainStemsPerAcre(const std::string& plotCn, const std::string& condid,
                         double proportion) {
  // Kept between calls, since the sum is taken for many stands and each one walks the whole table.
  static const PlainTable trees = ReadPlainTable(testing::RhodeIslandFile("TREE"));
  double sum = 0.0;
  for (const auto& tree : trees.rows) {
    if (tree.at("PLT_CN") != plotCn || tree.at("CONDID") != condid || tree.at("STATUSCD") != "1")
      continue;
    // Blank fields are passed over before `std::stod`, which throws on them.
    if (tree.at("DIA").empty() || tree.at("TPA_UNADJ").empty()) continue;
    if (std::stod(tree.at("DIA")) < 1.6) continue;
    // TPA_UNADJ is per acre of the whole plot, while the stand covers only its proportion of it. A
    // tree of 6.018046 on a condition of 0.840823 stands for about 7.157 trees per acre of the
    // stand.
    sum += std::stod(tree.at("TPA_UNADJ")) / proportion;
  }
  return sum;
}

TEST(FiaStands, PreharvestStemsPerAcreAreTheSumOfTheTreesExpansions) {
  const std::vector<FiaStand> stands = BuildFiaStands(RhodeIsland(), WithDefaults());
  int checked = 0, partial = 0;
  for (const FiaStand& stand : stands) {
    // The plain sum takes trees of every species code, so it is compared only with stands that
    // have no unknown records.
    if (!stand.ok() || stand.trees.unknownRecordCount > 0) continue;
    // Stops once 12 stands are checked with at least 3 partial conditions among them. Past 12,
    // whole-plot conditions are skipped, so only the partial ones still wanted are projected.
    if (checked >= 12 && partial >= 3) break;
    const double proportion = std::stod(Attribute(stand, "CONDPROP_UNADJ"));
    if (checked >= 12 && proportion == 1.0) continue;
    RunOutcome outcome;
    const Model model = Project(stand, outcome);
    const double expected =
        PlainStemsPerAcre(Attribute(stand, "PLT_CN"), Attribute(stand, "CONDID"), proportion);
    // The tolerance is relative with 1 added, so it stays above zero for a stand whose expected
    // sum is 0.
    EXPECT_NEAR(model.PreStmMaj.table(kMajTotalRow, 26), expected, 1e-9 * (1.0 + expected))
        << stand.id;
    ++checked;
    if (proportion < 1.0) ++partial;
  }
  // Whole plots divide by 1 and would pass even if the division by the proportion were left out;
  // only partial conditions prove it is done.
  EXPECT_GE(partial, 3);
}

TEST(FiaStands, SmallTreesAndSeedlingsAreAdvancedReproduction) {
  const std::vector<FiaStand> stands = BuildFiaStands(RhodeIsland(), WithDefaults());
  const FiaStand& stand = StandWithId(stands, "44-9-201-2013-1");
  // Each record stands for its TPA_UNADJ / CONDPROP_UNADJ stems; a seedling row's TPA_UNADJ
  // counts all of its TREECOUNT_CALC seedlings.
  const PlainTable seedlings = ReadPlainTable(testing::RhodeIslandFile("SEEDLING"));
  double expected = 0.0;
  // Only species that `LookupSpecies` knows are expected among the records. The 0.840823 is this
  // stand's CONDPROP_UNADJ, checked in the attributes test above.
  for (const auto& row : seedlings.rows)
    if (row.at("PLT_CN") == "14527734020004" && row.at("CONDID") == "1" &&
        LookupSpecies(std::stoi(row.at("SPCD"))))
      expected += std::stod(row.at("TPA_UNADJ")) / 0.840823;
  double seedlingStems = 0.0;
  // Stops the test on unequal lengths, since the loop reads `expansions[i]` beside `records[i]`.
  ASSERT_EQ(stand.repro.expansions.size(), stand.repro.records.size());
  for (std::size_t i = 0; i < stand.repro.records.size(); ++i) {
    const ReproRecord& record = stand.repro.records[i];
    // These are K, L and Y under the headings `WriteAsInventoryFiles` gives them. `WithDefaults`
    // leaves their options alone, so 1, 3 and 10 are the values of a run that sets none.
    EXPECT_EQ(record.column6, 1);
    EXPECT_EQ(record.column7, 3);
    EXPECT_EQ(record.column10, 10.0);
    // Column 9 tells the two kinds apart: a seedling has no diameter and carries the fixed X of
    // 0.3. Only the seedlings' expansions are summed, so the small trees cannot make up for
    // missing ones.
    if (record.column9 == 0.3) seedlingStems += stand.repro.expansions[i];
    else EXPECT_LT(record.column9, 1.6);  // a small tree: X is its diameter
  }
  EXPECT_NEAR(seedlingStems, expected, 1e-9 * expected);
  // The other side of the 1.6 inch limit: a tree is either here or in the reproduction. Age 47 and
  // site index 61 are the condition's own STDAGE and SICOND, which win over the defaults of 60.
  for (const TreeRecord& record : stand.trees.records) {
    EXPECT_GE(record.dbh, 1.6);
    EXPECT_EQ(record.column2, 47);  // stand age
    EXPECT_EQ(record.column3, 61);  // site index
  }
}

// One stand whose reproduction is one kind of seedling: they land in the year-10 advanced
// reproduction tables in proportion to their count.
TEST(FiaStands, SeedlingsLandInTheYear10AdvancedReproduction) {
  FiaScratch scratch;
  // Both folders hold the same plot, condition and overstory tree; only the seedling row's count
  // and expansion differ, so a difference in the projected reproduction can come from nothing
  // else.
  const auto write = [&](const std::string& folder, const char* count, const char* tpa) {
    const std::filesystem::path path = scratch.path() / folder;
    std::filesystem::create_directories(path);
    testing::WriteText(path / "PLOT.csv",
                       "CN,STATECD,COUNTYCD,PLOT,INVYR,LAT,LON\n7,44,1,5,2015,41.5,-71.5\n");
    // A proportion of 1 leaves the expansions undivided. The age and site index are filled in,
    // which lets the stand be built below with no default options.
    testing::WriteText(path / "COND.csv",
                       "CN,PLT_CN,CONDID,COND_STATUS_CD,CONDPROP_UNADJ,FORTYPCD,OWNGRPCD,STDAGE,"
                       "SICOND,SIBASE,SISP\n70,7,1,1,1,503,40,60,65,50,802\n");
    testing::WriteText(path / "TREE.csv",
                       "PLT_CN,CONDID,SUBP,TREE,STATUSCD,SPCD,DIA,TPA_UNADJ\n"
                       "7,1,1,1,1,802,10.2,6.018046\n");
    testing::WriteText(path / "SEEDLING.csv",
                       std::string("PLT_CN,CONDID,SUBP,SPCD,TREECOUNT_CALC,TPA_UNADJ\n7,1,2,833,") +
                           count + "," + tpa + "\n");
  };
  // TPA_UNADJ covers the whole row: three seedlings at 74.965282 each make 224.895846. Multiplying
  // it by the count again would give nine times the stems instead of three.
  write("one", "1", "74.965282");
  write("three", "3", "224.895846");
  double oak[2];
  int i = 0;
  for (const char* folder : {"one", "three"}) {
    const FiaTables tables = ReadRhodeIsland(scratch.path() / folder);
    ASSERT_TRUE(tables.ok()) << tables.error;
    const std::vector<FiaStand> stands = BuildFiaStands(tables, {});
    ASSERT_EQ(stands.size(), 1u);
    RunOutcome outcome;
    const Model model = Project(stands[0], outcome);
    oak[i++] = model.Yr10ReproStmMaj.table(12, 11);  // northern red oak, all classes
    EXPECT_GT(model.Yr21ReproStmMaj.table(12, 11), 0.0);
  }
  // Keeps the ratio below from holding between two zeros.
  EXPECT_GT(oak[0], 10.0);
  EXPECT_NEAR(oak[1], 3.0 * oak[0], 1e-9 * oak[1]);
}

TEST(FiaStands, MissingAgeOrSiteIndexTakesTheDefaultOrFailsTheStand) {
  const FiaTables& tables = RhodeIsland();
  int withoutSiteIndex = 0;
  // Counted from the tables themselves, so the figure of 12 does not rest on the code that builds
  // the stands.
  for (const FiaCondition& condition : tables.conditions)
    if (condition.status == 1 && !condition.siteIndex) ++withoutSiteIndex;
  ASSERT_EQ(withoutSiteIndex, 12);

  const std::vector<FiaStand> refused = BuildFiaStands(tables, {});
  const std::vector<FiaStand> defaulted = BuildFiaStands(tables, WithDefaults());
  // A stand that fails stays in the list with its error, so the two lists have the same length and
  // index `i` is the same condition in both.
  ASSERT_EQ(refused.size(), defaulted.size());
  int failed = 0, warned = 0;
  for (std::size_t i = 0; i < refused.size(); ++i) {
    if (Attribute(refused[i], "SICOND").empty()) {
      ++failed;
      EXPECT_NE(refused[i].error.find("no site index (SICOND) and no default"), std::string::npos)
          << refused[i].error;
      EXPECT_TRUE(defaulted[i].ok());
      // Other warnings may stand beside this one, so it is looked for among them all; `said` stays
      // true once the kind and the wording have matched in the same note.
      bool said = false;
      for (const StandNote& warning : defaulted[i].warnings)
        said |= warning.kind == "default_site_index" &&
                warning.message.find("site index (SICOND): the default of 60 feet") != std::string::npos;
      EXPECT_TRUE(said) << defaulted[i].id;
      for (const TreeRecord& record : defaulted[i].trees.records) EXPECT_EQ(record.column3, 60);
      ++warned;
    }
  }
  // Were no blank SICOND met in the loop, its checks would not run at all; these totals make sure
  // they ran for all 12.
  EXPECT_EQ(failed, 12);
  EXPECT_EQ(warned, 12);
}

TEST(FiaStands, LiveTreesWithoutDiameterAreLeftOutWithACount) {
  const std::vector<FiaStand> stands = BuildFiaStands(RhodeIsland(), WithDefaults());
  int leftOut = 0;
  for (const FiaStand& stand : stands)
    for (const StandNote& warning : stand.warnings)
      if (warning.kind == "trees_left_out") leftOut += static_cast<int>(warning.records);
  // The 25 such trees stand on land that turned nonforest: none is in a forest stand.
  EXPECT_EQ(leftOut, 0);

  // The message says what is wrong with the row: a value missing, or one of 0 or less.
  const struct {
    // Text to find in TREE.csv and what replaces it. The neighbouring fields are included to pin
    // the diameter to its row; the third edit runs on to TPA_UNADJ, so that the diameter stays 6.2
    // and only the expansion turns negative.
    const char* from;
    const char* to;
    const char* message;
  } edits[] = {
      {",6.2,1,6,30,", ",,1,6,30,", "1 live tree without DIA or TPA_UNADJ was left out"},
      {",6.2,1,6,30,", ",-6.2,1,6,30,",
       "1 live tree with a DIA or TPA_UNADJ of 0 or less was left out"},
      {",6.2,1,6,30,1,30,50,5,3,,3,,,,,,,,6.018046",
       ",6.2,1,6,30,1,30,50,5,3,,3,,,,,,,,-6.018046",
       "1 live tree with a DIA or TPA_UNADJ of 0 or less was left out"},
  };
  for (const auto& edit : edits) {
    SCOPED_TRACE(edit.to);
    // A new copy for each edit, so one message is never mixed with the effect of the edit before.
    FiaScratch scratch;
    testing::CopyTables(scratch.path());
    testing::EditTable(scratch.path() / "TREE.csv", edit.from, edit.to);
    // The tables are a temporary that ends with this statement, so the stands must hold their own
    // copies of what they take from them.
    const std::vector<FiaStand> edited =
        BuildFiaStands(ReadRhodeIsland(scratch.path()), WithDefaults());
    const FiaStand& stand = StandWithId(edited, "44-9-201-2013-1");
    std::vector<StandNote> treesLeftOut;
    for (const StandNote& warning : stand.warnings)
      if (warning.kind == "trees_left_out") treesLeftOut.push_back(warning);
    // Has to stop the test when there is no such note, as the next lines index the first one.
    ASSERT_EQ(treesLeftOut.size(), 1u);
    EXPECT_EQ(treesLeftOut[0].message, edit.message);
    EXPECT_EQ(treesLeftOut[0].records, 1);
    // One record fewer than the stand from the unedited tables: the bad row is dropped and its
    // neighbours stay.
    EXPECT_EQ(stand.trees.records.size() + 1,
              StandWithId(BuildFiaStands(RhodeIsland(), WithDefaults()), stand.id)
                  .trees.records.size());
  }
}

TEST(FiaStands, AValueThatIsNotANumberFailsItsStandOnly) {
  FiaScratch scratch;
  testing::CopyTables(scratch.path());
  testing::EditTable(scratch.path() / "TREE.csv", ",6.2,1,6,30,", ",6.2in,1,6,30,");
  const FiaTables tables = ReadRhodeIsland(scratch.path());
  // The bad text does not fail the reading of the tables. It is charged to the stand that uses the
  // row, which is why the other stands can still be built.
  ASSERT_TRUE(tables.ok()) << tables.error;
  const std::vector<FiaStand> stands = BuildFiaStands(tables, WithDefaults());
  int failed = 0;
  for (const FiaStand& stand : stands) {
    if (stand.ok()) continue;
    ++failed;
    EXPECT_EQ(stand.id, "44-9-201-2013-1");
    EXPECT_NE(stand.error.find("TREE.csv line 3, column DIA: \"6.2in\" is not a number"),
              std::string::npos)
        << stand.error;
  }
  EXPECT_EQ(failed, 1);
  // The failed stand is still counted: 233 with it, as from the unedited tables.
  EXPECT_EQ(stands.size(), 233u);
}

// Stems of a record of `expansion` at `stemExpansion` each; 0 when the record is not a whole
// number of them.
long Stems(double expansion, double stemExpansion) {
  // With 74.965282 a stem, 224.895846 gives 3. An expansion of 224.9 also rounds to 3 but is off
  // by about 0.004, far beyond the relative tolerance, and gives 0.
  const long stems = std::lround(expansion / stemExpansion);
  return std::fabs(stems * stemExpansion - expansion) <= 1e-12 * expansion ? stems : 0;
}

// One plot size on each side: every overstory tree on the same plots, and every reproduction
// record a whole number of stems of the microplots (the tables round the expansion of a row
// of many seedlings to 6 decimals, which makes it another plot size).
bool IsSingleSize(const FiaStand& stand, double stemExpansion) {
  // Compared exactly: trees with the same TPA_UNADJ are divided by the same proportion and come
  // out identical.
  for (double expansion : stand.trees.expansions)
    if (expansion != stand.trees.expansions[0]) return false;
  for (double expansion : stand.repro.expansions)
    if (Stems(expansion, stemExpansion) == 0) return false;
  return true;
}

// The stand written as the two inventory files, each record one tree (a seedling row as many
// lines as it has seedlings), on plots whose total area is 1 / the side's expansion.
void WriteAsInventoryFiles(const FiaStand& stand, double stemExpansion, const std::string& trees,
                           const std::string& repro) {
  // Only distinct plot numbers count, since the area is shared out among the plots that have a
  // record.
  std::set<int> plots;
  for (const TreeRecord& record : stand.trees.records) plots.insert(record.plotNumber);
  std::FILE* file = std::fopen(trees.c_str(), "w");
  std::fprintf(file, "TREE AGE SI PLOT ACRES SPCD DBH\n");
  for (std::size_t i = 0; i < stand.trees.records.size(); ++i) {
    const TreeRecord& r = stand.trees.records[i];
    // With an expansion of 6 and 4 plots, each plot gets 1/24 acre; the four make 1/6 acre, on
    // which one tree is again 6 per acre. The 17 digits bring back the very same double when the
    // file is read.
    std::fprintf(file, "%d %d %d %d %.17g %d %.17g\n", r.column1, r.column2, r.column3,
                 r.plotNumber, 1.0 / (stand.trees.expansions[i] * plots.size()), r.speciesCode,
                 r.dbh);
  }
  std::fclose(file);

  // The reproduction has its own plots, and their number may differ from the overstory's.
  plots.clear();
  for (const ReproRecord& record : stand.repro.records) plots.insert(record.plotNumber);
  file = std::fopen(repro.c_str(), "w");
  std::fprintf(file, "LINE C2 C3 PLOT ACRES K L SPCD X Y\n");
  for (std::size_t i = 0; i < stand.repro.records.size(); ++i) {
    const ReproRecord& r = stand.repro.records[i];
    // A row of three seedlings becomes three equal lines, because a line of the file is one stem.
    // `IsSingleSize` has to hold first: a record with 0 stems would write no line and vanish.
    const long stems = Stems(stand.repro.expansions[i], stemExpansion);
    for (long s = 0; s < stems; ++s)
      std::fprintf(file, "%d %d %d %d %.17g %d %d %d %.17g %.17g\n", r.column1, r.column2,
                   r.column3, r.plotNumber, 1.0 / (stemExpansion * plots.size()), r.column6,
                   r.column7, r.speciesCode, r.column9, r.column10);
  }
  std::fclose(file);
}

ReportRequests AllReports(const std::string& folder, OutputFormat format, int grouping,
                          int metric) {
  ReportRequests requests;
  requests.format = format;
  // In the same order as `names`, which pairs each request with its file. The comparing test
  // spells out these four names again.
  ReportRequest* all[] = {&requests.preharvest, &requests.year5, &requests.year10,
                          &requests.year21};
  const char* names[] = {"pre", "y5", "y10", "y21"};
  for (int i = 0; i < 4; ++i) {
    all[i]->file = folder + "/" + names[i] + (format == OutputFormat::Csv ? ".csv" : ".txt");
    // The callers pass 0 to 2 for the grouping and the metric.
    all[i]->grouping = static_cast<Grouping>(grouping);
    all[i]->metric = static_cast<Metric>(metric);
    all[i]->sprout = all[i]->repro = all[i]->combined = true;
  }
  return requests;
}

TEST(FiaStands, ASingleSizeStandReportsAsItsInventoryFilesDo) {
  FiaScratch scratch;
  const std::vector<FiaStand> stands = BuildFiaStands(RhodeIsland(), WithDefaults());
  constexpr double kMicroplot = 74.965282;  // saplings and seedlings
  int compared = 0;
  for (const FiaStand& stand : stands) {
    if (!stand.ok() || stand.trees.records.size() < 8 || stand.repro.records.empty()) continue;
    const double proportion = std::stod(Attribute(stand, "CONDPROP_UNADJ"));
    // The stand's expansions are already divided by its proportion, so the size of one stem has to
    // be divided too. After four comparisons the remaining stands are passed over.
    if (!IsSingleSize(stand, kMicroplot / proportion) || compared >= 4) continue;
    const std::string folder = scratch.File(stand.id);
    std::filesystem::create_directories(folder + "/fia");
    std::filesystem::create_directories(folder + "/files");
    WriteAsInventoryFiles(stand, kMicroplot / proportion, folder + "/trees.txt",
                          folder + "/repro.txt");

    RunOutcome outcome;
    Model fia = Project(stand, outcome);
    Inventory inventory;
    ASSERT_TRUE(ReadInventory(folder + "/trees.txt", folder + "/repro.txt", inventory, outcome))
        << outcome.error;
    Model files;
    ASSERT_TRUE(ProjectInventory(files, std::move(inventory), outcome)) << outcome.error;

    // Two formats, three groupings and three metrics make 18 rounds of four reports a stand. Each
    // round writes over the files of the one before, so they are compared before the next begins.
    for (OutputFormat format : {OutputFormat::Text, OutputFormat::Csv})
      for (int grouping = 0; grouping < 3; ++grouping)
        for (int metric = 0; metric < 3; ++metric) {
          ReportProblems problems;
          WriteReports(fia, AllReports(folder + "/fia", format, grouping, metric), problems);
          WriteReports(files, AllReports(folder + "/files", format, grouping, metric), problems);
          ASSERT_TRUE(problems.empty());
          for (const char* name : {"pre", "y5", "y10", "y21"}) {
            const std::string file = std::string(name) + (format == OutputFormat::Csv ? ".csv" : ".txt");
            const std::string fiaReport = testing::ReadText(folder + "/fia/" + file);
            // Two empty reports would be equal, so an empty one fails by itself.
            EXPECT_FALSE(fiaReport.empty());
            EXPECT_EQ(fiaReport, testing::ReadText(folder + "/files/" + file))
                << stand.id << " " << file << " grouping " << grouping << " metric " << metric;
          }
        }
    ++compared;
  }
  // Fails if too few stands qualify, which would otherwise let the test pass with little or
  // nothing compared.
  EXPECT_EQ(compared, 4);
}

}  // namespace
}  // namespace grove
