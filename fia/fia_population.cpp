/*
 * Reads the population tables in a fixed order and joins their rows by CN into the evaluations of
 * a run. PopulationReader first gathers the evaluations as candidates, marks those of current area
 * and chooses among them; after that, units, strata and plot assignments are kept only when the
 * row they refer to was kept. Each of these steps looks up an index that an earlier one filled, so
 * their order matters. The first step that fails ends the reading, and the caller then gets the
 * error without any evaluations.
 */
#include "fia/fia_population.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace grove {
namespace {

// The visitors address cells by position, so the order here must match their c[0], c[1] and so on.
// EVAL_DESCR is optional: a table without it gives empty cells there instead of an error.
constexpr FiaColumn kEvalColumns[] = {
    {"CN"}, {"EVALID"}, {"STATECD"}, {"END_INVYR"}, {"EVAL_DESCR", true}};
constexpr FiaColumn kEvalTypeColumns[] = {{"EVAL_CN"}, {"EVAL_TYP"}};
constexpr FiaColumn kUnitColumns[] = {
    {"CN"}, {"EVAL_CN"}, {"ESTN_UNIT"}, {"AREA_USED"}, {"P1PNTCNT_EU"}};
constexpr FiaColumn kStratumColumns[] = {
    {"CN"},          {"ESTN_UNIT_CN"},    {"P1POINTCNT"},      {"P2POINTCNT"},
    {"EXPNS"},       {"ADJ_FACTOR_SUBP"}, {"ADJ_FACTOR_MACR"}, {"ADJ_FACTOR_MICR"}};
constexpr FiaColumn kAssignmentColumns[] = {{"STRATUM_CN"}, {"PLT_CN"}};

// The evaluation type of current area: the one the area of a domain is estimated from.
constexpr std::string_view kCurrentArea = "EXPCURR";

template <std::size_t N>
FiaColumns Columns(const FiaColumn (&columns)[N]) {
  return FiaColumns(columns, N);
}

class PopulationReader {
 public:
  PopulationReader(FiaSource& source, FiaPopulation& population)
      : source_(source), population_(population) {}

  // The && chain stops at the first step that returns false, which has left its message in
  // population_.error. The last check counts the assignments and so has to follow them.
  bool Read(const std::vector<long long>& evalids) {
    return ReadEvaluations() && ReadTypes() && Choose(evalids) && ReadUnits() && ReadStrata() &&
           ReadAssignments() && EveryStratumHasPlots();
  }

 private:
  struct Candidate {
    FiaEvaluation evaluation;
    bool currentArea = false;
  };

  template <class Visit>
  bool ReadTable(const char* table, FiaColumns columns, Visit visit) {
    std::string& error = population_.error;
    // The source reports into a string of its own, because the visitor writes to population_.error
    // during the same call. A message from the visitor is thus kept, and the source's is taken
    // only when there is no other.
    std::string readError;
    const bool read = source_.ReadTable(
        table, columns, [&](const FiaCell* c, const FiaPlace& at) { return visit(c, at); },
        readError);
    if (!readError.empty() && error.empty()) error = std::move(readError);
    return read && error.empty();
  }

  bool ReadEvaluations() {
    return ReadTable("POP_EVAL", Columns(kEvalColumns), [&](const FiaCell* c, const FiaPlace& at) {
      std::string& error = population_.error;
      FiaEvaluation evaluation;
      evaluation.cn = RequiredWhole(c[0], at, "CN", error);
      evaluation.evalid = RequiredWhole(c[1], at, "EVALID", error);
      evaluation.statecd = RequiredInt(c[2], at, "STATECD", error);
      evaluation.endYear = RequiredInt(c[3], at, "END_INVYR", error);
      evaluation.description = CellText(c[4]);
      if (!error.empty()) return false;
      // The size before the push is the index the candidate is about to get. An index stays valid
      // while the vector grows, where a pointer would not.
      byCn_.emplace(evaluation.cn, candidates_.size());
      candidates_.push_back({std::move(evaluation), false});
      return true;
    });
  }

  bool ReadTypes() {
    return ReadTable("POP_EVAL_TYP", Columns(kEvalTypeColumns),
                     [&](const FiaCell* c, const FiaPlace& at) {
                       const std::int64_t cn = RequiredWhole(c[0], at, "EVAL_CN", population_.error);
                       if (!population_.error.empty()) return false;
                       const auto found = byCn_.find(cn);
                       // One EXPCURR row is enough to mark an evaluation, whatever other type rows
                       // it has. Rows whose CN is not in POP_EVAL are passed over.
                       if (found != byCn_.end() && CellText(c[1]) == kCurrentArea)
                         candidates_[found->second].currentArea = true;
                       return true;
                     });
  }

