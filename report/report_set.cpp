/*
 * Holds one Replacement for each report path, hands out stdio streams on it and puts the files in
 * place at Commit. Fail marks a path's entry so that Commit discards its file. Streams must be
 * closed before Commit, or bytes still in their buffers would miss the sync.
 */
#include "report/report_set.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <set>

#include "files/file_names.h"
#include "report/write_failure.h"

namespace grove {
namespace {

// Copies the bytes of `from` (if it exists) to the end of `to`.
bool CopyContent(const std::string& from, std::FILE* to) {
  std::FILE* in = std::fopen(from.c_str(), "rb");
  // A file that does not exist yet has nothing to copy, which counts as success.
  if (!in) return errno == ENOENT;
  char buffer[65536];
  bool ok = true;
  std::size_t read;
  while (ok && (read = std::fread(buffer, 1, sizeof buffer, in)) > 0)
    ok = std::fwrite(buffer, 1, read, to) == read;
  ok = ok && !std::ferror(in);
  // Saved because fclose may change errno, which the caller reports.
  const int error = errno;
  std::fclose(in);
  errno = error;
  return ok;
}

// A stream of its own on the replacement's file: closing it leaves the file open for the sync
// at the end.
std::FILE* StreamOn(const Replacement& file, const char* mode) {
  const int descriptor = ::fcntl(file.fd(), F_DUPFD_CLOEXEC, 0);
  if (descriptor < 0) return nullptr;
  // fdopen with "w" does not truncate, which is why Open empties a reopened file itself.
  std::FILE* stream = ::fdopen(descriptor, file.inPlace() ? (mode[0] == 'a' ? "a" : "w") : mode);
  if (!stream) {
    const int error = errno;
    ::close(descriptor);
    errno = error;
  }
  return stream;
}

}  // namespace

std::string ReportFolder(const std::string& path) { return FolderOf(ResolveLinks(path)); }

std::FILE* ReportSet::Open(const std::string& path, const char* mode) {
  const bool append = mode[0] == 'a';
  if (auto known = pending_.find(path); known != pending_.end()) {
    Pending& pending = known->second;
    if (!pending.file.ok()) {
      errno = pending.file.error();
      return nullptr;
    }
    // "w+" empties this run's file again, "a+" continues it.
    if (!pending.file.inPlace()) {
      // Truncating does not move the offset, so the seek must follow, or new text would start
      // after a gap of zero bytes. The duplicated descriptor shares this offset.
      if (!append && ::ftruncate(pending.file.fd(), 0) != 0) return nullptr;
      ::lseek(pending.file.fd(), 0, append ? SEEK_END : SEEK_SET);
    }
    return StreamOn(pending.file, mode);
  }

  Pending& pending = pending_.emplace(path, Pending{Replacement(path)}).first->second;
  if (!pending.file.ok()) {
    errno = pending.file.error();
    return nullptr;
  }
  std::FILE* file = StreamOn(pending.file, mode);
  if (!file) return nullptr;
  // The first open for appending brings the old content over; a second open finds it already
  // there.
  if (append && !pending.file.inPlace() && !CopyContent(pending.file.target(), file)) {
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
  for (auto& [path, pending] : pending_)
    if (!pending.failed) pending.file.StartSync();
  // No file is put in place until this loop has finished or discarded them all.
  for (auto& [path, pending] : pending_) {
    if (pending.failed || !pending.file.ok()) {
      pending.file.Discard();
      continue;
    }
    if (const int error = pending.file.Finish(); error != 0)
      NoteReportProblem(problems_, path, WhyNotWritten(path, error));
  }
  // A set, so that reports sharing a folder sync it once.
  std::set<std::string> folders;
  for (auto& [path, pending] : pending_) {
    if (pending.failed || !pending.file.ok()) continue;
    if (const int error = pending.file.PutInPlace(); error != 0)
      NoteReportProblem(problems_, path, WhyNotWritten(path, error));
    else if (!pending.file.inPlace())
      folders.insert(FolderOf(pending.file.target()));
  }
  for (const std::string& folder : folders) SyncFolder(folder);
}

}  // namespace grove
