#pragma once
// The command line of grove-batch: the same 21 settings as the RUN of the desktop program.
// An absent file option is a blank field (no file); every other option starts as the desktop
// program starts (groupings and metrics 0, boxes clear, TEXT).

#include <iosfwd>
#include <string>
#include <vector>

#include "model/run_settings.h"

namespace grove {

struct BatchCommand {
  RunSettings settings;
  bool help = false;   // --help: print the usage and run nothing
  std::string error;   // a usage error, one line; empty when the command line is good
  bool ok() const { return error.empty(); }
};

// The arguments after the program name.
BatchCommand ParseBatchCommand(const std::vector<std::string>& arguments);

// The usage text printed by --help.
const char* BatchUsage();

// Exit statuses.
inline constexpr int kBatchCompleted = 0;   // the run completed, with or without warnings
inline constexpr int kBatchFailed = 1;      // stopped on an error, or a report file not written
inline constexpr int kBatchUsageError = 2;  // unknown option or bad value

// Parses, runs and reports: the usage to `out` for --help, warnings and errors to `err`, one
// line each starting with the file they concern. Returns the exit status.
int RunBatch(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace grove
