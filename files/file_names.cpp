#include "files/file_names.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

namespace grove {
namespace {

// How many links are followed before a loop of links is taken as a name that is not a link.
constexpr int kMostLinks = 40;

}  // namespace

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ResolveLinks(const std::string& name) {
  std::string path = name;
  for (int links = 0; links < kMostLinks; ++links) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved)) return resolved;
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    // A link to a file not made yet: the file is made where the link points.
    char link[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), link, sizeof link - 1);
    if (length <= 0) return path;
    const std::string pointed(link, static_cast<std::size_t>(length));
    path = pointed.front() == '/' ? pointed : FolderOf(path) + "/" + pointed;
  }
  return name;
}

std::string TemporaryName(const std::string& target) {
  static std::atomic<unsigned> serial{0};
  const std::string folder = FolderOf(target);
  const std::string name = NameOf(target).substr(0, kLongestTemporaryNamePart);
  return (folder == "/" ? "" : folder) + "/." + name + ".grove-" + std::to_string(::getpid()) +
         "-" + std::to_string(++serial) + ".tmp";
}

}  // namespace grove
