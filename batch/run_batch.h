#pragma once
// grove-batch: parses its command line, runs, and reports.

#include <iosfwd>
#include <string>
#include <vector>

namespace grove {

// Exit statuses.
inline constexpr int kBatchCompleted = 0;   // the run completed, with or without warnings
inline constexpr int kBatchFailed = 1;      // stopped on an error, or a report file not written
inline constexpr int kBatchUsageError = 2;  // unknown option or bad value

// Parses, runs and reports: the usage to `out` for --help, warnings and errors to `err`, one
// line each starting with the file they concern. Returns the exit status.
int RunBatch(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace grove