  bool Choose(const std::vector<long long>& evalids) {
    std::vector<const Candidate*> chosen;
    if (!evalids.empty()) {
      for (const long long evalid : evalids) {
        // An evaluation asked for by EVALID is taken whatever its type; currentArea counts only
        // when the list is empty.
        const auto found = std::find_if(candidates_.begin(), candidates_.end(),
                                        [&](const Candidate& c) { return c.evaluation.evalid == evalid; });
        if (found == candidates_.end()) {
          population_.error = source_.TableName("POP_EVAL") + ": no evaluation with EVALID " +
                              std::to_string(evalid);
          return false;
        }
        chosen.push_back(&*found);
      }
    } else {
      // The latest current-area evaluation of each state; of two that end in one year, the
      // one of the higher EVALID.
      std::map<int, const Candidate*> latest;
      for (const Candidate& candidate : candidates_) {
        if (!candidate.currentArea) continue;
        const Candidate*& state = latest[candidate.evaluation.statecd];
        // The pair compares the year first, then the EVALID: (2019, 441901) gives way to (2019,
        // 441903), and both to (2020, 442001).
        const auto order = [](const FiaEvaluation& e) { return std::pair(e.endYear, e.evalid); };
        if (!state || order(state->evaluation) < order(candidate.evaluation)) state = &candidate;
      }
      for (const auto& [statecd, candidate] : latest) chosen.push_back(candidate);
      if (chosen.empty()) {
        population_.error = source_.TableName("POP_EVAL") +
                            ": no current-area evaluation (EVAL_TYP EXPCURR in " +
                            source_.TableName("POP_EVAL_TYP") + ")";
        return false;
      }
    }
    for (const Candidate* candidate : chosen) {
      evaluationOf_.emplace(candidate->evaluation.cn, population_.evaluations.size());
      population_.evaluations.push_back(candidate->evaluation);
    }
    // `chosen` points into candidates_ and byCn_ holds indices into it, so the list may be emptied
    // only now that the chosen evaluations are copied.
    candidates_.clear();
    return true;
  }

  bool ReadUnits() {
    return ReadTable("POP_ESTN_UNIT", Columns(kUnitColumns), [&](const FiaCell* c, const FiaPlace& at) {
      std::string& error = population_.error;
      // The parent CN is read first, so that a unit of an evaluation not chosen is skipped before
      // its other cells are checked.
      const std::int64_t evalCn = RequiredWhole(c[1], at, "EVAL_CN", error);
      if (!error.empty()) return false;
      const auto evaluation = evaluationOf_.find(evalCn);
      if (evaluation == evaluationOf_.end()) return true;
      FiaEstimationUnit unit;
      unit.cn = RequiredWhole(c[0], at, "CN", error);
      unit.number = RequiredInt(c[2], at, "ESTN_UNIT", error);
      unit.areaUsed = Required(c[3], at, "AREA_USED");
      unit.p1PointCount = Required(c[4], at, "P1PNTCNT_EU");
      if (!error.empty()) return false;
      FiaEvaluation& owner = population_.evaluations[evaluation->second];
      // Holds the index of the evaluation and the place the unit is about to get within it;
      // ReadStrata finds both through the unit's CN.
      unitOf_.emplace(unit.cn, std::pair(evaluation->second, owner.units.size()));
      owner.units.push_back(unit);
      return true;
    });
  }

