#pragma once
// One file or folder written under a temporary name beside its target and put in place whole,
// so that a failure, an interruption or a kill never leaves a half-written output under the
// target's name, nor spoils what was there before. Every output of the program is replaced this
// way, with the same rules:
// - a name that is a link is written through: the file it points to is replaced, the link stays;
// - a new file gets 0666 less the process's umask (the system applies it; the program never
//   reads or changes it), a replaced file or folder keeps its permissions, and so does each
//   file of a replaced folder that the old folder had;
// - the file reaches the disk before the rename, the rename before the commit returns;
// - a temporary that is not put in place is removed, on every error;
// - a device or a pipe is written itself: there is no file to replace, and a rename would put a
//   plain file in its place;
// - a name of one of the program's own streams (/dev/stdout, /dev/fd/N, ...) is written through
//   that descriptor, whatever it leads to: a file the shell opened for appending keeps what it
//   held.

#include <sys/types.h>

#include <string>

namespace grove {

enum class ReplacementKind { kFile, kFolder };

// Whether the temporaries that killed runs left for the same target are removed first. A run
// that writes many files into one folder removes them once for the folder (RemoveLeftovers).
enum class Leftovers { kRemove, kAlreadyRemoved };

class Replacement {
 public:
  // Starts replacing what `name` stands for: creates the temporary file (open for writing as
  // `fd()`) or folder. On failure `ok()` is false and `error()` holds the system's error.
  explicit Replacement(const std::string& name, ReplacementKind kind = ReplacementKind::kFile,
                       Leftovers leftovers = Leftovers::kRemove);
  ~Replacement();  // discards what was not put in place
  Replacement(Replacement&& other) noexcept;
  Replacement& operator=(Replacement&& other) noexcept;
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  bool ok() const { return error_ == 0; }
  int error() const { return error_; }
  // What is replaced, links followed; where to write it (the temporary, or the device itself).
  const std::string& target() const { return target_; }
  const std::string& path() const { return path_; }
  // A file's descriptor, open for reading and writing (a device's, for writing); -1 for a
  // folder. It stays the replacement's: a writer that needs its own opens a dup or the path.
  int fd() const { return fd_; }
  bool inPlace() const { return inPlace_; }

  // A write failed with the system's `error`: the target is left as it was.
  void Fail(int error);

  // Finish, PutInPlace and SyncFolder in one. 0 when the target is replaced; else the system's
  // error, and the target is left as it was and the temporary removed.
  int Commit();

  // The steps of Commit, for a set of outputs that is put in place together (all synced first,
  // then renamed one right after the other, then each folder synced once):
  // starts writing the file's content to disk, so that the syncs of a set overlap;
  void StartSync();
  // gives the temporary its permissions, puts its content on disk and closes it;
  int Finish();
  // renames the temporary to the target (a folder is swapped with an existing one in one step,
  // and the old content removed);
  int PutInPlace();

  // Removes the temporary. Safe to call more than once.
  void Discard();

 private:
  int Failed(int error);

  std::string target_;
  std::string path_;
  ReplacementKind kind_ = ReplacementKind::kFile;
  int fd_ = -1;
  int error_ = 0;
  bool exists_ = false;     // the target was there: its permissions are kept
  mode_t mode_ = 0;         // the target's permissions when it exists
  bool inPlace_ = false;    // a device, a pipe or a stream: nothing to rename or remove
  bool finished_ = false;   // synced and closed
  bool done_ = false;       // put in place or discarded
};

// Puts the folder entry of a rename in `folder` on disk. 0 or the system's error.
int SyncFolder(const std::string& folder);

}  // namespace grove
