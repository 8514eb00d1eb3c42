// The entry points that R/grove.R calls: each runs stands through the engine and gives back
// the stand database's tables as a list of data frames; a run that cannot start is an R error
// with the engine's message.
//
// The run goes on a thread of its own while R's thread waits and looks for an interrupt now
// and then: Ctrl-C stops the run, and once its threads are done and what it held is freed, R
// gets its own interrupt. Memory that runs out is an R error, and frees what the run held
// (R's allocations included: they unwind through this code, not past it).

#include <Rcpp.h>
#include <R_ext/Rdynload.h>

#include <new>
#include <optional>
#include <string>
#include <vector>

#include "grove/engine.h"
#include "grove/engine_files.h"
#include "grove/watched_run.h"
#include "r_tables.h"

namespace {

using grove::engine::FiaOptions;
using grove::engine::Output;
using grove::engine::RunOptions;

constexpr const char* kNoMemory =
    "there is not enough memory for the run; ask for fewer cells (cells =, results = "
    "\"summary\") or write them into a stand database (database =)";

// The tables as data frames, each table's columns freed as they are made: a state's result is
// not held twice.
SEXP ListOf(Output output) {
  if (!output.ok()) Rcpp::stop(output.error);
  std::function<SEXP()> convert = [&] {
    // (R's warnings inside: one that is an error unwinds through this code too.)
    for (const std::string& note : output.notes) Rcpp::warning(note);
    const std::pair<const char*, grove::engine::Table*> tables[] = {
        {"result", &output.result},   {"summary", &output.summary},
        {"stand", &output.stand},     {"warning", &output.warning},
        {"attribute", &output.attribute}, {"run", &output.run},
        {"unit", &output.unit},       {"estimate", &output.estimate}};
    Rcpp::List list(std::size(tables));
    Rcpp::CharacterVector names(std::size(tables));
    for (std::size_t i = 0; i < std::size(tables); ++i) {
      list[i] = grove_r::DataFrameFromTable(*tables[i].second);
      names[i] = tables[i].first;
    }
    list.attr("names") = names;
    return static_cast<SEXP>(list);
  };
  return Rcpp::unwindProtect(convert);
}

// Memory that runs out in the engine (after its threads have stopped and freed what they held)
// as an R error.
template <class Body>
SEXP NoMemoryIsAnError(Body body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    Rcpp::stop(kNoMemory);
  }
}

void CheckInterrupt(void*) { R_CheckUserInterrupt(); }

// True when the user interrupted R (the interrupt is taken here, and raised again later).
bool Interrupted() { return R_ToplevelExec(CheckInterrupt, nullptr) == FALSE; }

// `run(options)` on a thread of its own, with `options.cancel` set; see the top of the file.
template <class Run>
Output RunWatched(RunOptions options, Run run) {
  Output output;
  if (grove::engine::RunWatched(std::move(options), run, [](const auto& step) { return step(); },
                                Interrupted, output))
    throw Rcpp::internal::InterruptedException();
  return output;
}

// `cells`: list(year =, origin =, metric =, grouping =), each optional, as R/grove.R checked it.
RunOptions RunOptionsOf(SEXP resultRows, SEXP jobs, SEXP cells, SEXP database = R_NilValue,
                        SEXP append = R_NilValue, SEXP label = R_NilValue) {
  RunOptions options;
  options.resultRows = Rcpp::as<bool>(resultRows);
  options.jobs = Rcpp::as<int>(jobs);
  const Rcpp::List filter(cells);
  if (filter.containsElementNamed("year"))
    options.cells.years = Rcpp::as<std::vector<int>>(filter["year"]);
  if (filter.containsElementNamed("origin"))
    options.cells.origins = Rcpp::as<std::vector<std::string>>(filter["origin"]);
  if (filter.containsElementNamed("metric"))
    options.cells.metrics = Rcpp::as<std::vector<std::string>>(filter["metric"]);
  if (filter.containsElementNamed("grouping"))
    options.cells.groupings = Rcpp::as<std::vector<std::string>>(filter["grouping"]);
  if (filter.containsElementNamed("dense")) options.dense = Rcpp::as<bool>(filter["dense"]);
  if (!Rf_isNull(database)) options.database = Rcpp::as<std::string>(database);
  if (!Rf_isNull(append)) options.append = Rcpp::as<bool>(append);
  if (!Rf_isNull(label)) options.label = Rcpp::as<std::string>(label);
  return options;
}

