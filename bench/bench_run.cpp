// A whole run (all four reports, every table wanted, TEXT and CSV) on generated stands of
// 10^3, 10^5 and 10^6 trees with as many advanced reproduction lines, and the typical stand
// (500 trees, 2000 tally lines) run end to end by grove-batch. Each run happens in a child
// process, so that its peak memory is its own.
//
// Usage: bench_run [max-trees]   (default 1000000)

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "model/model.h"
#include "run/run_model.h"

// Generates tree and reproduction files, runs the model on them in both output formats, and prints
// time, peak memory and time per record. The large stands go through RunInChild, which calls
// RunModel in a forked process, the typical stand through RunBatch, which starts grove-batch. Both
// take their paths and format from EveryTable and reap their child with wait4, whose usage figures
// cover that one child. Each stand overwrites the same two input files, so a stand must be
// measured before the next is written. A failed run turns the exit code to 1.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using grove::RunSettings;

// A mixed oak-hickory stand: species codes with their share of the stems.
struct SpeciesShare {
  int code;
  int weight;
};
// The weights are relative and add up to 75, so 802 gets 14 of 75 stems, about 19%.
constexpr SpeciesShare kTreeSpecies[] = {
    {802, 14}, {837, 9}, {806, 7}, {833, 4}, {835, 3}, {832, 3}, {403, 5}, {409, 5}, {407, 2},
    {491, 6},  {931, 3}, {694, 3}, {316, 5}, {318, 2}, {762, 2}, {541, 1}, {110, 1},
};

// Draws a number below the weight total and walks the table, taking off each weight until the
// number falls inside one. A draw of 20 passes 802 (20 - 14 = 6) and stops at 837, since 6 < 9.
int PickSpecies(std::mt19937& random) {
  // Summed once, on the first call, so a million draws don't add up the table again.
  static const int total = [] {
    int sum = 0;
    for (const SpeciesShare& s : kTreeSpecies) sum += s.weight;
    return sum;
  }();
  int pick = std::uniform_int_distribution<int>(0, total - 1)(random);
  for (const SpeciesShare& s : kTreeSpecies) {
    if (pick < s.weight) return s.code;
    pick -= s.weight;
  }
  // Not reached while the draw stays below the total; it gives the function a value on every path.
  return kTreeSpecies[0].code;
}

// 20 lines per plot: trees on 1/10-acre plots, reproduction on 1/100-acre plots.
void WriteStand(const fs::path& trees, const fs::path& repro, long count) {
  // The fixed seed gives the text and CSV runs, and repeated benchmarks of one build, the same
  // stand.
  std::mt19937 random(20261220);
  std::uniform_real_distribution<double> dbh(1.6, 28.0), size(0.1, 1.5);
  std::FILE* out = std::fopen(trees.c_str(), "w");
  std::fputs("TREE AGE SI PLOT ACRES SPCD DBH\n", out);
  for (long i = 0; i < count; ++i)
    std::fprintf(out, "%ld 75 65 %ld 0.1 %d %.1f\n", i + 1, i / 20 + 1, PickSpecies(random),
                 dbh(random));
  std::fclose(out);
  out = std::fopen(repro.c_str(), "w");
  std::fputs("LINE C2 C3 PLOT ACRES K L SPCD X Y\n", out);
  for (long i = 0; i < count; ++i)
    std::fprintf(out, "%ld 1 3 %ld 0.01 -1 -1 %d %.1f 10\n", i + 1, i / 20 + 1,
                 PickSpecies(random), size(random));
  std::fclose(out);
}

// RunBatch takes only the paths and the format from these settings and spells out its table
// switches itself, so a change of tables here has to be made there too.
RunSettings EveryTable(const fs::path& folder, const fs::path& trees, const fs::path& repro,
                       grove::OutputFormat format) {
  RunSettings s;
  s.treeFile = trees.string();
  s.reproFile = repro.string();
  const char* extension = grove::FactsOf(format).extension;
  s.reports.preharvest.file = (folder / (std::string("pre") + extension)).string();
  s.reports.year5.file = (folder / (std::string("y5") + extension)).string();
  s.reports.year10.file = (folder / (std::string("y10") + extension)).string();
  s.reports.year21.file = (folder / (std::string("y21") + extension)).string();
  s.reports.year5.sprout = 1;
  s.reports.year10.sprout = s.reports.year10.repro = s.reports.year10.combined = 1;
  s.reports.year21.sprout = s.reports.year21.repro = s.reports.year21.combined = 1;
  s.reports.year10.grouping = grove::kSpp;
  s.reports.format = format;
  return s;
}

// The defaults describe a run that never started: ok stays false, and main then marks the row or
// fails the exit code.
struct Measure {
  double seconds = 0;
  double peakMegabytes = 0;
  bool ok = false;
};

// Linux gives ru_maxrss in kilobytes, so 204800 becomes 200 MB.
double PeakMegabytes(const rusage& usage) { return usage.ru_maxrss / 1024.0; }

