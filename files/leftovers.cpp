/*
 * Finds and deletes the temporaries that ended runs left in a folder, judging by an entry's name,
 * the process id in it and the owner. RemoveLeftovers lists the folder first, then deletes through
 * its open descriptor. SweptFolders does this once for a set of folders and keeps their resolved
 * paths in a process-wide list under sweptMutex until it is destroyed. IsSwept searches that list,
 * so a caller can tell that a folder needs no second look.
 */
#include "files/leftovers.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <string_view>
#include <vector>

#include "files/file_names.h"

namespace grove {
namespace {

// The temporary name ".NAME.grove-PID-SERIAL.tmp", and the journal SQLite may keep beside a
// temporary database. Nothing else is ever taken for a leftover: a user's hidden file of a
// similar shape (".notes.2024-05.part") is the user's.
constexpr std::string_view kProgramTag = ".grove-";
constexpr std::string_view kEnd = ".tmp";
constexpr std::string_view kCompanions[] = {"", "-journal", "-wal", "-shm"};

bool AllDigits(std::string_view text) {
  // Ten digits at most, so that the later std::stol stays within a 64-bit long.
  if (text.empty() || text.size() > 10) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// ".NAME.grove-PID-SERIAL.tmp" (or a journal of it): NAME and PID when `entry` has the shape.
bool Matches(std::string_view entry, std::string_view& name, long& process) {
  if (entry.size() < 2 || entry.front() != '.') return false;
  std::string_view rest;
  for (std::string_view companion : kCompanions) {
    const std::size_t end = kEnd.size() + companion.size();
    // ".out.csv.grove-812-3.tmp-wal" passes the empty companion's ends_with but not its ".tmp"
    // test; with "-wal", `end` is 8 and `rest` becomes "out.csv.grove-812-3". When no companion
    // fits, `rest` stays empty and the search for a dash fails.
    if (entry.size() > end + 1 && entry.ends_with(companion) &&
        entry.substr(entry.size() - end, kEnd.size()) == kEnd) {
      rest = entry.substr(1, entry.size() - 1 - end);
      break;
    }
  }
  const std::size_t dash = rest.rfind('-');
  if (dash == std::string_view::npos || !AllDigits(rest.substr(dash + 1))) return false;
  rest = rest.substr(0, dash);
  // The last tag counts, so NAME may itself contain ".grove-".
  const std::size_t start = rest.rfind(kProgramTag);
  if (start == std::string_view::npos || start == 0) return false;
  const std::string_view digits = rest.substr(start + kProgramTag.size());
  if (!AllDigits(digits)) return false;
  name = rest.substr(0, start);
  process = std::stol(std::string(digits));
  // Zero is refused because kill would take it for the caller's whole process group.
  return process > 0;
}

// The folders of the SweptFolders that live, shared by the threads of a run.
std::mutex sweptMutex;
// The reference is used only while sweptMutex is held. A folder may be listed more than once.
std::vector<std::string>& Swept() {
  static std::vector<std::string> folders;
  return folders;
}

bool StillRunning(long process) {
  if (process == ::getpid()) return true;
  // Signal 0 sends nothing and only checks the process; EPERM means that it exists but belongs to
  // another user.
  return ::kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM;
}

// A temporary folder holds the files of one output and nothing else.
void RemoveFolder(int parent, const char* name) {
  // With O_NOFOLLOW a link put under this name is not entered, so files elsewhere stay untouched.
  const int descriptor = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) return;
  DIR* folder = ::fdopendir(descriptor);
  if (!folder) {
    ::close(descriptor);
    return;
  }
  std::vector<std::string> files;
  while (const dirent* entry = ::readdir(folder)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
      files.emplace_back(entry->d_name);
  }
  // Flag 0 removes no folders: if one is inside, it stays, and the removal of the outer folder
  // then fails too.
  for (const std::string& file : files) ::unlinkat(descriptor, file.c_str(), 0);
  ::closedir(folder);
  ::unlinkat(parent, name, AT_REMOVEDIR);
}

}  // namespace

bool IsTemporaryName(const std::string& entry, const std::string& name, long& writer) {
  std::string_view found;
  // TemporaryName cuts long names, so `name` is cut to the same length before comparing.
  return Matches(entry, found, writer) &&
         (name.empty() || found == std::string_view(name).substr(0, kLongestTemporaryNamePart));
}

void RemoveLeftovers(const std::string& folder, const std::string& name) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  DIR* entries = ::fdopendir(descriptor);
  if (!entries) {
    ::close(descriptor);
    return;
  }
  std::vector<std::string> leftovers;
  while (const dirent* entry = ::readdir(entries)) {
    long writer = 0;
    if (entry->d_name[0] == '.' && IsTemporaryName(entry->d_name, name, writer) &&
        !StillRunning(writer))
      leftovers.emplace_back(entry->d_name);
  }
  for (const std::string& leftover : leftovers) {
    struct stat status {};
    // A file of another user is not this program's, whatever its name.
    if (::fstatat(descriptor, leftover.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        status.st_uid != ::geteuid())
      continue;
    // Links, pipes and other kinds of entries are left alone.
    if (S_ISREG(status.st_mode)) ::unlinkat(descriptor, leftover.c_str(), 0);
    else if (S_ISDIR(status.st_mode)) RemoveFolder(descriptor, leftover.c_str());
  }
  ::closedir(entries);
}

SweptFolders::SweptFolders(const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    if (folder.empty()) continue;
    RemoveLeftovers(folder);
    // Stored resolved, as IsSwept resolves its argument too: two spellings of one folder then
    // match.
    folders_.push_back(ResolveLinks(folder));
  }
  const std::lock_guard<std::mutex> lock(sweptMutex);
  Swept().insert(Swept().end(), folders_.begin(), folders_.end());
}

SweptFolders::~SweptFolders() {
  const std::lock_guard<std::mutex> lock(sweptMutex);
  std::vector<std::string>& swept = Swept();
  for (const std::string& folder : folders_) {
    const auto found = std::find(swept.begin(), swept.end(), folder);
    // Erases one entry per folder held, so another living SweptFolders with the same folder keeps
    // its own.
    if (found != swept.end()) swept.erase(found);
  }
}

bool IsSwept(const std::string& folder) {
  {
    const std::lock_guard<std::mutex> lock(sweptMutex);
    // Without a living SweptFolders the path need not be resolved. When it must be, that happens
    // between the two locks, so other threads do not wait on the file system.
    if (Swept().empty()) return false;
  }
  const std::string resolved = ResolveLinks(folder);
  const std::lock_guard<std::mutex> lock(sweptMutex);
  return std::find(Swept().begin(), Swept().end(), resolved) != Swept().end();
}

}  // namespace grove
