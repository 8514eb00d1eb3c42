#pragma once
// What the files of a run say about their writing: the program's version and the time.

#include <ctime>
#include <mutex>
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

// Held around every call that reaches the C library's clock state from the threads of a run:
// the workbook library dates its document with gmtime (one buffer for the whole process), and
// cairo dates a PDF with localtime_r and mktime, which load the time zone into state they
// share. Neither takes a time from its caller instead, so their calls are made one at a time.
std::mutex& ClockLibraryLock();

}  // namespace grove
