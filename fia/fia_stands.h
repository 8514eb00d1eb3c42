#pragma once
// Stands from FIA tables: one per forested condition of a plot visit, with the condition's
// live trees and seedlings as tree records and advanced reproduction records that carry their
// own per-acre expansion, as the nested plot design tallies them.

#include <optional>
#include <span>
#include <unordered_set>
#include <string>
#include <utility>
#include <vector>

#include "fia/fia_tables.h"
#include "input/readers.h"
#include "input/stand_note.h"

namespace grove {

struct FiaRange {
  int from = 0;
  int to = 0;  // inclusive
  bool contains(int value) const { return from <= value && value <= to; }
};

// Which conditions become stands; an empty list lets every value through.
struct FiaFilters {
  std::vector<int> states;             // STATECD
  std::vector<int> counties;           // COUNTYCD
  std::optional<FiaRange> years;       // INVYR
  std::vector<FiaRange> forestTypes;   // FORTYPCD
  bool wholePlot = false;              // CONDPROP_UNADJ = 1 only
};

// Population estimates of the run's domain, from the tables' evaluation (POP_*).
struct FiaEstimateOptions {
  // Whether to estimate: when the population tables are there, always (their absence is an
  // error), or never.
  enum class When { kWithTables, kAlways, kNever };
  When when = When::kWithTables;
  std::vector<long long> evalids;  // none: the latest current-area evaluation of each state
  std::vector<std::string> by;     // columns of COND, PLOT or PLOTGEOM grouping the domain
  std::optional<double> oakGoal;   // percent of oak stocking at year 21
};

// What FIA does not record, and what stands for a missing stand age or site index. The
// initial values are the options' defaults; fia/fia_options.h declares each option's rule.
struct FiaStandOptions {
  FiaFilters filters;
  FiaEstimateOptions estimates;
  std::optional<int> defaultAge;        // years; none: a condition without STDAGE fails
  std::optional<int> defaultSiteIndex;  // feet; none: a condition without SICOND fails
  // The advanced reproduction values of the sample stand.
  double seedlingX = 0.3;  // size value X of a seedling (under 1 inch dbh)
  int reproK = 1;          // code K of the oak height equation
  int reproL = 3;          // code L of the oak height equation
  double reproY = 10.0;    // value Y of the oak height equation
};

// Overstory trees start at 1.6 inches dbh; smaller live trees join the advanced reproduction.
inline constexpr double kOverstoryMinimumDbh = 1.6;

struct FiaStand {
  std::string id;  // STATECD-COUNTYCD-PLOT-INVYR-CONDID
  std::vector<std::pair<std::string, std::string>> attributes;
  TreePlotFile trees;
  ReproPlotFile repro;
  std::optional<int> siteIndexSpecies;  // SISP of the condition: the site index's species
  std::vector<StandNote> warnings;  // defaults taken, rows left out, a site index not of an oak
  // What the stand's trees were given, and whether it was a default.
  std::optional<int> standAge, siteIndex;
  bool standAgeDefault = false, siteIndexDefault = false;
  std::string error;                // set: the stand fails with this message
  bool ok() const { return error.empty(); }
};

// The stands of the conditions that pass the filters, in the order of COND.
std::vector<FiaStand> BuildFiaStands(const FiaTables& tables, const FiaStandOptions& options);

// The stand of one condition from its rows of TREE and SEEDLING; its id without the CN that
// tells two visits apart (see FiaStandIds).
using FiaTreeRows = std::span<const FiaTree* const>;
using FiaSeedlingRows = std::span<const FiaSeedling* const>;
FiaStand BuildFiaStand(const FiaPlot& plot, const FiaCondition& condition, FiaTreeRows trees,
                       FiaSeedlingRows seedlings, const FiaStandOptions& options);

// STATECD-COUNTYCD-PLOT-INVYR-CONDID.
std::string FiaStandId(const FiaPlot& plot, const FiaCondition& condition);

// The ids given so far: two visits of one plot in one inventory year would share an id, so
// the later one takes the plot's CN after it.
class FiaStandIds {
 public:
  // Whether the stand of `condition`, taken in order, gets "-CN" after its id.
  bool TakeWithCn(const FiaPlot& plot, const FiaCondition& condition);

 private:
  std::unordered_set<std::string> ids_;
};

// Whether a condition is forest land passing the filters (the count the stands come from).
bool PassesFiaFilters(const FiaPlot& plot, const FiaCondition& condition,
                      const FiaFilters& filters);

}  // namespace grove

namespace grove {

// The filters in words, for the run's record, e.g. "forest types 501-520; whole plots only";
// empty when there are none.
std::string DescribeFiaFilters(const FiaFilters& filters);

}  // namespace grove
