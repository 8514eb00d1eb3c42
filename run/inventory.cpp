// The order of the projections: the stump sprout side and the advanced reproduction side
// interleaved by year, as the year-21 tables grow from the year-5 and year-10 ones.

#include "run/inventory.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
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

// The same for the trees of a piece of a file read as the projections walk it: they go last,
// in their order, and the others are prepared for the projections.
std::size_t PrepareTreesWithinTheModel(std::span<TreeRecord> trees) {
  std::vector<TreeRecord> beyond;
  std::size_t kept = 0;
  for (const TreeRecord& tree : trees) {
    if (tree.dbh < kDbhBeyondTheModel) trees[kept++] = tree;
    else beyond.push_back(tree);
  }
  std::copy(beyond.begin(), beyond.end(), trees.begin() + static_cast<std::ptrdiff_t>(kept));
  PrepareTrees(trees.first(kept));
  return kept;
}

std::size_t PrepareStems(std::span<ReproRecord> stems) {
  GrowStems(stems);
  return stems.size();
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

// A big file's records are read again as the projections walk them, rather than held.
ReadSplit StreamedSplit(int threads) {
  ReadSplit split;
  split.threads = threads;
  split.holdRecords = false;
  return split;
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
          return ReadTreePlotFile(path, stop, StreamedSplit(treeThreads));
        }, inventory.trees, treeOutcome);
      } else {
        reproRead = ReadFile(reproFile, [&](const std::string& path) {
          return ReadReproPlotFileOnly(path, stop, StreamedSplit(reproThreads));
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
        return ReadTreePlotFile(path, stop, StreamedSplit(threads));
      }, inventory.trees, outcome))
    return false;
  if (repro && !ReadFile(reproFile, [&](const std::string& path) {
        return ReadReproPlotFile(path, stop, StreamedSplit(threads));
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
  std::shared_ptr<RecordSource<TreeRecord>> treeSource;
  std::shared_ptr<RecordSource<ReproRecord>> reproSource;
  std::size_t records = 0;
  std::size_t beyondWarningAt = 0;
  if (inventory.trees) {
    WarnAboutUnknownSpecies(inventory.treeFile, *inventory.trees, outcome);
    // Records walked as they are read are left out on the walk; the warning goes here then.
    beyondWarningAt = outcome.warnings.size();
    LeaveOutTreesBeyondTheModel(inventory.treeFile, *inventory.trees, outcome);
    next.TreeRecords = std::move(inventory.trees->records);
    next.TreeExpansions = std::move(inventory.trees->expansions);
    next.TreePlotCount = inventory.trees->plotCount;
    next.TotalPlotArea = inventory.trees->totalPlotArea;
    records += inventory.trees->recordCount();
    treeSource = std::move(inventory.trees->source);
  }
  if (inventory.repro) {
    if (inventory.repro->plotCount == 0)
      outcome.warnings.push_back(NoStemsWarning(inventory.reproFile));
    WarnAboutUnknownSpecies(inventory.reproFile, *inventory.repro, outcome);
    next.ReproRecords = std::move(inventory.repro->records);
    next.ReproExpansions = std::move(inventory.repro->expansions);
    next.TotalReproPlotArea = inventory.repro->totalPlotArea;
    records += inventory.repro->recordCount();
    reproSource = std::move(inventory.repro->source);
  }

  // Threads pay off only for a big stand: a typical one is projected in less time than
  // starting them takes.
  if (records < kRecordsForThreads) threads = 1;
  // Each side grows from its own records and tables only.
  const bool bothSides = outcome.treesRead && outcome.reproRead && threads > 1;
  const int treeThreads = bothSides ? std::max(1, threads - threads / 3) : threads;
  const int reproThreads = bothSides ? std::max(1, threads / 3) : threads;
  std::string treeError, reproError;
  const auto treeSide = [&] {
    // The preharvest and year-5 tables, the year-10 ones and the facts share nothing but
    // the records.
    constexpr int kWalkers = kPreharvestAndYear5Walkers + kYear10StumpSproutWalkers + 1;
    std::unique_ptr<RecordPieces<TreeRecord>> trees;
    if (treeSource) {
      trees = treeSource->Walk(kWalkers, std::max(2, treeThreads / 2), &PrepareTreesWithinTheModel);
    } else {
      ComputeStumpDiameters(next.TreeRecords, treeThreads);
      ComputeSproutProbabilities(next.TreeRecords, treeThreads);
      trees = std::make_unique<HeldRecords<TreeRecord>>(next.TreeRecords, next.TreeExpansions);
    }
    RunTasks(3, trees->WalkersRunApart() || treeThreads > 1 ? 3 : 1, [&](std::size_t part) {
      if (part == 0) ProjectPreharvestAndYear5(next, *trees, std::max(1, treeThreads - 1));
      else if (part == 1) ProjectYear10StumpSprouts(next, *trees);
      else next.TreeFacts = GatherRecordFacts(*trees, next.TotalPlotArea);
    });
    treeError = trees->Error();
    ProjectYear21StumpSprouts(next);
  };
  const auto reproSide = [&] {
    constexpr int kWalkers = kYear10AdvancedReproWalkers + 1;
    std::unique_ptr<RecordPieces<ReproRecord>> stems;
    if (reproSource) {
      stems = reproSource->Walk(kWalkers, std::max(2, reproThreads / 2), &PrepareStems);
    } else {
      RunOverRanges(next.ReproRecords.size(), reproThreads, 16384,
                    [&](std::size_t begin, std::size_t end) {
        GrowStems(std::span<ReproRecord>(next.ReproRecords).subspan(begin, end - begin));
      });
      stems = std::make_unique<HeldRecords<ReproRecord>>(next.ReproRecords, next.ReproExpansions);
    }
    RunTasks(2, stems->WalkersRunApart() || reproThreads > 1 ? 2 : 1, [&](std::size_t part) {
      if (part == 0) ProjectYear10AdvancedRepro(next, *stems, std::max(1, reproThreads - 1));
      else next.ReproFacts = GatherRecordFacts(*stems, next.TotalReproPlotArea);
    });
    reproError = stems->Error();
    ProjectYear21AdvancedRepro(next);
  };
  if (bothSides) {
    RunTasks(2, 2, [&](std::size_t side) { side == 0 ? treeSide() : reproSide(); });
  } else {
    if (outcome.treesRead) treeSide();
    if (outcome.reproRead) reproSide();
  }
  // A file that changed since it was read gives tables of neither its old nor its new records.
  if (!treeError.empty() || !reproError.empty()) {
    outcome.error = !treeError.empty() ? std::move(treeError) : std::move(reproError);
    return false;
  }
  if (const NotProjectedSpecies& beyond = next.TreeFacts.leftOut; treeSource && beyond.records > 0) {
    outcome.treesBeyondTheModel = {-1, beyond.records, beyond.stemsPerAcre, beyond.basalAreaPerAcre};
    outcome.warnings.insert(outcome.warnings.begin() + static_cast<std::ptrdiff_t>(beyondWarningAt),
                            BeyondTheModelWarning(inventory.treeFile, beyond.records));
  }
  for (int row = 0; row < kSppRows; ++row)
    next.SpeciesRecordCount[row] = next.TreeFacts.sppRecords[row] + next.ReproFacts.sppRecords[row];
  // The total row of SPP tables is always written.
  next.SpeciesRecordCount[kSppTotalRow] = 1;

  if (const std::optional<NonFiniteResult> bad = FindNonFiniteResult(next)) {
    outcome.error = NonFiniteResultError(*bad, inventory.treeFile, inventory.reproFile);
    return false;
  }
  model.RunNumber = next.RunNumber;
  model.SpeciesRecordCount = next.SpeciesRecordCount;
  if (outcome.treesRead) {
    model.TreeRecords = std::move(next.TreeRecords);
    model.TreeExpansions = std::move(next.TreeExpansions);
    model.TreeFacts = std::move(next.TreeFacts);
    model.TreePlotCount = next.TreePlotCount;
    model.TotalPlotArea = next.TotalPlotArea;
  }
  if (outcome.reproRead) {
    model.ReproRecords = std::move(next.ReproRecords);
    model.ReproExpansions = std::move(next.ReproExpansions);
    model.ReproFacts = std::move(next.ReproFacts);
    model.TotalReproPlotArea = next.TotalReproPlotArea;
  }
  MoveTablesOfRun(next, model);
  return true;
}

}  // namespace grove
