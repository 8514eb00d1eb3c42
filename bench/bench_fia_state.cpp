// Stands from the FIA tables of a whole state: the Rhode Island tables copied 5 and 100 times
// (each copy with its own CNs and plot numbers, 23,300 stands at 100), run from the CSV folder
// and from the same tables as an SQLite database into a stand database, as
// `grove-batch --fia DIR --database OUT.sqlite --default-site-index 60` runs them. Each run is
// a process of its own, so that its peak resident memory is its own. Prints the time and the
// peak memory of each, and how the peak of 100 copies compares with 5 (targets: at most 400 MB,
// at most 1.3 times).
//
// Usage: bench_fia_state [--csv-only] [copies...]   (default: 5 100)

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
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "export/stand_database.h"
#include "stands/fia_stand_list.h"
#include "stands/stand_run.h"
#include "tests/support/sqlite_field.h"

namespace {

namespace fs = std::filesystem;

const char* const kTables[] = {"PLOT", "COND", "TREE", "SEEDLING"};

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  for (char c : line) {
    if (c == ',') {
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

// Copy k of a key: CNs of 15 digits stay apart under k * 10^15, plot numbers under k * 10^5.
std::string Shifted(const std::string& value, long long step, int copy) {
  if (value.empty()) return value;
  return std::to_string(std::stoll(value) + step * copy);
}

// The four tables, `copies` times, in `folder`; the rows of each copy follow those of the one
// before, as a state's tables hold one county after another.
void WriteCopies(const fs::path& from, const fs::path& folder, int copies) {
  fs::create_directories(folder);
  for (const char* table : kTables) {
    std::ifstream in(from / ("RI_" + std::string(table) + ".csv"));
    std::string header;
    std::getline(in, header);
    const std::vector<std::string> names = Split(header);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::ofstream out(folder / (std::string(table) + ".csv"));
    out << header << '\n';
    for (int copy = 0; copy < copies; ++copy) {
      for (const std::string& line : lines) {
        std::vector<std::string> fields = Split(line);
        for (std::size_t i = 0; i < names.size() && i < fields.size(); ++i) {
          if (names[i] == "CN" || names[i] == "PLT_CN") fields[i] = Shifted(fields[i], 1000000000000000LL, copy);
          if (names[i] == "PLOT" && std::string(table) == "PLOT") fields[i] = Shifted(fields[i], 100000, copy);
        }
        out << Join(fields) << '\n';
      }
    }
  }
}

// The same tables as an SQLite database, each value an integer, a real, NULL or text.
bool WriteDatabase(const fs::path& folder, const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
  sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr,
               nullptr);
  for (const char* table : kTables) {
    std::ifstream in(folder / (std::string(table) + ".csv"));
    std::string header;
    std::getline(in, header);
    const std::vector<std::string> names = Split(header);
    std::string create = std::string("CREATE TABLE ") + table + " (";
    std::string insert = std::string("INSERT INTO ") + table + " VALUES (";
    for (std::size_t i = 0; i < names.size(); ++i) {
      create += (i ? ", " : "") + names[i];
      insert += i ? ", ?" : "?";
    }
    sqlite3_exec(db, (create + ")").c_str(), nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, (insert + ")").c_str(), -1, &statement, nullptr);
    for (std::string line; std::getline(in, line);) {
      const std::vector<std::string> fields = Split(line);
      for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string text = i < fields.size() ? fields[i] : "";
        grove::test_support::BindTypedField(statement, static_cast<int>(i) + 1, text);
      }
      sqlite3_step(statement);
      sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  return sqlite3_close(db) == SQLITE_OK;
}

// The peak resident memory of this process so far (VmHWM).
double PeakMegabytesSoFar() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0.0;
}

// Takes each stand's results and keeps none: the memory of reading and computing the stands
// alone, without the database's.
class DiscardingWriter : public grove::StandWriter {
 public:
  bool Write(const grove::StandResult&) override { return true; }
  bool Finish(const grove::RunRecord&) override { return true; }
  const std::string& error() const override { return error_; }

 private:
  std::string error_;
};

struct Measured {
  bool ok = false;
  double seconds = 0.0;
  double peakMegabytes = 0.0;
};

// One run in a child process: the stands read and written into a database (none when
// `database` is empty).
Measured Run(const std::string& tables, grove::FiaForm form, const std::string& database) {
  const auto start = std::chrono::steady_clock::now();
  std::fflush(stdout);  // or the child prints it again
  const pid_t child = fork();
  if (child == 0) {
    grove::FiaStandOptions options;
    options.defaultSiteIndex = 60;
    const grove::StandList list = grove::ReadFiaStandList(tables, form, options);
    if (!list.ok()) {
      std::fprintf(stderr, "%s\n", list.error.c_str());
      _exit(1);
    }
    std::printf("  after reading the tables: peak memory %.1f MB\n", PeakMegabytesSoFar());
    std::string error;
    DiscardingWriter discarding;
    std::unique_ptr<grove::StandDatabase> db;
    if (!database.empty()) {
      db = grove::StandDatabase::Create(database, error);
      if (!db) {
        std::fprintf(stderr, "%s\n", error.c_str());
        _exit(1);
      }
    }
    grove::StandWriter* writer = db ? static_cast<grove::StandWriter*>(db.get()) : &discarding;
    const grove::StandRunSummary summary = grove::RunStands(list, {}, {writer});
    db.reset();
    if (!summary.complete()) {
      std::fprintf(stderr, "the run failed: %s\n", summary.writeError.c_str());
      _exit(1);
    }
    std::printf("  %zu stands (%zu failed)\n", summary.stands, summary.failed);
    std::fflush(stdout);
    _exit(0);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  Measured measured;
  measured.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  measured.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  measured.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes
  return measured;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> copies;
  bool csvOnly = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--csv-only") csvOnly = true;
    else copies.push_back(std::atoi(argv[i]));
  }
  if (copies.empty()) copies = {5, 100};
  const fs::path from = fs::path(GROVE_SOURCE_DIR) / "examples" / "fia_ri";
  const fs::path work =
      fs::temp_directory_path() / ("grove-bench-fia-state-" + std::to_string(getpid()));
  std::map<int, std::pair<double, double>> peaks;  // by copies: folder, database
  std::map<int, double> discardedPeaks;
  int status = 0;
  for (const int count : copies) {
    const fs::path folder = work / ("ri_x" + std::to_string(count));
    WriteCopies(from, folder, count);
    const std::string fiaDatabase = (work / ("ri_x" + std::to_string(count) + ".db")).string();
    if (!csvOnly && !WriteDatabase(folder, fiaDatabase)) {
      std::fprintf(stderr, "%s could not be written\n", fiaDatabase.c_str());
      return 1;
    }
    std::printf("Rhode Island x %d, %d jobs\n", count, grove::JobCount(0));
    const Measured fromFolder =
        Run(folder.string(), grove::FiaForm::kCsvFolder, (work / "out1.sqlite").string());
    std::printf("  CSV folder: %7.2f s, peak memory %7.1f MB\n", fromFolder.seconds,
                fromFolder.peakMegabytes);
    const Measured discarded = Run(folder.string(), grove::FiaForm::kCsvFolder, "");
    std::printf("  CSV folder, results not written: %7.2f s, peak memory %7.1f MB\n",
                discarded.seconds, discarded.peakMegabytes);
    Measured fromDatabase;
    if (!csvOnly) {
      fromDatabase = Run(fiaDatabase, grove::FiaForm::kDatabase, (work / "out2.sqlite").string());
      std::printf("  database:   %7.2f s, peak memory %7.1f MB\n", fromDatabase.seconds,
                  fromDatabase.peakMegabytes);
    } else {
      fromDatabase.ok = true;
    }
    if (!fromFolder.ok || !fromDatabase.ok) status = 1;
    peaks[count] = {fromFolder.peakMegabytes, fromDatabase.peakMegabytes};
    discardedPeaks[count] = discarded.peakMegabytes;
    fs::remove_all(folder);
    fs::remove(fiaDatabase);
    fs::remove(work / "out1.sqlite");
    fs::remove(work / "out2.sqlite");
  }
  if (peaks.count(5) && peaks.count(100)) {
    std::printf("peak of 100 copies / peak of 5: CSV folder %.2f, database %.2f, results not "
                "written %.2f (targets: at most 400 MB and 1.3)\n",
                peaks[100].first / peaks[5].first, peaks[100].second / peaks[5].second,
                discardedPeaks[100] / discardedPeaks[5]);
  }
  fs::remove_all(work);
  return status;
}