  bool ReadStrata() {
    return ReadTable("POP_STRATUM", Columns(kStratumColumns), [&](const FiaCell* c, const FiaPlace& at) {
      std::string& error = population_.error;
      const std::int64_t unitCn = RequiredWhole(c[1], at, "ESTN_UNIT_CN", error);
      if (!error.empty()) return false;
      const auto unit = unitOf_.find(unitCn);
      if (unit == unitOf_.end()) return true;
      FiaStratum stratum;
      stratum.cn = RequiredWhole(c[0], at, "CN", error);
      stratum.unit = unit->second.second;
      stratum.p1PointCount = Required(c[2], at, "P1POINTCNT");
      stratum.p2PointCount = Required(c[3], at, "P2POINTCNT");
      stratum.expansion = Required(c[4], at, "EXPNS");
      // A stratum without a plot size has no plots measured on it: no adjustment applies.
      stratum.adjustSubplot = CellReal(c[5], at, "ADJ_FACTOR_SUBP", error).value_or(0.0);
      stratum.adjustMacroplot = CellReal(c[6], at, "ADJ_FACTOR_MACR", error).value_or(0.0);
      stratum.adjustMicroplot = CellReal(c[7], at, "ADJ_FACTOR_MICR", error).value_or(0.0);
      if (!error.empty()) return false;
      FiaEvaluation& owner = population_.evaluations[unit->second.first];
      // The unit's own P2 count is summed here rather than read from a table: strata of 30 and 45
      // plots give 75.
      owner.units[stratum.unit].p2PointCount += stratum.p2PointCount;
      stratumOf_.emplace(stratum.cn, std::pair(unit->second.first, owner.strata.size()));
      owner.strata.push_back(stratum);
      return true;
    });
  }

  bool ReadAssignments() {
    return ReadTable("POP_PLOT_STRATUM_ASSGN", Columns(kAssignmentColumns),
                     [&](const FiaCell* c, const FiaPlace& at) {
                       std::string& error = population_.error;
                       const std::int64_t stratumCn = RequiredWhole(c[0], at, "STRATUM_CN", error);
                       const std::int64_t plotCn = RequiredWhole(c[1], at, "PLT_CN", error);
                       if (!error.empty()) return false;
                       const auto stratum = stratumOf_.find(stratumCn);
                       if (stratum == stratumOf_.end()) return true;
                       // Each matching row adds an entry, so a plot assigned to strata of two
                       // chosen evaluations appears in both.
                       population_.evaluations[stratum->second.first].plots.push_back(
                           {plotCn, stratum->second.second});
                       return true;
                     });
  }

  bool EveryStratumHasPlots() {
    for (const FiaEvaluation& evaluation : population_.evaluations) {
      const std::string name = "evaluation " + std::to_string(evaluation.evalid);
      if (evaluation.units.empty()) {
        population_.error = source_.TableName("POP_ESTN_UNIT") + ": no estimation unit of " + name;
        return false;
      }
      // Counts the assigned plots by stratum index. The indices fit because ReadAssignments takes
      // them from stratumOf_, which ReadStrata fills in step with the strata.
      std::vector<int> plots(evaluation.strata.size(), 0);
      for (const FiaEvaluationPlot& plot : evaluation.plots) ++plots[plot.stratum];
      for (std::size_t s = 0; s < evaluation.strata.size(); ++s) {
        // Both tests must hold: at least one assigned plot and a P2POINTCNT of 1 or more. The two
        // counts are not compared with each other.
        if (plots[s] > 0 && evaluation.strata[s].p2PointCount >= 1) continue;
        population_.error = source_.TableName("POP_PLOT_STRATUM_ASSGN") + ": stratum CN " +
                            std::to_string(evaluation.strata[s].cn) + " of " + name +
                            " has no plots";
        return false;
      }
    }
    return true;
  }

  // Turns an empty cell into an error, unless a message is already there. The 0.0 returned in that
  // case is only a filler, so callers test the error before they keep the row.
  double Required(const FiaCell& cell, const FiaPlace& at, const char* column) {
    std::string& error = population_.error;
    const std::optional<double> value = CellReal(cell, at, column, error);
    if (!value && error.empty()) error = DescribePlace(at, column) + ": no value";
    return value.value_or(0.0);
  }

  FiaSource& source_;
  FiaPopulation& population_;
  std::vector<Candidate> candidates_;
  std::unordered_map<std::int64_t, std::size_t> byCn_;          // candidate by POP_EVAL CN
  std::unordered_map<std::int64_t, std::size_t> evaluationOf_;  // chosen, by POP_EVAL CN
  // By CN: the evaluation and the index within it.
  std::unordered_map<std::int64_t, std::pair<std::size_t, std::size_t>> unitOf_, stratumOf_;
};

}  // namespace

FiaPopulation ReadFiaPopulation(FiaSource& source, const std::vector<long long>& evalids) {
  FiaPopulation population;
  PopulationReader reader(source, population);
  // A failure can come when some evaluations already have part of their units, strata or plots;
  // clearing them keeps a half-read design from going out beside the error.
  if (!reader.Read(evalids)) population.evaluations.clear();
  return population;
}

}  // namespace grove
