// Names are checked as the file system will see them: "." and ".." and links resolved.

#include "run/file_name_checks.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "input/readers.h"

namespace grove {
namespace {

// A longer name is refused rather than cut, which could name (and empty) another file.
std::string CheckFileNameLength(const std::string& name, const char* role) {
  if (name.size() <= kMaxFileNameBytes) return {};
  // The name is shown cut short, at the start of a character: half a UTF-8 character would
  // make the whole message unreadable.
  std::size_t shown = 60;
  while (shown > 0 && (static_cast<unsigned char>(name[shown]) & 0xC0) == 0x80) --shown;
  return name.substr(0, shown) + "...: the " + role + " file name is " +
         std::to_string(name.size()) + " bytes long; the longest name accepted is " +
         std::to_string(kMaxFileNameBytes) + " bytes";
}

// Two names of one file: the same file on disk, or, for files not made yet, the same path
// once "." and ".." and links are resolved. An empty name names no file.
bool NameTheSameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  if (a.empty() || b.empty()) return false;
  std::error_code error;
  if (fs::equivalent(a, b, error)) return true;
  std::error_code errorA, errorB;
  const fs::path pathA = fs::weakly_canonical(fs::absolute(a, errorA), errorA);
  const fs::path pathB = fs::weakly_canonical(fs::absolute(b, errorB), errorB);
  return !errorA && !errorB && pathA == pathB;
}

}  // namespace

std::string CheckFileNames(const RunSettings& s) {
  const std::pair<const std::string*, const char*> names[] = {
      {&s.treeFile, "tree plot"},          {&s.reproFile, "advanced reproduction plot"},
      {&s.reports.preharvest.file, "preharvest report"},
      {&s.reports.year5.file, "year 5 report"},
      {&s.reports.year10.file, "year 10 report"},
      {&s.reports.year21.file, "year 21 report"},
  };
  for (const auto& [name, role] : names) {
    std::string problem = CheckFileNameLength(*name, role);
    if (!problem.empty()) return problem;
  }
  // A report opened for writing empties its file: on an inventory file it would destroy the
  // inventory, and two reports in one file write over each other.
  constexpr std::size_t kFirstReport = 2;
  for (std::size_t report = kFirstReport; report < std::size(names); ++report) {
    const auto& [reportName, reportRole] = names[report];
    if (!IsFileGiven(*reportName)) continue;
    for (std::size_t other = 0; other < report; ++other) {
      const auto& [otherName, otherRole] = names[other];
      if (!IsFileGiven(*otherName) || !NameTheSameFile(*reportName, *otherName)) continue;
      return *reportName + ": named as both the " + otherRole + " file and the " +
             reportRole + " file; " +
             (other < kFirstReport ? "the report would replace the inventory"
                                   : "each report needs a file of its own");
    }
  }
  // Reading an advanced reproduction plot file empties "error.log" in the working directory.
  if (IsFileGiven(s.reproFile)) {
    for (std::size_t input = 0; input < kFirstReport; ++input) {
      const auto& [name, role] = names[input];
      if (IsFileGiven(*name) && NameTheSameFile(*name, kErrorLogName))
        return *name + ": the " + role + " file is the \"" + kErrorLogName +
               "\" that reading the advanced reproduction plot file empties; rename the "
               "inventory file or start the program in another folder";
    }
  }
  return {};
}

}  // namespace grove
