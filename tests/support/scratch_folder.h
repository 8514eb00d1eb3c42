#pragma once
// A fresh folder for one test's files, removed afterwards.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

namespace grove::test_support {

// The folder of the running test: the process id keeps apart one test run by two test runs at
// once, the suite name two suites with a test of the same name.
inline std::filesystem::path ScratchPath() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = "grove_" + std::to_string(::getpid()) + "_" + test->test_suite_name() +
                     "_" + test->name();
  for (char& ch : name)
    if (ch == '/') ch = '_';
  return std::filesystem::temp_directory_path() / name;
}

class ScratchFolder {
 public:
  ScratchFolder() : path_(ScratchPath()) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!previous_.empty()) std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  std::string operator/(const std::string& name) const { return File(name); }
  std::string Write(const std::string& name, const std::string& content) const {
    const std::filesystem::path file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file.string();
  }
  // Makes the folder the working folder until the end of the test: reading an advanced
  // reproduction plot file leaves "error.log" in the working folder.
  void Enter() {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

}  // namespace grove::test_support
