#include "export/replaced_file.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace grove {
namespace {

std::string SystemReason(int error) { return std::strerror(error); }

// "DIR/.NAME.PID-N.part" for target "DIR/NAME": in the same folder, so that the rename at the
// end stays on one file system.
std::string BesidePath(const std::string& target, unsigned serial) {
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  return folder + "." + name + "." + std::to_string(getpid()) + "-" + std::to_string(serial) +
         ".part";
}

std::atomic<unsigned> nextSerial{0};

}  // namespace

ReplacedFile::ReplacedFile(std::string target) : target_(std::move(target)) {
  if (target_.empty() || target_.back() == '/') {
    reason_ = SystemReason(EISDIR);
    return;
  }
  // A name that is a link is written through: the file it points to is replaced, the link
  // stays.
  if (char resolved[PATH_MAX]; realpath(target_.c_str(), resolved)) target_ = resolved;
  struct stat existing {};
  const bool exists = stat(target_.c_str(), &existing) == 0;
  // A device or a pipe is written itself: there is no file to replace, and renaming over it
  // would put a plain file in its place.
  if (exists && !S_ISREG(existing.st_mode)) {
    // Not waiting for a pipe that nobody reads: that is an error now, not a hang.
    fd_ = open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) {
      reason_ = SystemReason(errno);
    } else {
      fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    }
    path_ = target_;
    inPlace_ = true;
    return;
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    path_ = BesidePath(target_, nextSerial++);
    // 0666 less the user's umask: the file gets the permissions of any file the user saves.
    fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      // A file that is replaced keeps its permissions.
      if (exists) fchmod(fd_, existing.st_mode & 07777);
      return;
    }
    if (errno != EEXIST) break;
  }
  reason_ = SystemReason(errno);
  path_.clear();
}

ReplacedFile::~ReplacedFile() {
  CloseQuietly();
  if (!committed_ && !inPlace_ && !path_.empty()) unlink(path_.c_str());
}

void ReplacedFile::CloseQuietly() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

bool ReplacedFile::Write(const void* data, size_t size) {
  if (!ok() || fd_ < 0) return false;
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = write(fd_, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      reason_ = SystemReason(errno);
      return false;
    }
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

void ReplacedFile::Fail(const std::string& reason) {
  if (ok()) reason_ = reason.empty() ? "the file could not be written" : reason;
}

bool ReplacedFile::Commit() {
  if (!ok()) return false;
  if (fd_ >= 0) {
    // Data that the disk refuses shows here at the latest (full disk, quota, network).
    const int closed = close(fd_);
    fd_ = -1;
    if (closed != 0) {
      reason_ = SystemReason(errno);
      return false;
    }
  }
  if (!inPlace_ && std::rename(path_.c_str(), target_.c_str()) != 0) {
    reason_ = SystemReason(errno);
    return false;
  }
  committed_ = true;
  return true;
}

}  // namespace grove
