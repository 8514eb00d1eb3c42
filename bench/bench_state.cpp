// A state-sized run of grove-batch: the Rhode Island FIA tables of the examples copied N times
// (each copy with its own CNs and plot numbers, so 100 copies are 23,300 stands), run as a user
// runs them with `--fia DIR --database OUT --default-site-index 60`, with every result cell and
// with `--results summary`, on one job and on every core. Prints for each run the wall time,
// the database's size and the peak memory of the program, then times the README's and the
// guide's queries on the database of the full run. The machine's load is printed with the figures: it is shared.
//
// Targets (100 copies): at most 60 s with result cells and 15 s with summaries only; database
// at most 3 GB and 0.2 GB; peak memory at most 400 MB and at most 1.3 times that of 5 copies;
// each README query under 1 s.
//
// Usage: bench_state [copies] [grove-batch]   (default: 100 and the grove-batch beside this)

#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  for (const char c : line) {
    if (c == ',') {
      fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  fields.push_back(field);
  return fields;
}

// Copy `copy` of a table: keys (CN, PLT_CN, PREV_PLT_CN, PREV_TRE_CN) moved by copy x 10^15,
// plot numbers by copy x 10^5. The tables have no commas inside quotes.
void AppendCopy(const fs::path& from, std::ofstream& to, int copy, bool header) {
  std::ifstream in(from);
  std::string line;
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (header) to << line << '\n';
  const std::vector<std::string> names = Split(line);
  std::vector<bool> key(names.size()), plot(names.size());
  for (std::size_t c = 0; c < names.size(); ++c) {
    key[c] = names[c] == "CN" || names[c] == "PLT_CN" || names[c] == "PREV_PLT_CN" ||
             names[c] == "PREV_TRE_CN";
    plot[c] = names[c] == "PLOT";
  }
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> fields = Split(line);
    for (std::size_t c = 0; c < fields.size() && c < names.size(); ++c) {
      if (fields[c].empty()) continue;
      if (key[c]) fields[c] = std::to_string(std::stoll(fields[c]) + copy * 1000000000000000LL);
      if (plot[c]) fields[c] = std::to_string(std::stoll(fields[c]) + copy * 100000LL);
    }
    for (std::size_t c = 0; c < fields.size(); ++c) to << (c ? "," : "") << fields[c];
    to << '\n';
  }
}

void MakeState(const fs::path& source, const fs::path& folder, int copies) {
  fs::create_directories(folder);
  for (const char* table : {"PLOT", "COND", "TREE", "SEEDLING"}) {
    std::ofstream out(folder / (std::string(table) + ".csv"));
    for (int copy = 0; copy < copies; ++copy)
      AppendCopy(source / ("RI_" + std::string(table) + ".csv"), out, copy, copy == 0);
  }
}

struct ProgramRun {
  int status = -1;
  double seconds = 0.0;
  long peakKilobytes = 0;
};

ProgramRun Run(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ProgramRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return run;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.peakKilobytes = usage.ru_maxrss;
  return run;
}

std::string Load() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  file >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

