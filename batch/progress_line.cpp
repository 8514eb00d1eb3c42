/*
 * Formats the counts of a run and keeps them on one terminal line. Show redraws that line in
 * place, Clear wipes it, and Finish prints the last text again and moves to a new line.
 */
#include "batch/progress_line.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "stands/stand_run.h"

namespace grove {

std::string ProgressText(const StandRunProgress& progress) {
  std::string text = std::to_string(progress.done) + "/" + std::to_string(progress.total) +
                     " stands, " + std::to_string(progress.failed) + " failed";
  // Both must be above zero, or the rate or the time left would divide by zero. With 120 of 2000
  // done in 0.5 s the rate is 240, and 1880 / 240 rounds to 8 s, shown as "0:08".
  if (progress.seconds > 0.0 && progress.done > 0) {
    const double rate = static_cast<double>(progress.done) / progress.seconds;
    const long left = std::lround(static_cast<double>(progress.total - progress.done) / rate);
    char tail[64];
    std::snprintf(tail, sizeof tail, ", %.0f stands/s, %ld:%02ld left", rate, left / 60, left % 60);
    text += tail;
  }
  return text;
}

void ProgressLine::Show(const StandRunProgress& progress) {
  if (!shown_) return;
  // Stored before the time check so that Finish has the newest counts even when this redraw is
  // skipped.
  last_ = ProgressText(progress);
  // A few times a second is enough for the eye; every stand would slow a fast run down.
  if (progress.done != progress.total && lastShown_ >= 0.0 && progress.seconds - lastShown_ < 0.2)
    return;
  lastShown_ = progress.seconds;
  out_ << "\r" << last_ << "\x1b[K" << std::flush;
  onScreen_ = true;
}

void ProgressLine::Clear() {
  if (!onScreen_) return;
  out_ << "\r\x1b[K" << std::flush;
  onScreen_ = false;
}

void ProgressLine::Finish() {
  if (!shown_ || last_.empty()) return;
  out_ << "\r" << last_ << "\x1b[K\n" << std::flush;
  onScreen_ = false;
}

}  // namespace grove
