#pragma once
// Population estimates of a run from FIA tables: the evaluation's plots and the domain's
// conditions (those the run's filters take) with their shares of their plots, each tied to
// its stand; the stands' summaries gathered as they are written; then, for the whole domain
// and each group of the --estimate-by columns, the domain's area and, per acre of it, every
// summary variable at every year and origin.

#include <memory>
#include <string>
#include <vector>

#include "export/estimate_rows.h"
#include "export/stand_result.h"
#include "fia/fia_population.h"
#include "fia/fia_stands.h"

namespace grove {

// The columns of each of COND, PLOT and PLOTGEOM that --estimate-by names.
struct FiaDomainColumns {
  FiaExtraColumns tables;           // read with PLOT and COND
  std::vector<std::string> geometry;  // read from PLOTGEOM
  std::vector<std::string> order;     // every column, in the order given
};

// Where each --estimate-by column is: COND first, then PLOT, then PLOTGEOM. Also says whether
// the population tables are there. False with `error` set when a column is in none of them.
bool FindDomainColumns(FiaSource& source, const FiaEstimateOptions& options,
                       FiaDomainColumns& columns, bool& populationTables, std::string& error);

class FiaEstimateCollector;

class FiaEstimation {
 public:
  // From the plots and conditions read for the run, `standOf` the list index of each
  // condition's stand (-1: not a stand). An evaluation plot that PLOT or COND lacks, or a
  // PLOTGEOM table that cannot be read, is the error.
  static std::shared_ptr<const FiaEstimation> Prepare(FiaSource& source, FiaPopulation population,
                                                      const FiaTables& tables,
                                                      const std::vector<int>& standOf,
                                                      const FiaDomainColumns& columns,
                                                      const FiaEstimateOptions& options,
                                                      std::size_t stands, std::string& error);

  std::unique_ptr<FiaEstimateCollector> Collect() const;

  // One condition of the domain on a plot of an evaluation.
  struct Condition {
    std::size_t evaluation = 0;
    std::size_t plot = 0;     // index in the evaluation's plots
    double weight = 0.0;      // CONDPROP_UNADJ times the stratum's adjustment of PROP_BASIS
    std::size_t group = 0;    // index in groups
    int stand = -1;           // list index of its stand
  };
  const std::vector<FiaEvaluation>& evaluations() const { return population_.evaluations; }
  const std::vector<Condition>& conditions() const { return conditions_; }
  const std::vector<std::string>& groups() const { return groups_; }
  const std::string& domain() const { return domain_; }
  const FiaEstimateOptions& options() const { return options_; }
  std::size_t stands() const { return stands_; }

 private:
  FiaPopulation population_;
  std::vector<Condition> conditions_;
  std::vector<std::string> groups_;  // the values of the --estimate-by columns, joined by ","
  std::string domain_;               // the columns, joined by ","
  FiaEstimateOptions options_;
  std::size_t stands_ = 0;
};

// The stands' summaries as the run writes them, then the estimates.
class FiaEstimateCollector {
 public:
  explicit FiaEstimateCollector(const FiaEstimation& estimation);
  // The stand of list index `index`, once.
  void Add(std::size_t index, const StandResult& stand);
  EstimateRows Finish() const;

  // The values kept for each condition of the domain, in this order.
  static constexpr std::size_t kValues = 8 * 6 + 1;  // (year, origin) x variable, goal met

 private:
  const FiaEstimation& estimation_;
  std::vector<int> slotOf_;     // by list index: the condition, or -1
  std::vector<double> values_;  // kValues per condition
  std::vector<char> ran_;       // by condition: its stand ran
};

}  // namespace grove