double QuerySeconds(const std::string& database, const char* sql, long& rows) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  const auto start = std::chrono::steady_clock::now();
  sqlite3_stmt* statement = nullptr;
  rows = 0;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK)
    while (sqlite3_step(statement) == SQLITE_ROW) ++rows;
  else
    rows = -1;
  sqlite3_finalize(statement);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  sqlite3_close(db);
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const int copies = argc > 1 ? std::atoi(argv[1]) : 100;
  const std::string program =
      argc > 2 ? argv[2] : (fs::canonical("/proc/self/exe").parent_path() / "grove-batch").string();
  const fs::path source = fs::path(GROVE_SOURCE_DIR) / "examples" / "fia_ri";
  const fs::path folder = fs::temp_directory_path() / ("grove-bench-state-" + std::to_string(getpid()));
  const int cores = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));

  std::printf("load before: %s (%d cores)\n", Load().c_str(), cores);
  struct Case {
    int copies;
    const char* results;
    int jobs;
  };
  std::vector<Case> cases = {{copies, "all", 0}, {copies, "summary", 0}, {copies, "all", 1},
                             {copies, "summary", 1}};
  if (copies > 5) cases.push_back({5, "all", 0});
  std::map<int, fs::path> states;
  std::string fullDatabase;
  for (const Case& c : cases) {
    if (!states.count(c.copies)) {
      states[c.copies] = folder / ("x" + std::to_string(c.copies));
      MakeState(source, states[c.copies], c.copies);
    }
    const std::string database =
        (folder / ("x" + std::to_string(c.copies) + "-" + c.results + "-" + std::to_string(c.jobs) +
                   ".sqlite"))
            .string();
    std::vector<std::string> arguments = {program, "--fia", states[c.copies].string(),
                                          "--database", database, "--default-site-index", "60",
                                          "--results", c.results, "--quiet"};
    if (c.jobs > 0) {
      arguments.push_back("--jobs");
      arguments.push_back(std::to_string(c.jobs));
    }
    const ProgramRun run = Run(arguments);
    std::error_code error;
    const double size = static_cast<double>(fs::file_size(database, error));
    std::printf("%3d copies, --results %-7s, %2d jobs: %7.2f s, database %8.3f GB, peak memory "
                "%6.1f MB, exit %d, load %s\n",
                c.copies, c.results, c.jobs > 0 ? c.jobs : cores, run.seconds, size / 1e9,
                static_cast<double>(run.peakKilobytes) / 1024.0, run.status, Load().c_str());
    std::fflush(stdout);
    if (c.copies == copies && c.jobs == 0 && std::string(c.results) == "all") fullDatabase = database;
    else if (c.jobs == 1 || c.copies != copies) fs::remove(database);
  }

  // The README's and the guide's queries.
  const char* const queries[] = {
      "SELECT stand, round(oak_share_percent, 1) AS oak_percent FROM stand_summary "
      "WHERE year = 21 AND origin = 'combined' ORDER BY stand",
      "SELECT stand, round(stocking_percent, 1) AS stocking FROM stand_summary "
      "WHERE year = 21 AND origin = 'combined' ORDER BY stocking_percent DESC",
      "SELECT stand, message FROM stand WHERE status = 'error'",
      "SELECT * FROM stand_summary WHERE year = 21",
      "SELECT * FROM result WHERE run_id = 1 AND year = 21 AND origin = 'combined' AND "
      "metric = 'stk' AND grouping = 'oak'",
      "SELECT * FROM result WHERE run_id = 1 AND stand = '44-9-201-2013-1'",
      "SELECT kind, count(*), sum(records) FROM warning GROUP BY kind",
      "SELECT stand, kind, code, records, basal_area_per_acre FROM warning "
      "ORDER BY basal_area_per_acre DESC",
      // The guide's oak stocking by county, from result.
      "SELECT a.value AS county, count(*) AS stands, round(avg(coalesce(o.oak, 0)), 1) AS "
      "oak_stocking FROM stand AS s JOIN stand_attribute AS a ON a.run_id = s.run_id AND "
      "a.stand = s.stand AND a.name = 'COUNTYCD' LEFT JOIN (SELECT run_id, stand, sum(value) AS "
      "oak FROM result WHERE year = 21 AND origin = 'combined' AND metric = 'stk' AND grouping = "
      "'oak' AND row_number IN (5, 6) AND is_total_class = 1 GROUP BY run_id, stand) AS o ON "
      "o.run_id = s.run_id AND o.stand = s.stand WHERE s.status = 'ok' GROUP BY a.value ORDER BY "
      "a.value_number",
      "SELECT s.stand, a.value_number AS county, s.oak_share_percent FROM stand_summary s "
      "JOIN stand_attribute a ON a.run_id = s.run_id AND a.stand = s.stand AND a.name = 'COUNTYCD' "
      "WHERE s.year = 21 AND s.origin = 'combined'",
  };
  for (const char* sql : queries) {
    long rows = 0;
    const double seconds = QuerySeconds(fullDatabase, sql, rows);
    std::printf("%7.3f s %8ld rows  %s\n", seconds, rows, sql);
  }
  std::printf("load after: %s\n", Load().c_str());
  fs::remove_all(folder);
  return 0;
}
