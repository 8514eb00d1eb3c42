// The order of the projections: the stump sprout side and the advanced reproduction side
// interleaved by year, as the year-21 tables grow from the year-5 and year-10 ones.

#include "run/inventory.h"

#include <utility>

#include "model/projections.h"

namespace grove {
namespace {

template <class Record>
void CountSpeciesRecords(const std::vector<Record>& records, Model& model) {
  for (const Record& record : records) ++model.SpeciesRecordCount[record.sppRow];
}

template <class Record>
void WarnAboutUnknownSpecies(const std::string& path, const PlotFile<Record>& file,
                             RunOutcome& outcome) {
  std::string warning = UnknownSpeciesWarning(path, file.unknownRecordCount, file.unknownCodes);
  if (!warning.empty()) outcome.warnings.push_back(std::move(warning));
}

}  // namespace

bool ReadInventory(const std::string& treeFile, const std::string& reproFile,
                   Inventory& inventory, RunOutcome& outcome) {
  inventory.treeFile = treeFile;
  inventory.reproFile = reproFile;
  if (IsFileGiven(treeFile)) {
    inventory.trees = ReadTreePlotFile(treeFile);
    if (!inventory.trees->ok()) {
      outcome.error = inventory.trees->error;
      return false;
    }
  }
  if (IsFileGiven(reproFile)) {
    inventory.repro = ReadReproPlotFile(reproFile);
    if (!inventory.repro->ok()) {
      outcome.error = inventory.repro->error;
      return false;
    }
  }
  return true;
}

void ProjectInventory(Model& model, Inventory inventory, RunOutcome& outcome) {
  ++model.runNumber;
  model.SpeciesRecordCount.fill(0);
  outcome.treesRead = inventory.trees.has_value();
  outcome.reproRead = inventory.repro.has_value();
  if (inventory.trees) {
    WarnAboutUnknownSpecies(inventory.treeFile, *inventory.trees, outcome);
    model.treeRecords = std::move(inventory.trees->records);
    model.TotalPlotArea = inventory.trees->totalPlotArea;
    CountSpeciesRecords(model.treeRecords, model);
  }
  if (inventory.repro) {
    WarnAboutUnknownSpecies(inventory.reproFile, *inventory.repro, outcome);
    model.reproRecords = std::move(inventory.repro->records);
    model.TotalReproPlotArea = inventory.repro->totalPlotArea;
    CountSpeciesRecords(model.reproRecords, model);
  }
  // The total row of SPP tables is always written.
  model.SpeciesRecordCount[kSppTotalRow] = 1;

  if (outcome.treesRead) {
    ComputeStumpDiameters(model.treeRecords);
    ComputeSproutProbabilities(model.treeRecords);
    ProjectPreharvestAndYear5(model);
    ProjectYear10StumpSprouts(model);
  }
  if (outcome.reproRead) ProjectYear10AdvancedRepro(model);
  if (outcome.treesRead) ProjectYear21StumpSprouts(model);
  if (outcome.reproRead) ProjectYear21AdvancedRepro(model);
}

}  // namespace grove
