/*
 * Sorts out paths by their stat mode before they are opened, and takes from an already open file
 * the values that a later comparison can hold against a first reading.
 */
#include "input/regular_file.h"

#include <sys/stat.h>

namespace grove {

std::string NonRegularFileReason(const std::string& path, Folders folders) {
  struct stat status {};
  // Any failure of stat, not just a missing file, gives the empty reason, so an empty result does
  // not prove that the path can be read.
  if (::stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return {};
  if (S_ISDIR(status.st_mode) && folders == Folders::kLeftToTheOpen) return {};
  const char* kind = "a special file";
  // Reached for a folder only under Folders::kRefused.
  if (S_ISDIR(status.st_mode)) kind = "a folder";
  if (S_ISFIFO(status.st_mode)) kind = "a pipe";
  if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) kind = "a device";
  if (S_ISSOCK(status.st_mode)) kind = "a socket";
  return std::string("is ") + kind + ", not a regular file";
}

bool IdentityOfOpenFile(std::FILE* file, FileIdentity& identity) {
  struct stat status {};
  // Asks the descriptor, not the path, so a file renamed over the path after the open cannot mix
  // in; on false, identity is left untouched.
  if (::fstat(::fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  identity.device = static_cast<std::uint64_t>(status.st_dev);
  identity.inode = static_cast<std::uint64_t>(status.st_ino);
  identity.size = static_cast<std::int64_t>(status.st_size);
  // Seconds and nanoseconds join in one count: 2 s and 5 ns give 2000000005.
  identity.modifiedNanoseconds =
      static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
  identity.changedNanoseconds =
      static_cast<std::int64_t>(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec;
  return true;
}

std::string FileChangedError(const std::string& path) {
  return path + ": the file changed while the run read it (its size, time or inode is not what "
                "it was when the run first read it); run again on the new file";
}

}  // namespace grove
