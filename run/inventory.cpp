// The order of the projections: the stump sprout side and the advanced reproduction side
// interleaved by year, as the year-21 tables grow from the year-5 and year-10 ones.

#include "run/inventory.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>
#include <optional>
#include <utility>

#include "input/work_split.h"
#include "model/finite_results.h"
#include "model/model_limits.h"
#include "model/per_acre.h"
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

// Trees of a dbh the model cannot take are left out, with their expansions, and said so.
void LeaveOutTreesBeyondTheModel(const std::string& path, TreePlotFile& file,
                                 RunOutcome& outcome) {
  LeftOutSpecies& left = outcome.treesBeyondTheModel;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < file.records.size(); ++i) {
    const TreeRecord& tree = file.records[i];
    if (tree.dbh < kDbhBeyondTheModel) {
      if (kept != i) {
        file.records[kept] = tree;
        if (!file.expansions.empty()) file.expansions[kept] = file.expansions[i];
      }
      ++kept;
      continue;
    }
    const double expansion = ExpansionOf(file.expansions, i);
    ++left.records;
    left.stemsPerAcre += PerAcre(1.0, expansion, file.totalPlotArea);
    left.basalAreaPerAcre += PerAcre(0.005454 * (tree.dbh * tree.dbh), expansion, file.totalPlotArea);
  }
  if (left.records == 0) return;
  file.records.resize(kept);
  if (!file.expansions.empty()) file.expansions.resize(kept);
  outcome.warnings.push_back(BeyondTheModelWarning(path, left.records));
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

namespace {

// Records from which the projections are worth more than one thread.
constexpr std::size_t kRecordsForThreads = 50000;

// Bytes from which two files are worth a thread each.
constexpr std::uintmax_t kSideBySideBytes = std::uintmax_t{1} << 20;

// Whether the two files may be read at the same time, the advanced reproduction plot file
// before kErrorLogName is emptied: only when they are big, and the advanced reproduction plot
// file is not kErrorLogName itself (which one read after the other would find empty).
bool MayReadSideBySide(const std::string& treeFile, const std::string& reproFile) {
  struct stat trees {}, repro {}, log {};
  if (stat(treeFile.c_str(), &trees) != 0 || stat(reproFile.c_str(), &repro) != 0) return false;
  if (!S_ISREG(trees.st_mode) || !S_ISREG(repro.st_mode)) return false;
  if (static_cast<std::uintmax_t>(trees.st_size) + static_cast<std::uintmax_t>(repro.st_size) <
      kSideBySideBytes)
    return false;
  if (stat(kErrorLogName, &log) == 0) return log.st_dev != repro.st_dev || log.st_ino != repro.st_ino;
  return errno == ENOENT;
}

}  // namespace

bool ReadInventory(const std::string& treeFile, const std::string& reproFile,
                   Inventory& inventory, RunOutcome& outcome, std::stop_token stop,
                   int threads) {
  inventory.treeFile = treeFile;
  inventory.reproFile = reproFile;
  const bool trees = IsFileGiven(treeFile), repro = IsFileGiven(reproFile);
  if (trees && repro && threads > 1 && MayReadSideBySide(treeFile, reproFile)) {
    // Read at once, told as if read one after the other: the tree plot file's error first,
    // then the error log's, then the advanced reproduction plot file's.
    const int treeThreads = std::max(1, threads / 2), reproThreads = std::max(1, threads - threads / 2);
    RunOutcome treeOutcome, reproOutcome;
    bool treesRead = false, reproRead = false;
    RunTasks(2, 2, [&](std::size_t side) {
      if (side == 0) {
        treesRead = ReadFile(treeFile, [&](const std::string& path) {
          return ReadTreePlotFile(path, stop, ReadSplit{treeThreads});
        }, inventory.trees, treeOutcome);
      } else {
        reproRead = ReadFile(reproFile, [&](const std::string& path) {
          return ReadReproPlotFileOnly(path, stop, ReadSplit{reproThreads});
        }, inventory.repro, reproOutcome);
      }
    });
    if (!treesRead) {
      inventory.repro.reset();
      outcome.error = std::move(treeOutcome.error);
      return false;
    }
    if (std::string logError = EmptyErrorLog(); !logError.empty()) {
      inventory.repro.reset();
      outcome.error = std::move(logError);
      return false;
    }
    if (!reproRead) {
      outcome.error = std::move(reproOutcome.error);
      return false;
    }
    return true;
  }
  if (trees && !ReadFile(treeFile, [&](const std::string& path) {
        return ReadTreePlotFile(path, stop, ReadSplit{threads});
      }, inventory.trees, outcome))
    return false;
  if (repro && !ReadFile(reproFile, [&](const std::string& path) {
        return ReadReproPlotFile(path, stop, ReadSplit{threads});
      }, inventory.repro, outcome))
    return false;
  return true;
}

