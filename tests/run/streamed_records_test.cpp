// A big file's records read again while the projections walk them give every table cell and
// every fact of the records to the last bit as the records held in memory do, however the
// file is cut into pieces; a file that changed since it was read stops the run.

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "input/readers.h"
#include "run/inventory.h"
#include "tests/support/scratch_folder.h"

namespace grove {
namespace {

namespace fs = std::filesystem;

// Plots of a few lines, of two sizes; species of every kind: oaks, the other projected rows,
// a species without equations (131, mixed species) and a code not in the table (999); trees
// beyond the model's 50 inches; sizes to a hundredth, so that most stems differ.
void WriteStand(const fs::path& trees, const fs::path& repro, int lines) {
  constexpr int kCodes[] = {802, 837, 806, 833, 835, 407, 491, 931, 694, 316, 131, 999};
  std::mt19937 random(31);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kCodes) - 1);
  std::uniform_int_distribution<int> code(-1, 3), age(40, 110), site(45, 85), plotLines(1, 9);
  std::uniform_real_distribution<double> dbh(0.5, 52.0), x(0.0, 2.5), y(0.0, 25.0);
  std::ofstream out(trees);
  out << "TREE AGE SI PLOT ACRES SPCD DBH\n";
  for (int i = 0, plot = 1, left = 0; i < lines; ++i, --left) {
    if (left == 0) left = plotLines(random), ++plot;
    out << i + 1 << ' ' << age(random) << ' ' << site(random) << ' ' << plot << ' '
        << (plot % 3 ? "0.1" : "0.2") << ' ' << kCodes[pick(random)] << ' '
        << std::to_string(dbh(random)).substr(0, 5) << '\n';
  }
  std::ofstream stems(repro);
  stems << "LINE C2 C3 PLOT ACRES K L SPCD X Y\n";
  for (int i = 0, plot = 1, left = 0; i < lines; ++i, --left) {
    if (left == 0) left = plotLines(random), ++plot;
    char sizes[32];
    std::snprintf(sizes, sizeof sizes, "%.2f %.1f", x(random), y(random));
    stems << i + 1 << ' ' << code(random) + 1 << ' ' << code(random) + 1 << ' ' << plot << ' '
          << (plot % 4 ? "0.01" : "0.005") << ' ' << code(random) << ' ' << code(random) << ' '
          << kCodes[pick(random)] << ' ' << sizes << '\n';
  }
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every table of the two models, cell by cell; the first difference.
std::string FirstDifference(const Model& a, const Model& b) {
  for (Period period : {Period::Preharvest, Period::Year5, Period::Year10, Period::Year21})
    for (Origin origin : {Origin::Stand, Origin::Sprout, Origin::Repro})
      for (int metric : {kStm, kBas, kStk})
        for (int grouping : {kMaj, kSpp, kOak}) {
          const TableSlot* x = FindTable(a, period, origin, metric, grouping);
          const TableSlot* y = FindTable(b, period, origin, metric, grouping);
          if (!x) continue;
          if (x->computed() != y->computed() || x->table.rows() != y->table.rows())
            return "a table computed in one model only";
          for (int r = 0; r < x->table.rows(); ++r)
            for (int c = 0; c < x->table.cols(); ++c)
              if (!SameBits(x->table(r, c), y->table(r, c)))
                return "period " + std::to_string(int(period)) + " origin " +
                       std::to_string(int(origin)) + " metric " + std::to_string(metric) +
                       " grouping " + std::to_string(grouping) + " cell " + std::to_string(r) +
                       "," + std::to_string(c);
        }
  return {};
}

struct Projected {
  Model model;
  RunOutcome outcome;
};

Projected Project(const fs::path& trees, const fs::path& repro, const ReadSplit& split, int threads) {
  Inventory inventory;
  inventory.treeFile = trees;
  inventory.reproFile = repro;
  inventory.trees = ReadTreePlotFile(trees, {}, split);
  inventory.repro = ReadReproPlotFileOnly(repro, {}, split);
  EXPECT_TRUE(inventory.trees->ok()) << inventory.trees->error;
  EXPECT_TRUE(inventory.repro->ok()) << inventory.repro->error;
  EXPECT_EQ(inventory.trees->source != nullptr, !split.holdRecords);
  Projected run;
  EXPECT_TRUE(ProjectInventory(run.model, std::move(inventory), run.outcome, threads))
      << run.outcome.error;
  return run;
}

struct Case {
  std::size_t pieceBytes;
  int threads;
};

TEST(StreamedRecordsTest, EveryCellAndFactAsFromHeldRecords) {
  test_support::ScratchFolder folder;
  const fs::path trees = folder.path() / "trees.txt", repro = folder.path() / "repro.txt";
  WriteStand(trees, repro, 30000);
  ReadSplit held;
  held.threads = 1;
  const Projected heldRun = Project(trees, repro, held, 1);
  const Model& expected = heldRun.model;
  ASSERT_GT(expected.TreeFacts.records, 20000u);
  ASSERT_GT(heldRun.outcome.treesBeyondTheModel.records, 100);
  ASSERT_FALSE(expected.TreeFacts.notProjected.empty());
  ASSERT_FALSE(expected.ReproFacts.notProjected.empty());

  // Pieces of a few lines, of a few hundred and of the size a run takes; on few and on many
  // threads (and more walkers than threads).
  const Case cases[] = {{200, 2}, {300, 1}, {4096, 4}, {std::size_t{1} << 17, 16}};
  for (const Case& c : cases) {
    ReadSplit split;
    split.threads = c.threads;
    split.fromBytes = 0;
    split.pieceBytes = c.pieceBytes;
    split.holdRecords = false;
    // The counts that a stand's row takes from the reading.
    EXPECT_EQ(ReadTreePlotFile(trees, {}, split).recordCount(),
              ReadTreePlotFile(trees, {}, held).records.size());
    EXPECT_EQ(ReadReproPlotFileOnly(repro, {}, split).recordCount(), expected.ReproFacts.records);
    const Projected run = Project(trees, repro, split, c.threads);
    const Model& streamed = run.model;
    EXPECT_EQ(FirstDifference(expected, streamed), "") << c.pieceBytes << " " << c.threads;
    EXPECT_TRUE(streamed.TreeRecords.empty() && streamed.ReproRecords.empty());
    // The trees beyond the model are the walk's to leave out when they are not held.
    RecordFacts treeFacts = streamed.TreeFacts;
    treeFacts.leftOut = {-1};
    EXPECT_TRUE(treeFacts == expected.TreeFacts) << c.pieceBytes << " " << c.threads;
    EXPECT_TRUE(streamed.ReproFacts == expected.ReproFacts) << c.pieceBytes << " " << c.threads;
    EXPECT_EQ(streamed.SpeciesRecordCount, expected.SpeciesRecordCount);
    EXPECT_EQ(run.outcome.warnings, heldRun.outcome.warnings);
    const LeftOutSpecies& beyond = run.outcome.treesBeyondTheModel;
    const LeftOutSpecies& heldBeyond = heldRun.outcome.treesBeyondTheModel;
    EXPECT_EQ(beyond.records, heldBeyond.records);
    EXPECT_TRUE(SameBits(beyond.stemsPerAcre, heldBeyond.stemsPerAcre));
    EXPECT_TRUE(SameBits(beyond.basalAreaPerAcre, heldBeyond.basalAreaPerAcre));
  }
}

// Each way a file may change between its reading and the walk of its records.
TEST(StreamedRecordsTest, AFileChangedSinceItWasReadStopsTheRun) {
  test_support::ScratchFolder folder;
  const fs::path trees = folder.path() / "trees.txt", repro = folder.path() / "repro.txt";
  const struct {
    const char* name;
    void (*change)(const fs::path&);
  } changes[] = {
      {"a line more", [](const fs::path& path) { std::ofstream(path, std::ios::app) << "9 60 60 9 0.1 802 9.9\n"; }},
      {"cut short", [](const fs::path& path) { fs::resize_file(path, fs::file_size(path) / 2); }},
      {"a number garbled in place", [](const fs::path& path) {
         std::fstream file(path, std::ios::in | std::ios::out);
         file.seekp(static_cast<std::streamoff>(fs::file_size(path) / 2));
         file << "x";
       }},
  };
  for (const auto& change : changes) {
    WriteStand(trees, repro, 20000);
    ReadSplit split;
    split.threads = 3;
    split.fromBytes = 0;
    split.pieceBytes = 4096;
    split.holdRecords = false;
    Inventory inventory;
    inventory.treeFile = trees;
    inventory.reproFile = repro;
    inventory.trees = ReadTreePlotFile(trees, {}, split);
    inventory.repro = ReadReproPlotFileOnly(repro, {}, split);
    ASSERT_TRUE(inventory.trees->ok() && inventory.repro->ok());
    change.change(trees);
    Model model;
    RunOutcome outcome;
    EXPECT_FALSE(ProjectInventory(model, std::move(inventory), outcome, 3)) << change.name;
    EXPECT_NE(outcome.error.find("the file changed while the run read it"), std::string::npos)
        << change.name << ": " << outcome.error;
    EXPECT_EQ(outcome.error.rfind(trees.string(), 0), 0u) << outcome.error;
    EXPECT_EQ(model.RunNumber, 0) << change.name;
  }
}

}  // namespace
}  // namespace grove
