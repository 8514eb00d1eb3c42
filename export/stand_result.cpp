/*
 * Gives the program's name with its version, which a build can set through GROVE_VERSION, and the
 * present UTC time as text.
 */
#include "export/stand_result.h"

#include <ctime>

#ifndef GROVE_VERSION
#define GROVE_VERSION "3.0"
#endif

namespace grove {

const char* ProgramVersion() { return "GROVe " GROVE_VERSION; }

std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace grove
