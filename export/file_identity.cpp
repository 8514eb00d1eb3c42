/*
 * Compares paths by their text first and then through the file system.
 */
#include "export/file_identity.h"

#include <filesystem>
#include <system_error>

#include "input/file_names.h"

namespace grove {

bool SameFile(const std::string& a, const std::string& b) {
  if (!IsFileGiven(a) || !IsFileGiven(b) || a.empty() || b.empty()) return false;
  if (a == b) return true;
  std::error_code error;
  // A failed lookup counts as different files, so a path that does not exist yet matches only by
  // its text.
  return std::filesystem::equivalent(a, b, error) && !error;
}

std::string FirstSameFile(const std::string& path,
                          const std::vector<std::pair<std::string, std::string>>& others) {
  for (const auto& [other, what] : others)
    if (SameFile(path, other)) return what;
  return {};
}

}  // namespace grove
