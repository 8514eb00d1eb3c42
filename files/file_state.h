#pragma once
// What a file or folder was when a run looked at it, so that the run puts its output in place
// only over what it checked: a file another program made or changed in the meantime is left as
// it is. A same-size edit with its modification time put back still changes the change time.

#include <sys/types.h>

#include <ctime>
#include <string>

namespace grove {

struct FileState {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{}, changed{};

  bool operator==(const FileState& other) const;
};

// The state of `path` (links followed); `exists` false when there is nothing there.
FileState StateOf(const std::string& path);

}  // namespace grove
