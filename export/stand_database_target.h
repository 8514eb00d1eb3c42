#pragma once
// Which files a run may replace with its stand database, or add a run to: only a stand
// database of this program (or an empty or absent file). Anything else, an inventory database
// above all, is left alone, and the message says what it holds.

#include <string>

struct sqlite3;

namespace grove {

// The mark of a stand database: its PRAGMA application_id ("GROV"), and the version of its
// tables as its PRAGMA user_version.
inline constexpr int kStandDatabaseMark = 0x47524F56;
inline constexpr int kStandDatabaseVersion = 4;

enum class DatabaseTargetUse { kReplace, kAppend };

struct DatabaseTargetCheck {
  std::string problem;  // empty: the target may be used
  bool exists = false;  // a stand database is there (to add to, when appending)
};

// Empty when no other program has the database at `path` in use; else the message. A database
// in use is never replaced nor added to: a connection that has it open would go on writing
// into the file that is gone, and the journal or write-ahead log beside it (`-wal`, `-shm`,
// `-journal`) would be applied to the new file when it is next opened.
std::string DatabaseInUse(const std::string& path);
// The part of DatabaseInUse that looks for a journal or log beside the file, for a run that
// holds the database's locks itself.
std::string JournalBeside(const std::string& path);

// Opens the database at `path` to read it without leaving anything beside it: a database in
// WAL mode opened the usual way gets a -wal and a -shm file, which a read-only connection
// does not remove. Only for a database that no other program has open (DatabaseInUse).
int OpenToRead(const std::string& path, sqlite3** db);

// Holds SQLite's locks on the database file at `path` while it lives, so that no connection of
// another program starts to read or write it; `busy()` when another holds one already.
class DatabaseLock {
 public:
  explicit DatabaseLock(const std::string& path);
  ~DatabaseLock();
  DatabaseLock(const DatabaseLock&) = delete;
  DatabaseLock& operator=(const DatabaseLock&) = delete;
  bool busy() const { return busy_; }

 private:
  int descriptor_ = -1;
  bool busy_ = false;
};

// Looks at `path` without changing it; a database in use, or one with other names (hard links)
// that a replaced file would leave behind with the old runs, is refused. A database from before the mark (the five tables of
// the first version and no mark) counts as an earlier stand database: it may be replaced, but
// not added to.
DatabaseTargetCheck CheckStandDatabaseTarget(const std::string& path, DatabaseTargetUse use);

}  // namespace grove
