/*
 * Turns an errno value into the user's message, looking at the path's folder only for ENOENT and
 * EISDIR; other nonzero codes get strerror's text.
 */
#include "report/write_failure.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace grove {

std::string WhyNotWritten(const std::string& path, int error) {
  namespace fs = std::filesystem;
  if (error == ENOENT || error == EISDIR) {
    const bool namesAFolder = !path.empty() && path.back() == '/';
    std::error_code ignored;
    const fs::path file(path);
    fs::path folder = (namesAFolder ? file : file.parent_path()).lexically_normal();
    // A bare file name has an empty folder and skips this check. For "a/b/c.txt" with "a" missing
    // too, the loop climbs from "a/b" to "a" and reports "a".
    if (!folder.empty() && !fs::is_directory(folder, ignored)) {
      // The first folder of the name that is missing.
      while (folder.has_relative_path() && folder.has_parent_path() &&
             !fs::is_directory(folder.parent_path(), ignored))
        folder = folder.parent_path();
      std::string shown = folder.string();
      while (shown.size() > 1 && shown.back() == '/') shown.pop_back();
      return "the folder \"" + shown + "\" does not exist";
    }
    // Tested after the folder check, since "nosuchdir/" can also arrive as EISDIR.
    if (error == EISDIR) return "it is a folder, not a file";
  }
  return error != 0 ? std::strerror(error) : "unknown error";
}

}  // namespace grove
