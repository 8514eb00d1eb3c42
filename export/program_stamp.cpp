/*
 * Gives the program's name and version, and a moment as text in UTC or local time.
 */
#include "export/program_stamp.h"

#ifndef GROVE_VERSION
#define GROVE_VERSION "3.0"
#endif

namespace grove {

const char* ProgramVersion() { return "GROVe " GROVE_VERSION; }

// A local static is built on first use, once even when several threads arrive together.
std::mutex& ClockLibraryLock() {
  static std::mutex lock;
  return lock;
}

std::string ClockText(ClockStyle style, std::time_t when) {
  std::tm parts{};
  if (style == ClockStyle::Utc) {
    gmtime_r(&when, &parts);
  } else {
    const std::lock_guard<std::mutex> held(ClockLibraryLock());
    localtime_r(&when, &parts);
  }
  char text[32];
  std::strftime(text, sizeof text,
                style == ClockStyle::Utc ? "%Y-%m-%dT%H:%M:%SZ" : "%Y-%m-%d %H:%M", &parts);
  return text;
}

}  // namespace grove
