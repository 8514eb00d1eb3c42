#pragma once
// Two runs never write one set of report files, one stand database or one CSV folder at once: a
// run holds the folders of its outputs while it writes them, and a second run on any of them
// waits for the first (or, when it must not wait, is told that another run is writing).

#include <string>
#include <vector>

namespace grove {

enum class ReportLocking { Wait, FailWhenBusy };

class ReportFolderLock {
 public:
  ReportFolderLock() = default;
  ~ReportFolderLock();
  ReportFolderLock(const ReportFolderLock&) = delete;
  ReportFolderLock& operator=(const ReportFolderLock&) = delete;

  // Locks the folder of every named file (names of kNoFile are skipped; a folder that does not
  // exist needs no lock: nothing can be written there). Empty on success; with FailWhenBusy,
  // the message naming a file whose folder another run holds.
  std::string Acquire(const std::vector<std::string>& files, ReportLocking locking);

  // After a failed Acquire: the file whose folder another run holds.
  const std::string& busyFile() const { return busyFile_; }

 private:
  std::vector<int> descriptors_;
  std::string busyFile_;
};

}  // namespace grove