// A named character vector as the stand's attributes, in its order.
std::vector<std::pair<std::string, std::string>> AttributesOf(SEXP attributes) {
  std::vector<std::pair<std::string, std::string>> pairs;
  const Rcpp::CharacterVector values(attributes);
  // An empty vector may carry no names attribute, so it returns before the names are read.
  if (values.size() == 0) return pairs;
  const Rcpp::CharacterVector names(values.attr("names"));
  // Pairs rather than a map keep a repeated name: c(a = "1", a = "2") gives two entries.
  for (R_xlen_t i = 0; i < values.size(); ++i)
    pairs.emplace_back(Rcpp::as<std::string>(names[i]), Rcpp::as<std::string>(values[i]));
  return pairs;
}

std::vector<int> Ints(const Rcpp::List& list, const char* name) {
  const SEXP value = list[name];
  if (Rf_isNull(value)) return {};
  return Rcpp::as<std::vector<int>>(value);
}

// The options as R/grove.R checked them: ranges as a flat vector of from, to pairs.
FiaOptions FiaOptionsOf(const Rcpp::List& list) {
  FiaOptions options;
  options.states = Ints(list, "states");
  options.counties = Ints(list, "counties");
  const std::vector<int> years = Ints(list, "years");
  if (years.size() == 2) options.years = grove::engine::FiaRange{years[0], years[1]};
  const std::vector<int> types = Ints(list, "forest_types");
  for (std::size_t i = 0; i + 1 < types.size(); i += 2)
    options.forestTypes.push_back({types[i], types[i + 1]});
  options.wholePlot = Rcpp::as<bool>(list["whole_plot"]);
  // A number as it is, any other value as its text (number_option in R/grove.R).
  for (const char* name :
       {"default_age", "default_site_index", "seedling_x", "repro_k", "repro_l", "repro_y"}) {
    const SEXP value = list[name];
    if (Rf_isNull(value)) continue;
    const std::string problem =
        TYPEOF(value) == REALSXP
            ? grove::engine::SetFiaOption(options, name, Rcpp::as<double>(value))
            : grove::engine::SetFiaOption(options, name, Rcpp::as<std::string>(value));
    if (!problem.empty()) Rcpp::stop(problem);
  }
  const SEXP evalids = list["evalid"];
  if (!Rf_isNull(evalids))
    for (const double evalid : Rcpp::as<std::vector<double>>(evalids))
      options.evalids.push_back(static_cast<long long>(evalid));
  const SEXP by = list["estimate_by"];
  if (!Rf_isNull(by)) options.estimateBy = Rcpp::as<std::vector<std::string>>(by);
  const SEXP goal = list["oak_goal"];
  if (!Rf_isNull(goal)) options.oakGoal = Rcpp::as<double>(goal);
  return options;
}

}  // namespace

