// grove-batch on a big stand (10^6 tree lines and 10^6 advanced reproduction lines, every
// table wanted, all four reports) against one `wc -w` pass over the same two files.
//
// How it measures: the two commands run in turn, A B A B ..., after one warm-up run of each
// (so that both read the files from the page cache); each run is a child process, timed from
// spawn to exit on the steady clock, its peak memory the kernel's own count (ru_maxrss from
// wait4). The ratio is taken pair by pair (grove-batch / wc -w of the same round), so that a
// change of the machine's load during the runs hits both sides alike; the figure to quote is
// the median ratio of 7 rounds, with the median times and peaks (and the largest peak). On a
// shared machine say its load (printed first, from /proc/loadavg) with the figures.
//
// The same numbers by hand, with public tools:
//   bench_big_stand --write FOLDER       (writes FOLDER/trees.txt and FOLDER/repro.txt)
//   bench_big_stand --sizes many ...     (the stems' X to 0.01 and Y to 0.1: most stems differ)
//   /usr/bin/time -v wc -w FOLDER/trees.txt FOLDER/repro.txt
//   /usr/bin/time -v grove-batch --trees FOLDER/trees.txt --repro FOLDER/repro.txt ...
//
// Usage: bench_big_stand [--write FOLDER] [--lines N] [--rounds R] [--format text|csv]
//                        [--sizes few|many] [--batch PATH]   (default: grove-batch next to
//                        this program)

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A mixed oak-hickory stand: species codes with their share of the stems.
struct SpeciesShare {
  int code;
  int weight;
};
constexpr SpeciesShare kSpecies[] = {
    {802, 14}, {837, 9}, {806, 7}, {833, 4}, {835, 3}, {832, 3}, {403, 5}, {409, 5}, {407, 2},
    {491, 6},  {931, 3}, {694, 3}, {316, 5}, {318, 2}, {762, 2}, {541, 1}, {110, 1},
};

int PickSpecies(std::mt19937& random) {
  int total = 0;
  for (const SpeciesShare& s : kSpecies) total += s.weight;
  int pick = std::uniform_int_distribution<int>(0, total - 1)(random);
  for (const SpeciesShare& s : kSpecies) {
    if (pick < s.weight) return s.code;
    pick -= s.weight;
  }
  return kSpecies[0].code;
}

// 20 lines per plot: trees on 1/10-acre plots, reproduction on 1/100-acre plots; white oak
// site codes and oak height codes vary as in a real cruise. The stems' sizes X and values Y
// are written to 0.1 and 1 (a few thousand distinct stems), or, with `manySizes`, to 0.01 and
// 0.1 as some real tallies are (most stems of a big stand then differ from every other).
void WriteStand(const fs::path& trees, const fs::path& repro, long count, bool manySizes) {
  std::mt19937 random(20261220);
  std::uniform_real_distribution<double> dbh(1.6, 28.0), size(0.1, 1.5), y(2.0, 20.0);
  std::uniform_int_distribution<int> age(40, 110), site(50, 80), code(-1, 3);
  std::FILE* out = std::fopen(trees.c_str(), "w");
  std::fputs("TREE AGE SI PLOT ACRES SPCD DBH\n", out);
  for (long i = 0; i < count; ++i)
    std::fprintf(out, "%ld %d %d %ld 0.1 %d %.1f\n", i + 1, age(random), site(random), i / 20 + 1,
                 PickSpecies(random), dbh(random));
  std::fclose(out);
  out = std::fopen(repro.c_str(), "w");
  std::fputs("LINE C2 C3 PLOT ACRES K L SPCD X Y\n", out);
  for (long i = 0; i < count; ++i)
    std::fprintf(out, manySizes ? "%ld %d %d %ld 0.01 %d %d %d %.2f %.1f\n"
                                : "%ld %d %d %ld 0.01 %d %d %d %.1f %.0f\n", i + 1, code(random) + 1,
                 code(random) + 1, i / 20 + 1, code(random), code(random), PickSpecies(random),
                 size(random), y(random));
  std::fclose(out);
}

struct Measure {
  double seconds = 0;
  double cpuSeconds = 0;  // user and system time of the process
  double peakKibibytes = 0;
  bool ok = false;
};

Measure Run(std::vector<std::string> arguments, const fs::path& output) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return {};
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  Measure m;
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  m.peakKibibytes = static_cast<double>(usage.ru_maxrss);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  m.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  return m;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

}  // namespace

