#include "stands/fia_stand_list.h"

#include <memory>

namespace grove {

StandList ReadFiaStandList(const std::string& path, FiaForm form, const FiaStandOptions& options) {
  std::string error;
  std::unique_ptr<FiaSource> source = form == FiaForm::kDatabase ? OpenFiaDatabase(path, error)
                                                                 : OpenFiaFolder(path, error);
  if (!source) {
    StandList list;
    list.error = error;
    return list;
  }
  return FiaStandList(*source,
                      (form == FiaForm::kDatabase ? "FIA database " : "FIA tables in ") + path,
                      options);
}

StandList FiaStandList(FiaSource& source, const std::string& input,
                       const FiaStandOptions& options) {
  StandList list;
  FiaTables tables = ReadFiaTables(source);
  if (!tables.ok()) {
    list.error = tables.error;
    return list;
  }
  std::vector<FiaStand> stands = BuildFiaStands(tables, options);

  const std::string filters = DescribeFiaFilters(options.filters);
  list.input = input + (filters.empty() ? "" : " (" + filters + ")");
  list.defaults.given = true;
  list.defaults.seedlingX = options.seedlingX;
  list.defaults.reproK = options.reproK;
  list.defaults.reproL = options.reproL;
  list.defaults.reproY = options.reproY;
  list.defaults.defaultAge = options.defaultAge.value_or(-1);
  list.defaults.defaultSiteIndex = options.defaultSiteIndex.value_or(-1);

  const std::string reproTables = tables.treeTable + " and " + tables.seedlingTable;
  list.stands.reserve(stands.size());
  for (FiaStand& fia : stands) {
    Stand stand;
    stand.id = std::move(fia.id);
    for (auto& [name, value] : fia.attributes)
      stand.attributes.push_back({std::move(name), std::move(value)});
    // A stand that cannot be built carries its message as the error of its records.
    if (!fia.ok()) fia.trees.error = fia.error;
    stand.trees.path = tables.treeTable;
    stand.trees.records = std::make_shared<const TreePlotFile>(std::move(fia.trees));
    stand.repro.path = reproTables;
    stand.repro.records = std::make_shared<const ReproPlotFile>(std::move(fia.repro));
    stand.notes = std::move(fia.warnings);
    stand.standAge = fia.standAge;
    stand.siteIndex = fia.siteIndex;
    stand.standAgeDefault = fia.standAgeDefault;
    stand.siteIndexDefault = fia.siteIndexDefault;
    stand.siteIndexSpecies = fia.siteIndexSpecies;
    list.stands.push_back(std::move(stand));
  }
  return list;
}

}  // namespace grove
