/*
 * Makes the run's list of stands from FIA tables, one stand for each condition that passes the
 * filters. ReadFiaStandList opens the source itself and leaves a maker in the list that builds
 * each stand when asked, while FiaStandList reads the tables whole and builds the stands at once.
 * Both find the grouping columns first, since these must be read along with the tables, and then
 * prepare the estimates. The estimates know a stand by its position in the list, so the numbering
 * in standOf has to match the order of the stands. Failures come back as a list with its error
 * set.
 */
#include "stands/fia_stand_list.h"

#include "stands/fia_estimation.h"

#include <memory>
#include <unordered_map>

namespace grove {
namespace {

// A stand that cannot be built carries its message as the error of its records.
Stand StandOf(FiaStand fia, const std::string& treeTable, const std::string& reproTables) {
  Stand stand;
  stand.id = std::move(fia.id);
  for (auto& [name, value] : fia.attributes)
    stand.attributes.push_back({std::move(name), std::move(value)});
  // Must come before the trees are moved out below. A stand that failed keeps its place in the
  // list this way, so the positions of the stands after it do not shift.
  if (!fia.ok()) fia.trees.error = fia.error;
  stand.trees.path = treeTable;
  stand.trees.records = std::make_shared<const TreePlotFile>(std::move(fia.trees));
  stand.repro.path = reproTables;
  stand.repro.records = std::make_shared<const ReproPlotFile>(std::move(fia.repro));
  stand.notes = std::move(fia.warnings);
  stand.standAge = fia.standAge;
  stand.siteIndex = fia.siteIndex;
  stand.standAgeDefault = fia.standAgeDefault;
  stand.siteIndexDefault = fia.siteIndexDefault;
  stand.siteIndexSpecies = fia.siteIndexSpecies;
  return stand;
}

// A list without stands yet: what it is read from and the values the run puts in.
StandList FiaListOf(const std::string& input, const FiaStandOptions& options) {
  StandList list;
  const std::string filters = DescribeFiaFilters(options.filters);
  // The filters are added in brackets after the input's name, and left off when there are none to
  // describe.
  list.input = input + (filters.empty() ? "" : " (" + filters + ")");
  list.defaults.given = true;
  list.defaults.seedlingX = options.seedlingX;
  list.defaults.reproK = options.reproK;
  list.defaults.reproL = options.reproL;
  list.defaults.reproY = options.reproY;
  // -1 stands for no default given, here and for the site index.
  list.defaults.defaultAge = options.defaultAge.value_or(-1);
  list.defaults.defaultSiteIndex = options.defaultSiteIndex.value_or(-1);
  return list;
}

// The estimation flag marks failures that come from the estimates or their columns, as opposed to
// reading the inventory itself.
StandList FailedList(std::string error, bool estimation = false) {
  StandList list;
  list.error = std::move(error);
  list.estimationError = estimation;
  return list;
}

// The run's estimates, when asked for or when the tables have their design; false with
// `error` set when they cannot be made. `standOf` gives each condition's stand.
bool PrepareEstimates(FiaSource& source, const FiaTables& tables, const std::vector<int>& standOf,
                      const FiaDomainColumns& columns, bool populationTables,
                      const FiaStandOptions& options, std::size_t stands, StandList& list,
                      std::string& error) {
  const FiaEstimateOptions& estimates = options.estimates;
  // Going without estimates is a success: list.estimation is left as it was. Missing tables under
  // kAlways do not get this far, as FindDomainColumns has already refused them.
  if (estimates.when == FiaEstimateOptions::When::kNever || !populationTables) return true;
  FiaPopulation population = ReadFiaPopulation(source, estimates.evalids);
  if (!population.ok()) {
    error = population.error;
    return false;
  }
  // The population is handed over for good. A null result means failure, with the reason already
  // in error.
  list.estimation = FiaEstimation::Prepare(source, std::move(population), tables, standOf, columns,
                                           estimates, stands, error);
  return list.estimation != nullptr;
}

// Where the --estimate-by columns are, and whether the design's tables are there.
bool FindColumns(FiaSource& source, const FiaStandOptions& options, FiaDomainColumns& columns,
                 bool& populationTables, std::string& error) {
  // With estimates off, no look-up is made, so a wrong --estimate-by name is not an error and no
  // extra columns are read.
  if (options.estimates.when == FiaEstimateOptions::When::kNever) {
    columns = {};
    populationTables = false;
    return true;
  }
  return FindDomainColumns(source, options.estimates, columns, populationTables, error);
}

// One condition's stand, made when it runs: its TREE and SEEDLING rows are read again from
// where the index found them, so that only the plots and conditions are held for the run.
class FiaStandMaker : public StandMaker {
 public:
  // Holds its own copies of the plot and condition, as the tables they came from are gone by the
  // time the stand is made.
  struct Planned {
    FiaPlot plot;
    FiaCondition condition;
    FiaRowRuns rows;
    bool withCn = false;  // a second visit of the plot in its year: the id takes the CN
  };