extern "C" {

SEXP grove_run_stand(SEXP trees, SEXP repro, SEXP id, SEXP attributes, SEXP resultRows,
                     SEXP cells) {
  BEGIN_RCPP
  return NoMemoryIsAnError([&] {
    grove::engine::StandInput stand;
    stand.id = Rcpp::as<std::string>(id);
    stand.attributes = AttributesOf(attributes);
    if (!Rf_isNull(trees)) stand.trees = grove_r::TableFromDataFrame(trees, "trees");
    if (!Rf_isNull(repro)) stand.repro = grove_r::TableFromDataFrame(repro, "repro");
    return ListOf(RunWatched(RunOptionsOf(resultRows, Rf_ScalarInteger(1), cells),
                             [&](const RunOptions& options) {
                               return grove::engine::RunStand(stand, options);
                             }));
  });
  END_RCPP
}

SEXP grove_run_files(SEXP id, SEXP treeFile, SEXP reproFile, SEXP attributes, SEXP resultRows,
                     SEXP cells) {
  BEGIN_RCPP
  return NoMemoryIsAnError([&] {
    const std::string stand = Rcpp::as<std::string>(id);
    const std::string trees = Rcpp::as<std::string>(treeFile);
    const std::string repro = Rcpp::as<std::string>(reproFile);
    const auto pairs = AttributesOf(attributes);
    return ListOf(RunWatched(RunOptionsOf(resultRows, Rf_ScalarInteger(1), cells),
                             [&](const RunOptions& options) {
                               return grove::engine::RunStandFiles(stand, trees, repro, options,
                                                                   pairs);
                             }));
  });
  END_RCPP
}

SEXP grove_run_fia(SEXP plot, SEXP cond, SEXP tree, SEXP seedling, SEXP design, SEXP fia,
                   SEXP resultRows, SEXP jobs, SEXP cells, SEXP database, SEXP append,
                   SEXP label) {
  BEGIN_RCPP
  return NoMemoryIsAnError([&] {
    grove::engine::FiaInput tables;
    tables.plot = grove_r::TableFromDataFrame(plot, "PLOT");
    tables.cond = grove_r::TableFromDataFrame(cond, "COND");
    tables.tree = grove_r::TableFromDataFrame(tree, "TREE");
    tables.seedling = grove_r::TableFromDataFrame(seedling, "SEEDLING");
    // The design's tables by their names (POP_*, PLOTGEOM).
    const Rcpp::List designTables(design);
    if (designTables.size() > 0) {
      const Rcpp::CharacterVector names(designTables.names());
      for (R_xlen_t i = 0; i < designTables.size(); ++i)
        tables.design.push_back(
            grove_r::TableFromDataFrame(designTables[i], Rcpp::as<std::string>(names[i])));
    }
    const FiaOptions options = FiaOptionsOf(Rcpp::List(fia));
    return ListOf(RunWatched(RunOptionsOf(resultRows, jobs, cells, database, append, label),
                             [&](const RunOptions& run) {
                               return grove::engine::RunFia(tables, options, run);
                             }));
  });
  END_RCPP
}

SEXP grove_fia_options() {
  BEGIN_RCPP
  std::vector<std::string> names, flags, defaults, rules, meanings;
  for (const grove::engine::FiaOptionFacts& option : grove::engine::FiaOptionList()) {
    names.push_back(option.name);
    flags.push_back(option.flag);
    defaults.push_back(option.defaultValue);
    rules.push_back(option.rule);
    meanings.push_back(option.meaning);
  }
  return Rcpp::DataFrame::create(Rcpp::Named("name") = names, Rcpp::Named("flag") = flags,
                                 Rcpp::Named("default") = defaults, Rcpp::Named("rule") = rules,
                                 Rcpp::Named("meaning") = meanings,
                                 Rcpp::Named("stringsAsFactors") = false);
  END_RCPP
}

SEXP grove_version() {
  BEGIN_RCPP
  return Rcpp::wrap(std::string(grove::engine::Version()));
  END_RCPP
}

static const R_CallMethodDef kCalls[] = {
    {"grove_run_stand", reinterpret_cast<DL_FUNC>(&grove_run_stand), 6},
    {"grove_run_files", reinterpret_cast<DL_FUNC>(&grove_run_files), 6},
    {"grove_run_fia", reinterpret_cast<DL_FUNC>(&grove_run_fia), 12},
    {"grove_fia_options", reinterpret_cast<DL_FUNC>(&grove_fia_options), 0},
    {"grove_version", reinterpret_cast<DL_FUNC>(&grove_version), 0},
    {nullptr, nullptr, 0},
};

void R_init_grove(DllInfo* dll) {
  R_registerRoutines(dll, nullptr, kCalls, nullptr, nullptr);
  // With dynamic lookup off, only the names in kCalls can be reached from R, so a new entry point
  // must be added there.
  R_useDynamicSymbols(dll, FALSE);
}

}  // extern "C"
