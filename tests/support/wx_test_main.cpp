// main() of the GUI test programs: a real wxApp in a real window, so that controls are built and
// drawn as for a user. Listing the tests needs no display.

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

namespace {

class TestApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

bool IsListingOnly(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (IsListingOnly(argc, argv)) return RUN_ALL_TESTS();

  // The window remembers its state in the user's config folder: tests never touch the real one.
  const std::filesystem::path config = std::filesystem::temp_directory_path() /
                                       ("grove-test-config-" + std::to_string(getpid()));
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);

  wxApp::SetInstance(new TestApp);
  if (!wxEntryStart(argc, argv)) return 1;
  wxTheApp->CallOnInit();
  const int result = RUN_ALL_TESTS();
  wxTheApp->OnExit();
  wxEntryCleanup();
  std::error_code ignored;
  std::filesystem::remove_all(config, ignored);
  return result;
}
