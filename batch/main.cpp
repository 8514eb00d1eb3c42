// grove-batch: one GROVe run from the command line.

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "batch/run_batch.h"
#include "batch/stands_command.h"

int main(int argc, char** argv) {
  // Ctrl-C lets a many-stand run remove its unfinished files before the program ends.
  grove::CatchInterrupts();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const int status = grove::RunBatch(arguments, std::cout, std::cerr);
  std::cout.flush();
  if (status == grove::kBatchInterrupted) {
    // Ends as the signal would have ended it, so that a calling shell sees the interrupt.
    std::signal(SIGINT, SIG_DFL);
    std::raise(SIGINT);
  }
  return std::cout.good() ? status : grove::kBatchFailed;
}
