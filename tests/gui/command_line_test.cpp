// The desktop program's command line: --help and --version answer without a display and
// without the toolkit's warnings; an option the program does not know is refused with the
// usage text and status 2, before any window is made.

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "frame_fixture.h"

#ifdef GROVE_EXE

namespace grove::testing {
namespace {

struct Started {
  int status = -1;
  std::string out, err;
};

// The program started with no display at all.
Started StartWithoutDisplay(const std::string& arguments) {
  ScratchDirectory folder;
  const std::string out = folder.File("out"), err = folder.File("err");
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" + std::string(GROVE_EXE) +
                              "' " + arguments + " >'" + out + "' 2>'" + err + "'";
  const int raw = std::system(command.c_str());
  Started started;
  started.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  started.out = ReadWholeFile(out);
  started.err = ReadWholeFile(err);
  return started;
}

TEST(CommandLine, HelpVersionAndUnknownOptionsNeedNoDisplay) {
  struct Case {
    const char* arguments;
    int status;
    const char* out;  // the start of standard output
    const char* err;  // the start of standard error
  };
  const Case cases[] = {
      {"--help", 0, "Usage: grove [--reset] [--help] [--version]\n", ""},
      {"-h", 0, "Usage: grove", ""},
      {"--version", 0, "GROVe Version 3.0\n", ""},
      {"--reset --help", 0, "Usage: grove", ""},
      {"--nonsense", 2, "", "grove: unknown option \"--nonsense\"\nUsage: grove"},
      {"stand.txt", 2, "", "grove: unexpected argument \"stand.txt\"\nUsage: grove"},
      // An extra argument is a wrong command line also beside --version or --help.
      {"--version extra", 2, "", "grove: unexpected argument \"extra\"\nUsage: grove"},
      {"--help --nonsense", 2, "", "grove: unknown option \"--nonsense\"\nUsage: grove"},
      {"--version=3", 2, "", "grove: unknown option \"--version=3\"\nUsage: grove"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Started started = StartWithoutDisplay(c.arguments);
    EXPECT_EQ(started.status, c.status) << started.err;
    EXPECT_EQ(started.out.rfind(c.out, 0), 0u) << started.out;
    if (*c.err) {
      EXPECT_EQ(started.err.rfind(c.err, 0), 0u) << started.err;
    } else {
      EXPECT_EQ(started.err, "");  // no warnings of the toolkit
    }
  }
}

}  // namespace
}  // namespace grove::testing

#endif
