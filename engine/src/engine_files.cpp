/*
 * Runs stands from files by turning each kind of input (a pair of plot files, a stand list, FIA
 * tables) into a StandList and handing it to RunStandList, which does the common checks and the
 * run. Errors in reading travel inside the list or its stands. Two further functions answer
 * questions before a run: how many stands a list has, and whether a database may be replaced.
 */
#include "grove/engine_files.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>

#include "engine/src/engine_run.h"
#include "export/stand_database_target.h"
#include "fia/fia_options.h"
#include "stands/fia_stand_list.h"
#include "stands/stand_list.h"

namespace grove::engine {
namespace {

// Read here rather than when the stand runs: the library leaves the working folder alone
// (the window's reader also empties "error.log" there).
template <class Record>
void ReadInto(InventorySource<Record>& source, const std::string& path,
              PlotFile<Record> (*read)(const std::string&, std::stop_token)) {
  // Leaving the source untouched is what marks the side as absent; a path that cannot be read must
  // get past here, so that its error reaches the stand.
  if (path.empty()) return;
  source.path = path;
  source.records = std::make_shared<const PlotFile<Record>>(read(path, {}));
}

}  // namespace

Output RunStandFiles(const std::string& id, const std::string& treeFile,
                     const std::string& reproFile, const RunOptions& options,
                     const std::vector<std::pair<std::string, std::string>>& attributes) {
  StandList list;
  list.input = "stand " + id;
  Stand& stand = list.stands.emplace_back();
  stand.id = id;
  for (const auto& [name, value] : attributes) stand.attributes.push_back({name, value});
  ReadInto(stand.trees, treeFile, &ReadTreePlotFile);
  ReadInto(stand.repro, reproFile, &ReadReproPlotFileOnly);
  RunOptions one = options;
  one.jobs = 1;
  return RunStandList(list, one);
}

// The whole list is read even for a partition, so each machine numbers the stands alike. A list
// that failed to read skips the slicing and has its error reported by RunStandList.
Output RunStandListFile(const std::string& path, const RunOptions& options, std::size_t first,
                        std::size_t count) {
  StandList list = ReadStandList(path, options.cancel);
  if (list.ok() && (first > 0 || count < list.stands.size())) {
    if (first >= list.stands.size()) {
      Output failed;
      // `first` counts from 0 and the message from 1: for a list of 10 stands, first = 10 gives
      // "no stand number 11".
      failed.error = path + ": has " + std::to_string(list.stands.size()) +
                     " stands, no stand number " + std::to_string(first + 1);
      return failed;
    }
    // Taking the minimum before adding keeps the default count of SIZE_MAX from overflowing. With
    // 10 stands, first 8 and count 5, min(5, 2) gives end 10, so the last partition may be short.
    const std::size_t end = first + std::min(count, list.stands.size() - first);
    list.stands = std::vector<Stand>(std::make_move_iterator(list.stands.begin() + first),
                                     std::make_move_iterator(list.stands.begin() + end));
  }
  return RunStandList(list, options);
}

// `error` is overwritten on every call, which lets a caller tell a list of no stands from one that
// could not be read.
std::size_t CountListedStands(const std::string& path, std::string& error) {
  const StandList list = ReadStandList(path);
  error = list.error;
  return list.ok() ? list.stands.size() : 0;
}

std::string StandDatabaseReplaceProblem(const std::string& path) {
  return CheckStandDatabaseTarget(path, DatabaseTargetUse::kReplace).problem;
}

Output RunFiaFiles(const std::string& folderOrDatabase, const FiaOptions& fia,
                   const RunOptions& options) {
  Output failed;
  const FiaStandOptions standOptions = FiaStandOptionsOf(fia);
  if (std::string problem = FiaOptionsProblem(standOptions); !problem.empty()) {
    failed.error = std::move(problem);
    return failed;
  }
  // The overloads taking an error_code do not throw on a failed lookup; a path that cannot be
  // examined is then reported as not there.
  std::error_code ignored;
  if (!std::filesystem::exists(folderOrDatabase, ignored)) {
    failed.error = folderOrDatabase + ": there is no such folder or file";
    return failed;
  }
  // Anything that exists and is not a folder is taken for the database; its content is not looked
  // at here.
  const FiaForm form = std::filesystem::is_directory(folderOrDatabase, ignored)
                           ? FiaForm::kCsvFolder
                           : FiaForm::kDatabase;
  return RunStandList(ReadFiaStandList(folderOrDatabase, form, standOptions, options.cancel),
                      options);
}

}  // namespace grove::engine
