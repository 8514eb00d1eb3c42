// libFuzzer target for a whole run, as grove-batch or the window makes it: both inventory files,
// then all four reports. Built by scripts/fuzz.sh.
//
// An input is the tree plot file, a line "~~~~", then the advanced reproduction plot file; its
// first byte picks the options (which files are given, the format, the groupings and metrics).
// Each input is run after a good run on a small stand, into report files that hold that run's
// reports. Then:
// - a run that stops leaves every report byte for byte as it was, no temporary file beside
//   them, and the model as the good run left it;
// - a run that completes writes every report, and no table or report holds a value that is not
//   a finite number;
// - every message is one line without control characters.

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/finite_results.h"
#include "run/run_model.h"

namespace {

using namespace grove;
namespace fs = std::filesystem;

std::string g_folder;

void RemoveFolder() { fs::remove_all(g_folder); }

void Check(bool condition, const char* what, const std::string& detail = {}) {
  if (!condition) {
    std::fprintf(stderr, "whole run: %s %s\n", what, detail.c_str());
    std::abort();
  }
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

bool OneCleanLine(const std::string& message) {
  for (unsigned char c : message)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

bool HoldsNonFiniteText(std::string report) {
  for (char& c : report) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return report.find("nan") != std::string::npos || report.find("inf") != std::string::npos;
}

// A table's cells added up, to see whether a stopped run changed the model.
double Fingerprint(const Model& model) {
  double sum = model.RunNumber;
  for (const TableSlot* slot : {&model.PreStmMaj, &model.Yr5SproutStmSpp, &model.Yr10SproutStkOak,
                                &model.Yr10ReproStmMaj, &model.Yr21ReproBasSpp, &model.Yr21SproutStmOak}) {
    for (int r = 0; r < slot->table.rows(); ++r)
      for (int c = 0; c < slot->table.cols(); ++c) sum += slot->table(r, c);
  }
  return sum + static_cast<double>(model.TreeRecords.size() + model.ReproRecords.size());
}

RunSettings Settings(unsigned char options, OutputFormat format) {
  RunSettings settings;
  settings.treeFile = (options & 1) ? g_folder + "/trees.txt" : std::string(kNoFile);
  settings.reproFile = (options & 2) ? g_folder + "/repro.txt" : std::string(kNoFile);
  ReportRequests& reports = settings.reports;
  reports.format = format;
  const auto grouping = static_cast<Grouping>((options >> 3) % 3);
  const auto metric = static_cast<Metric>((options >> 5) % 3);
  const char* extension = format == OutputFormat::Csv ? ".csv" : ".txt";
  reports.preharvest = {g_folder + "/pre" + extension, grouping, metric};
  reports.year5 = {g_folder + "/y5" + extension, grouping, kStm, true};
  reports.year10 = {g_folder + "/y10" + extension, grouping, metric, true, true, true};
  reports.year21 = {g_folder + "/y21" + extension, grouping, metric, (options & 0x80) != 0, true, true};
  return settings;
}

std::vector<std::string> ReportFiles(const RunSettings& settings) {
  return {settings.reports.preharvest.file, settings.reports.year5.file,
          settings.reports.year10.file, settings.reports.year21.file};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Each fuzzing process works in a folder of its own: reading the reproduction file empties
  // "error.log" in the working directory.
  char folder[] = "/tmp/grove-fuzz-run-XXXXXX";
  if (mkdtemp(folder) == nullptr || chdir(folder) != 0) std::abort();
  g_folder = folder;
  std::atexit(RemoveFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned char options = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t split = text.find("~~~~\n");
  const std::string trees = text.substr(0, split);
  const std::string repro = split == std::string::npos ? std::string() : text.substr(split + 5);
  const OutputFormat format = (options & 4) ? OutputFormat::Csv : OutputFormat::Text;

  // The good run before.
  for (const fs::directory_entry& entry : fs::directory_iterator(g_folder)) fs::remove_all(entry);
  WriteFile(g_folder + "/trees.txt", "TREE AGE SI PLOT ACRES SPCD DBH\n1 60 65 1 0.1 802 10\n"
                                     "2 60 65 2 0.1 833 14\n3 60 65 2 0.1 407 6\n");
  WriteFile(g_folder + "/repro.txt", "LINE C2 C3 PLOT ACRES K L SPCD X Y\n1 1 3 1 0.01 2 3 802 1.0 10\n"
                                     "2 1 3 1 0.01 -1 -1 491 0.5 12\n");
  Model model;
  const RunSettings good = Settings(3, format);
  const RunOutcome first = RunModel(model, good);
  Check(first.completed, "the good run stopped:", first.error);
  std::vector<std::string> before;
  for (const std::string& file : ReportFiles(good)) before.push_back(ReadFile(file));
  const double fingerprint = Fingerprint(model);

  // The fuzzed run.
  WriteFile(g_folder + "/trees.txt", trees);
  WriteFile(g_folder + "/repro.txt", repro);
  const RunSettings settings = Settings(options, format);
  const RunOutcome outcome = RunModel(model, settings);

  Check(OneCleanLine(outcome.error), "error with a control character:", outcome.error);
  for (const std::string& warning : outcome.warnings)
    Check(OneCleanLine(warning), "warning with a control character:", warning);
  for (const std::string& line : outcome.ReportProblemLines())
    Check(OneCleanLine(line), "report problem with a control character:", line);
  for (const fs::directory_entry& entry : fs::directory_iterator(g_folder))
    Check(entry.path().filename().string()[0] != '.', "a temporary file was left:",
          entry.path().string());

  const std::vector<std::string> files = ReportFiles(settings);
  if (!outcome.completed) {
    Check(!outcome.error.empty(), "a run stopped without a message");
    for (std::size_t i = 0; i < files.size(); ++i)
      Check(ReadFile(files[i]) == before[i], "a stopped run changed a report:", files[i]);
    Check(Fingerprint(model) == fingerprint, "a stopped run changed the model:", outcome.error);
    return 0;
  }
  Check(outcome.reportProblems.empty(), "a report was not written:",
        outcome.ReportProblemLines().empty() ? "" : outcome.ReportProblemLines()[0]);
  Check(!FindNonFiniteResult(model).has_value(), "a table holds a value that is not finite");
  for (const std::string& file : files)
    Check(!HoldsNonFiniteText(ReadFile(file)), "a report holds a value that is not finite:", file);
  return 0;
}
