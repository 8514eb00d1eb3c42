// grove-batch on a big stand keeps in memory its result tables and the pieces of the files
// being read, not the files' records: a stand of 600,000 trees and 600,000 stems whose
// sizes are written to a hundredth (nearly every stem its own size distribution) runs within
// a bound that its records alone (about 70 MB) would pass.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/scratch_folder.h"

extern char** environ;

namespace grove {
namespace {

namespace fs = std::filesystem;

constexpr long kLines = 600000;
// The kernel's count of the most memory the process ever had, program and libraries included.
constexpr long kBoundKibibytes = 44 * 1000 * 1000 / 1024;

void WriteStand(const fs::path& trees, const fs::path& repro) {
  constexpr int kCodes[] = {802, 837, 806, 833, 835, 832, 403, 409, 491, 931, 694, 316, 110};
  std::mt19937 random(7);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kCodes) - 1);
  std::uniform_int_distribution<int> code(-1, 3), age(40, 110), site(50, 80);
  std::uniform_real_distribution<double> dbh(1.6, 28.0), x(0.1, 1.5), y(2.0, 20.0);
  std::FILE* out = std::fopen(trees.c_str(), "w");
  std::fputs("TREE AGE SI PLOT ACRES SPCD DBH\n", out);
  for (long i = 0; i < kLines; ++i)
    std::fprintf(out, "%ld %d %d %ld 0.1 %d %.1f\n", i + 1, age(random), site(random), i / 20 + 1,
                 kCodes[pick(random)], dbh(random));
  std::fclose(out);
  out = std::fopen(repro.c_str(), "w");
  std::fputs("LINE C2 C3 PLOT ACRES K L SPCD X Y\n", out);
  for (long i = 0; i < kLines; ++i)
    std::fprintf(out, "%ld %d %d %ld 0.01 %d %d %d %.2f %.1f\n", i + 1, code(random) + 1,
                 code(random) + 1, i / 20 + 1, code(random), code(random), kCodes[pick(random)],
                 x(random), y(random));
  std::fclose(out);
}

TEST(MemoryBound, ABigStandOfManyDistinctStemsRunsInTheMemoryOfItsTables) {
  test_support::ScratchFolder folder;
  const fs::path trees = folder.path() / "trees.txt", repro = folder.path() / "repro.txt";
  WriteStand(trees, repro);
  std::vector<std::string> arguments = {
      GROVE_BATCH_EXE, "--trees", trees.string(), "--repro", repro.string(),
      "--preharvest", (folder.path() / "pre.txt").string(),
      "--year5", (folder.path() / "y5.txt").string(),
      "--year10", (folder.path() / "y10.txt").string(),
      "--year21", (folder.path() / "y21.txt").string(),
      "--year5-height", "--year10-sprout", "--year10-repro", "--year10-combined",
      "--year21-sprout", "--year21-repro", "--year21-combined"};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // error.log lands in the folder.
  posix_spawn_file_actions_addchdir_np(&actions, folder.path().c_str());
  posix_spawn_file_actions_addopen(&actions, 1, (folder.path() / "stdout").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  ASSERT_EQ(wait4(child, &status, 0, &usage), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_GT(fs::file_size(folder.path() / "y21.txt"), 1000u);
  EXPECT_LE(usage.ru_maxrss, kBoundKibibytes) << "peak " << usage.ru_maxrss << " KiB";
}

}  // namespace
}  // namespace grove
