#pragma once
// A file or a folder that is written under a temporary name beside its target and put in
// place only when complete, so that a run that fails, is interrupted or is killed leaves the
// previous file as it was.
//
// A killed program cannot clean up after itself, so each pending output has a small watcher
// process that removes the temporary file when the program ends without saying that the
// output was put in place or thrown away.

#include <string>
#include <vector>

#include <sys/types.h>

namespace grove {

class PendingOutput {
 public:
  // A file; or a folder that will hold exactly the files `folderFiles`.
  static PendingOutput File(const std::string& target);
  static PendingOutput Folder(const std::string& target, std::vector<std::string> folderFiles);

  PendingOutput(PendingOutput&& other) noexcept;
  PendingOutput& operator=(PendingOutput&&) = delete;
  PendingOutput(const PendingOutput&) = delete;
  ~PendingOutput();  // discards what was not committed

  // Checks the target (a file target must be absent or an SQLite database; a folder target
  // absent or holding nothing but `folderFiles`), starts the watcher, and creates the
  // temporary folder. Empty when ready; else the message.
  std::string Prepare();

  const std::string& target() const { return target_; }
  const std::string& temporaryPath() const { return temporary_; }

  // Puts the temporary file or folder in place of the target. Empty when done.
  std::string Commit();

  // Removes the temporary file or folder. Safe to call more than once.
  void Discard();

 private:
  PendingOutput(std::string target, bool folder, std::vector<std::string> folderFiles);
  void StartWatcher();
  void StopWatcher();

  std::string target_;
  std::string temporary_;
  bool folder_ = false;
  std::vector<std::string> folderFiles_;
  bool prepared_ = false;
  bool finished_ = false;
  int watcherPipe_ = -1;
  pid_t watcher_ = -1;
};

}  // namespace grove
