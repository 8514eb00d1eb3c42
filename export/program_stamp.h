#pragma once
// What the files of a run say about their writing: the program's version and the time.

#include <ctime>
#include <string>

namespace grove {

// "GROVe 3.0".
const char* ProgramVersion();

enum class ClockStyle {
  Utc,    // "2026-12-21T01:02:03Z", ISO 8601: the run table of the stand database
  Local,  // "2026-12-21 01:15": the workbook and the stand report, read by a person
};

// The time `when` (now by default) in the given style.
std::string ClockText(ClockStyle style, std::time_t when = std::time(nullptr));

}  // namespace grove
