// A folder of several states' DataMart files (RI_TREE.csv, CT_TREE.csv, ...) read as one set of
// tables, keyed by state: each state's stands and estimates as from its own folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "fia/fia_tables.h"
#include "stands/fia_estimation.h"
#include "stands/fia_stand_list.h"
#include "stands/stand_run.h"
#include "fia_fixtures.h"

namespace grove {
namespace {

using testing::FiaScratch;
using testing::kRhodeIsland;
namespace fs = std::filesystem;

// Keys a second state's copy of the Rhode Island tables moves: every CN by 10^15, STATECD to 9
// and the evaluations' numbers to 9's.
void WriteSecondState(const fs::path& folder) {
  // The keys move alike in every table, so plots, conditions, trees and evaluations still find
  // each other within the copy and never meet the first state's.
  for (const auto& entry : fs::directory_iterator(kRhodeIsland)) {
    const std::string name = entry.path().filename().string();
    // Only files with the state's prefix are copied; RI_TREE.csv loses its first three characters
    // and becomes CT_TREE.csv.
    if (entry.path().extension() != ".csv" || name.rfind("RI_", 0) != 0) continue;
    std::ifstream in(entry.path());
    std::ofstream out(folder / ("CT_" + name.substr(3)));
    std::string line;
    std::getline(in, line);
    out << line << '\n';
    const std::vector<std::string> names = testing::SplitComma(line);
    while (std::getline(in, line)) {
      // Fields as written, quotes kept; a quoted field may hold commas.
      std::vector<std::string> fields(1);
      // A doubled quote inside a field flips this twice and leaves it as it was.
      bool quoted = false;
      for (const char c : line) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) fields.emplace_back();
        else fields.back() += c;
      }
      // The plot CN 14527734020004 becomes 1014527734020004, and evaluation 441801 becomes 441801
      // - 440000 + 90000 = 91801. Blank fields stay blank, as `std::stoll` throws on them. The
      // size test comes before `substr`, whose start would wrap round for a name shorter than
      // three letters.
      for (std::size_t i = 0; i < names.size() && i < fields.size(); ++i) {
        const std::string& column = names[i];
        if (fields[i].empty()) continue;
        if (column == "CN" || column.size() > 3 && column.substr(column.size() - 3) == "_CN")
          fields[i] = std::to_string(std::stoll(fields[i]) + 1000000000000000LL);
        else if (column == "STATECD") fields[i] = "9";
        else if (column == "EVALID" || column == "EVAL_GRP")
          fields[i] = std::to_string(std::stoll(fields[i]) - 440000 + 90000);
      }
      for (std::size_t i = 0; i < fields.size(); ++i) out << (i ? "," : "") << fields[i];
      out << '\n';
    }
  }
}

// The first state's files keep their names and the second's are made from the originals, so every
// difference between the two is one that `WriteSecondState` put there.
fs::path BothStates(const FiaScratch& scratch) {
  const fs::path folder = scratch.path() / "states";
  fs::create_directories(folder);
  for (const auto& entry : fs::directory_iterator(kRhodeIsland))
    if (entry.path().extension() == ".csv") fs::copy_file(entry.path(), folder / entry.path().filename());
  WriteSecondState(folder);
  return folder;
}

// No default age is given, so each of these stands has to bring its own; one without would fail
// the run's check for no failures.
FiaStandOptions OakHickory() {
  FiaStandOptions options;
  options.filters.forestTypes = {{501, 520}};
  options.defaultSiteIndex = 60;
  return options;
}

