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
  // A folder's files, one line each (name, inode, size and times), in name order: a file
  // written over in place changes no time of its folder.
  std::string files;

  bool operator==(const FileState& other) const;
};

// The state of `path` (links followed), of a folder with its files; `exists` false when there
// is nothing there.
FileState StateOf(const std::string& path);

}  // namespace grove
