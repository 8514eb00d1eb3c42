// Many-stand runs on stands shaped like forest inventory plots (about 25 trees on 4 plots and
// 60 advanced reproduction lines each), every table into the database:
//  - the whole run beside the time the sqlite3 shell takes to .import the same result rows,
//    as CSV, into an empty database as one table of the file's columns;
//  - the peak memory of a run of 2,000 stands and of 20,000 stands, each in a child process.
//
// Usage: bench_stands [stands] [memory-stands]   (defaults 2000 and 20000; needs sqlite3)

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "export/stand_csv_tables.h"
#include "export/stand_database.h"
#include "stands/stand_list.h"
#include "stands/stand_run.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSpecies[] = {802, 837, 806, 833, 835, 832, 403, 409, 407, 491, 931, 694, 316, 318, 762, 541, 110};

// A stand list of `count` plot-sized stands, each with its two files.
std::string WriteStands(const fs::path& folder, int count) {
  fs::create_directories(folder);
  std::mt19937 random(20261221);
  std::uniform_int_distribution<int> species(0, static_cast<int>(std::size(kSpecies)) - 1);
  std::uniform_int_distribution<int> trees(18, 32), repro(45, 75);
  std::uniform_real_distribution<double> dbh(1.6, 24.0), size(0.1, 1.5);
  const std::string list = (folder / "stands.csv").string();
  std::FILE* csv = std::fopen(list.c_str(), "w");
  std::fputs("stand,trees,repro,county\n", csv);
  for (int s = 0; s < count; ++s) {
    const std::string id = "plot-" + std::to_string(s);
    std::FILE* out = std::fopen((folder / (id + "_t.txt")).c_str(), "w");
    std::fputs("TREE AGE SI PLOT ACRES SPCD DBH\n", out);
    const int treeCount = trees(random);
    for (int i = 0; i < treeCount; ++i)
      std::fprintf(out, "%d 70 65 %d 0.04154172 %d %.1f\n", i + 1, i * 4 / treeCount + 1,
                   kSpecies[species(random)], dbh(random));
    std::fclose(out);
    out = std::fopen((folder / (id + "_r.txt")).c_str(), "w");
    std::fputs("LINE C2 C3 PLOT ACRES K L SPCD X Y\n", out);
    const int reproCount = repro(random);
    for (int i = 0; i < reproCount; ++i)
      std::fprintf(out, "%d 1 3 %d 0.0033373 -1 -1 %d %.1f 12\n", i + 1, i * 4 / reproCount + 1,
                   kSpecies[species(random)], size(random));
    std::fclose(out);
    std::fprintf(csv, "%s,%s_t.txt,%s_r.txt,county %d\n", id.c_str(), id.c_str(), id.c_str(), s % 7);
  }
  std::fclose(csv);
  return list;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The run as grove-batch does it, into `database`; its seconds.
double RunIntoDatabase(const grove::StandList& list, const std::string& database,
                       const std::string& csvFolder) {
  fs::remove(database);
  const auto start = std::chrono::steady_clock::now();
  std::string error;
  auto db = grove::StandDatabase::Create(database, error);
  if (!db) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(1);
  }
  std::vector<grove::StandWriter*> writers = {db.get()};
  std::unique_ptr<grove::StandCsvTables> csv;
  if (!csvFolder.empty()) {
    fs::create_directories(csvFolder);
    csv = grove::StandCsvTables::Create(csvFolder, error);
    writers.push_back(csv.get());
  }
  const grove::StandRunSummary summary = grove::RunStands(list, {}, writers);
  if (!summary.complete() || summary.failed > 0) {
    std::fprintf(stderr, "the run failed: %s\n", summary.writeError.c_str());
    std::exit(1);
  }
  return Seconds(start);
}

double ImportWithShell(const fs::path& folder, const std::string& resultCsv) {
  const fs::path database = folder / "import.sqlite";
  fs::remove(database);
  const fs::path script = folder / "import.sql";
  // The shell makes the table from the file's header, one text column a field.
  std::ofstream(script) << ".import --csv " << resultCsv << " result\n";
  const std::string command = "sqlite3 " + database.string() + " < " + script.string();
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "sqlite3 failed\n");
    std::exit(1);
  }
  return Seconds(start);
}

long PeakKilobytesOfRun(const fs::path& folder, int count) {
  const std::string list = WriteStands(folder / ("m" + std::to_string(count)), count);
  const pid_t child = fork();
  if (child == 0) {
    const grove::StandList stands = grove::ReadStandList(list);
    RunIntoDatabase(stands, (folder / "memory.sqlite").string(), {});
    std::_Exit(0);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const int count = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int memoryCount = argc > 2 ? std::atoi(argv[2]) : 20000;
  const fs::path folder = fs::temp_directory_path() / ("grove-bench-stands-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path previous = fs::current_path();
  fs::current_path(folder);  // error.log

  const std::string list = WriteStands(folder / "stands", count);
  const grove::StandList stands = grove::ReadStandList(list);
  // The CSV of the result rows for the shell, from a run of its own.
  RunIntoDatabase(stands, (folder / "csv.sqlite").string(), (folder / "csv").string());
  const std::string resultCsv = (folder / "csv" / "result.csv").string();
  long rows = -1;
  {
    std::ifstream file(resultCsv);
    for (std::string line; std::getline(file, line);) ++rows;
  }

  std::printf("%d stands, %ld result rows, %d jobs\n", count, rows, grove::JobCount(0));
  double best = 1e9, bestImport = 1e9;
  for (int round = 0; round < 3; ++round) {
    best = std::min(best, RunIntoDatabase(stands, (folder / "run.sqlite").string(), {}));
    bestImport = std::min(bestImport, ImportWithShell(folder, resultCsv));
  }
  std::printf("grove run, all tables into the database: %8.3f s\n", best);
  std::printf("sqlite3 .import of the result rows:      %8.3f s\n", bestImport);
  std::printf("ratio: %.2f (target at most 1.5)\n", best / bestImport);

  if (memoryCount > 0) {
    const long small = PeakKilobytesOfRun(folder, count);
    const long large = PeakKilobytesOfRun(folder, memoryCount);
    std::printf("peak memory, %d stands: %ld KiB; %d stands: %ld KiB; ratio %.2f (target at most 1.3)\n",
                count, small, memoryCount, large, static_cast<double>(large) / small);
  }
  fs::current_path(previous);
  fs::remove_all(folder);
  return 0;
}