TEST(FiaStates, TheFilesOfTwoStatesAreOneSetKeyedByState) {
  FiaScratch scratch;
  const fs::path folder = BothStates(scratch);
  const StandList list = ReadFiaStandList(folder.string(), FiaForm::kCsvFolder, OakHickory());
  ASSERT_TRUE(list.ok()) << list.error;
  ASSERT_EQ(list.size(), 2u * 139u);
  // Each state's stands, and their results, as from the state's own tables.
  std::map<std::string, std::vector<double>> stocking;  // by stand id without its state
  StandRunOptions run;
  run.results = ResultsWritten::kSummary;
  class Summaries : public StandWriter {
   public:
    explicit Summaries(std::map<std::string, std::vector<double>>& out) : out_(out) {}
    // Keeps one figure per stand, the combined stocking of year 21. The id is cut at its first
    // dash: 44-9-201-2013-1 and its twin 9-9-201-2013-1 both file under -9-201-2013-1.
    bool Write(const StandResult& stand) override {
      EXPECT_TRUE(stand.ok) << stand.stand << ": " << stand.message;
      for (const SummaryRow& row : stand.rows.summary)
        if (row.period == Period::Year21 && row.origin == ResultOrigin::Combined)
          out_[stand.stand.substr(stand.stand.find('-'))].push_back(row.stockingPercent);
      return true;
    }
    bool Finish(const RunRecord&) override { return true; }
    const std::string& error() const override { return error_; }

   private:
    std::map<std::string, std::vector<double>>& out_;
    // `error()` returns a reference, so the string has to live in the writer; it stays empty here.
    std::string error_;
  } summaries(stocking);
  const StandRunSummary summary = RunStands(list, run, {&summaries});
  ASSERT_TRUE(summary.complete());
  EXPECT_EQ(summary.failed, 0u);
  // Makes sure the loop below has stands to compare.
  ASSERT_GT(stocking.size(), 100u);
  for (const auto& [stand, values] : stocking) {
    ASSERT_EQ(values.size(), 2u) << stand;
    // Exact equality is meant: the copy changes keys only, so both runs work on the same numbers.
    EXPECT_EQ(values[0], values[1]) << stand;
  }
  // One evaluation per state, the latest of each, with the same estimates.
  ASSERT_TRUE(summary.estimates);
  // First by variable, year and origin, then by evaluation, which puts the two states' estimates
  // side by side. The area has year -1 and no origin, hence the key "area_acres -1 " with its
  // closing space.
  std::map<std::string, std::map<long long, double>> estimates;
  for (const EstimateRow& row : *summary.estimates)
    estimates[row.variable + " " + std::to_string(row.year) + " " + row.origin][row.evalid] =
        row.estimate;
  const std::map<long long, double>& area = estimates.at("area_acres -1 ");
  ASSERT_EQ(area.size(), 2u);
  EXPECT_NEAR(area.at(441801), 222933, 0.5);
  for (const auto& [variable, byEvaluation] : estimates)
    EXPECT_NEAR(byEvaluation.at(91801), byEvaluation.at(441801),
                1e-9 * std::fabs(byEvaluation.at(441801)))
        << variable;
}

struct Unkeyed {
  const char* name;
  // A plain function pointer, so the lambdas below cannot capture and work only on the folder
  // given.
  void (*edit)(const fs::path& folder);
  const char* message;
};

// Each edit breaks one rule of a folder that otherwise reads well, and the message has to name the
// file or files at fault.
const Unkeyed kUnkeyed[] = {
    {"a state without one of the tables",
     [](const fs::path& folder) { fs::remove(folder / "CT_SEEDLING.csv"); },
     "holds the PLOT table of CT (CT_PLOT.csv) but no CT_SEEDLING.csv"},
    {"a table of a state without plots",
     [](const fs::path& folder) {
       fs::copy_file(folder / "CT_TREE.csv", folder / "NY_TREE.csv");
     },
     "NY_TREE.csv is of a state whose PLOT table the folder lacks"},
    {"one state's table twice",
     [](const fs::path& folder) { fs::copy_file(folder / "CT_TREE.csv", folder / "ct_tree.csv"); },
     "two files hold the TREE table, CT_TREE.csv and ct_tree.csv"},
    {"a table without a state's letters among states' files",
     [](const fs::path& folder) { fs::copy_file(folder / "CT_TREE.csv", folder / "TREE.csv"); },
     "two files hold the TREE table, CT_TREE.csv and TREE.csv"},
};

TEST(FiaStates, FilesThatDoNotKeyByStateAreRefused) {
  for (const Unkeyed& unkeyed : kUnkeyed) {
    SCOPED_TRACE(unkeyed.name);
    // Every case starts from a whole folder of both states, so only its own edit can cause the
    // refusal.
    FiaScratch scratch;
    const fs::path folder = BothStates(scratch);
    unkeyed.edit(folder);
    const StandList list = ReadFiaStandList(folder.string(), FiaForm::kCsvFolder, OakHickory());
    // Looks for the message within the error, which may say more around it; a folder that is
    // accepted leaves no such text and fails here.
    EXPECT_NE(list.error.find(unkeyed.message), std::string::npos) << list.error;
  }
}

}  // namespace
}  // namespace grove
