#include "files/file_state.h"

#include <sys/stat.h>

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
         SameTime(modified, other.modified) && SameTime(changed, other.changed);
}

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
  return state;
}

}  // namespace grove
