#pragma once
// Temporary files that a killed run leaves beside its targets. A run that ends however it ends
// but by a kill removes its own; a SIGKILL gives it no chance, so the next run that writes
// there removes them.

#include <string>

namespace grove {

// Whether `entry` (a name in a folder, no slashes) is the temporary name of a replacement of
// the file named `name`, or of any file when `name` is empty; the process that wrote it is
// given in `writer`.
bool IsTemporaryName(const std::string& entry, const std::string& name, long& writer);

// Removes from `folder` the temporaries of `name` (of every name when it is empty) whose run has
// ended: a run that is still writing keeps its own. A temporary folder goes with its files.
void RemoveLeftovers(const std::string& folder, const std::string& name = {});

}  // namespace grove
