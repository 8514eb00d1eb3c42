// Names are checked as the file system will see them: "." and ".." and links resolved.

#include "run/file_name_checks.h"

#include <sys/stat.h>

#include <string>
#include <vector>

#include "files/same_file.h"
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

// A name as SameFile compares it, looked up once: the file it names when there is one, and
// its path on disk (a typical run names seven files, and each comparison would resolve both
// names again, a system call per folder of each).
struct OnDisk {
  const std::string* name;
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  std::string path;
};

OnDisk LookUp(const std::string& name) {
  OnDisk file{&name};
  if (name.empty()) return file;
  struct stat status {};
  if (::stat(name.c_str(), &status) == 0) {
    file.exists = true;
    file.device = status.st_dev;
    file.inode = status.st_ino;
  }
  file.path = PathOnDisk(name);
  return file;
}

// SameFile of the two names.
bool Same(const OnDisk& a, const OnDisk& b) {
  if (a.name->empty() || b.name->empty()) return false;
  if (*a.name == *b.name) return true;
  if (a.exists && b.exists && a.device == b.device && a.inode == b.inode) return true;
  return !a.path.empty() && a.path == b.path;
}

}  // namespace

std::string CheckFileNames(const RunSettings& s) {
  const std::vector<NamedFile> files = s.NamedFiles();
  for (const NamedFile& file : files) {
    std::string problem = CheckFileNameLength(file.name, RoleWords(file.role));
    if (!problem.empty()) return problem;
  }
  std::vector<OnDisk> onDisk;
  for (const NamedFile& file : files) onDisk.push_back(LookUp(file.name));
  // A report opened for writing empties its file: on an inventory file it would destroy the
  // inventory, and two reports in one file write over each other.
  for (std::size_t report = 0; report < files.size(); ++report) {
    if (!IsReport(files[report].role)) continue;
    for (std::size_t other = 0; other < report; ++other) {
      if (!Same(onDisk[report], onDisk[other])) continue;
      return files[report].name + ": named as both the " + RoleWords(files[other].role) +
             " file and the " + RoleWords(files[report].role) + " file; " +
             (IsReport(files[other].role) ? "each report needs a file of its own"
                                          : "the report would replace the inventory");
    }
  }
  // Reading an advanced reproduction plot file empties "error.log" in the working directory.
  if (IsFileGiven(s.reproFile)) {
    const std::string errorLogName = kErrorLogName;
    const OnDisk errorLog = LookUp(errorLogName);
    for (std::size_t i = 0; i < files.size(); ++i) {
      const NamedFile& file = files[i];
      if (IsReport(file.role) || !Same(onDisk[i], errorLog)) continue;
      return file.name + ": the " + RoleWords(file.role) + " file is the \"" + kErrorLogName +
             "\" that reading the advanced reproduction plot file empties; rename the "
             "inventory file or start the program in another folder";
    }
  }
  return {};
}

}  // namespace grove
