/*
 * Takes a snapshot of a path and compares two of them, so that a change in between shows. StateOf
 * fills the fields from stat and, for a folder, adds a text line per entry, which the comparison
 * treats as one string. A path that stat fails on counts as not there, and a folder that cannot be
 * opened has an empty list.
 */
#include "files/file_state.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace grove {
namespace {

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

bool FileState::operator==(const FileState& other) const {
  if (exists != other.exists) return false;
  if (!exists) return true;
  return device == other.device && inode == other.inode && size == other.size &&
         SameTime(modified, other.modified) && SameTime(changed, other.changed) &&
         files == other.files;
}

namespace {

std::string TimeText(const timespec& time) {
  // The nanoseconds are not padded: 5 s and 70 ns read "5.70". The text only has to differ when
  // the time does; it is no decimal number.
  return std::to_string(time.tv_sec) + "." + std::to_string(time.tv_nsec);
}

// The lines of FileState::files for the folder at `path`.
std::string FolderFiles(const std::string& path) {
  const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return {};
  DIR* entries = ::fdopendir(folder);
  if (!entries) {
    ::close(folder);
    return {};
  }
  std::vector<std::string> lines;
  while (const dirent* entry = ::readdir(entries)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    struct stat status {};
    // An entry that went away since it was listed is skipped. A link is recorded as itself, not as
    // what it points to.
    if (::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
    lines.push_back(std::string(entry->d_name) + " " + std::to_string(status.st_ino) + " " +
                    std::to_string(status.st_size) + " " + TimeText(status.st_mtim) + " " +
                    TimeText(status.st_ctim));
  }
  ::closedir(entries);
  // readdir promises no order, so without sorting an unchanged folder could compare as changed.
  std::sort(lines.begin(), lines.end());
  std::string files;
  for (const std::string& line : lines) files += line + "\n";
  return files;
}

}  // namespace

FileState StateOf(const std::string& path) {
  FileState state;
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return state;
  state.exists = true;
  state.device = status.st_dev;
  state.inode = status.st_ino;
  state.size = status.st_size;
  state.modified = status.st_mtim;
  state.changed = status.st_ctim;
  if (S_ISDIR(status.st_mode)) state.files = FolderFiles(path);
  return state;
}

}  // namespace grove
