/*
 * Carries one output from the check of its target to the rename that puts it in place. Prepare
 * records the target's state, checks it, creates the temporary and forks a watcher; the caller
 * then writes at temporaryPath(), and Commit finishes the writing, compares the target with the
 * recorded state and renames. The watcher blocks on a pipe whose write end this process holds: a
 * byte means the output is settled, an end of file means the process is gone and the temporary
 * must be removed. Discard, which the destructor calls, tells the watcher and reaps it.
 */
#include "export/pending_output.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

#include "export/stand_database_target.h"
#include "files/file_names.h"

namespace grove {
namespace {

namespace fs = std::filesystem;

// The 16 bytes compared are the 15 characters and the zero that ends the literal. A shorter file,
// or one that cannot be opened, is not taken for a database.
bool IsSqliteFile(const std::string& path) {
  char header[16] = {};
  std::ifstream file(path, std::ios::binary);
  file.read(header, sizeof header);
  return file.gcount() == 16 && std::memcmp(header, "SQLite format 3", 16) == 0;
}

std::string Reason(int error) {
  std::string why = std::strerror(error);
  if (!why.empty() && why[0] >= 'A' && why[0] <= 'Z') why[0] = static_cast<char>(why[0] - 'A' + 'a');
  return why;
}

// Removes the temporary output with nothing but system calls: the watcher runs in a forked
// copy of a program that may have had other threads.
void RemoveQuietly(const char* path, bool folder, const std::vector<std::string>& files) {
  if (!folder) {
    ::unlink(path);
    return;
  }
  // The names are full paths by now (Prepare made them so). Files not yet written are passed over,
  // and rmdir takes only an empty folder, so one that holds anything else stays.
  for (const std::string& file : files) ::unlink(file.c_str());
  ::rmdir(path);
}

const std::string kNoPath;

}  // namespace

PendingOutput::PendingOutput(std::string target, bool folder, std::vector<std::string> folderFiles,
                             std::optional<FileState> checked)
    : target_(std::move(target)), folder_(folder), folderFiles_(std::move(folderFiles)),
      checked_(checked) {}

PendingOutput PendingOutput::File(const std::string& target, std::optional<FileState> checked) {
  return PendingOutput(target, false, {}, checked);
}

PendingOutput PendingOutput::Folder(const std::string& target, std::vector<std::string> folderFiles,
                                    std::optional<FileState> checked) {
  return PendingOutput(target, true, std::move(folderFiles), checked);
}

PendingOutput::PendingOutput(PendingOutput&& other) noexcept
    : target_(std::move(other.target_)), folder_(other.folder_),
      folderFiles_(std::move(other.folderFiles_)), checked_(other.checked_),
      replacement_(std::move(other.replacement_)),
      watcherPipe_(std::exchange(other.watcherPipe_, -1)),
      watcher_(std::exchange(other.watcher_, -1)) {
  // A moved-from optional still counts as holding a value; without this the destructor of `other`
  // would work on an emptied Replacement. The exchanges to -1 likewise keep it from stopping the
  // watcher that now belongs here.
  other.replacement_.reset();
}

PendingOutput::~PendingOutput() { Discard(); }

const std::string& PendingOutput::temporaryPath() const {
  return replacement_ ? replacement_->path() : kNoPath;
}

// The target as the writing will meet it: through its links.
std::string PendingOutput::CheckTarget() const {
  std::error_code error;
  const fs::path target(ResolveLinks(target_));
  // A bare name such as stands.db has no parent and means the current folder.
  const fs::path parent = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  if (!fs::is_directory(parent, error))
    return target_ + ": the folder " + parent.string() + " does not exist";
  const fs::file_status status = fs::status(target, error);
  if (!fs::exists(status)) return {};
  if (!folder_) {
    if (!fs::is_regular_file(status))
      return target_ + ": exists and is not a file; it is left as it is";
    if (fs::file_size(target, error) > 0 && !IsSqliteFile(target.string()))
      return target_ + ": exists and is not an SQLite database; it is left as it is "
                       "(name a new file, or an earlier stand database to replace)";
    return {};
  }
  if (!fs::is_directory(status))
    return target_ + ": exists and is not a folder; it is left as it is";
  // Compares bare names, so this must run before Prepare turns folderFiles_ into full paths. A
  // folder with only some of the tables passes; a single other name refuses it.
  for (const fs::directory_entry& entry : fs::directory_iterator(target, error)) {
    const std::string name = entry.path().filename().string();
    if (std::find(folderFiles_.begin(), folderFiles_.end(), name) == folderFiles_.end())
      return target_ + ": the folder holds " + name +
             ", which is not one of the tables of a stand run; name a new or empty folder";
  }
  return {};
}

std::string PendingOutput::Prepare() {
  // Taken before the checks, so that a change made while they run still shows up in PutInPlace.
  if (!checked_) checked_ = StateOf(ResolveLinks(target_));
  if (std::string problem = CheckTarget(); !problem.empty()) return problem;
  replacement_.emplace(target_, folder_ ? ReplacementKind::kFolder : ReplacementKind::kFile);
  if (!replacement_->ok()) {
    // Read before the reset, which destroys the replacement that is asked for it.
    const int error = replacement_->error();
    replacement_.reset();
    return target_ + (folder_ ? ": the folder could not be created: "
                              : ": the database could not be created: ") +
           Reason(error);
  }
  // Must come before the fork: the watcher has only its own copy of these paths.
  for (std::string& file : folderFiles_) file = (fs::path(temporaryPath()) / file).string();
  StartWatcher();
  return {};
}

void PendingOutput::StartWatcher() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return;  // no watcher: the next run removes what a kill leaves
  // Everything the watcher needs is made before the fork.
  const std::string path = temporaryPath();
  const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  const pid_t child = ::fork();
  if (child < 0) {
    if (nothing >= 0) ::close(nothing);
    ::close(fds[0]);
    ::close(fds[1]);
    return;
  }
  if (child == 0) {
    // Its own session: Ctrl-C in the terminal reaches the program, not the watcher.
    ::setsid();
    ::signal(SIGINT, SIG_IGN);
    ::signal(SIGTERM, SIG_IGN);
    ::signal(SIGHUP, SIG_IGN);
    // Nothing but the read end stays open: the end of the program closes the pipe, and a
    // reader of the program's output is not kept waiting for the watcher.
    if (nothing >= 0) {
      ::dup2(nothing, 0);
      ::dup2(nothing, 1);
      ::dup2(nothing, 2);
    }
    // The read end is moved to 3 so that one call can close everything above it, the copied write
    // end included. With that copy open the watcher would never see the end of file.
    if (fds[0] != 3) ::dup2(fds[0], 3);
    ::close_range(4, ~0U, 0);
    char done = 0;
    ssize_t got;
    while ((got = ::read(3, &done, 1)) < 0 && errno == EINTR) {
    }
    // `got` is 1 after the byte from StopWatcher and 0 when the pipe closed without one.
    if (got != 1) RemoveQuietly(path.c_str(), folder_, folderFiles_);
    // Ends at once, without the exit handlers of the program it is a copy of (an R or Python
    // session, whose packages must not call the C library's exits).
    ::syscall(SYS_exit_group, 0);
  }
  if (nothing >= 0) ::close(nothing);
  ::close(fds[0]);
  watcherPipe_ = fds[1];
  watcher_ = child;
}

