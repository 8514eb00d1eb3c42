#pragma once
// A run of the sample stand for the workbook and stand report tests, a scratch folder, and the
// output of the programs that read the files back.

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "run/run_model.h"
#include "report/stand_inputs.h"
#include "tests/report/report_fixtures.h"

namespace grove::testing {

inline const std::string kSampleTrees = GROVE_SOURCE_DIR "/examples/oak_hickory_trees.txt";
inline const std::string kSampleRepro = GROVE_SOURCE_DIR "/examples/oak_hickory_repro.txt";

class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test_support::ScratchPath();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);  // the reproduction reader writes error.log here
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }

  // A run without report files.
  StandInputs Run(const std::string& trees, const std::string& repro) {
    RunSettings settings;
    settings.treeFile = trees;
    settings.reproFile = repro;
    const RunOutcome outcome = RunModel(model_, settings);
    EXPECT_TRUE(outcome.completed) << outcome.error;
    return StandInputs{trees, repro, outcome.warnings};
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // The files of the scratch folder other than error.log.
  std::vector<std::string> FilesInFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      if (entry.path().filename() != "error.log") names.push_back(entry.path().filename());
    return names;
  }

  std::filesystem::path dir_, previous_;
  Model model_;
};

// What a command prints on its standard output.
inline std::string CommandOutput(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
    pclose(pipe);
  }
  return output;
}

// A path as one word of a shell command.
inline std::string Quoted(const std::string& path) {
  std::string quoted = "'";
  for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace grove::testing
