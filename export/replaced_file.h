#pragma once
// A file written beside the one asked for and renamed to it at the end, so that a failure
// never leaves a half-written file under the name asked for (nor spoils the file of that name
// that was there before). The rules are those of every replaced output (files/replacement.h);
// this adds the writer's reasons in words.

#include <cstddef>
#include <string>

#include "files/replacement.h"

namespace grove {

class ReplacedFile {
 public:
  // Creates a new file beside `target` (beside the file it links to when it is a link); a
  // device or a pipe is opened itself. On failure `ok()` is false and `reason()` holds the
  // system's reason. `leftovers` as for a Replacement.
  explicit ReplacedFile(const std::string& target, Leftovers leftovers = Leftovers::kRemove);
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;

  bool ok() const { return reason_.empty(); }
  const std::string& reason() const { return reason_; }
  const std::string& target() const { return file_.target(); }
  // The file beside the target (a device or a pipe itself), open for writing as `fd()`, or by
  // name.
  const std::string& path() const { return file_.path(); }
  int fd() const { return file_.fd(); }

  // Writes all of `size` bytes; false (with the reason) when the system refuses.
  bool Write(const void* data, std::size_t size);
  // Marks the file as failed with a reason of the writer's own.
  void Fail(const std::string& reason);
  // Puts the file on disk and renames it to the target; false (with the reason) when that
  // fails or an earlier step failed. The target is untouched unless this succeeds.
  bool Commit();

 private:
  Replacement file_;
  std::string reason_;
};

}  // namespace grove
