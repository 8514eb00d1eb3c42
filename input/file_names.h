#pragma once
// File names as the two front ends hand them over.

#include <cstddef>
#include <string>

namespace grove {

// A file name that stands for no file (a blank field). The comparison is exact.
inline constexpr const char* kNoFile = "EMPTY";
inline bool IsFileGiven(const std::string& name) { return name != kNoFile; }

// The longest file name the program accepts, in bytes.
inline constexpr std::size_t kMaxFileNameBytes = 1023;

}  // namespace grove
