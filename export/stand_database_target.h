#pragma once
// Which files a run may replace with its stand database, or add a run to: only a stand
// database of this program (or an empty or absent file). Anything else, an inventory database
// above all, is left alone, and the message says what it holds.

#include <string>

namespace grove {

// The mark of a stand database: its PRAGMA application_id ("GROV"), and the version of its
// tables as its PRAGMA user_version.
inline constexpr int kStandDatabaseMark = 0x47524F56;
inline constexpr int kStandDatabaseVersion = 3;

enum class DatabaseTargetUse { kReplace, kAppend };

struct DatabaseTargetCheck {
  std::string problem;  // empty: the target may be used
  bool exists = false;  // a stand database is there (to add to, when appending)
};

// Looks at `path` without changing it. A database from before the mark (the five tables of
// the first version and no mark) counts as an earlier stand database: it may be replaced, but
// not added to.
DatabaseTargetCheck CheckStandDatabaseTarget(const std::string& path, DatabaseTargetUse use);

}  // namespace grove
