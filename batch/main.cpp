// grove-batch: one GROVe run from the command line.

#include <iostream>
#include <string>
#include <vector>

#include "batch/run_batch.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const int status = grove::RunBatch(arguments, std::cout, std::cerr);
  std::cout.flush();
  return std::cout.good() ? status : grove::kBatchFailed;
}
