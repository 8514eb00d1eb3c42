// grove-batch: one GROVe run from the command line.

#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "batch/run_batch.h"

int main(int argc, char** argv) {
  // A run that runs out of memory stops with its own message; anything else that runs out
  // (the command line, a message) still ends with a status of the program's own.
  try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const int status = grove::RunBatch(arguments, std::cout, std::cerr);
    std::cout.flush();
    return std::cout.good() ? status : grove::kBatchFailed;
  } catch (const std::bad_alloc&) {
    std::cerr << "grove-batch: there is not enough memory; the run stopped\n";
    return grove::kBatchFailed;
  }
}
