#include "export/stand_database_target.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <vector>

#include "export/stand_database.h"
#include "files/file_names.h"

namespace grove {
namespace {

// The tables and view of a stand database written before the mark.
const std::set<std::string> kFirstVersionTables = {"run", "stand", "stand_attribute", "result",
                                                   "unit", "stand_summary"};

const char kLeftAsItIs[] =
    "; it is left as it is (name a new file, or an earlier stand database to replace)";

// The header is 15 characters and a zero byte, which the literal's own terminator supplies, so all
// 16 bytes are compared. A shorter or unreadable file gives a smaller gcount and fails.
bool HasSqliteHeader(const std::string& path) {
  char header[16] = {};
  std::ifstream file(path, std::ios::binary);
  file.read(header, sizeof header);
  return file.gcount() == 16 && std::memcmp(header, "SQLite format 3", 16) == 0;
}

// The names of the tables and views, in name order; false with `error` when the file does not
// read as a database.
bool ReadDatabase(const std::string& path, int& applicationId, int& version,
                  std::vector<std::string>& names, std::string& error) {
  sqlite3* db = nullptr;
  bool read = OpenToRead(path, &db) == SQLITE_OK;
  if (read) sqlite3_busy_timeout(db, 5000);
  const auto integer = [&](const char* sql, int& value) {
    sqlite3_stmt* statement = nullptr;
    const bool ok = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
                    sqlite3_step(statement) == SQLITE_ROW;
    if (ok) value = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return ok;
  };
  read = read && integer("PRAGMA application_id", applicationId) &&
         integer("PRAGMA user_version", version);
  if (read) {
    sqlite3_stmt* statement = nullptr;
    read = sqlite3_prepare_v2(db,
                              "SELECT name FROM sqlite_schema WHERE type IN ('table', 'view') "
                              "AND name NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY name",
                              -1, &statement, nullptr) == SQLITE_OK;
    int stepped = SQLITE_ROW;
    while (read && (stepped = sqlite3_step(statement)) == SQLITE_ROW)
      names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    read = read && stepped == SQLITE_DONE;
    sqlite3_finalize(statement);
  }
  if (!read) error = db ? sqlite3_errmsg(db) : "out of memory";
  sqlite3_close(db);
  return read;
}

// "the tables COND, PLOT, TREE and 12 more".
std::string Holdings(const std::vector<std::string>& names) {
  // Two names give "A and B"; fifteen give the first four and "and 11 more".
  constexpr std::size_t kNamed = 4;
  std::string text = names.size() == 1 ? "the table " : "the tables ";
  for (std::size_t i = 0; i < names.size() && i < kNamed; ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  if (names.size() > kNamed) text += " and " + std::to_string(names.size() - kNamed) + " more";
  return text;
}

// The bytes SQLite locks in a database file while a connection reads or writes it.
constexpr off_t kSqliteLockStart = 0x40000000;
constexpr off_t kSqliteLockLength = 512;

// The names of the columns of each table and view, by "table NAME" or "view NAME".
std::map<std::string, std::vector<std::string>> ColumnsOf(sqlite3* db) {
  std::map<std::string, std::vector<std::string>> columns;
  sqlite3_stmt* objects = nullptr;
  if (sqlite3_prepare_v2(db,
                         "SELECT type, name FROM sqlite_schema WHERE type IN ('table', 'view') "
                         "AND name NOT LIKE 'sqlite!_%' ESCAPE '!'",
                         -1, &objects, nullptr) != SQLITE_OK)
    return columns;
  while (sqlite3_step(objects) == SQLITE_ROW) {
    const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(objects, 0));
    const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(objects, 1));
    std::vector<std::string>& names = columns[type + " " + name];
    sqlite3_stmt* info = nullptr;
    // The name goes in as a bound value: it comes from the file.
    if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1)", -1, &info, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(info, 1, name.c_str(), -1, SQLITE_TRANSIENT);
      while (sqlite3_step(info) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(info, 0)));
    }
    sqlite3_finalize(info);
  }
  sqlite3_finalize(objects);
  return columns;
}

