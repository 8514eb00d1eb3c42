#include "files/same_file.h"

#include <filesystem>
#include <system_error>

#include "files/file_names.h"

namespace grove {
namespace {

namespace fs = std::filesystem;

// The path a name will have on disk: absolute, with ".", ".." and every link resolved (a link to
// a file not made yet included). Empty when the system cannot tell.
fs::path FullPath(const std::string& name) {
  std::error_code error;
  const fs::path absolute = fs::absolute(ResolveLinks(name), error);
  if (error) return {};
  fs::path path = fs::weakly_canonical(absolute, error);
  if (error) return {};
  // "folder/" and "folder" are one folder.
  if (!path.has_filename() && path.has_parent_path()) path = path.parent_path();
  return path;
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  if (a == b) return true;
  std::error_code error;
  if (fs::equivalent(a, b, error) && !error) return true;
  const fs::path pathA = FullPath(a), pathB = FullPath(b);
  return !pathA.empty() && pathA == pathB;
}

bool SameOrInside(const std::string& inner, const std::string& outer) {
  if (SameFile(inner, outer)) return true;
  if (inner.empty() || outer.empty()) return false;
  return PathSameOrInside(PathOnDisk(inner), PathOnDisk(outer));
}

std::string PathOnDisk(const std::string& name) { return FullPath(name).string(); }

bool PathSameOrInside(const std::string& inner, const std::string& outer) {
  if (inner.empty() || outer.empty()) return false;
  // Both are absolute and without "." or "..": the folder's path and a slash lead the inner's.
  if (outer == "/") return true;
  return inner.starts_with(outer) &&
         (inner.size() == outer.size() || inner[outer.size()] == '/');
}

std::string FirstSameFile(const std::string& path,
                          const std::vector<std::pair<std::string, std::string>>& others) {
  for (const auto& [other, what] : others)
    if (SameFile(path, other)) return what;
  return {};
}

}  // namespace grove
