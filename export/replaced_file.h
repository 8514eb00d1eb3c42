#pragma once
// A file written beside the one asked for and renamed to it at the end, so that a failure
// never leaves a half-written file under the name asked for (nor spoils the file of that name
// that was there before).

#include <string>

namespace grove {

class ReplacedFile {
 public:
  // Creates a new file beside `target` (in its folder), beside the file it links to when it is
  // a link; a device or a pipe is opened itself. On failure `ok()` is false and `reason()`
  // holds the system's reason.
  explicit ReplacedFile(std::string target);
  // Removes the file beside the target unless Commit() renamed it.
  ~ReplacedFile();
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;

  bool ok() const { return reason_.empty(); }
  const std::string& reason() const { return reason_; }
  const std::string& target() const { return target_; }
  // The file beside the target (a device or a pipe itself), open for writing as `fd()`, or by
  // name.
  const std::string& path() const { return path_; }
  int fd() const { return fd_; }

  // Writes all of `size` bytes; false (with the reason) when the system refuses.
  bool Write(const void* data, size_t size);
  // Marks the file as failed with a reason of the writer's own.
  void Fail(const std::string& reason);
  // Closes the file and renames it to the target; false (with the reason) when that fails or
  // an earlier step failed. The target is untouched unless this succeeds.
  bool Commit();

 private:
  void CloseQuietly();

  std::string target_;
  std::string path_;
  int fd_ = -1;
  std::string reason_;
  bool committed_ = false;
  bool inPlace_ = false;  // a device or a pipe: nothing to rename or remove
};

}  // namespace grove
