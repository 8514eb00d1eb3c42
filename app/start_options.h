#pragma once
// The command line of the desktop program, read before the window system is started:
// --help and --version answer without a display, and an option the program does not know is
// refused with the usage text.

#include <optional>
#include <string>
#include <vector>

namespace grove {

struct StartOptions {
  bool reset = false;           // --reset: forget the remembered state first
  std::optional<int> exitCode;  // set: print `out` and `err` and end with this code
  std::string out;
  std::string err;
};

// `arguments` without the program's name.
StartOptions ReadStartOptions(const std::vector<std::string>& arguments);

// The usage text, ending with a line end.
std::string StartUsage();

}  // namespace grove
