// The order of the projections: the stump sprout side and the advanced reproduction side
// interleaved by year, as the year-21 tables grow from the year-5 and year-10 ones.

#include "run/inventory.h"

#include <new>
#include <optional>
#include <utility>

#include "model/finite_results.h"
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

// A file too large for the memory stops the run as any bad file does.
template <class Read>
bool ReadFile(const std::string& path, Read read, auto& file, RunOutcome& outcome) {
  try {
    file = read(path);
  } catch (const std::bad_alloc&) {
    file.reset();
    outcome.error = NotEnoughMemoryToReadError(path);
    return false;
  }
  if (!file->ok()) {
    outcome.error = file->error;
    return false;
  }
  return true;
}

}  // namespace

std::string NotEnoughMemoryToReadError(const std::string& path) {
  return path + ": there is not enough memory to read the file (it is far larger than an "
         "inventory); the run stopped";
}

bool ReadInventory(const std::string& treeFile, const std::string& reproFile,
                   Inventory& inventory, RunOutcome& outcome, std::stop_token stop) {
  inventory.treeFile = treeFile;
  inventory.reproFile = reproFile;
  if (IsFileGiven(treeFile) &&
      !ReadFile(treeFile, [&stop](const std::string& path) { return ReadTreePlotFile(path, stop); },
                inventory.trees, outcome))
    return false;
  if (IsFileGiven(reproFile) &&
      !ReadFile(reproFile, [&stop](const std::string& path) { return ReadReproPlotFile(path, stop); },
                inventory.repro, outcome))
    return false;
  return true;
}

bool ProjectInventory(Model& model, Inventory inventory, RunOutcome& outcome) {
  // The run projects into a model of its own (no projection reads an earlier run's records or
  // tables), put in place once its tables are known to be finite: a run that stops leaves
  // `model` as it was.
  Model next;
  next.RunNumber = model.RunNumber + 1;
  outcome.treesRead = inventory.trees.has_value();
  outcome.reproRead = inventory.repro.has_value();
  if (inventory.trees) {
    WarnAboutUnknownSpecies(inventory.treeFile, *inventory.trees, outcome);
    next.TreeRecords = std::move(inventory.trees->records);
    next.TotalPlotArea = inventory.trees->totalPlotArea;
    CountSpeciesRecords(next.TreeRecords, next);
  }
  if (inventory.repro) {
    if (inventory.repro->plotCount == 0)
      outcome.warnings.push_back(NoStemsWarning(inventory.reproFile));
    WarnAboutUnknownSpecies(inventory.reproFile, *inventory.repro, outcome);
    next.ReproRecords = std::move(inventory.repro->records);
    next.TotalReproPlotArea = inventory.repro->totalPlotArea;
    CountSpeciesRecords(next.ReproRecords, next);
  }
  // The total row of SPP tables is always written.
  next.SpeciesRecordCount[kSppTotalRow] = 1;

  if (outcome.treesRead) {
    ComputeStumpDiameters(next.TreeRecords);
    ComputeSproutProbabilities(next.TreeRecords);
    ProjectPreharvestAndYear5(next);
    ProjectYear10StumpSprouts(next);
  }
  if (outcome.reproRead) ProjectYear10AdvancedRepro(next);
  if (outcome.treesRead) ProjectYear21StumpSprouts(next);
  if (outcome.reproRead) ProjectYear21AdvancedRepro(next);

  if (const std::optional<NonFiniteResult> bad = FindNonFiniteResult(next)) {
    outcome.error = NonFiniteResultError(*bad, inventory.treeFile, inventory.reproFile);
    return false;
  }
  model.RunNumber = next.RunNumber;
  model.SpeciesRecordCount = next.SpeciesRecordCount;
  if (outcome.treesRead) {
    model.TreeRecords = std::move(next.TreeRecords);
    model.TotalPlotArea = next.TotalPlotArea;
  }
  if (outcome.reproRead) {
    model.ReproRecords = std::move(next.ReproRecords);
    model.TotalReproPlotArea = next.TotalReproPlotArea;
  }
  MoveTablesOfRun(next, model);
  return true;
}

}  // namespace grove
