/*
 * Turns the modelled stands' summaries into estimates for a whole inventory population, with
 * sampling errors. Prepare flattens the evaluations into weighted entries, one per evaluation,
 * plot and wanted condition, and numbers the groups they fall in. A collector made from that keeps
 * one block of values per stand: Add fills the blocks as stands finish, and Finish adds them up by
 * plot and hands the plot sums to the estimators. Add must therefore have been called for the
 * run's stands before Finish. The collector refers to its estimation without owning it, so the
 * estimation has to outlive it.
 */
#include "stands/fia_estimation.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <unordered_map>

#include "export/stand_tables.h"
#include "fia/fia_estimator.h"
#include "model/outlook.h"

namespace grove {
namespace {

// The summary rows a stand has, in the order the values are kept.
struct SummaryPlace {
  Period period;
  ResultOrigin origin;
};
// An entry's position here is the place number in the value blocks, and Finish writes its rows in
// this order too.
constexpr SummaryPlace kPlaces[] = {
    {Period::Preharvest, ResultOrigin::Overstory}, {Period::Year5, ResultOrigin::Sprout},
    {Period::Year10, ResultOrigin::Sprout},        {Period::Year10, ResultOrigin::Repro},
    {Period::Year10, ResultOrigin::Combined},      {Period::Year21, ResultOrigin::Sprout},
    {Period::Year21, ResultOrigin::Repro},         {Period::Year21, ResultOrigin::Combined},
};

// Oak stocking: the oak groups' part of the stocking, in percent of full stocking.
double OakStocking(const SummaryRow& row) {
  // The negated comparison also catches a NaN stocking, which would pass a plain <= 0 test.
  // Otherwise a stocking of 80 percent with an oak share of 25 gives 80 * 25 / 100 = 20.
  if (!(row.stockingPercent > 0.0) || std::isnan(row.oakSharePercent)) return 0.0;
  return row.stockingPercent * row.oakSharePercent / 100.0;
}

// The variables estimated per acre; a value a stand does not have (the oak share of a stand
// without stocking) counts as 0.
enum class Years { kAll, kNotYear5, kPreharvest };
struct Variable {
  const char* name;
  double (*value)(const SummaryRow&);
  Years years;
};

// Makes a separate plain function for each measure, since the function pointer in Variable cannot
// carry the measure along.
template <SummaryMeasure measure>
double Measured(const SummaryRow& row) {
  return SummaryValue(row, measure);
}

using M = SummaryMeasure;
// The position in this table is the variable's offset within a place. Oak stocking is worked out
// from two columns, so it has its own name and function instead of a SummaryMeasure.
const Variable kVariables[] = {
    {SummaryColumnName(M::kStemsPerAcre), &Measured<M::kStemsPerAcre>, Years::kAll},
    {SummaryColumnName(M::kBasalAreaPerAcre), &Measured<M::kBasalAreaPerAcre>, Years::kNotYear5},
    {SummaryColumnName(M::kStockingPercent), &Measured<M::kStockingPercent>, Years::kNotYear5},
    {"oak_stocking_percent", OakStocking, Years::kNotYear5},
    {SummaryColumnName(M::kOakSharePercent), &Measured<M::kOakSharePercent>, Years::kNotYear5},
    {SummaryColumnName(M::kBasalAreaLeftOutPercent), &Measured<M::kBasalAreaLeftOutPercent>,
     Years::kPreharvest},
};
constexpr std::size_t kPlaceCount = std::size(kPlaces);
constexpr std::size_t kVariableCount = std::size(kVariables);
// The header spells the block size out as 8 * 6 + 1 = 49. Adding a place or a variable here stops
// the build until that number follows.
static_assert(FiaEstimateCollector::kValues == kPlaceCount * kVariableCount + 1);
// The summary values take indexes 0 to 47, so the goal flag sits last, at 48.
constexpr std::size_t kGoalMet = kPlaceCount * kVariableCount;  // 1: the oak goal is reached

// Decides which rows Finish writes. Add stores the values of every variable whatever this returns,
// so changing a Years entry changes the output and not the layout.
bool Applies(const Variable& variable, Period period) {
  switch (variable.years) {
    case Years::kAll: return true;
    case Years::kNotYear5: return period != Period::Year5;
    case Years::kPreharvest: return period == Period::Preharvest;
  }
  return false;
}

// Returns kPlaceCount when no place matches; callers must test for it before using the result as
// an index.
std::size_t PlaceOf(Period period, ResultOrigin origin) {
  for (std::size_t i = 0; i < kPlaceCount; ++i)
    if (kPlaces[i].period == period && kPlaces[i].origin == origin) return i;
  return kPlaceCount;
}

std::string Upper(std::string text) {
  // toupper is undefined for negative values other than EOF, which a plain char can hold, hence
  // the step through unsigned char.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool Holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ",") + part;
  return text;
}

// Rows that belong to no year or origin, such as the areas, pass -1 and an empty origin. The
// sampling error and the interval ends are worked out by the estimate itself.
EstimateRow RowOf(long long evalid, const std::string& domain, const std::string& value,
                  const char* variable, int year, const char* origin,
                  const PopulationEstimate& estimate) {
  EstimateRow row;
  row.evalid = evalid;
  row.domain = domain;
  row.domainValue = value;
  row.variable = variable;
  row.year = year;
  row.origin = origin;
  row.estimate = estimate.estimate;
  row.variance = estimate.variance;
  row.sePercent = estimate.SamplingErrorPercent();
  row.plots = estimate.plots;
  row.plotsDomain = estimate.plotsDomain;
  row.ciLow = estimate.IntervalLow();
  row.ciHigh = estimate.IntervalHigh();
  return row;
}

}  // namespace

// Missing population tables are an error only under kAlways; otherwise they just clear
// populationTables and the column search still goes on.
bool FindDomainColumns(FiaSource& source, const FiaEstimateOptions& options,
                       FiaDomainColumns& columns, bool& populationTables, std::string& error) {
  columns = {};
  populationTables = true;
  std::vector<std::string> names;
  std::string missing;
  for (const char* table : kFiaPopulationTables)
    if (!source.TableColumns(table, names, missing)) populationTables = false;
  if (!populationTables && options.when == FiaEstimateOptions::When::kAlways) {
    error = missing + "; the estimates need the population tables POP_EVAL, POP_EVAL_TYP, "
            "POP_ESTN_UNIT, POP_STRATUM and POP_PLOT_STRATUM_ASSGN";
    return false;
  }
  if (options.by.empty()) return true;
  std::vector<std::string> cond, plot, geometry;
  if (!source.TableColumns("COND", cond, error) || !source.TableColumns("PLOT", plot, error))
    return false;
  // PLOTGEOM is optional here: when it cannot be listed its message is dropped, geometry stays
  // empty, and the error below words itself accordingly.
  std::string ignored;
  source.TableColumns("PLOTGEOM", geometry, ignored);
  for (const std::string& given : options.by) {
    const std::string name = Upper(given);
    // The comparison is made after upper-casing, so a column given twice, even in different case,
    // is grouped by once.
    if (Holds(columns.order, name)) continue;
    if (Holds(cond, name)) columns.tables.condition.push_back(name);
    else if (Holds(plot, name)) columns.tables.plot.push_back(name);
    else if (Holds(geometry, name)) columns.geometry.push_back(name);
    else {
      error = "--estimate-by " + given + ": no column " + name + " in " + source.TableName("COND") +
              ", " + source.TableName("PLOT") +
              (geometry.empty() ? std::string(" (and no PLOTGEOM table)")
                                : " or " + source.TableName("PLOTGEOM"));
      return false;
    }
    columns.order.push_back(name);
  }
  return true;
}

// Returns null with error set on failure. Entries refer to evaluations, plots and groups by index,
// so the order of those vectors must not change once this is done.
std::shared_ptr<const FiaEstimation> FiaEstimation::Prepare(
    FiaSource& source, FiaPopulation population, const FiaTables& tables,
    const std::vector<int>& standOf, const FiaDomainColumns& columns,
    const FiaEstimateOptions& options, std::size_t stands, std::string& error) {
  auto estimation = std::make_shared<FiaEstimation>();
  estimation->options_ = options;
  estimation->stands_ = stands;
  estimation->domain_ = Joined(columns.order);

  // Look-ups from a plot's CN to its position in PLOT and to its conditions in COND, so that the
  // loop over the evaluations need not search the tables for every plot.
  std::unordered_map<std::int64_t, std::size_t> plotOf;
  for (std::size_t p = 0; p < tables.plots.size(); ++p) plotOf.emplace(tables.plots[p].cn, p);
  std::unordered_map<std::int64_t, std::vector<std::size_t>> conditionsOf;
  for (std::size_t c = 0; c < tables.conditions.size(); ++c)
    conditionsOf[tables.conditions[c].pltCn].push_back(c);

  // PLOTGEOM's columns of the evaluations' plots.
  std::unordered_map<std::int64_t, std::vector<std::string>> geometry;
  if (!columns.geometry.empty()) {
    // CN is put first, so the geometry column at position i arrives as cell i + 1 and is stored
    // back at position i.
    std::vector<FiaColumn> wanted = {{"CN"}};
    for (const std::string& name : columns.geometry) wanted.push_back({name.c_str()});
    std::string readError;
    const bool read = source.ReadTable(
        "PLOTGEOM", wanted,
        [&](const FiaCell* c, const FiaPlace& at) {
          // A bad CN leaves its message in readError and returns false; the check after the read
          // turns either sign of trouble into a failure.
          const std::int64_t cn = RequiredWhole(c[0], at, "CN", readError);
          if (!readError.empty()) return false;
          std::vector<std::string>& values = geometry[cn];
          for (std::size_t i = 1; i < wanted.size(); ++i) values.push_back(CellText(c[i]));
          return true;
        },
        readError);
    if (!read || !readError.empty()) {
      error = readError;
      return nullptr;
    }
  }

  std::map<std::string, std::size_t> groupOf;
  // Builds a condition's group label from its column values in the order given. A position equal
  // to the list's size means the column is not in that list, and the search moves on to the next
  // table. The extra values are read by the same positions as the column names.
  const auto groupValue = [&](const FiaPlot& plot, const FiaCondition& condition) {
    std::vector<std::string> values;
    for (const std::string& name : columns.order) {
      const auto in = [&](const std::vector<std::string>& names) {
        return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
      };
      if (const std::size_t i = in(columns.tables.condition); i < columns.tables.condition.size())
        values.push_back(condition.extra[i]);
      else if (const std::size_t j = in(columns.tables.plot); j < columns.tables.plot.size())
        values.push_back(plot.extra[j]);
      else {
        // A plot without a PLOTGEOM row gets an empty value, not an error. The column must be in
        // columns.geometry by now, as FindDomainColumns puts each name in one of the three lists.
        const auto found = geometry.find(plot.cn);
        values.push_back(found == geometry.end() ? std::string() : found->second[in(columns.geometry)]);
      }
    }
    return Joined(values);
  };

  // A plot that belongs to two evaluations gets entries under both, because its stratum and so its
  // adjustment come from the evaluation.
  for (std::size_t e = 0; e < population.evaluations.size(); ++e) {
    const FiaEvaluation& evaluation = population.evaluations[e];
    const std::string name = "evaluation " + std::to_string(evaluation.evalid);
    for (std::size_t p = 0; p < evaluation.plots.size(); ++p) {
      const std::int64_t cn = evaluation.plots[p].plotCn;
      if (!plotOf.count(cn)) {
        error = source.TableName("POP_PLOT_STRATUM_ASSGN") + ": plot PLT_CN " +
                std::to_string(cn) + " of " + name + " is not in " + source.TableName("PLOT");
        return nullptr;
      }
      const auto conditions = conditionsOf.find(cn);
      if (conditions == conditionsOf.end()) {
        error = source.TableName("POP_PLOT_STRATUM_ASSGN") + ": plot PLT_CN " +
                std::to_string(cn) + " of " + name + " has no condition in " +
                source.TableName("COND");
        return nullptr;
      }
      const FiaPlot& plot = tables.plots[plotOf.at(cn)];
      const FiaStratum& stratum = evaluation.strata[evaluation.plots[p].stratum];
      for (const std::size_t c : conditions->second) {
        // The condition is left out but its plot stays in the evaluation, so Finish counts that
        // plot with a zero for this share.
        if (standOf[c] < 0) continue;
        const FiaCondition& condition = tables.conditions[c];
        Condition domain;
        domain.evaluation = e;
        domain.plot = p;
        // A proportion of 0.75 with an adjustment of 1.2 weighs 0.9; a missing proportion weighs
        // 0.
        domain.weight =
            condition.proportion.value_or(0.0) * AreaAdjustment(stratum, condition.propBasis);
        domain.stand = standOf[c];
        if (!columns.order.empty()) {
          // The number offered is the next free one. If the label is already known, emplace keeps
          // its earlier number and nothing is added to groups_.
          const auto [group, added] =
              groupOf.emplace(groupValue(plot, condition), estimation->groups_.size());
          if (added) estimation->groups_.push_back(group->first);
          domain.group = group->second;
        }
        estimation->conditions_.push_back(domain);
      }
    }
  }
  // Groups in the order of their values, so that a run's rows read in order.
  if (!groupOf.empty()) {
    // The map is sorted by label as text. If "40" was met first (0) and "10" second (1), then "10"
    // becomes 0 and "40" becomes 1. The conditions must be renumbered along with groups_, or their
    // areas would be reported under the wrong label.
    std::vector<std::size_t> renumber(estimation->groups_.size());
    std::size_t next = 0;
    estimation->groups_.clear();
    for (const auto& [value, index] : groupOf) {
      renumber[index] = next++;
      estimation->groups_.push_back(value);
    }
    for (Condition& condition : estimation->conditions_) condition.group = renumber[condition.group];
  }
  // Moved last, because the loop above reads the evaluations through references into population.
  estimation->population_ = std::move(population);
  return estimation;
}

std::unique_ptr<FiaEstimateCollector> FiaEstimation::Collect() const {
  return std::make_unique<FiaEstimateCollector>(*this);
}

// Gives slots only to stands that occur in the domain, in order of first appearance: entries for
// stands 5, 2, 5 give stand 5 slot 0 and stand 2 slot 1. A stand in several evaluations shares one
// slot.
FiaEstimateCollector::FiaEstimateCollector(const FiaEstimation& estimation)
    : estimation_(estimation), slotOf_(estimation.stands(), -1) {
  int slots = 0;
  for (const FiaEstimation::Condition& condition : estimation.conditions())
    if (slotOf_[static_cast<std::size_t>(condition.stand)] < 0)
      slotOf_[static_cast<std::size_t>(condition.stand)] = slots++;
  values_.assign(static_cast<std::size_t>(slots) * kValues, 0.0);
  // Starting at 0 means that a stand that is never added counts as failed area in Finish.
  ran_.assign(static_cast<std::size_t>(slots), 0);
}

// Stands on no evaluation plot have no slot and are ignored. A failed stand keeps its zeros, and
// its ran_ flag keeps it out of the per-acre figures.
void FiaEstimateCollector::Add(std::size_t index, const StandResult& stand) {
  if (index >= slotOf_.size() || slotOf_[index] < 0) return;
  const std::size_t slot = static_cast<std::size_t>(slotOf_[index]);
  ran_[slot] = stand.ok;
  if (!stand.ok) return;
  double* values = &values_[slot * kValues];
  for (const SummaryRow& row : stand.rows.summary) {
    const std::size_t place = PlaceOf(row.period, row.origin);
    if (place == kPlaceCount) continue;
    for (std::size_t v = 0; v < kVariableCount; ++v) {
      const double value = kVariables[v].value(row);
      // One NaN would spread through the plot sums into the whole estimate. Place 3, variable 2 is
      // stored at 3 * 6 + 2 = 20.
      values[place * kVariableCount + v] = std::isnan(value) ? 0.0 : value;
    }
    const std::optional<double>& goal = estimation_.options().oakGoal;
    // The goal is judged on the combined year 21 row alone; without such a row the flag stays 0.
    if (goal && row.period == Period::Year21 && row.origin == ResultOrigin::Combined)
      values[kGoalMet] = OakGoalReached(OakStocking(row), *goal) ? 1.0 : 0.0;
  }
}

// Goes through the whole condition list once for each evaluation and domain, keeping the entries
// that match both. It changes no member.
EstimateRows FiaEstimateCollector::Finish() const {
  EstimateRows rows;
  const std::vector<FiaEvaluation>& evaluations = estimation_.evaluations();
  const std::vector<FiaEstimation::Condition>& conditions = estimation_.conditions();
  const std::size_t groups = estimation_.groups().size();
  const std::optional<double>& goal = estimation_.options().oakGoal;
  // The whole domain (group -1), then each group.
  for (std::size_t e = 0; e < evaluations.size(); ++e) {
    const FiaEvaluation& evaluation = evaluations[e];
    const std::size_t plots = evaluation.plots.size();
    for (long long g = -1; g < static_cast<long long>(groups); ++g) {
      const std::string domain = g < 0 ? std::string() : estimation_.domain();
      const std::string value = g < 0 ? std::string() : estimation_.groups()[g];
      // One element per plot of the evaluation, including plots without any of the domain, which
      // stay 0 and still reach the estimators.
      std::vector<double> area(plots, 0.0), failed(plots, 0.0), ran(plots, 0.0);
      std::vector<std::vector<double>> sums(kValues, std::vector<double>(plots, 0.0));
      bool any = false;
      for (const FiaEstimation::Condition& condition : conditions) {
        if (condition.evaluation != e) continue;
        if (g >= 0 && condition.group != static_cast<std::size_t>(g)) continue;
        any = true;
        const std::size_t p = condition.plot;
        // Added before the test of the stand, so that on every plot area is failed plus ran.
        area[p] += condition.weight;
        const int slot = slotOf_[static_cast<std::size_t>(condition.stand)];
        if (!ran_[static_cast<std::size_t>(slot)]) {
          failed[p] += condition.weight;
          continue;
        }
        ran[p] += condition.weight;
        const double* values = &values_[static_cast<std::size_t>(slot) * kValues];
        // Weights 0.6 and 0.3 with values 100 and 50 give a plot sum of 60 + 15 = 75 against a ran
        // area of 0.9, about 83.3 per acre on that plot alone.
        for (std::size_t k = 0; k < kValues; ++k) sums[k][p] += condition.weight * values[k];
      }
      // A group absent from this evaluation gets no rows, while the whole domain is reported even
      // when it is empty.
      if (g >= 0 && !any) continue;
      const long long evalid = evaluation.evalid;
      rows.push_back(RowOf(evalid, domain, value, "area_acres", -1, "",
                           EstimateTotal(evaluation, area)));
      rows.push_back(RowOf(evalid, domain, value, "area_failed_acres", -1, "",
                           EstimateTotal(evaluation, failed)));
      for (std::size_t place = 0; place < kPlaceCount; ++place) {
        const int year = YearOf(kPlaces[place].period);
        const char* origin = OriginName(kPlaces[place].origin);
        for (std::size_t v = 0; v < kVariableCount; ++v) {
          if (!Applies(kVariables[v], kPlaces[place].period)) continue;
          // The divisor is the area whose stands ran. Dividing by area instead would count failed
          // stands as having zero stems and stocking.
          rows.push_back(RowOf(evalid, domain, value, kVariables[v].name, year, origin,
                               EstimateRatio(evaluation, sums[place * kVariableCount + v], ran)));
        }
      }
      if (goal) {
        // A copy, since the acres row below needs the unscaled sums. Scaling the numerator by 100
        // makes the ratio a percentage.
        std::vector<double> percent = sums[kGoalMet];
        for (double& share : percent) share *= 100.0;
        rows.push_back(RowOf(evalid, domain, value, "oak_goal_area_percent", 21, "combined",
                             EstimateRatio(evaluation, percent, ran)));
        rows.push_back(RowOf(evalid, domain, value, "oak_goal_area_acres", 21, "combined",
                             EstimateTotal(evaluation, sums[kGoalMet])));
      }
    }
  }
  return rows;
}

}  // namespace grove
