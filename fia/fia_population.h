#pragma once
// The design of an FIA inventory, from its population tables (POP_EVAL, POP_EVAL_TYP,
// POP_ESTN_UNIT, POP_STRATUM, POP_PLOT_STRATUM_ASSGN): the evaluations chosen for
// a run, each with its estimation units, their strata and the plots assigned to them, as
// population estimates need them.

#include <cstdint>
#include <string>
#include <vector>

#include "fia/fia_sources.h"

namespace grove {

struct FiaStratum {
  std::int64_t cn = 0;
  std::size_t unit = 0;        // index in FiaEvaluation::units
  double p1PointCount = 0.0;   // P1POINTCNT: phase-1 points of the stratum
  double p2PointCount = 0.0;   // P2POINTCNT: ground plots of the stratum
  double expansion = 0.0;      // EXPNS: acres per plot
  // Non-response adjustments of the plot sizes: ADJ_FACTOR_SUBP, _MACR, _MICR.
  double adjustSubplot = 1.0, adjustMacroplot = 1.0, adjustMicroplot = 1.0;
};

struct FiaEstimationUnit {
  std::int64_t cn = 0;
  int number = 0;             // ESTN_UNIT
  double areaUsed = 0.0;      // AREA_USED, acres
  double p1PointCount = 0.0;  // P1PNTCNT_EU
  double p2PointCount = 0.0;  // the sum of its strata's P2POINTCNT
};

struct FiaEvaluationPlot {
  std::int64_t plotCn = 0;  // PLT_CN
  std::size_t stratum = 0;  // index in FiaEvaluation::strata
};

struct FiaEvaluation {
  std::int64_t cn = 0;
  long long evalid = 0;
  int statecd = 0;
  int endYear = 0;          // END_INVYR
  std::string description;  // EVAL_DESCR
  std::vector<FiaEstimationUnit> units;
  std::vector<FiaStratum> strata;
  std::vector<FiaEvaluationPlot> plots;  // in the order of POP_PLOT_STRATUM_ASSGN
};

struct FiaPopulation {
  std::vector<FiaEvaluation> evaluations;
  std::string error;
  bool ok() const { return error.empty(); }
};

// The population tables the estimates need, as the DataMart names them (POP_EVAL_GRP, which
// only groups evaluations, is not needed).
inline constexpr const char* kFiaPopulationTables[] = {
    "POP_EVAL", "POP_EVAL_TYP", "POP_ESTN_UNIT", "POP_STRATUM", "POP_PLOT_STRATUM_ASSGN"};

// The evaluations `evalids` or, when it is empty, the most recent current-area evaluation
// (EVAL_TYP EXPCURR, the latest END_INVYR) of each state in POP_EVAL. An EVALID that is not in
// the tables, a table or column that is missing, a stratum without plots: the error.
FiaPopulation ReadFiaPopulation(FiaSource& source, const std::vector<long long>& evalids);

}  // namespace grove
