/*
 * Passes the writer's bytes to a Replacement and keeps the first failure as text. An empty
 * `reason_` means that all is well, so after a failure the later calls do nothing.
 */
#include "export/replaced_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace grove {

ReplacedFile::ReplacedFile(const std::string& target, Leftovers leftovers)
    : file_(target, ReplacementKind::kFile, leftovers) {
  if (!file_.ok()) reason_ = std::strerror(file_.error());
}

bool ReplacedFile::Write(const void* data, std::size_t size) {
  if (!ok()) return false;
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    // The system may take only part of the bytes, so the loop goes on with the rest.
    const ssize_t written = ::write(file_.fd(), bytes, size);
    if (written < 0) {
      const int error = errno;
      if (error == EINTR) continue;
      reason_ = std::strerror(error);
      file_.Fail(error);
      return false;
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

void ReplacedFile::Fail(const std::string& reason) {
  if (!ok()) return;
  // An empty reason would read as success, hence the stock text.
  reason_ = reason.empty() ? "the file could not be written" : reason;
  file_.Fail(EIO);
}

bool ReplacedFile::Commit() {
  if (!ok()) return false;
  if (const int error = file_.Commit(); error != 0) {
    reason_ = std::strerror(error);
    return false;
  }
  return true;
}

}  // namespace grove
