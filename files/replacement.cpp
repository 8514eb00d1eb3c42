#include "files/replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "files/file_names.h"
#include "files/leftovers.h"

namespace grove {
namespace {

// How many taken temporary names are tried before giving up (each try is a new name).
constexpr int kNameAttempts = 100;

int Closed(int& fd) {
  if (fd < 0) return 0;
  const int result = ::close(fd);
  fd = -1;
  return result == 0 || errno == EINTR ? 0 : errno;
}

int Synced(int fd) {
  int result;
  do result = ::fsync(fd);
  while (result != 0 && errno == EINTR);
  return result == 0 ? 0 : errno;
}

// The names in a folder, without "." and "..".
std::vector<std::string> Entries(int folder) {
  std::vector<std::string> names;
  const int copy = ::dup(folder);
  if (copy < 0) return names;
  DIR* entries = ::fdopendir(copy);
  if (!entries) {
    ::close(copy);
    return names;
  }
  while (const dirent* entry = ::readdir(entries)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
      names.emplace_back(entry->d_name);
  }
  ::closedir(entries);
  return names;
}

// The files of a folder output (it holds files only) and the folder's own entries on disk.
int SyncFolderOutput(const std::string& path) {
  int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return errno;
  int error = 0;
  for (const std::string& name : Entries(folder)) {
    int file = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (file < 0) {
      error = errno;
      break;
    }
    error = Synced(file);
    Closed(file);
    if (error != 0) break;
  }
  if (error == 0) error = Synced(folder);
  Closed(folder);
  return error;
}

// Each file of the new folder that the old folder has too gets the old one's permissions, as a
// replaced single file does.
int KeepFileModes(const std::string& path, const std::string& old) {
  const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return errno;
  const int oldFolder = ::open(old.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int error = 0;
  if (oldFolder >= 0) {
    for (const std::string& name : Entries(folder)) {
      struct stat status {};
      if (::fstatat(oldFolder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
          !S_ISREG(status.st_mode))
        continue;
      if (::fchmodat(folder, name.c_str(), status.st_mode & 07777, 0) != 0) {
        error = errno;
        break;
      }
    }
    ::close(oldFolder);
  }
  ::close(folder);
  return error;
}

void RemoveFolderOutput(const std::string& path) {
  const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder >= 0) {
    for (const std::string& name : Entries(folder)) ::unlinkat(folder, name.c_str(), 0);
    ::close(folder);
  }
  ::rmdir(path.c_str());
}

}  // namespace

int SyncFolder(const std::string& folder) {
  int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return errno;
  const int error = Synced(descriptor);
  Closed(descriptor);
  // Some file systems cannot sync a folder; the rename is done all the same.
  return error == EINVAL ? 0 : error;
}

Replacement::Replacement(const std::string& name, ReplacementKind kind, Leftovers leftovers)
    : kind_(kind) {
  std::string named = name;
  if (kind == ReplacementKind::kFolder)
    while (named.size() > 1 && named.back() == '/') named.pop_back();
  if (named.empty()) {
    Failed(ENOENT);
    return;
  }
  if (named.back() == '/') {
    Failed(EISDIR);
    return;
  }
  if (kind == ReplacementKind::kFile) {
    if (const int stream = StreamDescriptor(named); stream >= 0) {
      // One of the program's own streams: written through a copy of its descriptor.
      inPlace_ = true;
      target_ = path_ = named;
      fd_ = ::fcntl(stream, F_DUPFD_CLOEXEC, 3);
      if (fd_ < 0) Failed(errno);
      return;
    }
  }
  target_ = ResolveLinks(named);
  struct stat status {};
  exists_ = ::stat(target_.c_str(), &status) == 0;
  if (exists_) {
    mode_ = status.st_mode & 07777;
    if (kind == ReplacementKind::kFolder && !S_ISDIR(status.st_mode)) {
      Failed(ENOTDIR);
      return;
    }
    if (kind == ReplacementKind::kFile && S_ISDIR(status.st_mode)) {
      Failed(EISDIR);
      return;
    }
    if (kind == ReplacementKind::kFile && !S_ISREG(status.st_mode)) {
      inPlace_ = true;
      path_ = target_;
      // Not waiting for a pipe that nobody reads: that is an error now, not a hang.
      fd_ = ::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd_ < 0) {
        Failed(errno);
        return;
      }
      ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
      return;
    }
  }
  if (leftovers == Leftovers::kRemove && !IsSwept(FolderOf(target_)))
    RemoveLeftovers(FolderOf(target_), NameOf(target_));
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    path_ = TemporaryName(target_);
    if (kind == ReplacementKind::kFile) {
      fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ >= 0) return;
    } else if (::mkdir(path_.c_str(), 0777) == 0) {
      return;
    }
    if (errno != EEXIST) break;
  }
  const int error = errno;
  path_.clear();
  Failed(error);
}

