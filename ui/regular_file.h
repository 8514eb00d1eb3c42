#pragma once
// The window reads and writes ordinary files only: opening a pipe that no program writes to,
// or reading a device, would never end and freeze the window.

#include <string>

namespace grove {

// Why `path` cannot be used by the window ("is a pipe, not a regular file"); empty when it
// names a regular file (through any links) or nothing yet.
std::string SpecialFileReason(const std::string& path);

}  // namespace grove
