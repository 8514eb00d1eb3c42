// The name a stand run on its own goes by in its workbook and stand report.

#include <string>

#include <gtest/gtest.h>

#include "input/file_names.h"
#include "report/stand_inputs.h"

namespace grove {
namespace {

// Passes each row of a table, a typed name and two file paths, to OwnStandName and compares the
// result with the row's last field.
TEST(OwnStandName, TheGivenNameElseTheTreeFileElseTheReproductionFile) {
  struct Case {
    const char* given;
    const char* treeFile;
    const char* reproFile;
    const char* name;
  };
  // A typed name loses its outer blanks, and one of blanks alone counts as none. A path loses its
  // folder and last extension only: "oak hickory.trees.txt" gives "oak hickory.trees", while
  // ".hidden" stays whole.
  const Case cases[] = {
      {"North ridge 7", "/data/trees.txt", "/data/repro.txt", "North ridge 7"},
      {"  North ridge 7 \t", kNoFile, kNoFile, "North ridge 7"},
      {"Forêt été", kNoFile, kNoFile, "Forêt été"},
      {"", "/data/oak hickory.trees.txt", "/data/repro.txt", "oak hickory.trees"},
      {"   ", "/data/oak_hickory_trees.txt", kNoFile, "oak_hickory_trees"},
      {"", kNoFile, "/data/ridge/repro.DAT", "repro"},
      {"", "trees", kNoFile, "trees"},
      {"", "/data/.hidden", kNoFile, ".hidden"},
      {"", kNoFile, kNoFile, ""},
  };
  // Rows have no label, so a failure prints its inputs.
  for (const Case& c : cases)
    EXPECT_EQ(OwnStandName(c.given, c.treeFile, c.reproFile), c.name)
        << '"' << c.given << "\" " << c.treeFile << " " << c.reproFile;
}

}  // namespace
}  // namespace grove
