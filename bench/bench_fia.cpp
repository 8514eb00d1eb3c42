// Stands from FIA tables: all 450 Rhode Island plots (233 forested conditions) from the
// DataMart's CSV files into the database, every table of every stand, as
// `grove-batch --fia DIR --database OUT.sqlite --default-site-index 60` runs them. Prints the
// time of reading the tables and making the stands, and of the whole run (target: under 2 s),
// best of five.
//
// Usage: bench_fia [folder]   (default: the examples' Rhode Island tables)

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "export/stand_database.h"
#include "stands/fia_stand_list.h"
#include "stands/stand_run.h"

namespace {

namespace fs = std::filesystem;

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string tables =
      argc > 1 ? argv[1] : (fs::path(GROVE_SOURCE_DIR) / "examples" / "fia_ri").string();
  const fs::path folder = fs::temp_directory_path() / ("grove-bench-fia-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const std::string database = (folder / "fia.sqlite").string();
  grove::FiaStandOptions options;
  options.defaultSiteIndex = 60;

  double bestRead = 1e9, bestRun = 1e9;
  std::size_t stands = 0, failed = 0;
  for (int round = 0; round < 5; ++round) {
    fs::remove(database);
    const auto start = std::chrono::steady_clock::now();
    const grove::StandList list =
        grove::ReadFiaStandList(tables, grove::FiaForm::kCsvFolder, options);
    if (!list.ok()) {
      std::fprintf(stderr, "%s\n", list.error.c_str());
      return 1;
    }
    const double read = Seconds(start);
    std::string error;
    auto db = grove::StandDatabase::Create(database, error);
    if (!db) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    const grove::StandRunSummary summary = grove::RunStands(list, {}, {db.get()});
    if (!summary.complete()) {
      std::fprintf(stderr, "the run failed: %s\n", summary.writeError.c_str());
      return 1;
    }
    bestRead = std::min(bestRead, read);
    bestRun = std::min(bestRun, Seconds(start));
    stands = summary.stands;
    failed = summary.failed;
  }
  std::printf("%zu stands (%zu failed) from %s, %d jobs\n", stands, failed, tables.c_str(),
              grove::JobCount(0));
  std::printf("reading the tables and making the stands: %7.3f s\n", bestRead);
  std::printf("the whole run into the database:          %7.3f s (target under 2 s)\n", bestRun);
  fs::remove_all(folder);
  return 0;
}
