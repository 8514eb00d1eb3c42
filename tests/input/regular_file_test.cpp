// The one check of every door that a name is a file to read, before it is opened: a pipe or a
// device would never end; a folder is left to the open, or refused where a file is read whole.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "input/regular_file.h"
#include "tests/support/scratch_folder.h"

namespace grove {
namespace {

TEST(RegularFile, OnlyARegularFileOrNothingPasses) {
  test_support::ScratchFolder folder;
  const std::string file = folder.Write("trees.txt", "TREE AGE SI PLOT ACRES SPCD DBH\n");
  const std::string pipe = folder.File("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const struct {
    std::string path;
    Folders folders;
    std::string reason;
  } cases[] = {
      {file, Folders::kRefused, ""},
      {folder.File("missing.txt"), Folders::kRefused, ""},
      {folder.File(""), Folders::kLeftToTheOpen, ""},
      {folder.File(""), Folders::kRefused, "is a folder, not a regular file"},
      {pipe, Folders::kLeftToTheOpen, "is a pipe, not a regular file"},
      {"/dev/null", Folders::kLeftToTheOpen, "is a device, not a regular file"},
  };
  for (const auto& c : cases) EXPECT_EQ(NonRegularFileReason(c.path, c.folders), c.reason) << c.path;
}

}  // namespace
}  // namespace grove
