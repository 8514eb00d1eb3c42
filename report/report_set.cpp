#include "report/report_set.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "report/write_failure.h"

namespace grove {
namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t CreationMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Copies the bytes of `from` (if it exists) to the end of `to`.
bool CopyContent(const std::string& from, std::FILE* to) {
  std::FILE* in = std::fopen(from.c_str(), "rb");
  if (!in) return errno == ENOENT;
  char buffer[65536];
  bool ok = true;
  std::size_t read;
  while (ok && (read = std::fread(buffer, 1, sizeof buffer, in)) > 0)
    ok = std::fwrite(buffer, 1, read, to) == read;
  ok = ok && !std::ferror(in);
  const int error = errno;
  std::fclose(in);
  errno = error;
  return ok;
}

}  // namespace

std::string ResolvedTarget(const std::string& path) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved)) return resolved;
  return path;
}

std::string ReportFolder(const std::string& path) { return FolderOf(ResolvedTarget(path)); }

ReportSet::~ReportSet() {
  for (const auto& [path, pending] : pending_)
    if (!pending.temporary.empty()) ::unlink(pending.temporary.c_str());
}

std::FILE* ReportSet::Open(const std::string& path, const char* mode) {
  const bool append = mode[0] == 'a';
  if (auto known = pending_.find(path); known != pending_.end()) {
    const Pending& pending = known->second;
    return std::fopen(pending.temporary.empty() ? path.c_str() : pending.temporary.c_str(),
                      mode);
  }

  Pending pending;
  pending.target = ResolvedTarget(path);
  struct stat status {};
  const bool exists = ::stat(pending.target.c_str(), &status) == 0;
  // Devices and pipes, and names of folders, are opened as they are: there is nothing to
  // replace, and the system says what is wrong.
  if ((exists && !S_ISREG(status.st_mode)) || path.empty() || path.back() == '/') {
    std::FILE* file = std::fopen(path.c_str(), mode);
    if (file) pending_[path] = pending;
    return file;
  }

  std::string pattern = ReportFolder(path) + "/." + NameOf(pending.target) + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int descriptor = ::mkstemp(name.data());
  if (descriptor < 0) return nullptr;
  pending.temporary = name.data();
  ::fchmod(descriptor, exists ? (status.st_mode & 07777) : CreationMode());
  std::FILE* file = ::fdopen(descriptor, "w+");
  if (!file) {
    const int error = errno;
    ::close(descriptor);
    ::unlink(pending.temporary.c_str());
    errno = error;
    return nullptr;
  }
  pending_[path] = pending;
  if (append && !CopyContent(pending.target, file)) {
    const int error = errno;
    std::fclose(file);
    errno = error;
    return nullptr;
  }
  return file;
}

void ReportSet::Fail(const std::string& path, const std::string& reason) {
  NoteReportProblem(problems_, path, reason);
  if (auto known = pending_.find(path); known != pending_.end()) known->second.failed = true;
}

void ReportSet::Commit() {
  for (auto& [path, pending] : pending_) {
    if (pending.temporary.empty()) continue;
    const bool placed =
        !pending.failed && ::rename(pending.temporary.c_str(), pending.target.c_str()) == 0;
    if (!placed) {
      if (!pending.failed) NoteReportProblem(problems_, path, WhyNotWritten(path, errno));
      ::unlink(pending.temporary.c_str());
    }
    pending.temporary.clear();
  }
}

}  // namespace grove
