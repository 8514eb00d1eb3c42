// The entry points that R/grove.R calls: each runs stands through the engine and gives back
// the stand database's tables as a list of data frames; a run that cannot start is an R error
// with the engine's message.

#include <Rcpp.h>
#include <R_ext/Rdynload.h>

#include <optional>
#include <string>
#include <vector>

#include "grove/engine.h"
#include "grove/engine_files.h"
#include "r_tables.h"

namespace {

using grove::engine::FiaOptions;
using grove::engine::Output;
using grove::engine::RunOptions;

Rcpp::List ListOf(const Output& output) {
  if (!output.ok()) Rcpp::stop(output.error);
  for (const std::string& note : output.notes) Rcpp::warning(note);
  Rcpp::List tables = Rcpp::List::create(
      Rcpp::Named("result") = grove_r::DataFrameFromTable(output.result),
      Rcpp::Named("summary") = grove_r::DataFrameFromTable(output.summary),
      Rcpp::Named("stand") = grove_r::DataFrameFromTable(output.stand),
      Rcpp::Named("warning") = grove_r::DataFrameFromTable(output.warning),
      Rcpp::Named("attribute") = grove_r::DataFrameFromTable(output.attribute),
      Rcpp::Named("run") = grove_r::DataFrameFromTable(output.run),
      Rcpp::Named("estimate") = grove_r::DataFrameFromTable(output.estimate));
  return tables;
}

RunOptions RunOptionsOf(SEXP resultRows, SEXP jobs) {
  RunOptions options;
  options.resultRows = Rcpp::as<bool>(resultRows);
  options.jobs = Rcpp::as<int>(jobs);
  return options;
}

// A named character vector as the stand's attributes, in its order.
std::vector<std::pair<std::string, std::string>> AttributesOf(SEXP attributes) {
  std::vector<std::pair<std::string, std::string>> pairs;
  const Rcpp::CharacterVector values(attributes);
  if (values.size() == 0) return pairs;
  const Rcpp::CharacterVector names(values.attr("names"));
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

SEXP grove_run_stand(SEXP trees, SEXP repro, SEXP id, SEXP attributes, SEXP resultRows) {
  BEGIN_RCPP
  grove::engine::StandInput stand;
  stand.id = Rcpp::as<std::string>(id);
  stand.attributes = AttributesOf(attributes);
  if (!Rf_isNull(trees)) stand.trees = grove_r::TableFromDataFrame(trees, "trees");
  if (!Rf_isNull(repro)) stand.repro = grove_r::TableFromDataFrame(repro, "repro");
  return ListOf(grove::engine::RunStand(stand, RunOptionsOf(resultRows, Rf_ScalarInteger(1))));
  END_RCPP
}

SEXP grove_run_files(SEXP id, SEXP treeFile, SEXP reproFile, SEXP attributes, SEXP resultRows) {
  BEGIN_RCPP
  return ListOf(grove::engine::RunStandFiles(Rcpp::as<std::string>(id), Rcpp::as<std::string>(treeFile),
                                             Rcpp::as<std::string>(reproFile),
                                             RunOptionsOf(resultRows, Rf_ScalarInteger(1)),
                                             AttributesOf(attributes)));
  END_RCPP
}

SEXP grove_run_fia(SEXP plot, SEXP cond, SEXP tree, SEXP seedling, SEXP design, SEXP fia,
                   SEXP resultRows, SEXP jobs) {
  BEGIN_RCPP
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
  return ListOf(grove::engine::RunFia(tables, FiaOptionsOf(Rcpp::List(fia)), RunOptionsOf(resultRows, jobs)));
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
    {"grove_run_stand", reinterpret_cast<DL_FUNC>(&grove_run_stand), 5},
    {"grove_run_files", reinterpret_cast<DL_FUNC>(&grove_run_files), 5},
    {"grove_run_fia", reinterpret_cast<DL_FUNC>(&grove_run_fia), 8},
    {"grove_fia_options", reinterpret_cast<DL_FUNC>(&grove_fia_options), 0},
    {"grove_version", reinterpret_cast<DL_FUNC>(&grove_version), 0},
    {nullptr, nullptr, 0},
};

void R_init_grove(DllInfo* dll) {
  R_registerRoutines(dll, nullptr, kCalls, nullptr, nullptr);
  R_useDynamicSymbols(dll, FALSE);
}

}  // extern "C"