Replacement::~Replacement() { Discard(); }

Replacement::Replacement(Replacement&& other) noexcept
    : target_(std::move(other.target_)), path_(std::move(other.path_)), kind_(other.kind_),
      fd_(std::exchange(other.fd_, -1)), error_(other.error_), exists_(other.exists_),
      mode_(other.mode_), inPlace_(other.inPlace_), finished_(other.finished_),
      done_(std::exchange(other.done_, true)) {}

Replacement& Replacement::operator=(Replacement&& other) noexcept {
  if (this != &other) {
    Discard();
    target_ = std::move(other.target_);
    path_ = std::move(other.path_);
    kind_ = other.kind_;
    fd_ = std::exchange(other.fd_, -1);
    error_ = other.error_;
    exists_ = other.exists_;
    mode_ = other.mode_;
    inPlace_ = other.inPlace_;
    finished_ = other.finished_;
    done_ = std::exchange(other.done_, true);
  }
  return *this;
}

int Replacement::Failed(int error) {
  if (error_ == 0) error_ = error != 0 ? error : EIO;
  Discard();
  return error_;
}

void Replacement::Fail(int error) { Failed(error); }

void Replacement::StartSync() {
  if (ok() && !finished_ && !inPlace_ && fd_ >= 0)
    ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
}

int Replacement::Finish() {
  if (!ok()) return error_;
  if (finished_) return 0;
  finished_ = true;
  if (inPlace_) {
    // Data that a device refuses shows here at the latest.
    const int closed = Closed(fd_);
    return closed == 0 ? 0 : Failed(closed);
  }
  if (kind_ == ReplacementKind::kFile) {
    // The permissions come last: a writer that opens the temporary by name may still need to.
    if (exists_ && ::fchmod(fd_, mode_) != 0) return Failed(errno);
    if (const int error = Synced(fd_); error != 0) return Failed(error);
    if (const int error = Closed(fd_); error != 0) return Failed(error);
    return 0;
  }
  if (exists_) {
    if (const int error = KeepFileModes(path_, target_); error != 0) return Failed(error);
  }
  if (const int error = SyncFolderOutput(path_); error != 0) return Failed(error);
  if (exists_ && ::chmod(path_.c_str(), mode_) != 0) return Failed(errno);
  return 0;
}

int Replacement::PutInPlace() {
  if (!ok()) return error_;
  if (!finished_) {
    if (const int error = Finish(); error != 0) return error;
  }
  if (done_) return 0;
  if (inPlace_) {
    done_ = true;
    return 0;
  }
  if (kind_ == ReplacementKind::kFolder && exists_) {
    // Swaps the two folders in one step; the old tables are then at the temporary name.
    if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) != 0)
      return Failed(errno);
    done_ = true;
    RemoveFolderOutput(path_);
    return 0;
  }
  if (::rename(path_.c_str(), target_.c_str()) != 0) return Failed(errno);
  done_ = true;
  return 0;
}

int Replacement::Commit() {
  if (const int error = PutInPlace(); error != 0) return error;
  if (inPlace_) return 0;
  // The rename itself is on disk when the commit returns; a failure here leaves the new file in
  // place, which is no reason to call the output unwritten.
  SyncFolder(FolderOf(target_));
  return 0;
}

void Replacement::Discard() {
  Closed(fd_);
  if (done_) return;
  done_ = true;
  if (inPlace_ || path_.empty()) return;
  if (kind_ == ReplacementKind::kFile) ::unlink(path_.c_str());
  else RemoveFolderOutput(path_);
}

}  // namespace grove
