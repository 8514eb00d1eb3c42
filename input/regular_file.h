#pragma once
// A run of many stands reads regular files only: opening a pipe that no program writes to
// blocks for good, and a device such as /dev/zero never ends.

#include <cstdint>
#include <cstdio>
#include <string>

namespace grove {

// Why `path` is not a file to read ("is a pipe, not a regular file"), found without opening
// it; empty when it names a regular file (through any links), a folder or nothing at all,
// which the open then names.
std::string NonRegularFileReason(const std::string& path);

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
