// The one rule for "these two names are one file" and "this name lies inside that folder", by
// which a run refuses to write over its own inputs and outputs.

#include "files/same_file.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/scratch_folder.h"

namespace grove {
namespace {

namespace fs = std::filesystem;
using test_support::ScratchFolder;

// Names are relative to a scratch folder with: trees.txt, a link to it, a hard link to it, a
// folder "out" with "out/a.csv", and a link "outlink" to "out".
void MakeFiles(const ScratchFolder& folder) {
  folder.Write("trees.txt", "trees");
  folder.Write("out/a.csv", "a");
  fs::create_symlink("trees.txt", folder.path() / "link.txt");
  fs::create_hard_link(folder.path() / "trees.txt", folder.path() / "hard.txt");
  fs::create_symlink("out", folder.path() / "outlink");
  fs::create_symlink("new.txt", folder.path() / "dangling.txt");
}

struct PairCase {
  const char* name;
  std::string a, b;
  bool same;
  bool inside;  // a is b or lies inside b
};

class NamePairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(NamePairs, FollowTheOneRule) {
  ScratchFolder folder;
  MakeFiles(folder);
  folder.Enter();
  const PairCase& c = GetParam();
  EXPECT_EQ(SameFile(c.a, c.b), c.same);
  EXPECT_EQ(SameFile(c.b, c.a), c.same);
  EXPECT_EQ(SameOrInside(c.a, c.b), c.inside);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, NamePairs,
    ::testing::Values(
        PairCase{"OneName", "trees.txt", "trees.txt", true, true},
        PairCase{"DotSegments", "trees.txt", "./out/../trees.txt", true, true},
        PairCase{"SymbolicLink", "link.txt", "trees.txt", true, true},
        PairCase{"HardLink", "hard.txt", "trees.txt", true, true},
        PairCase{"FileNotMadeYet", "new.txt", "out/../new.txt", true, true},
        PairCase{"LinkToAFileNotMadeYet", "dangling.txt", "new.txt", true, true},
        PairCase{"TwoFiles", "trees.txt", "out/a.csv", false, false},
        PairCase{"EmptyName", "", "", false, false},
        PairCase{"FileInAFolder", "out/a.csv", "out", false, true},
        PairCase{"FileInALinkedFolder", "outlink/a.csv", "out", false, true},
        PairCase{"FolderInAFolderNotMadeYet", "new/out/x", "new/out", false, true},
        PairCase{"FolderWithASlash", "out/", "outlink", true, true},
        PairCase{"NameThatStartsLikeTheFolder", "outer/a.csv", "out", false, false},
        PairCase{"FolderInsideTheFile", "out", "out/a.csv", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FirstSameFile, NamesTheFirstOfTheOthersThatIsTheFile) {
  ScratchFolder folder;
  MakeFiles(folder);
  folder.Enter();
  EXPECT_EQ(FirstSameFile("link.txt", {{"out/a.csv", "--year5"}, {"hard.txt", "--trees"},
                                       {"trees.txt", "--repro"}}),
            "--trees");
  EXPECT_EQ(FirstSameFile("new.txt", {{"out/a.csv", "--year5"}}), "");
}

}  // namespace
}  // namespace grove
