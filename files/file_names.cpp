/*
 * Works out which file or open descriptor a name leads to, and builds names beside it.
 * StreamDescriptor and ResolveLinks both follow links one step at a time, joining a relative link
 * to the folder of the link through FolderOf. The first stops once a name denotes a descriptor,
 * the second once realpath succeeds or the name is no link. TemporaryName holds the one shared
 * state, an atomic serial, so threads asking at once get different names.
 */
#include "files/file_names.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <utility>

namespace grove {
namespace {

// How many links are followed before a loop of links is taken as a name that is not a link.
constexpr int kMostLinks = 40;

// "N" of "PREFIXN" when `path` has that shape; -1 otherwise.
int DescriptorAfter(const std::string& path, const std::string& prefix) {
  // One to nine digits may follow the prefix, so the number built below cannot overflow an int:
  // the largest is 999999999.
  if (path.size() <= prefix.size() || path.size() > prefix.size() + 9 ||
      path.compare(0, prefix.size(), prefix) != 0)
    return -1;
  int descriptor = 0;
  for (std::size_t i = prefix.size(); i < path.size(); ++i) {
    if (path[i] < '0' || path[i] > '9') return -1;
    descriptor = descriptor * 10 + (path[i] - '0');
  }
  return descriptor;
}

// The descriptor that `path` itself names, without following links; -1 for any other name.
int NamedDescriptor(const std::string& path) {
  static const std::pair<const char*, int> kStreams[] = {
      {"/dev/stdin", 0}, {"/dev/stdout", 1}, {"/dev/stderr", 2}};
  for (const auto& [stream, descriptor] : kStreams)
    if (path == stream) return descriptor;
  const std::string own = "/proc/" + std::to_string(::getpid()) + "/fd/";
  for (const std::string& prefix : {std::string("/dev/fd/"), std::string("/proc/self/fd/"),
                                    std::string("/proc/thread-self/fd/"), own}) {
    if (const int descriptor = DescriptorAfter(path, prefix); descriptor >= 0) return descriptor;
  }
  return -1;
}

}  // namespace

int StreamDescriptor(const std::string& name) {
  std::string path = name;
  for (int links = 0; links < kMostLinks; ++links) {
    // Tested before readlink, because the entries of /proc/self/fd are links themselves and
    // following one would lose the number. A descriptor that is not open gives -1.
    if (const int descriptor = NamedDescriptor(path); descriptor >= 0)
      return ::fcntl(descriptor, F_GETFD) >= 0 ? descriptor : -1;
    char link[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), link, sizeof link - 1);
    if (length <= 0) return -1;
    const std::string pointed(link, static_cast<std::size_t>(length));
    path = pointed.front() == '/' ? pointed : FolderOf(path) + "/" + pointed;
  }
  return -1;
}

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
    // Fails for a link to a missing file, which the steps below then follow by hand.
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
  // Too many links: the name as given comes back, not the last one reached.
  return name;
}

std::string TemporaryName(const std::string& target) {
  static std::atomic<unsigned> serial{0};
  const std::string folder = FolderOf(target);
  const std::string name = NameOf(target).substr(0, kLongestTemporaryNamePart);
  // The serial starts at 1: "/data/out.csv" in process 812 gives "/data/.out.csv.grove-812-1.tmp".
  // For the root the folder is dropped, or the name would begin with two slashes.
  return (folder == "/" ? "" : folder) + "/." + name + ".grove-" + std::to_string(::getpid()) +
         "-" + std::to_string(++serial) + ".tmp";
}

}  // namespace grove
