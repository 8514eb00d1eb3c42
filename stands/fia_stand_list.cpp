#include "stands/fia_stand_list.h"

#include <memory>
#include <unordered_map>

namespace grove {
namespace {

// One condition's stand, made when it runs: its TREE and SEEDLING rows are read again from
// where the index found them, so that only the plots and conditions are held for the run.
class FiaStandMaker : public StandMaker {
 public:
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

  Stand Make(std::size_t index) const override {
    const Planned& planned = stands_[index];
    std::vector<FiaTree> trees;
    std::vector<FiaSeedling> seedlings;
    std::string error;
    const bool read =
        ReadConditionRows(*source_, planned.rows, {planned.condition.pltCn, planned.condition.condid},
                          trees, seedlings, error);
    std::vector<const FiaTree*> treeRows;
    for (const FiaTree& tree : trees) treeRows.push_back(&tree);
    std::vector<const FiaSeedling*> seedlingRows;
    for (const FiaSeedling& seedling : seedlings) seedlingRows.push_back(&seedling);
    FiaStand fia = BuildFiaStand(planned.plot, planned.condition, treeRows, seedlingRows, options_);
    if (!read) fia.error = error;
    if (planned.withCn) fia.id += "-" + std::to_string(planned.plot.cn);
    return StandOf(std::move(fia));
  }

 private:
  Stand StandOf(FiaStand fia) const {
    Stand stand;
    stand.id = std::move(fia.id);
    for (auto& [name, value] : fia.attributes)
      stand.attributes.push_back({std::move(name), std::move(value)});
    // A stand that cannot be built carries its message as the error of its records.
    if (!fia.ok()) fia.trees.error = fia.error;
    stand.trees.path = treeTable_;
    stand.trees.records = std::make_shared<const TreePlotFile>(std::move(fia.trees));
    stand.repro.path = reproTables_;
    stand.repro.records = std::make_shared<const ReproPlotFile>(std::move(fia.repro));
    stand.notes = std::move(fia.warnings);
    stand.siteIndexSpecies = fia.siteIndexSpecies;
    return stand;
  }

  std::unique_ptr<FiaSource> source_;
  std::vector<Planned> stands_;
  FiaStandOptions options_;
  std::string treeTable_, reproTables_;
};

}  // namespace

StandList ReadFiaStandList(const std::string& path, FiaForm form, const FiaStandOptions& options,
                           const std::atomic<bool>* cancel) {
  StandList list;
  std::string error;
  std::unique_ptr<FiaSource> source = form == FiaForm::kDatabase ? OpenFiaDatabase(path, error)
                                                                 : OpenFiaFolder(path, error);
  if (!source) {
    list.error = error;
    return list;
  }
  FiaTableIndex index = IndexFiaTables(
      *source,
      [&](const FiaPlot& plot, const FiaCondition& condition) {
        return PassesFiaFilters(plot, condition, options.filters);
      },
      cancel);
  FiaTables& tables = index.tables;
  if (!tables.ok()) {
    list.error = tables.error;
    return list;
  }

  // Only the wanted conditions and their plots are kept.
  std::unordered_map<std::int64_t, std::size_t> plotOf;
  for (std::size_t p = 0; p < tables.plots.size(); ++p) plotOf.emplace(tables.plots[p].cn, p);
  std::vector<FiaStandMaker::Planned> planned;
  planned.reserve(index.conditions.size());
  FiaStandIds ids;
  for (std::size_t w = 0; w < index.conditions.size(); ++w) {
    FiaCondition& condition = tables.conditions[index.conditions[w]];
    const FiaPlot& plot = tables.plots[plotOf.at(condition.pltCn)];
    const bool withCn = ids.TakeWithCn(plot, condition);
    planned.push_back({plot, std::move(condition), std::move(index.rows[w]), withCn});
  }

  const std::string filters = DescribeFiaFilters(options.filters);
  list.input = (form == FiaForm::kDatabase ? "FIA database " : "FIA tables in ") + path +
               (filters.empty() ? "" : " (" + filters + ")");
  list.defaults.given = true;
  list.defaults.seedlingX = options.seedlingX;
  list.defaults.reproK = options.reproK;
  list.defaults.reproL = options.reproL;
  list.defaults.reproY = options.reproY;
  list.defaults.defaultAge = options.defaultAge.value_or(-1);
  list.defaults.defaultSiteIndex = options.defaultSiteIndex.value_or(-1);
  list.maker = std::make_shared<FiaStandMaker>(std::move(source), std::move(planned), options,
                                               tables.treeTable,
                                               tables.treeTable + " and " + tables.seedlingTable);
  return list;
}

}  // namespace grove
