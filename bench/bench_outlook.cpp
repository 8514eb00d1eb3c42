// The outlook, the workbook and the stand report of the sample stand: each from a finished
// run, the median of repeated runs in milliseconds. The target is under 100 ms each.
//
// Usage: bench_outlook [repeats]   (default 20)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "export/stand_report_pdf.h"
#include "export/workbook_writer.h"
#include "model/model.h"
#include "model/outlook.h"
#include "run/run_model.h"

namespace {

namespace fs = std::filesystem;

// Sorts the timings and takes the one at index size/2, so a few slow runs do not move the result.
// For an even count that is the upper of the two middle values: 20 repeats give index 10, the
// eleventh smallest. At least one repeat is needed, or there is no element to return.
double MedianMilliseconds(int repeats, const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < repeats; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    times.push_back(std::chrono::duration<double, std::milli>(
                        std::chrono::steady_clock::now() - start)
                        .count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  // atoi gives 0 for text that is not a number; max raises that and negative counts to the one
  // repeat the median needs.
  const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  const fs::path folder = fs::temp_directory_path() / "grove_bench_outlook";
  fs::create_directories(folder);
  fs::current_path(folder);  // the reproduction reader writes error.log here

  grove::Model model;
  grove::RunSettings settings;
  // The paths are joined at compile time, so GROVE_SOURCE_DIR has to be a string literal. It also
  // has to be absolute, since the working directory has just changed.
  settings.treeFile = GROVE_SOURCE_DIR "/examples/oak_hickory_trees.txt";
  settings.reproFile = GROVE_SOURCE_DIR "/examples/oak_hickory_repro.txt";
  const grove::RunOutcome outcome = grove::RunModel(model, settings);
  if (!outcome.completed) {
    std::fprintf(stderr, "%s\n", outcome.error.c_str());
    return 1;
  }
  const grove::StandInputs inputs{settings.treeFile, settings.reproFile, outcome.warnings};
  const std::string workbook = (folder / "stand.xlsx").string();
  const std::string report = (folder / "stand.pdf").string();
  // Shared by the three timed lambdas through their reference captures. Once false it stays false,
  // and it decides the exit status.
  bool ok = true;

  const double outlook = MedianMilliseconds(repeats, [&] {
    const grove::Outlook made = grove::MakeOutlook(model);
    ok = ok && made.rows.size() == 8;
  });
  const double xlsx = MedianMilliseconds(repeats, [&] {
    std::string reason;
    // The writer stands left of && so that it runs in every repeat. With ok first, one failure
    // would skip the later calls and the median would time empty work.
    ok = grove::WriteWorkbook(workbook, model, inputs, 40.0, reason) && ok;
  });
  const double pdf = MedianMilliseconds(repeats, [&] {
    std::string reason;
    ok = grove::WriteStandReport(report, model, inputs, 40.0, reason) && ok;
  });

  std::printf("sample stand (95 trees, 122 tally lines), median of %d:\n", repeats);
  std::printf("  outlook        %8.3f ms\n", outlook);
  std::printf("  workbook       %8.3f ms  (%ju bytes, %d sheets)\n", xlsx,
              std::uintmax_t(fs::file_size(workbook)), 1 + 12 + 54 + 1);
  std::printf("  stand report   %8.3f ms  (%ju bytes, 3 pages)\n", pdf,
              std::uintmax_t(fs::file_size(report)));
  fs::remove_all(folder);
  return ok ? 0 : 1;
}