// RunModel in a child process; the child reports its time through a pipe.
Measure RunInChild(const RunSettings& settings) {
  int channel[2];
  if (pipe(channel) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    grove::Model model;
    // The clock starts after the fork and the model's construction, so the time covers RunModel
    // alone.
    const auto start = std::chrono::steady_clock::now();
    const grove::RunOutcome outcome = grove::RunModel(model, settings);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const bool ok = outcome.completed && outcome.reportProblems.empty();
    // _exit skips the flushing of stdio buffers; with a plain exit, table rows still buffered at
    // the fork could be printed a second time by the child.
    if (write(channel[1], &seconds, sizeof seconds) != sizeof seconds) _exit(3);
    _exit(ok ? 0 : 1);
  }
  // The parent has to drop its own write end, or the read below would wait forever if the child
  // died without writing.
  close(channel[1]);
  Measure measure;
  if (read(channel[0], &measure.seconds, sizeof measure.seconds) != sizeof measure.seconds)
    measure.seconds = -1;
  close(channel[0]);
  int status = 0;
  rusage usage{};
  // Reaps this child and takes its own peak, not the largest of all children so far.
  wait4(child, &status, 0, &usage);
  measure.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  measure.peakMegabytes = PeakMegabytes(usage);
  return measure;
}

// grove-batch from exec to exit.
Measure RunBatch(const std::string& program, const RunSettings& s) {
  std::vector<std::string> arguments = {
      program, "--trees", s.treeFile, "--repro", s.reproFile,
      "--preharvest", s.reports.preharvest.file, "--year5", s.reports.year5.file,
      "--year10", s.reports.year10.file, "--year21", s.reports.year21.file,
      "--year5-height", "--year10-sprout", "--year10-repro", "--year10-combined",
      "--year21-sprout", "--year21-repro", "--year21-combined", "--year10-grouping", "spp",
      "--format", grove::FactsOf(s.reports.format).word};
  std::vector<char*> argv;
  // The pointers lead into the strings of arguments, which must stay unchanged until the spawn.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // Process start and exit count here, unlike in RunInChild.
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
    return {};
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  Measure measure;
  measure.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  measure.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  measure.peakMegabytes = PeakMegabytes(usage);
  return measure;
}

}  // namespace

int main(int argc, char** argv) {
  const long maxTrees = argc > 1 ? std::atol(argv[1]) : 1000000;
  const fs::path folder = fs::temp_directory_path() / ("grove_bench_run_" + std::to_string(getpid()));
  fs::create_directories(folder);
  fs::current_path(folder);  // error.log lands here
  const fs::path trees = folder / "trees.txt", repro = folder / "repro.txt";

  std::printf("%-28s %6s %10s %10s %12s\n", "stand (trees + repro lines)", "format", "seconds",
              "peak MB", "us / record");
  bool allOk = true;
  for (long count : {1000L, 100000L, 1000000L}) {
    // The sizes rise, so the first one too large ends the loop: a limit of 50000 leaves just the
    // 1000-tree stand, and one below 1000 leaves only the typical stand.
    if (count > maxTrees) break;
    WriteStand(trees, repro, count);
    for (grove::OutputFormat format : {grove::OutputFormat::Text, grove::OutputFormat::Csv}) {
      const Measure m = RunInChild(EveryTable(folder, trees, repro, format));
      allOk = allOk && m.ok;
      // Trees and reproduction lines both count as records: 0.01 s for 1000 + 1000 lines is 5 us
      // each.
      std::printf("%-28s %6s %10.4f %10.1f %12.3f%s\n",
                  (std::to_string(count) + " + " + std::to_string(count)).c_str(),
                  format == grove::OutputFormat::Csv ? "CSV" : "TEXT", m.seconds, m.peakMegabytes,
                  1e6 * m.seconds / (2.0 * count), m.ok ? "" : "  (run failed)");
    }
  }

  // The typical stand, end to end through grove-batch (median of 21 runs).
  const fs::path batch = fs::canonical("/proc/self/exe").parent_path() / "grove-batch";
  std::vector<double> times;
  double peak = 0;
  {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> dbh(1.6, 28.0), size(0.1, 1.5);
    std::FILE* out = std::fopen(trees.c_str(), "w");
    std::fputs("TREE AGE SI PLOT ACRES SPCD DBH\n", out);
    // 25 trees a plot make 20 plots, the same 20 that the 2000 tally lines fill at 100 each.
    for (int i = 0; i < 500; ++i)
      std::fprintf(out, "%d 75 65 %d 0.1 %d %.1f\n", i + 1, i / 25 + 1, PickSpecies(random), dbh(random));
    std::fclose(out);
    out = std::fopen(repro.c_str(), "w");
    std::fputs("LINE C2 C3 PLOT ACRES K L SPCD X Y\n", out);
    for (int i = 0; i < 2000; ++i)
      std::fprintf(out, "%d 1 3 %d 0.01 -1 -1 %d %.1f 10\n", i + 1, i / 100 + 1, PickSpecies(random), size(random));
    std::fclose(out);
  }
  if (fs::exists(batch)) {
    for (grove::OutputFormat format : {grove::OutputFormat::Text, grove::OutputFormat::Csv}) {
      times.clear();
      for (int i = 0; i < 21; ++i) {
        const Measure m = RunBatch(batch.string(), EveryTable(folder, trees, repro, format));
        allOk = allOk && m.ok;
        times.push_back(m.seconds);
        peak = std::max(peak, m.peakMegabytes);
      }
      // Once sorted, index 21 / 2 = 10 is the middle time, with ten on either side, so a few slow
      // runs don't move it.
      std::sort(times.begin(), times.end());
      std::printf("%-28s %6s %10.4f %10.1f   (grove-batch, median of 21)\n", "typical 500 + 2000",
                  format == grove::OutputFormat::Csv ? "CSV" : "TEXT", times[times.size() / 2],
                  peak);
    }
  } else {
    // allOk is left as it was, so a missing grove-batch alone doesn't fail the benchmark.
    std::printf("grove-batch not found next to this program (%s)\n", batch.c_str());
  }

  // Steps out of the folder before it is deleted, as it has been the working directory since the
  // start.
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(folder);
  return allOk ? 0 : 1;
}
