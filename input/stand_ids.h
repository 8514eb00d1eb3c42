#pragma once
// Stand ids name a folder of their own when a run writes each stand's reports, so only ids
// that are safe as a file name on every system are taken.

#include <string>
#include <string_view>

namespace grove {

inline constexpr std::size_t kMaxStandIdBytes = 64;

// Empty when `id` is a safe stand id; else why not, e.g. "contains \"/\"", showing the
// character itself. Safe: 1 to 64 bytes of UTF-8 text, letters and digits of any script, '-',
// '_', '.' and inner spaces, not starting with '.' or '-', and not a name that Windows keeps for
// a device (CON, NUL, COM1, ...).
std::string StandIdProblem(std::string_view id);

// The id with its letters in lower case, of any script: two ids that differ only in case would
// share a reports folder on Windows and macOS.
std::string FoldedStandId(std::string_view id);

}  // namespace grove
