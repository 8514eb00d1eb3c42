#pragma once
// A run of many stands reads regular files only: opening a pipe that no program writes to
// blocks for good, and a device such as /dev/zero never ends.

#include <string>

namespace grove {

// Why `path` is not a file to read ("is a pipe, not a regular file"), found without opening
// it; empty when it names a regular file (through any links), a folder or nothing at all,
// which the open then names.
std::string NonRegularFileReason(const std::string& path);

}  // namespace grove