int main(int argc, char** argv) {
  long lines = 1000000;
  int rounds = 7;
  std::string format = "text";
  bool manySizes = false;
  fs::path writeOnly;
  fs::path batch = fs::canonical("/proc/self/exe").parent_path() / "grove-batch";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i], value = argv[i + 1];
    if (option == "--lines") lines = std::atol(value.c_str());
    else if (option == "--rounds") rounds = std::max(1, std::atoi(value.c_str()));
    else if (option == "--format") format = value;
    else if (option == "--write") writeOnly = value;
    else if (option == "--batch") batch = value;
    else if (option == "--sizes") manySizes = value == "many";
  }
  if (!writeOnly.empty()) {
    fs::create_directories(writeOnly);
    WriteStand(writeOnly / "trees.txt", writeOnly / "repro.txt", lines, manySizes);
    return 0;
  }

  const fs::path folder =
      fs::temp_directory_path() / ("grove_bench_big_stand_" + std::to_string(getpid()));
  fs::create_directories(folder);
  fs::current_path(folder);  // error.log lands here
  const fs::path trees = folder / "trees.txt", repro = folder / "repro.txt";
  WriteStand(trees, repro, lines, manySizes);
  const std::string extension = format == "csv" ? ".csv" : ".txt";
  const std::vector<std::string> grove = {
      batch.string(), "--trees", trees.string(), "--repro", repro.string(),
      "--preharvest", (folder / ("pre" + extension)).string(),
      "--year5", (folder / ("y5" + extension)).string(),
      "--year10", (folder / ("y10" + extension)).string(),
      "--year21", (folder / ("y21" + extension)).string(),
      "--year5-height", "--year10-sprout", "--year10-repro", "--year10-combined",
      "--year21-sprout", "--year21-repro", "--year21-combined", "--format", format};
  const std::vector<std::string> wc = {"wc", "-w", trees.string(), repro.string()};
  const fs::path sink = folder / "stdout";

  std::printf("load average before: %s\n", LoadAverage().c_str());
  Run(grove, sink);
  Run(wc, sink);
  std::vector<double> groveTimes, wcTimes, ratios, grovePeaks, wcPeaks, groveCpu, wcCpu;
  bool ok = true;
  for (int round = 0; round < rounds; ++round) {
    const Measure g = Run(grove, sink);
    const Measure w = Run(wc, sink);
    ok = ok && g.ok && w.ok;
    groveTimes.push_back(g.seconds);
    groveCpu.push_back(g.cpuSeconds);
    wcCpu.push_back(w.cpuSeconds);
    wcTimes.push_back(w.seconds);
    ratios.push_back(g.seconds / w.seconds);
    grovePeaks.push_back(g.peakKibibytes);
    wcPeaks.push_back(w.peakKibibytes);
  }
  std::printf("%ld tree lines + %ld advanced reproduction lines (%s stem sizes), %s reports, "
              "%d rounds\n", lines, lines, manySizes ? "many" : "few", format.c_str(), rounds);
  // Peaks in MB of 10^6 bytes and in MiB of 2^20 bytes, the median and the largest of the rounds.
  const auto megabytes = [](double kibibytes) { return kibibytes * 1024.0 / 1e6; };
  const auto mebibytes = [](double kibibytes) { return kibibytes / 1024.0; };
  // The processor time (user and system) moves less with the machine's load than the time.
  std::printf("%-12s %9s %9s %15s %15s\n", "", "median s", "cpu s", "peak MB med/max",
              "peak MiB med/max");
  const auto row = [&](const char* name, const std::vector<double>& times,
                       const std::vector<double>& cpu, const std::vector<double>& peaks) {
    const double median = Median(peaks), largest = *std::max_element(peaks.begin(), peaks.end());
    std::printf("%-12s %9.3f %9.3f %7.1f/%7.1f %7.1f/%7.1f\n", name, Median(times), Median(cpu),
                megabytes(median), megabytes(largest), mebibytes(median), mebibytes(largest));
  };
  row("grove-batch", groveTimes, groveCpu, grovePeaks);
  row("wc -w", wcTimes, wcCpu, wcPeaks);
  std::printf("ratio grove-batch / wc -w: median %.2f (min %.2f, max %.2f)\n", Median(ratios),
              *std::min_element(ratios.begin(), ratios.end()),
              *std::max_element(ratios.begin(), ratios.end()));
  std::printf("load average after: %s\n", LoadAverage().c_str());
  if (!ok) std::printf("a run failed\n");

  fs::current_path(fs::temp_directory_path());
  fs::remove_all(folder);
  return ok ? 0 : 1;
}
