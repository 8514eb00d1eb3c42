#pragma once
// Temporary files that a killed run leaves beside its targets. A run that ends however it ends
// but by a kill removes its own; a SIGKILL gives it no chance, so the next run that writes
// there removes them.

#include <string>
#include <vector>

namespace grove {

// Whether `entry` (a name in a folder, no slashes) is the temporary name of a replacement of
// the file named `name`, or of any file when `name` is empty; the process that wrote it is
// given in `writer`.
bool IsTemporaryName(const std::string& entry, const std::string& name, long& writer);

// Removes from `folder` the temporaries of `name` (of every name when it is empty) whose run has
// ended and that belong to this user: a run that is still writing keeps its own. A temporary
// folder goes with its files.
void RemoveLeftovers(const std::string& folder, const std::string& name = {});

// A run that writes many files into a few folders (one per stand) removes the leftovers of
// those folders once, at its start, instead of at every file: while this lives, a replacement
// of a file in one of `folders` does not look for leftovers again.
class SweptFolders {
 public:
  explicit SweptFolders(const std::vector<std::string>& folders);  // removes them now
  ~SweptFolders();
  SweptFolders(const SweptFolders&) = delete;
  SweptFolders& operator=(const SweptFolders&) = delete;

 private:
  std::vector<std::string> folders_;  // links resolved
};

// Whether `folder` is one of the folders of a SweptFolders that lives.
bool IsSwept(const std::string& folder);

}  // namespace grove
