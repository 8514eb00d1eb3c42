// The reason a report file could not be written, from the system's error of a real open.

#include "report/write_failure.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "report_fixtures.h"

namespace grove {
namespace {

struct UnwritableName {
  std::string name;  // in the scratch folder, which holds the folder "reports"
  std::string reason;  // with FOLDER for the scratch folder
};

TEST(WhyNotWritten, SaysWhichFolderIsMissing) {
  const testing::ScratchFolder folder;
  const std::string base = folder.File("");
  std::filesystem::create_directory(folder.File("reports"));
  const UnwritableName cases[] = {
      {"nosuchdir/x.txt", "the folder \"FOLDER/nosuchdir\" does not exist"},
      {"nosuchdir/", "the folder \"FOLDER/nosuchdir\" does not exist"},
      {"nosuchdir//", "the folder \"FOLDER/nosuchdir\" does not exist"},
      {"nosuchdir/deeper/x.txt", "the folder \"FOLDER/nosuchdir\" does not exist"},
      {"reports/", "it is a folder, not a file"},
      {"reports", "it is a folder, not a file"},
  };
  for (const UnwritableName& c : cases) {
    const std::string path = base + c.name;
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "w+");
    ASSERT_EQ(file, nullptr) << path;
    std::string expected = c.reason;
    if (const std::size_t at = expected.find("FOLDER/"); at != std::string::npos)
      expected.replace(at, 7, base);
    EXPECT_EQ(WhyNotWritten(path, errno), expected) << c.name;
  }
  // Relative names are shown as they were given.
  EXPECT_EQ(WhyNotWritten("nosuchdir/x", ENOENT), "the folder \"nosuchdir\" does not exist");
  EXPECT_EQ(WhyNotWritten("nosuchdir/", EISDIR), "the folder \"nosuchdir\" does not exist");
  // Other reasons are the system's own.
  EXPECT_EQ(WhyNotWritten("/dev/full", ENOSPC), "No space left on device");
  EXPECT_EQ(WhyNotWritten(base + "x.txt", EACCES), "Permission denied");
}

}  // namespace
}  // namespace grove