  FiaStandMaker(std::unique_ptr<FiaSource> source, std::vector<Planned> stands,
                const FiaStandOptions& options, std::string treeTable, std::string reproTables)
      : source_(std::move(source)),
        stands_(std::move(stands)),
        options_(options),
        treeTable_(std::move(treeTable)),
        reproTables_(std::move(reproTables)) {}

  std::size_t count() const override { return stands_.size(); }

  // The index is the stand's position in the list, the same number the estimates use. Rows are
  // read anew on each call and nothing is kept, so asking twice reads twice.
  Stand Make(std::size_t index) const override {
    const Planned& planned = stands_[index];
    std::vector<FiaTree> trees;
    std::vector<FiaSeedling> seedlings;
    std::string error;
    const ConditionKey key{planned.condition.pltCn, planned.condition.condid};
    const bool read = ReadConditionRows(*source_, planned.rows, key, trees, seedlings, error);
    // The pointers are taken once the rows are complete, because a growing vector would move its
    // elements. Both vectors must stay untouched until the stand is built.
    std::vector<const FiaTree*> treeRows;
    for (const FiaTree& tree : trees) treeRows.push_back(&tree);
    std::vector<const FiaSeedling*> seedlingRows;
    for (const FiaSeedling& seedling : seedlings) seedlingRows.push_back(&seedling);
    FiaStand fia = BuildFiaStand(planned.plot, planned.condition, treeRows, seedlingRows, options_);
    // The stand is built even after a failed read, to have its id and attributes. The read error
    // then replaces any message from the build, and StandOf passes it on, so the trouble stays
    // with this one stand.
    if (!read) fia.error = error;
    // Whether the CN is needed was settled when the list was planned, since a single stand cannot
    // show that another has the same id. An id "A" on plot 123 becomes "A-123".
    if (planned.withCn) fia.id += "-" + std::to_string(planned.plot.cn);
    return StandOf(std::move(fia), treeTable_, reproTables_);
  }

