// GROVe: predicts the regeneration of an upland oak stand after harvest.

#include <wx/app.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/grove_app.h"
#include "app/start_options.h"

wxIMPLEMENT_APP_NO_MAIN(grove::GroveApp);

int main(int argc, char** argv) {
  // The command line is read before the window system starts, so that --help, --version and a
  // mistyped option need no display.
  const grove::StartOptions options =
      grove::ReadStartOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (options.exitCode) {
    std::fputs(options.out.c_str(), stdout);
    std::fputs(options.err.c_str(), stderr);
    return *options.exitCode;
  }
  return wxEntry(argc, argv);
}
