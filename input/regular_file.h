#pragma once
// A run of many stands reads regular files only: opening a pipe that no program writes to
// blocks for good, and a device such as /dev/zero never ends.

#include <cstdint>
#include <cstdio>
#include <string>

namespace grove {

// Whether a folder passes the check, to be named by the open that follows, or is refused with
// the others (where a file is read whole, as the window does).
enum class Folders { kLeftToTheOpen, kRefused };

// Why `path` is not a file to read ("is a pipe, not a regular file"), found without opening
// it; empty when it names a regular file (through any links), nothing at all, which the open
// then names, or a folder that `folders` lets through. Opening a pipe that no program writes
// to would never end and freeze the window or block a worker for good.
std::string NonRegularFileReason(const std::string& path,
                                 Folders folders = Folders::kLeftToTheOpen);

// What tells a file apart from the one it was when a run first read it: an editor saving over
// it, or a new download in its place, changes one of these (an edit that puts the modification
// time back still changes the change time, which no user can set).
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedNanoseconds = 0;
  std::int64_t changedNanoseconds = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The identity of the open file; false when it cannot be had, or the file is not regular.
bool IdentityOfOpenFile(std::FILE* file, FileIdentity& identity);

// "PATH: the file changed while the run read it (...)", for a file whose identity is not the
// one it had.
std::string FileChangedError(const std::string& path);

}  // namespace grove
