#pragma once
// The command line of grove-batch: the same settings as the RUN of the desktop program.
// An absent file option is a blank field (no file); every other option starts as the desktop
// program starts (groupings and metrics 0, boxes clear, TEXT).

#include <optional>
#include <string>
#include <vector>

#include "batch/stands_command.h"
#include "run/run_settings.h"

namespace grove {

// The workbook and the stand report of a one-stand run, and the goal they judge the stand by.
struct BatchExports {
  std::string workbook = kNoFile;     // --xlsx
  std::string standReport = kNoFile;  // --pdf
  std::optional<double> oakGoal;      // --oak-goal: percent of oak stocking at year 21
};

struct BatchCommand {
  RunSettings settings;
  BatchExports exports;
  // Set for a run of many stands (--stands or --stand-trees/--stand-repro, --database, ...),
  // which takes the report options from `settings`.
  std::optional<StandsCommand> stands;
  bool help = false;  // --help: print the usage and run nothing
  std::string error;  // a usage error, one line; empty when the command line is good
  bool ok() const { return error.empty(); }
};

// The arguments after the program name.
BatchCommand ParseBatchCommand(const std::vector<std::string>& arguments);

// The usage text printed by --help.
const char* BatchUsage();

}  // namespace grove
