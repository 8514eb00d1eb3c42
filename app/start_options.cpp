#include "app/start_options.h"

namespace grove {
namespace {

constexpr int kUsageError = 2;

// Options of the window system itself, which it takes from the command line when it starts.
bool IsToolkitOption(const std::string& argument) {
  for (const char* prefix : {"--display", "--gtk-", "--gdk-", "--g-fatal-warnings", "--class",
                             "--name", "--sync"})
    if (argument.rfind(prefix, 0) == 0) return true;
  return false;
}

}  // namespace

std::string StartUsage() {
  return "Usage: grove [--reset] [--help] [--version]\n"
         "Starts the GROVe window.\n"
         "  --reset    forget the remembered files, options, window place and stands, and start\n"
         "             as on the first day\n"
         "  --help     show this text and end\n"
         "  --version  show the program's version and end\n"
         "Runs without a window: see grove-batch --help.\n";
}

StartOptions ReadStartOptions(const std::vector<std::string>& arguments) {
  // Every argument is read before --help or --version answers: an argument the program does
  // not take is a wrong command line, wherever it stands.
  StartOptions options;
  bool help = false, version = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      help = true;
    } else if (argument == "--version") {
      version = true;
    } else if (argument == "--reset") {
      options.reset = true;
    } else if (IsToolkitOption(argument)) {
      // "--display :1" takes the next argument with it.
      if (argument == "--display" || argument == "--class" || argument == "--name") ++i;
    } else {
      options.exitCode = kUsageError;
      options.err = "grove: " +
                    std::string(argument.rfind('-', 0) == 0 ? "unknown option "
                                                           : "unexpected argument ") +
                    "\"" + argument + "\"\n" + StartUsage();
      return options;
    }
  }
  if (help) {
    options.exitCode = 0;
    options.out = StartUsage();
  } else if (version) {
    options.exitCode = 0;
    options.out = "GROVe Version 3.0\n";
  }
  return options;
}

}  // namespace grove