bool ProjectInventory(Model& model, Inventory inventory, RunOutcome& outcome, int threads) {
  // The run projects into a model of its own (no projection reads an earlier run's records or
  // tables), put in place once its tables are known to be finite: a run that stops leaves
  // `model` as it was.
  Model next;
  next.RunNumber = model.RunNumber + 1;
  outcome.treesRead = inventory.trees.has_value();
  outcome.reproRead = inventory.repro.has_value();
  if (inventory.trees) {
    WarnAboutUnknownSpecies(inventory.treeFile, *inventory.trees, outcome);
    LeaveOutTreesBeyondTheModel(inventory.treeFile, *inventory.trees, outcome);
    next.TreeRecords = std::move(inventory.trees->records);
    next.TreeExpansions = std::move(inventory.trees->expansions);
    next.TreePlotCount = inventory.trees->plotCount;
    next.TotalPlotArea = inventory.trees->totalPlotArea;
    CountSpeciesRecords(next.TreeRecords, next);
  }
  if (inventory.repro) {
    if (inventory.repro->plotCount == 0)
      outcome.warnings.push_back(NoStemsWarning(inventory.reproFile));
    WarnAboutUnknownSpecies(inventory.reproFile, *inventory.repro, outcome);
    next.ReproRecords = std::move(inventory.repro->records);
    next.ReproExpansions = std::move(inventory.repro->expansions);
    next.TotalReproPlotArea = inventory.repro->totalPlotArea;
    CountSpeciesRecords(next.ReproRecords, next);
  }
  // The total row of SPP tables is always written.
  next.SpeciesRecordCount[kSppTotalRow] = 1;

  // Threads pay off only for a big stand: a typical one is projected in less time than
  // starting them takes.
  if (next.TreeRecords.size() + next.ReproRecords.size() < kRecordsForThreads) threads = 1;
  // Each side grows from its own records and tables only.
  const bool bothSides = outcome.treesRead && outcome.reproRead && threads > 1;
  const int treeThreads = bothSides ? std::max(1, threads - threads / 3) : threads;
  const int reproThreads = bothSides ? std::max(1, threads / 3) : threads;
  const auto treeSide = [&] {
    ComputeStumpDiameters(next.TreeRecords, treeThreads);
    ComputeSproutProbabilities(next.TreeRecords, treeThreads);
    // The preharvest and year-5 tables and the year-10 ones share nothing but the records.
    RunTasks(2, treeThreads > 1 ? 2 : 1, [&](std::size_t part) {
      if (part == 0) ProjectPreharvestAndYear5(next, std::max(1, treeThreads - 1));
      else ProjectYear10StumpSprouts(next);
    });
    ProjectYear21StumpSprouts(next);
  };
  const auto reproSide = [&] {
    ProjectYear10AdvancedRepro(next, reproThreads);
    ProjectYear21AdvancedRepro(next);
  };
  if (bothSides) {
    RunTasks(2, 2, [&](std::size_t side) { side == 0 ? treeSide() : reproSide(); });
  } else {
    if (outcome.treesRead) treeSide();
    if (outcome.reproRead) reproSide();
  }

  if (const std::optional<NonFiniteResult> bad = FindNonFiniteResult(next)) {
    outcome.error = NonFiniteResultError(*bad, inventory.treeFile, inventory.reproFile);
    return false;
  }
  model.RunNumber = next.RunNumber;
  model.SpeciesRecordCount = next.SpeciesRecordCount;
  if (outcome.treesRead) {
    model.TreeRecords = std::move(next.TreeRecords);
    model.TreeExpansions = std::move(next.TreeExpansions);
    model.TreePlotCount = next.TreePlotCount;
    model.TotalPlotArea = next.TotalPlotArea;
  }
  if (outcome.reproRead) {
    model.ReproRecords = std::move(next.ReproRecords);
    model.ReproExpansions = std::move(next.ReproExpansions);
    model.TotalReproPlotArea = next.TotalReproPlotArea;
  }
  MoveTablesOfRun(next, model);
  return true;
}

}  // namespace grove
