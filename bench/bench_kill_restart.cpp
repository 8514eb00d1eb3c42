// The kill-and-restart check of a state-sized run: the Rhode Island FIA tables of the examples
// copied N times (100 copies: 23,300 stands), run as a user runs them with `--fia DIR
// --database OUT --csv-dir CSV --append --results summary --default-site-index 60`, killed
// with SIGKILL at a random moment K times, each time started again. After every kill the
// database and the CSV folder must each be whole and of the same run: the database passes
// SQLite's integrity check and holds every stand of each of its runs, the CSV folder holds
// every table, one run, and that run is the database's last, with the same stands. The last
// run is left to finish, and nothing of the killed runs may be left beside the outputs.
//
// Usage: bench_kill_restart [copies] [kills] [grove-batch]   (default: 100, 13 and the
// grove-batch beside this)

#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> fields(1);
  for (const char c : line) {
    if (c == ',') fields.emplace_back();
    else fields.back() += c;
  }
  return fields;
}

// Copy `copy` of a table: keys moved by copy x 10^15, plot numbers by copy x 10^5 (as
// bench_state makes a state).
void AppendCopy(const fs::path& from, std::ofstream& to, int copy, bool header) {
  std::ifstream in(from);
  std::string line;
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (header) to << line << '\n';
  const std::vector<std::string> names = Split(line);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> fields = Split(line);
    for (std::size_t c = 0; c < fields.size() && c < names.size(); ++c) {
      if (fields[c].empty()) continue;
      const std::string& name = names[c];
      if (name == "CN" || name == "PLT_CN" || name == "PREV_PLT_CN" || name == "PREV_TRE_CN")
        fields[c] = std::to_string(std::stoll(fields[c]) + copy * 1000000000000000LL);
      if (name == "PLOT") fields[c] = std::to_string(std::stoll(fields[c]) + copy * 100000LL);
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

pid_t Start(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  return posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

int Wait(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The first field of every record of a CSV file (quoted fields may hold line breaks), the
// header left out.
std::vector<std::string> FirstFields(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> firsts;
  std::string field;
  bool quoted = false, first = true, header = true;
  for (const char c : text.str()) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == ',' && first) first = false;
    else if (c == '\n') {
      if (!header) firsts.push_back(field);
      header = false;
      field.clear();
      first = true;
    } else if (first) {
      field += c;
    }
  }
  return firsts;
}

long long Number(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  long long value = -1;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW)
    value = sqlite3_column_int64(statement, 0);
  sqlite3_finalize(statement);
  return value;
}

// Empty when the database and the CSV folder are each whole and of the same run; else what
// is wrong. `stands` is the number of stands of a complete run.
std::string CheckOutputs(const fs::path& database, const fs::path& csv, long long stands,
                         long long& runs) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    return "the database cannot be opened";
  std::string problem;
  sqlite3_stmt* check = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
  if (sqlite3_step(check) != SQLITE_ROW ||
      std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) != "ok")
    problem = "the database fails its integrity check";
  sqlite3_finalize(check);
  runs = Number(db, "SELECT count(*) FROM run");
  const long long last = Number(db, "SELECT max(run_id) FROM run");
  if (problem.empty() &&
      Number(db, "SELECT count(*) FROM (SELECT run_id FROM stand GROUP BY run_id HAVING "
                 "count(*) <> " + std::to_string(stands) + ")") != 0)
    problem = "a run of the database lacks stands";
  if (problem.empty()) {
    for (const char* table : {"run", "stand", "stand_attribute", "result", "stand_summary",
                              "warning", "unit"})
      if (!fs::exists(csv / (std::string(table) + ".csv")))
        problem = std::string("the CSV folder lacks ") + table + ".csv";
  }
  if (problem.empty()) {
    const std::vector<std::string> csvRuns = FirstFields(csv / "run.csv");
    if (csvRuns.size() != 1 || csvRuns[0] != std::to_string(last))
      problem = "the CSV folder holds another run than the database's last (" +
                std::to_string(last) + ")";
  }
  if (problem.empty()) {
    std::size_t ofLast = 0;
    for (const std::string& run : FirstFields(csv / "stand.csv"))
      if (run == std::to_string(last)) ++ofLast;
    if (static_cast<long long>(ofLast) != stands)
      problem = "stand.csv holds " + std::to_string(ofLast) + " stands of the last run, not " +
                std::to_string(stands);
  }
  sqlite3_close(db);
  return problem;
}

std::vector<std::string> Leftovers(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".grove-") != std::string::npos || name.ends_with("-journal") ||
        name.ends_with("-wal"))
      names.push_back(name);
  }
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  const int copies = argc > 1 ? std::atoi(argv[1]) : 100;
  const int kills = argc > 2 ? std::atoi(argv[2]) : 13;
  const std::string program =
      argc > 3 ? argv[3] : (fs::path(argv[0]).parent_path() / "grove-batch").string();
  const fs::path work = fs::temp_directory_path() / ("grove_kill_restart_" + std::to_string(getpid()));
  fs::create_directories(work);
  MakeState(fs::path(GROVE_SOURCE_DIR) / "examples/fia_ri", work / "state", copies);
  const fs::path database = work / "stands.sqlite", csv = work / "csv";
  const std::vector<std::string> run = {program, "--fia", (work / "state").string(),
                                        "--database", database.string(), "--csv-dir",
                                        csv.string(), "--append", "--results", "summary",
                                        "--default-site-index", "60", "--quiet"};

  // A first run to the end: its time sets when the kills fall.
  const auto start = std::chrono::steady_clock::now();
  if (Wait(Start(run)) != 0) {
    std::printf("the first run failed\n");
    return 1;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  sqlite3* db = nullptr;
  sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  const long long stands = Number(db, "SELECT count(*) FROM stand");
  sqlite3_close(db);
  std::printf("%d copies: %lld stands, a whole run %.1f s\n", copies, stands, seconds);

  std::mt19937 random(20270103);
  std::uniform_real_distribution<double> when(0.05 * seconds, 1.6 * seconds);
  int whole = 0;
  for (int kill = 1; kill <= kills; ++kill) {
    const double after = when(random);
    const pid_t pid = Start(run);
    std::this_thread::sleep_for(std::chrono::duration<double>(after));
    ::kill(pid, SIGKILL);
    const int status = Wait(pid);
    long long runs = 0;
    const std::string problem = CheckOutputs(database, csv, stands, runs);
    if (problem.empty()) ++whole;
    std::printf("kill %2d at %5.2f s (%s): %lld runs in the database; %s\n", kill, after,
                status == 128 + SIGKILL ? "killed" : "had ended", runs,
                problem.empty() ? "whole and of the same run" : problem.c_str());
  }
  const int last = Wait(Start(run));
  long long runs = 0;
  const std::string problem = CheckOutputs(database, csv, stands, runs);
  const std::vector<std::string> left = Leftovers(work);
  std::printf("the last run: exit %d, %lld runs; %s; %zu files of killed runs left beside\n",
              last, runs, problem.empty() ? "whole and of the same run" : problem.c_str(),
              left.size());
  std::printf("%d of %d kills left both outputs whole and of the same run\n", whole, kills);
  std::error_code ignored;
  fs::remove_all(work, ignored);
  return whole == kills && last == 0 && problem.empty() && left.empty() ? 0 : 1;
}
