#include "stands/fia_stand_list.h"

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
  if (!fia.ok()) fia.trees.error = fia.error;
  stand.trees.path = treeTable;
  stand.trees.records = std::make_shared<const TreePlotFile>(std::move(fia.trees));
  stand.repro.path = reproTables;
  stand.repro.records = std::make_shared<const ReproPlotFile>(std::move(fia.repro));
  stand.notes = std::move(fia.warnings);
  stand.siteIndexSpecies = fia.siteIndexSpecies;
  return stand;
}

// A list without stands yet: what it is read from and the values the run puts in.
StandList FiaListOf(const std::string& input, const FiaStandOptions& options) {
  StandList list;
  StandList list = FiaListOf(
      (form == FiaForm::kDatabase ? "FIA database " : "FIA tables in ") + path, options);
  list.maker = std::make_shared<FiaStandMaker>(std::move(source), std::move(planned), options,
                                               tables.treeTable,
                                               tables.treeTable + " and " + tables.seedlingTable);
  return list;
}

StandList FiaStandList(FiaSource& source, const std::string& input,
                       const FiaStandOptions& options) {
  FiaTables tables = ReadFiaTables(source);
  if (!tables.ok()) {
    StandList failed;
    failed.error = tables.error;
    return failed;
  }
  StandList list = FiaListOf(input, options);
  const std::string reproTables = tables.treeTable + " and " + tables.seedlingTable;
  std::vector<FiaStand> stands = BuildFiaStands(tables, options);
  list.stands.reserve(stands.size());
  for (FiaStand& fia : stands)
    list.stands.push_back(StandOf(std::move(fia), tables.treeTable, reproTables));
  return list;
}

}  // namespace grove
