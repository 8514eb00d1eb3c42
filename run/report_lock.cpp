// Folders are locked with flock, which the system releases when a process ends however it ends,
// so that a killed run never keeps others waiting. They are locked in the order of their
// device and inode numbers, so that two runs never wait for each other.

#include "run/report_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <tuple>

#include "input/file_names.h"
#include "report/report_set.h"

namespace grove {
namespace {

struct Folder {
  dev_t device;
  ino_t inode;
  std::string firstFile;
};

}  // namespace

ReportFolderLock::~ReportFolderLock() {
  for (int descriptor : descriptors_) ::close(descriptor);
}

std::string ReportFolderLock::Acquire(const std::vector<std::string>& files,
                                      ReportLocking locking) {
  std::vector<Folder> folders;
  for (const std::string& file : files) {
    if (!IsFileGiven(file) || file.empty()) continue;
    struct stat status {};
    if (::stat(ReportFolder(file).c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) continue;
    const bool known = std::any_of(folders.begin(), folders.end(), [&](const Folder& f) {
      return f.device == status.st_dev && f.inode == status.st_ino;
    });
    if (!known) folders.push_back({status.st_dev, status.st_ino, file});
  }
  std::sort(folders.begin(), folders.end(), [](const Folder& a, const Folder& b) {
    return std::tie(a.device, a.inode) < std::tie(b.device, b.inode);
  });

  for (const Folder& folder : folders) {
    const int descriptor = ::open(ReportFolder(folder.firstFile).c_str(), O_RDONLY | O_DIRECTORY |
                                                                          O_CLOEXEC);
    if (descriptor < 0) continue;  // an unreadable folder: the writing says what is wrong
    const int how = locking == ReportLocking::Wait ? LOCK_EX : LOCK_EX | LOCK_NB;
    int result;
    do result = ::flock(descriptor, how);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
      ::close(descriptor);
      if (errno == EWOULDBLOCK) {
        busyFile_ = folder.firstFile;
        return folder.firstFile +
               ": another GROVe run is writing files in this folder; run again when it has "
               "finished";
      }
      continue;  // a file system without locks: write as before
    }
    descriptors_.push_back(descriptor);
  }
  return {};
}

}  // namespace grove
