// Two big inventory files read at the same time tell what reading them one after the other
// tells: the tree plot file's fault first, then the error log's, then the advanced
// reproduction plot file's, and the error log is emptied only when it would have been.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "run/inventory.h"
#include "tests/support/scratch_folder.h"

namespace grove {
namespace {

namespace fs = std::filesystem;

// About 1.5 MB of lines each: big enough to be read side by side and in pieces.
std::string Trees(int badLine) {
  std::string text = "TREE AGE SI PLOT ACRES SPCD DBH\n";
  for (int line = 2; line < 50000; ++line)
    text += std::to_string(line) + " 60 50 " + std::to_string(line / 20) + " 0.1 " +
            (line == badLine ? "8x2" : "802") + " 10.5\n";
  return text;
}

std::string Repro(int badLine) {
  std::string text = "LINE C2 C3 PLOT ACRES K L SPCD X Y\n";
  for (int line = 2; line < 40000; ++line)
    text += std::to_string(line) + " 1 3 " + std::to_string(line / 20) + " 0.01 -1 -1 " +
            (line == badLine ? "80?2" : "802") + " 1.5 10\n";
  return text;
}

struct Case {
  const char* name;
  int badTreeLine;   // 0: none
  int badReproLine;  // 0: none
  bool logIsALink;
};

class InventoryReadingTest : public ::testing::TestWithParam<Case> {};

TEST_P(InventoryReadingTest, SideBySideTellsWhatOneAfterTheOtherTells) {
  const Case& c = GetParam();
  test_support::ScratchFolder folder;
  const fs::path previous = fs::current_path();
  fs::current_path(folder.path());
  std::ofstream("trees.txt") << Trees(c.badTreeLine);
  std::ofstream("repro.txt") << Repro(c.badReproLine);
  std::ofstream("other.txt") << "kept";

  const auto read = [&](int threads, RunOutcome& outcome, Inventory& inventory) {
    fs::remove("error.log");
    if (c.logIsALink) fs::create_symlink("other.txt", "error.log");
    else std::ofstream("error.log") << "old";
    const bool ok = ReadInventory("trees.txt", "repro.txt", inventory, outcome, {}, threads);
    const std::string log = c.logIsALink ? "link"
                                         : std::string(std::istreambuf_iterator<char>(
                                                           std::ifstream("error.log").rdbuf()),
                                                       {});
    return std::make_pair(ok, log);
  };
  RunOutcome oneOutcome, manyOutcome;
  Inventory one, many;
  const auto oneRead = read(1, oneOutcome, one);
  const auto manyRead = read(6, manyOutcome, many);
  fs::current_path(previous);

  EXPECT_EQ(manyRead, oneRead);
  EXPECT_EQ(manyOutcome.error, oneOutcome.error);
  if (c.badTreeLine) {
    EXPECT_NE(manyOutcome.error.find("trees.txt: line " + std::to_string(c.badTreeLine)),
              std::string::npos)
        << manyOutcome.error;
  }
  if (!oneRead.first) return;
  ASSERT_TRUE(many.trees && many.repro);
  EXPECT_EQ(many.trees->records.size(), one.trees->records.size());
  EXPECT_EQ(many.repro->records.size(), one.repro->records.size());
  EXPECT_EQ(many.repro->totalPlotArea, one.repro->totalPlotArea);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InventoryReadingTest,
    ::testing::Values(Case{"BothGood", 0, 0, false},
                      Case{"TreeFaultEarlyReproFaultEarlier", 3, 2, false},
                      Case{"TreeFaultLate", 45000, 0, false},
                      Case{"ReproFaultLate", 0, 39000, false},
                      Case{"ErrorLogALink", 0, 5, true},
                      Case{"TreeFaultAndErrorLogALink", 30000, 0, true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace grove
