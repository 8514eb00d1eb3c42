#pragma once
// The progress line of a many-stand run on a terminal: rewritten in place, at most a few times
// a second, and cleared before an error line so that the two never mix.

#include <iosfwd>
#include <string>

namespace grove {

struct StandRunProgress;

// "120/2000 stands, 1 failed, 340 stands/s, 0:06 left"
std::string ProgressText(const StandRunProgress& progress);

class ProgressLine {
 public:
  ProgressLine(std::ostream& out, bool shown) : out_(out), shown_(shown) {}
  void Show(const StandRunProgress& progress);
  // Clears the line, so that another line can be printed in its place.
  void Clear();
  // Leaves the last state on its own line.
  void Finish();

 private:
  std::ostream& out_;
  bool shown_;
  bool onScreen_ = false;
  double lastShown_ = -1.0;
  std::string last_;
};

}  // namespace grove
