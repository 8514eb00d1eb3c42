// grove-batch: one GROVe run from the command line.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "batch/run_batch.h"
#include "batch/stands_command.h"

namespace {

// A program started with standard input, output or error closed would hand those numbers to
// the first files it opens: a temporary database written to as the error stream, a pipe a
// watcher closes. Each closed one is opened on /dev/null instead.
void OpenClosedStandardStreams() {
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY);
    // The lowest free number: the one that was closed, unless /dev/null cannot be opened.
    if (opened >= 0 && opened != descriptor) ::close(opened);
  }
}

}  // namespace

int main(int argc, char** argv) {
  OpenClosedStandardStreams();
  // Ctrl-C lets a many-stand run remove its unfinished files before the program ends.
  grove::CatchInterrupts();
  // A run that runs out of memory stops with its own message; anything else that runs out
  // (the command line, a message) still ends with a status of the program's own.
  int status = grove::kBatchFailed;
  try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    status = grove::RunBatch(arguments, std::cout, std::cerr);
    std::cout.flush();
    if (!std::cout.good()) status = grove::kBatchFailed;
  } catch (const std::bad_alloc&) {
    std::cerr << "grove-batch: there is not enough memory; the run stopped\n";
    return grove::kBatchFailed;
  }
  if (status == grove::kBatchInterrupted) {
    // Ends as the signal would have ended it, so that a calling shell sees the interrupt.
    std::signal(SIGINT, SIG_DFL);
    std::raise(SIGINT);
  }
  return status;
}
