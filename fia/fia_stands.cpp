/*
 * Turns the conditions of FIA plots into stands of tree and reproduction records, each record with
 * its expansion per acre of the condition. BuildFiaStands indexes the plots, groups trees and
 * seedlings by plot and condition, and walks the conditions in table order; those that pass the
 * filters each go through a StandBuilder of their own. A condition that passes but cannot be used
 * still gives a stand, with its error set, so that it is not lost from the results. Values that
 * can be done without are replaced by defaults or left out, with a warning on the stand. The
 * filters can also be described as text.
 */
#include "fia/fia_stands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "input/left_out_species.h"
#include "input/species_table.h"

namespace grove {
namespace {

constexpr int kForestLand = 1;  // COND_STATUS_CD
constexpr int kLiveTree = 1;    // STATUSCD
// A ten-thousandth of a plot's 1/6 acre is under a square foot, far below the least share of a
// condition the field crews map.
constexpr double kSmallestConditionShare = 0.0001;

// The groups point at the rows instead of copying them, so the tables must stay in place and
// unchanged while a group is in use.
template <class Row>
using RowsByCondition = std::unordered_map<ConditionKey, std::vector<const Row*>, ConditionKeyHash>;

template <class Row>
RowsByCondition<Row> GroupByCondition(const std::vector<Row>& rows) {
  RowsByCondition<Row> groups;
  // Rows keep their table order within a group, which sets the order of a stand's records.
  for (const Row& row : rows) groups[{row.pltCn, row.condid}].push_back(&row);
  return groups;
}

// Writes the shortest decimal that reads back as the same double, so 0.25 becomes "0.25" and not
// "0.250000". Such a text has at most 24 characters, which the buffer holds.
std::string Text(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

void AddAttribute(FiaStand& stand, const char* name, const std::string& value) {
  stand.attributes.emplace_back(name, value);
}
template <class T>
void AddAttribute(FiaStand& stand, const char* name, const std::optional<T>& value) {
  // An empty value adds no attribute at all, not a blank one, so the lists of two stands can
  // differ in length.
  if (!value) return;
  if constexpr (std::is_floating_point_v<T>) {
    AddAttribute(stand, name, Text(*value));
  } else {
    AddAttribute(stand, name, std::to_string(*value));
  }
}

// The record with its species rows from the table and its expansion into `file`; left out
// (and the code counted) for a code the table lacks.
template <class Record>
void TakeRecord(Record record, double expansion, PlotFile<Record>& file,
                std::unordered_set<int>& unknown, LeftOutSpeciesSums& leftOut) {
  const SpeciesEntry* species = LookupSpecies(record.speciesCode);
  if (!species) {
    ++file.unknownRecordCount;
    // The set lets a code into unknownCodes only the first time, while the count above takes every
    // record: three records with codes 998, 998 and 999, all unknown, give a count of 3 and two
    // codes.
    if (unknown.insert(record.speciesCode).second) file.unknownCodes.push_back(record.speciesCode);
    // Chosen at compile time by the type of record: one that has no dbh member passes NAN in place
    // of a diameter.
    if constexpr (requires { record.dbh; }) {
      leftOut.Add(record.speciesCode, expansion, record.dbh);
    } else {
      leftOut.Add(record.speciesCode, expansion, NAN);
    }
    return;
  }
  record.sppRow = static_cast<std::int8_t>(species->sppRow);
  record.majRow = static_cast<std::int8_t>(species->majRow);
  record.oakRow = static_cast<std::int8_t>(species->oakRow);
  // The two lists grow together, so that records[i] and expansions[i] belong to each other.
  file.records.push_back(record);
  file.expansions.push_back(expansion);
}

// A stand's plots are the subplots the condition was tallied on (trees of any status and
// seedlings); its area is no divisor, as every record carries its own expansion.
template <class Record>
void SetPlots(PlotFile<Record>& file, int plots) {
  file.plotCount = plots;
  file.totalPlotArea = std::numeric_limits<double>::quiet_NaN();
}

// The count picks both the noun and the verb: 1 gives "1 live tree ... was left out", 2 gives "2
// live trees ... were left out".
std::string LeftOut(int count, const char* one, const char* many, const char* why) {
  return std::to_string(count) + " " + (count == 1 ? one : many) + " " + why +
         (count == 1 ? " was" : " were") + " left out";
}

// Rows left out for want of a value, and rows left out for a value that is 0 or negative, in
// one line: "1 live tree without DIA or TPA_UNADJ and 2 with a DIA or TPA_UNADJ of 0 or less
// were left out".
std::string LeftOut(int missing, int notPositive, const char* one, const char* many,
                    const char* fields) {
  const std::string without = std::string("without ") + fields;
  const std::string notAbove = std::string("with a ") + fields + " of 0 or less";
  // With one kind of row only, the shorter form is used, which gets "was" right for a single row.
  // Callers make sure that at least one count is above 0.
  if (notPositive == 0) return LeftOut(missing, one, many, without.c_str());
  if (missing == 0) return LeftOut(notPositive, one, many, notAbove.c_str());
  return std::to_string(missing) + " " + (missing == 1 ? one : many) + " " + without + " and " +
         std::to_string(notPositive) + " " + notAbove + " were left out";
}

// The oaks (Quercus) are the FIA species codes 800 to 899.
bool IsOak(int code) { return code >= 800 && code <= 899; }

// Builds one stand and is then done with: the sets of unknown codes and the left-out sums gather
// over a build and are not reset. Build must set proportion_, age_ and siteIndex_ before AddTrees
// and AddSeedlings, which read them.
class StandBuilder {
 public:
  StandBuilder(const FiaStandOptions& options, FiaTreeRows trees, FiaSeedlingRows seedlings)
      : options_(options), trees_(trees), seedlings_(seedlings) {}

  FiaStand Build(const FiaPlot& plot, const FiaCondition& condition) {
    FiaStand stand;
    // The id and the attributes are filled in before any check, so that a failed stand can still
    // be traced to its plot and condition.
    stand.id = FiaStandId(plot, condition);
    stand.siteIndexSpecies = condition.siteIndexSpecies;
    AddAttributes(stand, plot, condition);
    if (!plot.error.empty()) return Fail(stand, plot.error);
    if (!condition.error.empty()) return Fail(stand, condition.error);
    // Every per-acre value divides by the share: one far below what a plot can map (1e-300)
    // would give absurd stands that look sound.
    if (!condition.proportion || !(*condition.proportion >= kSmallestConditionShare) ||
        *condition.proportion > 1.0)
      return Fail(stand, "the condition's share of the plot (CONDPROP_UNADJ) is " +
                             (condition.proportion ? Text(*condition.proportion) : "empty") +
                             ", not a share above 0 and at most 1 (the smallest a plot maps is " +
                             Text(kSmallestConditionShare) + ")");
    // The test above is written as !(share >= smallest) so that a NaN is refused as well. From
    // here on the share can be divided by.
    proportion_ = *condition.proportion;

    // Both values are taken before the error is looked at. The 0 that TakeOrDefault returns on
    // failure is therefore dropped at the check below and does not become the stand's age or site
    // index.
    age_ = TakeOrDefault(stand, condition.standAge, options_.defaultAge, "stand age (STDAGE)",
                         "years", "default_stand_age");
    siteIndex_ = TakeOrDefault(stand, condition.siteIndex, options_.defaultSiteIndex,
                               "site index (SICOND)", "feet", "default_site_index");
    if (!stand.ok()) return stand;
    stand.standAge = age_;
    stand.siteIndex = siteIndex_;
    stand.standAgeDefault = !condition.standAge;
    stand.siteIndexDefault = !condition.siteIndex;
    // Only a measured site index is questioned, as a default was not measured on a species. The
    // stand is built all the same.
    if (condition.siteIndex && condition.siteIndexSpecies && !IsOak(*condition.siteIndexSpecies))
      stand.warnings.push_back(
          {"site_index_species_not_oak", InventorySide::kNone, *condition.siteIndexSpecies, -1,
           "the site index (SICOND) was measured on species code " +
               std::to_string(*condition.siteIndexSpecies) + " (SISP), not on an oak"});

    // Trees come first, so stand.repro holds the small trees ahead of the seedlings. A step that
    // returns false has already set the stand's error.
    if (!AddTrees(stand) || !AddSeedlings(stand)) return stand;
    std::unordered_set<int> subplots;
    // Rows that gave no record count too, such as those of dead trees, so a subplot without live
    // trees still weighs in as a plot. Trees on subplots 1, 1 and 3 and a seedling on 4 make 3
    // plots, for both files alike. Rows without a subplot number share the number 0.
    for (const FiaTree* tree : trees_) subplots.insert(tree->subplot.value_or(0));
    for (const FiaSeedling* seedling : seedlings_) subplots.insert(seedling->subplot.value_or(0));
    SetPlots(stand.trees, static_cast<int>(subplots.size()));
    SetPlots(stand.repro, static_cast<int>(subplots.size()));
    // Has to follow SetPlots, which sets the area handed over here.
    stand.trees.leftOutSpecies = treeLeftOut_.PerAcre(stand.trees.totalPlotArea);
    stand.repro.leftOutSpecies = reproLeftOut_.PerAcre(stand.repro.totalPlotArea);
    return stand;
  }

 private:
  // Returns the stand so that Build can set the error and leave in one statement. Records added
  // before the failure stay in it.
  static FiaStand& Fail(FiaStand& stand, const std::string& error) {
    stand.error = error;
    return stand;
  }

  static void AddAttributes(FiaStand& stand, const FiaPlot& plot, const FiaCondition& condition) {
    AddAttribute(stand, "PLT_CN", std::to_string(plot.cn));
    AddAttribute(stand, "COND_CN", std::to_string(condition.cn));
    AddAttribute(stand, "STATECD", std::to_string(plot.statecd));
    AddAttribute(stand, "COUNTYCD", std::to_string(plot.countycd));
    AddAttribute(stand, "PLOT", std::to_string(plot.plot));
    AddAttribute(stand, "INVYR", std::to_string(plot.invyr));
    AddAttribute(stand, "CONDID", std::to_string(condition.condid));
    AddAttribute(stand, "LAT", plot.lat);
    AddAttribute(stand, "LON", plot.lon);
    AddAttribute(stand, "FORTYPCD", condition.forestType);
    AddAttribute(stand, "OWNGRPCD", condition.ownerGroup);
    AddAttribute(stand, "CONDPROP_UNADJ", condition.proportion);
    AddAttribute(stand, "STDAGE", condition.standAge);
    AddAttribute(stand, "SICOND", condition.siteIndex);
    AddAttribute(stand, "SIBASE", condition.siteIndexBaseAge);
    AddAttribute(stand, "SISP", condition.siteIndexSpecies);
    // The harvest and disturbance codes, so that stands can be chosen and grouped by them.
    static constexpr const char* kDisturbance[] = {"DSTRBCD1", "DSTRBCD2", "DSTRBCD3"};
    static constexpr const char* kTreatment[] = {"TRTCD1", "TRTCD2", "TRTCD3"};
    // Code i goes under name i, so the order of the names above must match that of the condition's
    // arrays.
    for (int i = 0; i < 3; ++i) AddAttribute(stand, kDisturbance[i], condition.disturbance[i]);
    for (int i = 0; i < 3; ++i) AddAttribute(stand, kTreatment[i], condition.treatment[i]);
  }

  // A value of the condition wins; without one the default is taken and a warning added; without
  // either the stand fails.
  static int TakeOrDefault(FiaStand& stand, const std::optional<int>& value,
                           const std::optional<int>& fallback, const char* what,
                           const char* unit, const char* kind) {
    if (value) return *value;
    if (!fallback) {
      // Keeps the first message: when both age and site index are missing without a default, the
      // age is the one reported.
      if (stand.ok())
        stand.error = std::string("the condition has no ") + what + " and no default was given";
      return 0;
    }
    stand.warnings.push_back({kind, InventorySide::kNone, -1, -1,
                              std::string("the condition has no ") + what + ": the default of " +
                                  std::to_string(*fallback) + " " + unit + " was taken"});
    return *fallback;
  }

  bool AddTrees(FiaStand& stand) {
    int missing = 0, notPositive = 0;
    for (const FiaTree* tree : trees_) {
      // Tested before the status, so a row that did not read fails the stand even if its tree is
      // not a live one.
      if (!tree->error.empty()) {
        Fail(stand, tree->error);
        return false;
      }
      if (tree->status != kLiveTree) continue;
      if (!tree->dia || !tree->tpa) {
        ++missing;
        continue;
      }
      // Written as negations so that a NaN lands here too and does not reach the records.
      if (!(*tree->dia > 0.0) || !(*tree->tpa > 0.0)) {
        ++notPositive;
        continue;
      }
      // Comes after the tests of DIA and TPA_UNADJ, so a tree already left out cannot fail the
      // stand. A tree that does count but has no code is an error, while a code the species table
      // lacks is only left out by TakeRecord.
      if (!tree->species) {
        Fail(stand, "a live tree of the condition (TREE " + std::to_string(tree->tree.value_or(0)) +
                        " on subplot " + std::to_string(tree->subplot.value_or(0)) +
                        ") has no species code (SPCD)");
        return false;
      }
      // TPA_UNADJ counts stems per acre of the whole plot; dividing by the share makes it per acre
      // of the condition. A tree of 6 per acre on a condition with a share of 0.25 stands for 24.
      const double expansion = *tree->tpa / proportion_;
      if (*tree->dia >= kOverstoryMinimumDbh) {
        TreeRecord record;
        record.column1 = tree->tree.value_or(0);
        record.column2 = age_;
        record.column3 = siteIndex_;
        record.plotNumber = tree->subplot.value_or(0);
        record.speciesCode = *tree->species;
        record.dbh = *tree->dia;
        TakeRecord(record, expansion, stand.trees, treeUnknown_, treeLeftOut_);
      } else {
        // A live tree below the overstory minimum becomes a reproduction record with its own DIA
        // as x, and an unknown code is then counted for that file.
        TakeRecord(Reproduction(tree->tree.value_or(0), tree->subplot.value_or(0), *tree->species,
                                *tree->dia),
                   expansion, stand.repro, reproUnknown_, reproLeftOut_);
      }
    }
    if (missing + notPositive > 0)
      stand.warnings.push_back({"trees_left_out", InventorySide::kTrees, -1, missing + notPositive,
                                LeftOut(missing, notPositive, "live tree", "live trees",
                                        "DIA or TPA_UNADJ")});
    return true;
  }

  bool AddSeedlings(FiaStand& stand) {
    int missing = 0, notPositive = 0;
    for (const FiaSeedling* seedling : seedlings_) {
      if (!seedling->error.empty()) {
        Fail(stand, seedling->error);
        return false;
      }
      // TPA_UNADJ of a seedling row already counts all TREECOUNT_CALC stems of the row.
      if (!seedling->tpa || !seedling->species) {
        // Unlike a live tree, a seedling row without a species code does not fail the stand; it is
        // counted and left out.
        ++missing;
        continue;
      }
      if (!(*seedling->tpa > 0.0)) {
        ++notPositive;
        continue;
      }
      // A seedling row has no tree number and no diameter, so it gets 0 and the x of the options.
      TakeRecord(Reproduction(0, seedling->subplot.value_or(0), *seedling->species,
                              options_.seedlingX),
                 *seedling->tpa / proportion_, stand.repro, reproUnknown_, reproLeftOut_);
    }
    if (missing + notPositive > 0) {
      // The two reasons name different fields here, so the mixed case is put together on the spot:
      // "2 seedling rows without SPCD or TPA_UNADJ and 1 with a TPA_UNADJ of 0 or less were left
      // out".
      const std::string why =
          notPositive == 0 ? LeftOut(missing, "seedling row", "seedling rows", "without SPCD or TPA_UNADJ")
          : missing == 0   ? LeftOut(notPositive, "seedling row", "seedling rows",
                                     "with a TPA_UNADJ of 0 or less")
                           : std::to_string(missing) + " seedling " + (missing == 1 ? "row" : "rows") +
                               " without SPCD or TPA_UNADJ and " + std::to_string(notPositive) +
                               " with a TPA_UNADJ of 0 or less were left out";
      stand.warnings.push_back({"seedlings_left_out", InventorySide::kRepro, -1,
                                missing + notPositive, why});
    }
    return true;
  }

  // Shared by small trees and seedlings, so their records differ only in number, subplot, species
  // and x. The K and L of the options each go into two columns. The species rows are filled in
  // later by TakeRecord.
  ReproRecord Reproduction(int number, int subplot, int species, double x) {
    ReproRecord record;
    record.column1 = number;
    record.column2 = options_.reproK;
    record.column3 = options_.reproL;
    record.plotNumber = subplot;
    record.speciesCode = species;
    record.column6 = options_.reproK;
    record.column7 = options_.reproL;
    record.column9 = x;
    record.column10 = options_.reproY;
    return record;
  }

  // Held by reference, so the options must outlive the builder.
  const FiaStandOptions& options_;
  FiaTreeRows trees_;
  FiaSeedlingRows seedlings_;
  double proportion_ = 1.0;
  int age_ = 0, siteIndex_ = 0;
  // Kept apart for the two files, so that a code unknown in both is listed in each.
  std::unordered_set<int> treeUnknown_, reproUnknown_;
  LeftOutSpeciesSums treeLeftOut_, reproLeftOut_;
};

// An empty list sets no limit and holds every value.
bool ListHolds(const std::vector<int>& list, int value) {
  return list.empty() || std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

bool PassesFiaFilters(const FiaPlot& plot, const FiaCondition& condition,
                      const FiaFilters& filters) {
  // A condition whose values do not read passes, so that it shows as a failed stand.
  const bool unread = !condition.error.empty();
  // A status that was read must be forest land, even if another value of the row failed. An empty
  // status passes only when the row has an error.
  if (condition.status ? *condition.status != kForestLand : !unread) return false;
  if (!ListHolds(filters.states, plot.statecd) || !ListHolds(filters.counties, plot.countycd))
    return false;
  if (filters.years && !filters.years->contains(plot.invyr)) return false;
  if (!filters.forestTypes.empty() && !unread) {
    // With a forest type filter set, a condition without a type cannot match and is dropped.
    if (!condition.forestType) return false;
    if (std::none_of(filters.forestTypes.begin(), filters.forestTypes.end(),
                     [&](const FiaRange& range) { return range.contains(*condition.forestType); }))
      return false;
  }
  // An exact comparison: a share of 0.9999 is not a whole plot, and an empty share, which is
  // unequal to 1.0, is refused too.
  if (filters.wholePlot && !unread && condition.proportion != 1.0) return false;
  return true;
}

// Joins the numbers without padding, as in "44-7-123-2019-1" for condition 1 of plot 123. The
// plot's CN is not part of it, so two plots can come to the same id; TakeWithCn tells them apart.
std::string FiaStandId(const FiaPlot& plot, const FiaCondition& condition) {
  return std::to_string(plot.statecd) + "-" + std::to_string(plot.countycd) + "-" +
         std::to_string(plot.plot) + "-" + std::to_string(plot.invyr) + "-" +
         std::to_string(condition.condid);
}

// Returns true when the plain id is already taken, and the caller must then add "-" and the CN to
// the stand's id, as is done to the one recorded here. The first condition to come keeps the plain
// id, so the outcome depends on the order of the calls.
bool FiaStandIds::TakeWithCn(const FiaPlot& plot, const FiaCondition& condition) {
  if (ids_.insert(FiaStandId(plot, condition)).second) return false;
  ids_.insert(FiaStandId(plot, condition) + "-" + std::to_string(plot.cn));
  return true;
}

FiaStand BuildFiaStand(const FiaPlot& plot, const FiaCondition& condition, FiaTreeRows trees,
                       FiaSeedlingRows seedlings, const FiaStandOptions& options) {
  return StandBuilder(options, trees, seedlings).Build(plot, condition);
}

std::vector<FiaStand> BuildFiaStands(const FiaTables& tables, const FiaStandOptions& options) {
  std::unordered_map<std::int64_t, const FiaPlot*> plots;
  // emplace keeps the first plot when a CN occurs twice.
  for (const FiaPlot& plot : tables.plots) plots.emplace(plot.cn, &plot);
  const RowsByCondition<FiaTree> trees = GroupByCondition(tables.trees);
  const RowsByCondition<FiaSeedling> seedlings = GroupByCondition(tables.seedlings);
  std::vector<FiaStand> stands;
  FiaStandIds ids;
  for (const FiaCondition& condition : tables.conditions) {
    const auto found = plots.find(condition.pltCn);
    if (found == plots.end()) continue;  // reading the tables refuses such a condition
    const FiaPlot& plot = *found->second;
    // Filtering comes before the id is taken, so a condition that is dropped does not force a
    // longer id on one that stays.
    if (!PassesFiaFilters(plot, condition, options.filters)) continue;
    const ConditionKey key{condition.pltCn, condition.condid};
    const auto treesFound = trees.find(key);
    const auto seedlingsFound = seedlings.find(key);
    // A condition without trees or seedlings gets empty rows and still becomes a stand.
    FiaStand stand = BuildFiaStand(
        plot, condition,
        treesFound == trees.end() ? FiaTreeRows{} : FiaTreeRows(treesFound->second),
        seedlingsFound == seedlings.end() ? FiaSeedlingRows{}
                                          : FiaSeedlingRows(seedlingsFound->second),
        options);
    if (ids.TakeWithCn(plot, condition)) stand.id += "-" + std::to_string(plot.cn);
    stands.push_back(std::move(stand));
  }
  return stands;
}

}  // namespace grove

namespace grove {
namespace {

std::string Codes(const std::vector<int>& codes) {
  std::string text;
  for (int code : codes) text += (text.empty() ? "" : ",") + std::to_string(code);
  return text;
}

// A range of one value is written as that value: 401 to 401 gives "401", 401 to 409 gives
// "401-409".
std::string Range(const FiaRange& range) {
  return range.from == range.to ? std::to_string(range.from)
                                : std::to_string(range.from) + "-" + std::to_string(range.to);
}

}  // namespace

// Names only the filters that are set, for example "states 44; years 2015-2019; whole plots only".
// Without any the text is empty.
std::string DescribeFiaFilters(const FiaFilters& filters) {
  std::vector<std::string> parts;
  if (!filters.states.empty()) parts.push_back("states " + Codes(filters.states));
  if (!filters.counties.empty()) parts.push_back("counties " + Codes(filters.counties));
  if (filters.years) parts.push_back("years " + Range(*filters.years));
  if (!filters.forestTypes.empty()) {
    std::string types;
    for (const FiaRange& range : filters.forestTypes) types += (types.empty() ? "" : ",") + Range(range);
    parts.push_back("forest types " + types);
  }
  if (filters.wholePlot) parts.push_back("whole plots only");
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
  return text;
}

}  // namespace grove
