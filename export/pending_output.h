#pragma once
// The stand run's database or CSV folder, written under a temporary name beside its target and
// put in place only when complete (files/replacement.h has the rules), so that a run that
// fails, is interrupted or is killed leaves the previous output as it was.
//
// What this adds: the target must be an output of a stand run (an SQLite database, a folder of
// its tables) or absent, and a killed program cannot clean up after itself, so each pending
// output has a small watcher process that removes the temporary when the program ends without
// saying that the output was put in place or thrown away.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "files/file_state.h"
#include "files/replacement.h"

namespace grove {

class PendingOutput {
 public:
  // A file; or a folder that will hold exactly the files `folderFiles`. `checked` is the
  // target as the run found it when it checked it (by default, at Prepare): the output is put
  // in place only over that, never over what another program made or changed since.
  static PendingOutput File(const std::string& target, std::optional<FileState> checked = {});
  static PendingOutput Folder(const std::string& target, std::vector<std::string> folderFiles,
                              std::optional<FileState> checked = {});

  PendingOutput(PendingOutput&& other) noexcept;
  PendingOutput& operator=(PendingOutput&&) = delete;
  PendingOutput(const PendingOutput&) = delete;
  ~PendingOutput();  // discards what was not committed

  // Checks the target (a file target must be absent or an SQLite database; a folder target
  // absent or holding nothing but `folderFiles`), creates the temporary file or folder and
  // starts the watcher. Empty when ready; else the message.
  std::string Prepare();

  const std::string& target() const { return target_; }
  // Where the output is written until it is put in place.
  const std::string& temporaryPath() const;

  // Puts the written file or folder on disk, ready to be put in place. Empty when done.
  std::string Ready();
  // Puts it in place of the target: a database only while no other program has the target
  // open (holding its locks), and only over the target as it was checked. Empty when done;
  // else the message, and the target is left as it is.
  std::string PutInPlace();
  // Ready, then PutInPlace.
  std::string Commit();

  // Removes the temporary file or folder. Safe to call more than once.
  void Discard();

 private:
  PendingOutput(std::string target, bool folder, std::vector<std::string> folderFiles,
                std::optional<FileState> checked);
  std::string Failed(const std::string& problem);
  std::string CheckTarget() const;
  void StartWatcher();
  void StopWatcher();

  std::string target_;
  bool folder_ = false;
  std::vector<std::string> folderFiles_;
  std::optional<FileState> checked_;
  std::optional<Replacement> replacement_;
  int watcherPipe_ = -1;
  pid_t watcher_ = -1;
};

}  // namespace grove