void PendingOutput::StopWatcher() {
  if (watcherPipe_ >= 0) {
    const char done = 'K';
    [[maybe_unused]] const ssize_t wrote = ::write(watcherPipe_, &done, 1);
    ::close(watcherPipe_);
    watcherPipe_ = -1;
  }
  // Reaps the child, so that no zombie stays behind in a long-lived session.
  if (watcher_ > 0) {
    int status = 0;
    while (::waitpid(watcher_, &status, 0) < 0 && errno == EINTR) {
    }
    watcher_ = -1;
  }
}

std::string PendingOutput::Failed(const std::string& problem) {
  Discard();
  return problem;
}

std::string PendingOutput::Ready() {
  if (!replacement_) return target_ + ": nothing to put in place";
  if (const int error = replacement_->Finish(); error != 0)
    return Failed(target_ + (folder_ ? ": the folder could not be written: "
                                     : ": the database could not be written: ") +
                  Reason(error));
  return {};
}

std::string PendingOutput::PutInPlace() {
  if (std::string problem = Ready(); !problem.empty()) return problem;
  const std::string& target = replacement_->target();
  const char* what = folder_ ? "folder" : "database";
  const std::string notPut = std::string("; it is left as it is, and this run's ") + what +
                             " is not put in place";
  // No connection of another program starts on the old database from here to the rename.
  std::optional<DatabaseLock> lock;
  if (!folder_) {
    lock.emplace(target);
    if (lock->busy())
      return Failed(target_ + ": another program is reading or writing the database" + notPut +
                    " (close that program and run again)");
    if (std::string journal = JournalBeside(target); !journal.empty())
      return Failed(journal);
  }
  // For a database this runs under the lock, which is held until after the rename. checked_ has a
  // value here: Prepare sets it before creating the replacement that Ready asks for.
  if (!(StateOf(target) == *checked_))
    return Failed(target_ + ": another program made or changed it during the run" + notPut +
                  " (run again)");
  const int error = replacement_->Commit();
  lock.reset();
  // The watcher is told only after the rename, so a kill before it still gets the temporary
  // removed. A failed rename ends here too, so this output cannot be committed again.
  replacement_.reset();
  StopWatcher();
  if (error == 0) return {};
  return target_ + ": the " + what + " could not be put in place: " + Reason(error);
}

std::string PendingOutput::Commit() { return PutInPlace(); }

// The watcher is stopped last, so a kill during the removal still leaves it to finish the work. A
// second call finds both parts gone and does nothing.
void PendingOutput::Discard() {
  replacement_.reset();
  StopWatcher();
}

}  // namespace grove
