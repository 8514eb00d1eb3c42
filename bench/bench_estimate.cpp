// What the population estimates add to a state's run: the Rhode Island tables with their
// population tables copied 100 times (each copy with its own CNs and plot numbers, the
// evaluations' strata holding every copy's plots), run into a stand database with
// `--results summary` as a state's run is, once without estimates and once with them (and
// once more with --estimate-by COUNTYCD,OWNGRPCD). Prints the best of three times of each and
// the share the estimates add (target: at most 10 %).
//
// Usage: bench_estimate [copies]   (default 100)

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "export/stand_database.h"
#include "stands/fia_estimation.h"
#include "stands/fia_stand_list.h"
#include "stands/stand_run.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    if (c == ',' && !quoted) {
      fields.push_back(field);
      field.clear();
    } else if (c != '\r') {
      field += c;
    }
  }
  fields.push_back(field);
  return fields;
}

std::string Join(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? "," : "") + fields[i];
  return line;
}

std::string Shifted(const std::string& value, long long step, int copy) {
  if (value.empty()) return value;
  return std::to_string(std::stoll(value) + step * copy);
}

// Tables whose rows are copied, each copy's plots its own; the design's other tables are kept
// once, their strata counting every copy's plots.
const char* const kCopied[] = {"PLOT", "COND", "TREE", "SEEDLING", "PLOTGEOM",
                               "POP_PLOT_STRATUM_ASSGN"};
const char* const kOnce[] = {"POP_EVAL", "POP_EVAL_TYP", "POP_ESTN_UNIT", "POP_STRATUM"};

void WriteCopies(const fs::path& from, const fs::path& folder, int copies) {
  fs::create_directories(folder);
  const auto copy = [&](const std::string& table, bool copied) {
    std::ifstream in(from / ("RI_" + table + ".csv"));
    std::string header;
    std::getline(in, header);
    const std::vector<std::string> names = Split(header);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::ofstream out(folder / (table + ".csv"));
    out << header << '\n';
    for (int k = 0; k < (copied ? copies : 1); ++k) {
      for (const std::string& line : lines) {
        std::vector<std::string> fields = Split(line);
        for (std::size_t i = 0; i < names.size() && i < fields.size(); ++i) {
          const std::string& name = names[i];
          // A row's and its plot's keys move; an assignment keeps its stratum.
          if (copied && (name == "CN" || name == "PLT_CN"))
            fields[i] = Shifted(fields[i], 1000000000000000LL, k);
          if (name == "PLOT" && (table == "PLOT" || table == "PLOTGEOM"))
            fields[i] = Shifted(fields[i], 100000, k);
          if (!copied && name == "P2POINTCNT" && !fields[i].empty())
            fields[i] = std::to_string(std::stod(fields[i]) * copies);
        }
        out << Join(fields) << '\n';
      }
    }
  };
  for (const char* table : kCopied) copy(table, true);
  for (const char* table : kOnce) copy(table, false);
}

// One run into a new stand database of summaries; its seconds, or a negative number.
double TimeRun(const fs::path& folder, const fs::path& database,
               const grove::FiaStandOptions& options, std::size_t& rows) {
  fs::remove(database);
  const auto start = std::chrono::steady_clock::now();
  const grove::StandList list =
      grove::ReadFiaStandList(folder.string(), grove::FiaForm::kCsvFolder, options);
  if (!list.ok()) {
    std::fprintf(stderr, "%s\n", list.error.c_str());
    return -1.0;
  }
  std::string error;
  std::unique_ptr<grove::StandDatabase> writer =
      grove::StandDatabase::Create(database.string(), error);
  if (!writer) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return -1.0;
  }
  grove::StandRunOptions run;
  run.results = grove::ResultsWritten::kSummary;
  const grove::StandRunSummary summary = grove::RunStands(list, run, {writer.get()});
  writer.reset();
  if (!summary.complete()) return -1.0;
  rows = summary.estimates ? summary.estimates->size() : 0;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int copies = argc > 1 ? std::atoi(argv[1]) : 100;
  const fs::path scratch = fs::temp_directory_path() / ("grove_bench_estimate_" + std::to_string(getpid()));
  const fs::path folder = scratch / "tables";
  WriteCopies(fs::path(GROVE_SOURCE_DIR) / "examples" / "fia_ri", folder, copies);

  grove::FiaStandOptions without;
  without.defaultSiteIndex = 60;
  without.estimates.when = grove::FiaEstimateOptions::When::kNever;
  grove::FiaStandOptions with = without;
  with.estimates.when = grove::FiaEstimateOptions::When::kAlways;
  with.estimates.oakGoal = 10.0;
  grove::FiaStandOptions grouped = with;
  grouped.estimates.by = {"COUNTYCD", "OWNGRPCD"};

  struct Case {
    const char* name;
    const grove::FiaStandOptions* options;
    double best = 1e30;
    std::size_t rows = 0;
  };
  Case cases[] = {{"no estimates", &without}, {"estimates", &with},
                  {"estimates by COUNTYCD,OWNGRPCD", &grouped}};
  for (int round = 0; round < 3; ++round) {
    for (Case& c : cases) {
      const double seconds = TimeRun(folder, scratch / "run.sqlite", *c.options, c.rows);
      if (seconds < 0) return 1;
      if (seconds < c.best) c.best = seconds;
    }
  }
  std::printf("Rhode Island x %d with its population tables, --results summary, best of 3:\n",
              copies);
  for (const Case& c : cases)
    std::printf("  %-32s %7.2f s  %6zu estimate rows  %+6.1f %%\n", c.name, c.best, c.rows,
                (c.best / cases[0].best - 1.0) * 100.0);
  std::printf("target: estimates add at most 10 %%\n");
  fs::remove_all(scratch);
  return 0;
}
