#include "run/inventory_summary.h"

#include <cstdio>
#include <filesystem>
#include <new>
#include <set>
#include <system_error>

#include "input/readers.h"
#include "input/tokenizer.h"
#include "run/inventory.h"
#include "run/file_name_checks.h"

namespace grove {
namespace {

std::string Count(long count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Two decimals, as plot sizes are written; a smaller area keeps two significant digits.
std::string Acres(double acres) {
  char text[64];
  std::snprintf(text, sizeof text, acres == 0.0 || acres >= 0.005 ? "%.2f" : "%.2g", acres);
  return text;
}

template <class Record>
std::string Summary(const PlotFile<Record>& file, const char* one, const char* many) {
  std::set<int> species;
  for (const Record& record : file.records) species.insert(record.speciesCode);
  const long records = static_cast<long>(file.records.size()) + file.unknownRecordCount;
  std::string text = Count(records, one, many) + " on " +
                     Count(file.plotCount, "plot", "plots") + " (" + Acres(file.totalPlotArea) +
                     " acres), " + Count(static_cast<long>(species.size()), "species", "species");
  if (!file.unknownCodes.empty())
    text += ", " + Count(static_cast<long>(file.unknownCodes.size()), "code", "codes") + " unknown";
  return text;
}

// The problem that a RUN with only this file would meet before reading it, if any.
std::string NameProblem(const RunSettings& settings, const std::string& path) {
  std::string problem = CheckFileNames(settings);
  if (!problem.empty()) return problem;
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (!error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
      !std::filesystem::is_directory(status))
    return path + ": not a plain file, so it is read only when RUN is pressed";
  return {};
}

// A file too large for the memory is a problem of that file, as in a RUN; the summary is shown
// with control characters escaped, as every message.
template <class Read>
std::string Summarize(const std::string& path, Read read) {
  try {
    return ShownText(read());
  } catch (const std::bad_alloc&) {
    return ShownText(NotEnoughMemoryToReadError(path));
  }
}

}  // namespace

std::string SummarizeTreePlotFile(const std::string& path, std::stop_token stop) {
  return Summarize(path, [&] {
    RunSettings settings;
    settings.treeFile = path;
    if (std::string problem = NameProblem(settings, path); !problem.empty()) return problem;
    const TreePlotFile file = ReadTreePlotFile(path, stop);
    return file.ok() ? Summary(file, "tree", "trees") : file.error;
  });
}

std::string SummarizeReproPlotFile(const std::string& path, std::stop_token stop) {
  return Summarize(path, [&] {
    RunSettings settings;
    settings.reproFile = path;
    if (std::string problem = NameProblem(settings, path); !problem.empty()) return problem;
    const ReproPlotFile file = ReadReproPlotFileOnly(path, stop);
    return file.ok() ? Summary(file, "stem", "stems") : file.error;
  });
}

}  // namespace grove
