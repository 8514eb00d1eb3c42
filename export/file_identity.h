#pragma once
// Whether a file about to be written would replace a file that the run reads or writes.

#include <string>
#include <utility>
#include <vector>

namespace grove {

// Whether two names name one file: the same text, or the same existing file by another name.
// A name that stands for no file (kNoFile) names none.
bool SameFile(const std::string& a, const std::string& b);

// The description of the first of `others` (a name and what it is, e.g. "--trees" or "the tree
// plot file") that names the same file as `path`; empty when none does.
std::string FirstSameFile(const std::string& path,
                          const std::vector<std::pair<std::string, std::string>>& others);

}  // namespace grove