// How the tables and views of the database at `path` differ from those this version makes,
// in words ("the view result is missing"); empty when each of them is there with its columns.
// Tables and views a user added are no difference: a run adds nothing to them.
std::string SchemaDifference(const std::string& path) {
  sqlite3* made = nullptr;
  sqlite3* found = nullptr;
  std::string difference;
  if (sqlite3_open_v2(":memory:", &made, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
      sqlite3_exec(made, StandDatabaseSchema(), nullptr, nullptr, nullptr) == SQLITE_OK &&
      OpenToRead(path, &found) == SQLITE_OK) {
    sqlite3_busy_timeout(found, 5000);
    const auto expected = ColumnsOf(made);
    const auto present = ColumnsOf(found);
    for (const auto& [object, columns] : expected) {
      const auto there = present.find(object);
      const auto addedLater = [&object] {
        for (const char* table : kTablesAddedLater)
          if (object == std::string("table ") + table) return true;
        return false;
      };
      if (there == present.end() && addedLater()) continue;
      if (there == present.end()) {
        difference = "the " + object + " is missing";
        break;
      }
      for (const std::string& column : there->second)
        if (std::find(columns.begin(), columns.end(), column) == columns.end()) {
          difference = "the " + object + " has a column " + column + " of another program";
          break;
        }
      for (const std::string& column : columns)
        if (difference.empty() &&
            std::find(there->second.begin(), there->second.end(), column) == there->second.end())
          difference = "the " + object + " lacks the column " + column;
      if (!difference.empty()) break;
    }
  }
  sqlite3_close(found);
  sqlite3_close(made);
  return difference;
}

struct flock SqliteLocks(short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = kSqliteLockStart;
  lock.l_len = kSqliteLockLength;
  return lock;
}

// Whether another process holds one of SQLite's locks on the file. Open-file-description locks
// meet the record locks SQLite takes, and are not let go when this process closes another
// descriptor of the file (as SQLite's own connections do).
bool LockedByAnother(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return false;
  struct flock lock = SqliteLocks(F_WRLCK);
  const bool locked = ::fcntl(descriptor, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
  ::close(descriptor);
  return locked;
}

}  // namespace

int OpenToRead(const std::string& path, sqlite3** db) {
  // As a URI with immutable=1: no locks, no -shm, no -wal. Bytes that a URI gives a meaning
  // of its own are written as %XX.
  std::string uri = "file:";
  for (const unsigned char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '.' || c == '-' || c == '_' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  uri += "?immutable=1";
  return sqlite3_open_v2(uri.c_str(), db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
}

std::string JournalBeside(const std::string& path) {
  for (const char* companion : {"-wal", "-shm", "-journal"}) {
    const std::string beside = path + companion;
    struct stat status {};
    if (::lstat(beside.c_str(), &status) == 0)
      return path + ": " + beside + " lies beside it: another program has the database open, "
             "or ended before its changes were put into the database; it is left as it is "
             "(close that program, or open the database once with sqlite3, and run again)";
  }
  return {};
}

std::string DatabaseInUse(const std::string& path) {
  if (std::string journal = JournalBeside(path); !journal.empty()) return journal;
  if (LockedByAnother(path))
    return path + ": another program is reading or writing the database; it is left as it is "
                  "(close that program and run again)";
  return {};
}

DatabaseLock::DatabaseLock(const std::string& path)
    : descriptor_(::open(path.c_str(), O_RDWR | O_CLOEXEC)) {
  if (descriptor_ < 0) descriptor_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor_ < 0) return;
  // A read-only file takes only a lock for reading, which still keeps out every writer.
  const bool writable = (::fcntl(descriptor_, F_GETFL) & O_ACCMODE) == O_RDWR;
  struct flock lock = SqliteLocks(writable ? F_WRLCK : F_RDLCK);
  if (::fcntl(descriptor_, F_OFD_SETLK, &lock) != 0) busy_ = errno == EAGAIN || errno == EACCES;
}

DatabaseLock::~DatabaseLock() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

DatabaseTargetCheck CheckStandDatabaseTarget(const std::string& path, DatabaseTargetUse use) {
  DatabaseTargetCheck check;
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    if (errno != ENOENT)
      check.problem = path + ": cannot be looked at: " + std::strerror(errno);
    return check;  // absent: a new database
  }
  if (!S_ISREG(status.st_mode)) {
    check.problem = path + ": exists and is not a file; it is left as it is";
    return check;
  }
  if (status.st_size == 0) return check;
  if (!HasSqliteHeader(path)) {
    check.problem = path + ": exists and is not an SQLite database" + kLeftAsItIs;
    return check;
  }
  if (status.st_nlink > 1) {
    check.problem = path + ": the file has " + std::to_string(status.st_nlink) +
                    " names (hard links), and a new database would take the place of this one "
                    "only; it is left as it is (name a new file, or remove its other names)";
    return check;
  }
  // SQLite names the journal after the file the links lead to.
  if (check.problem = DatabaseInUse(ResolveLinks(path)); !check.problem.empty()) return check;
  int applicationId = 0, version = 0;
  std::vector<std::string> names;
  std::string error;
  if (!ReadDatabase(path, applicationId, version, names, error)) {
    check.problem = path + ": is an SQLite file that cannot be read (" + error + ")" + kLeftAsItIs;
    return check;
  }
  const bool firstVersion =
      applicationId == 0 && version == 0 &&
      std::set<std::string>(names.begin(), names.end()) == kFirstVersionTables;
  if (applicationId != kStandDatabaseMark && !firstVersion) {
    if (names.empty()) return check;  // an SQLite file without tables holds nothing to lose
    check.problem = path + ": is not a stand database of GROVe: it holds " + Holdings(names) +
                    kLeftAsItIs;
    return check;
  }
  check.exists = true;
  if (use == DatabaseTargetUse::kAppend && (firstVersion || version != kStandDatabaseVersion)) {
    check.problem = path + ": is a stand database of another version of GROVe (tables version " +
                    std::to_string(firstVersion ? 1 : version) + "); --append adds runs only to " +
                    "a database of tables version " + std::to_string(kStandDatabaseVersion) +
                    ": name a new file";
  } else if (use == DatabaseTargetUse::kAppend) {
    if (const std::string difference = SchemaDifference(path); !difference.empty())
      check.problem = path + ": is a stand database of GROVe that was changed since: " +
                      difference + "; --append adds runs only to a database whose tables are " +
                      "as GROVe made them, and it is left as it is (name a new file)";
  }
  return check;
}

}  // namespace grove