 private:
  // Kept open for as long as the maker lives, because Make reads from it during the run.
  std::unique_ptr<FiaSource> source_;
  std::vector<Planned> stands_;
  FiaStandOptions options_;
  std::string treeTable_, reproTables_;
};

}  // namespace

StandList ReadFiaStandList(const std::string& path, FiaForm form, const FiaStandOptions& options,
                           const std::atomic<bool>* cancel) {
  std::string error;
  std::unique_ptr<FiaSource> source = form == FiaForm::kDatabase ? OpenFiaDatabase(path, error)
                                                                 : OpenFiaFolder(path, error);
  if (!source) return FailedList(error);
  FiaDomainColumns columns;
  bool populationTables = false;
  if (!FindColumns(*source, options, columns, populationTables, error))
    return FailedList(error, true);
  StandList list = FiaListOf(
      (form == FiaForm::kDatabase ? "FIA database " : "FIA tables in ") + path, options);
  // The whole PLOT and COND tables and the look-ups of the reading are gone before the run.
  std::vector<FiaStandMaker::Planned> planned;
  // Declared outside the block since the table names are still needed after the index has been
  // destroyed.
  std::string treeTable, seedlingTable;
  {
    FiaTableIndex index = IndexFiaTables(
        *source,
        [&](const FiaPlot& plot, const FiaCondition& condition) {
          return PassesFiaFilters(plot, condition, options.filters);
        },
        cancel, columns.tables);
    FiaTables& tables = index.tables;
    if (!tables.ok()) return FailedList(tables.error);
    // Turns the list of wanted conditions round: if it holds 4 and 7, standOf[4] is 0, standOf[7]
    // is 1 and the rest stay -1.
    std::vector<int> standOf(tables.conditions.size(), -1);
    for (std::size_t w = 0; w < index.conditions.size(); ++w)
      standOf[index.conditions[w]] = static_cast<int>(w);
    // Must run before the loop below, which moves the wanted conditions out of the tables that the
    // estimates read.
    if (!PrepareEstimates(*source, tables, standOf, columns, populationTables, options,
                          index.conditions.size(), list, error))
      return FailedList(error, true);
    treeTable = tables.treeTable;
    seedlingTable = tables.seedlingTable;

    // Only the wanted conditions and their plots are kept.
    std::unordered_map<std::int64_t, std::size_t> plotOf;
    for (std::size_t p = 0; p < tables.plots.size(); ++p) plotOf.emplace(tables.plots[p].cn, p);
    planned.reserve(index.conditions.size());
    FiaStandIds ids;
    for (std::size_t w = 0; w < index.conditions.size(); ++w) {
      FiaCondition& condition = tables.conditions[index.conditions[w]];
      // Relies on the plot of each wanted condition being among the tables' plots, as at() throws
      // otherwise.
      const FiaPlot& plot = tables.plots[plotOf.at(condition.pltCn)];
      // Asked in list order and before the condition is moved away on the next line. The plot is
      // copied, not moved, because other conditions may share it; the rows at w belong to the
      // condition at w.
      const bool withCn = ids.TakeWithCn(plot, condition);
      planned.push_back({plot, std::move(condition), std::move(index.rows[w]), withCn});
    }
  }

  // The source changes owner here, so any reading through it for the estimates has to be finished.
  // The list's own stands stay empty on this path.
  list.maker = std::make_shared<FiaStandMaker>(std::move(source), std::move(planned), options,
                                               treeTable, treeTable + " and " + seedlingTable);
  return list;
}

// The source stays the caller's and is not needed after the return, as the stands built here hold
// their records themselves.
StandList FiaStandList(FiaSource& source, const std::string& input,
                       const FiaStandOptions& options) {
  FiaDomainColumns columns;
  bool populationTables = false;
  std::string error;
  if (!FindColumns(source, options, columns, populationTables, error))
    return FailedList(error, true);
  FiaTables tables = ReadFiaTables(source, columns.tables);
  if (!tables.ok()) return FailedList(tables.error);
  StandList list = FiaListOf(input, options);
  {
    // The stands are the conditions that pass the filters, in the order of COND.
    std::vector<int> standOf(tables.conditions.size(), -1);
    std::unordered_map<std::int64_t, std::size_t> plotOf;
    for (std::size_t p = 0; p < tables.plots.size(); ++p) plotOf.emplace(tables.plots[p].cn, p);
    int stands = 0;
    for (std::size_t c = 0; c < tables.conditions.size(); ++c)
      if (PassesFiaFilters(tables.plots[plotOf.at(tables.conditions[c].pltCn)],
                           tables.conditions[c], options.filters))
        standOf[c] = stands++;
    if (!PrepareEstimates(source, tables, standOf, columns, populationTables, options,
                          static_cast<std::size_t>(stands), list, error))
      return FailedList(error, true);
  }
  const std::string reproTables = tables.treeTable + " and " + tables.seedlingTable;
  // Comes after the estimates, so a failure there is returned before any stand is built.
  std::vector<FiaStand> stands = BuildFiaStands(tables, options);
  list.stands.reserve(stands.size());
  for (FiaStand& fia : stands)
    list.stands.push_back(StandOf(std::move(fia), tables.treeTable, reproTables));
  return list;
}

}  // namespace grove
