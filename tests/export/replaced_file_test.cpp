// What a finished export leaves under the name asked for: the file a link points to replaced
// and the link kept, the permissions of the file it replaced, and a device or a pipe written
// itself rather than turned into a plain file.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "export/replaced_file.h"

namespace grove {
namespace {

namespace fs = std::filesystem;

class ReplacedFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("grove-replaced-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string Content(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void Put(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  static bool WriteAll(const std::string& target, const std::string& text) {
    ReplacedFile file(target);
    return file.Write(text.data(), text.size()) && file.Commit();
  }
  // Nothing is left beside the target: only the names the test made.
  size_t Entries() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), {}));
  }

  fs::path dir_;
};

TEST_F(ReplacedFileTest, ALinkIsWrittenThroughAndStays) {
  Put(dir_ / "real.xlsx", "old");
  fs::create_symlink("real.xlsx", dir_ / "link.xlsx");
  ASSERT_TRUE(WriteAll((dir_ / "link.xlsx").string(), "new"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.xlsx"));
  EXPECT_EQ(Content(dir_ / "real.xlsx"), "new");
  EXPECT_EQ(Entries(), 2u);
}

TEST_F(ReplacedFileTest, AReplacedFileKeepsItsPermissions) {
  Put(dir_ / "stand.pdf", "old");
  fs::permissions(dir_ / "stand.pdf", fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(WriteAll((dir_ / "stand.pdf").string(), "new"));
  EXPECT_EQ(Content(dir_ / "stand.pdf"), "new");
  EXPECT_EQ(fs::status(dir_ / "stand.pdf").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(ReplacedFileTest, ADeviceIsWrittenItselfAndStaysADevice) {
  ASSERT_TRUE(WriteAll("/dev/null", "new"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(ReplacedFileTest, APipeThatNobodyReadsIsAnErrorNotAWait) {
  const fs::path pipe = dir_ / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  ReplacedFile file(pipe.string());
  EXPECT_FALSE(file.ok());
  EXPECT_FALSE(file.reason().empty());
  EXPECT_FALSE(file.Commit());
  EXPECT_TRUE(fs::is_fifo(pipe));
}

}  // namespace
}  // namespace grove
