/*
 * Looks for places where a stand run would destroy its own work, and answers with one message,
 * empty when there is none. Both checks describe the outputs as Output rows, which pair a name
 * from the job with the words for the message. The first compares every two named outputs with
 * each other; the second resolves the output folders to their paths on disk and then holds each
 * input against them. Each stops at the first problem in table order, and neither writes anything.
 */
#include "stands/stand_outputs.h"

#include <sys/stat.h>

#include <unordered_map>
#include <utility>
#include <vector>

#include "files/same_file.h"
#include "input/file_names.h"

namespace grove {
namespace {

// Points into the job's own strings, so a row must not outlive the job; the messages copy what
// they need.
struct Output {
  const std::string* name;
  const char* what;
  bool standFiles;  // a folder of files named by stand id
};

}  // namespace

std::string OutputsClash(const StandListJob& job) {
  const Output outputs[] = {
      {&job.database, "the database", false},
      {&job.csvFolder, "the CSV folder", false},
      {&job.mapFile, "the map", false},
      {&job.reportsFolder, "the reports folder", true},
      {&job.exports.workbookFolder, "the workbook folder", true},
      {&job.exports.standReportFolder, "the stand report folder", true},
  };
  // Each pair is looked at once, in table order. With the database "out/run.db" and the CSV folder
  // "out", the message starts "out/run.db: the database lies inside the CSV folder out".
  const std::string advice = "; give each output a place of its own";
  for (std::size_t first = 0; first < std::size(outputs); ++first) {
    const Output& a = outputs[first];
    if (a.name->empty()) continue;
    for (std::size_t second = first + 1; second < std::size(outputs); ++second) {
      const Output& b = outputs[second];
      if (b.name->empty()) continue;
      if (SameFile(*a.name, *b.name)) {
        // Only the very same folder is let through for two stand-file outputs; one of them nested
        // inside the other still falls to the checks below and is refused.
        if (a.standFiles && b.standFiles) continue;
        return *b.name + ": names both " + a.what + " and " + b.what + advice;
      }
      if (SameOrInside(*a.name, *b.name))
        return *a.name + ": " + a.what + " lies inside " + b.what + " " + *b.name + advice;
      if (SameOrInside(*b.name, *a.name))
        return *b.name + ": " + b.what + " lies inside " + a.what + " " + *a.name + advice;
    }
  }
  return {};
}

std::string InputsInsideOutputs(const StandListJob& job, const StandList* list,
                                const std::atomic<bool>* cancel) {
  struct Folder {
    std::string path;  // on disk
    const std::string* name;
    const char* what;
  };
  // Resolved once here, so that each input costs only a comparison of paths; the name is kept as
  // given for the message.
  std::vector<Folder> folders;
  for (const Output& output : {Output{&job.csvFolder, "the CSV folder", false},
                               Output{&job.reportsFolder, "the reports folder", true},
                               Output{&job.exports.workbookFolder, "the workbook folder", true},
                               Output{&job.exports.standReportFolder, "the stand report folder",
                                      true}}) {
    if (!output.name->empty()) folders.push_back({PathOnDisk(*output.name), output.name, output.what});
  }
  if (folders.empty()) return {};
  // The first folder in table order that is or holds the path, or null.
  const auto Holding = [&](const std::string& path) -> const Folder* {
    for (const Folder& folder : folders)
      if (PathSameOrInside(path, folder.path)) return &folder;
    return nullptr;
  };
  const auto Inside = [](const std::string& input, const std::string& what,
                         const std::string& path, const Folder& folder) {
    return input + ": " + what + (path == folder.path ? " is " : " lies inside ") + folder.what +
           " " + *folder.name +
           ", which this run replaces or writes into; give each output a place of its own, "
           "apart from the files the run reads";
  };
  const auto inside = [&](const std::string& input, const std::string& what) -> std::string {
    if (!IsFileGiven(input)) return {};
    // The comparison uses the resolved path, while the message repeats the name as it was given.
    const std::string path = PathOnDisk(input);
    const Folder* folder = Holding(path);
    return folder ? Inside(input, what, path, *folder) : std::string();
  };
  const std::pair<const std::string*, const char*> inputs[] = {
      {&job.standList, "the stand list this run reads (--stands)"},
      {&job.standTrees, "the tree stand table this run reads (--stand-trees)"},
      {&job.standRepro, "the reproduction stand table this run reads (--stand-repro)"},
      {&job.fiaFolder, "the FIA folder this run reads (--fia)"},
      {&job.fiaDatabase, "the FIA database this run reads (--fia-db)"}};
  for (const auto& [input, what] : inputs)
    if (std::string problem = inside(*input, what); !problem.empty()) return problem;
  if (!list) return {};
  // Many stands, few folders: each folder is resolved once, a file itself only when it is a
  // link.
  std::unordered_map<std::string, std::string> resolvedFolders, resolvedLinks;
  // "plots/a.txt" resolves "plots" and adds "/a.txt" again, so a thousand files of one folder cost
  // one resolving. A link must be resolved itself, as it may lead into an output folder from
  // elsewhere.
  const auto onDisk = [&](const std::string& file) -> std::string {
    struct stat status {};
    if (::lstat(file.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
      auto [known, added] = resolvedLinks.try_emplace(file);
      if (added) known->second = PathOnDisk(file);
      return known->second;
    }
    const std::size_t slash = file.rfind('/');
    const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    // These endings name a folder, not an entry in one, so the whole path is resolved.
    if (name.empty() || name == "." || name == "..") return PathOnDisk(file);
    // For "/a.txt" the slash is at 0, and one character is kept so that the folder is "/" and not
    // empty.
    const std::string folder = slash == std::string::npos ? "." : file.substr(0, slash ? slash : 1);
    auto [known, added] = resolvedFolders.try_emplace(folder);
    if (added) known->second = PathOnDisk(folder);
    // Without this, an unresolved folder would turn "a.txt" into "/a.txt", a file of the root.
    if (known->second.empty()) return {};
    return (known->second == "/" ? "" : known->second) + "/" + name;
  };
  std::string last;  // a stand table's name, which every stand of the table repeats
  std::size_t looked = 0;
  for (const Stand& stand : list->stands) {
    // The flag is read at every 1024th stand only, and a list of 1000 stands never reads it.
    if (cancel && ++looked % 1024 == 0 && cancel->load()) return {};
    for (const auto& [path, kind] : {std::pair{&stand.trees.path, "tree plot file"},
                                     std::pair{&stand.repro.path, "advanced reproduction plot file"}}) {
      if (*path == last || !IsFileGiven(*path)) continue;
      last = *path;
      const std::string found = onDisk(*path);
      if (const Folder* folder = Holding(found)) {
        return Inside(*path, std::string("the ") + kind + " of stand \"" + stand.id + "\"",
                      found, *folder);
      }
    }
  }
  return {};
}

}  // namespace grove
