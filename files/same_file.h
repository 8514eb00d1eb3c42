#pragma once
// Whether two names of a run name one file, or one lies inside the other: a file written under
// one name would destroy what the other names.

#include <string>
#include <utility>
#include <vector>

namespace grove {

// Two names of one file: the same file on disk (links followed), or, for files not made yet,
// the same path once made absolute with ".", ".." and links resolved. An empty name names no
// file.
bool SameFile(const std::string& a, const std::string& b);

// Whether `inner` names `outer` itself or something inside the folder `outer` (by the same rule).
bool SameOrInside(const std::string& inner, const std::string& outer);

// The path `name` will have on disk, for checking many names against a few folders: absolute,
// with ".", ".." and every link resolved. Empty when the system cannot tell.
std::string PathOnDisk(const std::string& name);

// Whether the path `inner` is `outer` or lies inside it, both from PathOnDisk (empty: no).
bool PathSameOrInside(const std::string& inner, const std::string& outer);

// The description of the first of `others` (a name and what it is, e.g. "--trees" or "the tree
// plot file") that names the same file as `path`; empty when none does.
std::string FirstSameFile(const std::string& path,
                          const std::vector<std::pair<std::string, std::string>>& others);

}  // namespace grove
