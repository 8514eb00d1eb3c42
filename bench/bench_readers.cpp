// Reading speed and memory of the two inventory readers on generated files of 10^4, 10^5 and
// 10^6 lines, against `wc -w` on the same files.
//
// Usage: bench_readers [folder for the generated files, default a new one under /tmp]
// Every read runs in a fresh process of this program, so that its peak memory is its own.
// Targets: the 10^6-line tree plot file reads in at most 3 times the time of `wc -w`, with a
// peak memory under 3 times the file's size plus the record array.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "input/readers.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A small deterministic generator: the same files every time.
struct Random {
  std::uint64_t state = 88172645463325252u;
  std::uint64_t Next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
};

constexpr int kCodes[] = {802, 806, 837, 833, 835, 316, 318, 400, 403, 409, 491, 931, 694, 110, 129};

void WriteTreeFile(const std::string& path, long lines) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  Random random;
  std::fprintf(file, "TREE AGE SI PLOT ACRES SPCD DBH\n");
  int plot = 1;
  for (long i = 1; i < lines; ++i) {
    if (random.Below(8) == 0) ++plot;
    const int code = kCodes[random.Below(static_cast<int>(std::size(kCodes)))];
    const double dbh = 1.6 + random.Below(2840) / 100.0;
    std::fprintf(file, "%ld 65 60 %d 0.04154172 %d %.1f\n", i, plot, code, dbh);
  }
  std::fclose(file);
}

void WriteReproFile(const std::string& path, long lines) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  Random random;
  std::fprintf(file, "LINE C2 C3 PLOT ACRES K L SPCD X Y\n");
  int plot = 1;
  for (long i = 1; i < lines; ++i) {
    if (random.Below(12) == 0) ++plot;
    const int code = kCodes[random.Below(static_cast<int>(std::size(kCodes)))];
    const double x = 0.1 + random.Below(150) / 100.0;
    std::fprintf(file, "%ld 1 3 %d 0.0033373 %d %d %d %.2f 12\n", i, plot, random.Below(4) - 1,
                 random.Below(4) - 1, code, x);
  }
  std::fclose(file);
}

// The child: reads one file and prints the time the reader took and the records it kept.
int ReadOnce(const std::string& kind, const std::string& path) {
  const auto start = Clock::now();
  std::size_t records = 0;
  std::size_t recordBytes = 0;
  std::string error;
  if (kind == "tree") {
    const grove::TreePlotFile file = grove::ReadTreePlotFile(path);
    records = file.records.size();
    recordBytes = records * sizeof(grove::TreeRecord);
    error = file.error;
  } else {
    const grove::ReproPlotFile file = grove::ReadReproPlotFile(path);
    records = file.records.size();
    recordBytes = records * sizeof(grove::ReproRecord);
    error = file.error;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!error.empty()) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::printf("%.9f %zu %zu\n", seconds, records, recordBytes);
  return 0;
}

struct ChildRun {
  double wallSeconds = 0.0;
  long peakKilobytes = 0;
  std::string output;
};

// Runs a program, its output into a pipe; returns its wall time and peak resident memory.
ChildRun Run(const std::vector<std::string>& arguments, bool keepOutput) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) std::abort();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (keepOutput) {
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  ChildRun run;
  const auto start = Clock::now();
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    std::perror(argv[0]);
    std::exit(1);
  }
  close(out[1]);
  char buffer[256];
  ssize_t got = 0;
  while ((got = read(out[0], buffer, sizeof buffer)) > 0) run.output.append(buffer, got);
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  run.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  run.peakKilobytes = usage.ru_maxrss;
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed\n", argv[0]);
    std::exit(1);
  }
  return run;
}

struct Measured {
  double readSeconds = 1e9;   // inside the reader, best of the runs
  double wallSeconds = 1e9;   // the whole process, best of the runs
  long peakKilobytes = 0;
  std::size_t recordBytes = 0;
};

Measured MeasureRead(const std::string& self, const std::string& kind, const std::string& path, int runs) {
  Measured best;
  for (int i = 0; i < runs; ++i) {
    const ChildRun run = Run({self, "--read", kind, path}, true);
    double seconds = 0.0;
    std::size_t records = 0, recordBytes = 0;
    if (std::sscanf(run.output.c_str(), "%lf %zu %zu", &seconds, &records, &recordBytes) != 3) std::abort();
    best.readSeconds = std::min(best.readSeconds, seconds);
    best.wallSeconds = std::min(best.wallSeconds, run.wallSeconds);
    best.peakKilobytes = std::max(best.peakKilobytes, run.peakKilobytes);
    best.recordBytes = recordBytes;
  }
  return best;
}

// The faster of `wc -w` in the "C" locale and in the locale of the environment (which of the
// two wins differs between systems).
double MeasureWordCount(const std::string& path, int runs) {
  double best = 1e9;
  for (int i = 0; i < runs; ++i) {
    best = std::min(best, Run({"env", "LC_ALL=C", "wc", "-w", path}, false).wallSeconds);
    best = std::min(best, Run({"wc", "-w", path}, false).wallSeconds);
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--read") == 0) return ReadOnce(argv[2], argv[3]);

  namespace fs = std::filesystem;
  std::string folder;
  bool removeFolder = false;
  if (argc > 1) {
    folder = argv[1];
    fs::create_directories(folder);
  } else {
    char pattern[] = "/tmp/grove-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return 1;
    folder = pattern;
    removeFolder = true;
  }
  // The advanced reproduction reader leaves "error.log" in the working directory.
  fs::current_path(folder);
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  constexpr int kRuns = 5;

  std::printf("%-6s %9s %10s %12s %14s %10s %10s %9s %12s\n", "file", "lines", "MB", "read s",
              "lines/s", "process s", "wc -w s", "x wc -w", "peak/target");
  bool met = true;
  for (const char* kind : {"tree", "repro"}) {
    for (long lines : {10000L, 100000L, 1000000L}) {
      const std::string path = folder + "/" + kind + "-" + std::to_string(lines) + ".txt";
      if (std::strcmp(kind, "tree") == 0) WriteTreeFile(path, lines + 1);
      else WriteReproFile(path, lines + 1);
      const double megabytes = fs::file_size(path) / 1e6;
      MeasureWordCount(path, 1);  // the file into the page cache
      const Measured read = MeasureRead(self, kind, path, kRuns);
      const double wordCount = MeasureWordCount(path, kRuns);
      const double ratio = read.wallSeconds / wordCount;
      const double targetBytes = 3.0 * fs::file_size(path) + read.recordBytes;
      const double peakShare = read.peakKilobytes * 1024.0 / targetBytes;
      std::printf("%-6s %9ld %10.1f %12.4f %14.0f %10.4f %10.4f %9.2f %5ld MB/%.0f MB\n", kind,
                  lines, megabytes, read.readSeconds, lines / read.readSeconds, read.wallSeconds,
                  wordCount, ratio, read.peakKilobytes / 1024, targetBytes / (1024 * 1024));
      if (lines == 1000000L && std::strcmp(kind, "tree") == 0) {
        met = ratio <= 3.0 && peakShare < 1.0;
        std::printf("       10^6-line tree file: %.2f x wc -w (target <= 3), peak memory %.0f%% of "
                    "3 x file + records (target < 100%%): %s\n",
                    ratio, 100 * peakShare, met ? "met" : "NOT MET");
      }
      fs::remove(path);
    }
  }
  if (removeFolder) {
    fs::current_path("/");
    fs::remove_all(folder);
  }
  return met ? 0 : 2;
}
