/*
 * Checks how ReadStandList turns a CSV file into stands, and which error it gives when it cannot.
 * A test writes its list into a scratch TestFolder, reads it back by path, and compares either the
 * parsed stands or the error text. The two outcomes exclude each other here: a good list gives
 * ok() and its stands, while the refused lists checked for it leave no stands at all, even where
 * earlier lines were sound. Error texts begin with the path of the list, so expectations are built
 * from what Write returned.
 */
#include "stands/stand_list.h"

#include <gtest/gtest.h>

#include "tests/stands/test_folder.h"

namespace grove {
namespace {

// The header says "Stand" and puts it second, so columns are found by name, whatever their case or
// position. The blank line between S1 and S2 yields no stand.
TEST(StandListTest, ReadsQuotedFieldsBomCrlfAndAttributes) {
  TestFolder folder;
  // The byte order mark is a literal of its own because a hex escape takes in every hex digit that
  // follows: joined to "county", the last escape would read as \xBFc.
  const std::string list = folder.Write(
      "sub/stands.csv",
      "\xEF\xBB\xBF" "county,Stand,trees,repro,owner\r\n"
      "\"Adams, North\",S1,s1_trees.txt,s1_repro.txt,\"Smith \"\"Jr\"\"\"\r\n"
      "\r\n"
      "Brown,S2,/data/s2_trees.txt,,\"line one\nline two\"\r\n"
      "Clay,S3,, data/s3_repro.txt ,\r\n");
  const StandList stands = ReadStandList(list);
  ASSERT_TRUE(stands.ok()) << stands.error;
  ASSERT_EQ(stands.stands.size(), 3u);
  const std::string dir = (folder.path() / "sub").string();

  // Columns other than stand, trees and repro become attributes in header order, so county is 0
  // and owner is 1. The size is asserted first because the indexing below relies on it.
  const Stand& s1 = stands.stands[0];
  EXPECT_EQ(s1.id, "S1");
  EXPECT_EQ(s1.trees.path, dir + "/s1_trees.txt");  // relative: from the list's folder
  EXPECT_EQ(s1.repro.path, dir + "/s1_repro.txt");
  ASSERT_EQ(s1.attributes.size(), 2u);
  EXPECT_EQ(s1.attributes[0].name, "county");
  EXPECT_EQ(s1.attributes[0].value, "Adams, North");
  EXPECT_EQ(s1.attributes[1].name, "owner");
  EXPECT_EQ(s1.attributes[1].value, "Smith \"Jr\"");

  const Stand& s2 = stands.stands[1];
  EXPECT_EQ(s2.trees.path, "/data/s2_trees.txt");  // absolute: as written
  EXPECT_FALSE(s2.repro.given());
  EXPECT_EQ(s2.attributes[1].value, "line one\nline two");

  // The unquoted repro field loses its outer spaces before the folder is put in front. An empty
  // owner still takes its place as an attribute, which keeps index 1 valid for each stand.
  const Stand& s3 = stands.stands[2];
  EXPECT_FALSE(s3.trees.given());
  EXPECT_EQ(s3.repro.path, dir + "/data/s3_repro.txt");
  EXPECT_EQ(s3.attributes[1].value, "");
}

// Stand ids of any script name their folders as they are written.
TEST(StandListTest, TakesLettersAndDigitsOfAnyScriptInIds) {
  // The last id spells its accent as a letter plus a combining mark. It must come back in that
  // form, not composed into one character.
  const char* const ids[] = {"forêt-été", "北山-3", "Ольха 12", "גבעה_7", "वन-٣",
                             "fore\u0302t (decomposed)"};
  std::string text = "stand,trees,repro\n";
  // Cuts the " (decomposed)" note off. For an id without " (", find gives npos and substr keeps
  // the whole text, so "Ольха 12" keeps its inner space.
  for (const char* id : ids) text += std::string(id).substr(0, std::string(id).find(" (")) + ",t.txt,\n";
  TestFolder folder;
  const StandList stands = ReadStandList(folder.Write("list.csv", text));
  ASSERT_TRUE(stands.ok()) << stands.error;
  ASSERT_EQ(stands.stands.size(), std::size(ids));
  EXPECT_EQ(stands.stands[0].id, "forêt-été");
  EXPECT_EQ(stands.stands[1].id, "北山-3");
  EXPECT_EQ(stands.stands[5].id, "fore\u0302t");
}

TEST(StandListTest, ListInTheWorkingFolderKeepsPathsAsWritten) {
  TestFolder folder;
  folder.Write("stands.csv", "stand,trees,repro\nA,a.txt,\n");
  const std::filesystem::path previous = std::filesystem::current_path();
  // The working folder belongs to the whole process, so it is put back before the first assertion:
  // a failing ASSERT returns at once and would leave later tests in the scratch folder.
  std::filesystem::current_path(folder.path());
  const StandList stands = ReadStandList("stands.csv");
  std::filesystem::current_path(previous);
  ASSERT_TRUE(stands.ok()) << stands.error;
  EXPECT_EQ(stands.stands[0].trees.path, "a.txt");
}

struct BadList {
  const char* name;
  // Being a C string, this ends at its first NUL, so lists holding a NUL byte have a separate test
  // below.
  const char* text;
  const char* message;  // after the path
};

class StandListErrorTest : public ::testing::TestWithParam<BadList> {};

// The message is compared whole, so any change of wording in the reader must be made in the table
// too.
TEST_P(StandListErrorTest, NamesLineAndColumn) {
  TestFolder folder;
  const std::string path = folder.Write("list.csv", GetParam().text);
  const StandList stands = ReadStandList(path);
  EXPECT_FALSE(stands.ok());
  EXPECT_TRUE(stands.stands.empty());
  EXPECT_EQ(stands.error, path + GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StandListErrorTest,
    ::testing::Values(
        BadList{"MissingRepro", "stand,trees\nA,a.txt\n",
                ": line 1: the header has no column \"repro\"; a stand list needs the columns "
                "stand, trees and repro"},
        BadList{"DuplicateStand", "stand,trees,repro\nA,a.txt,\nB,b.txt,\nA,c.txt,\n",
                ": line 4, column 1 (stand): stand \"A\" is also on line 2; every stand id comes "
                "once"},
        BadList{"DuplicateInCase", "stand,trees,repro\nplot7,a.txt,\nPLOT7,b.txt,\n",
                ": line 3, column 1 (stand): stand \"PLOT7\" differs from stand \"plot7\" of line "
                "2 only in case"},
        BadList{"DuplicateInCaseOfAnotherScript", "stand,trees,repro\nforêt-été,a.txt,\nFORÊT-ÉTÉ,b.txt,\n",
                ": line 3, column 1 (stand): stand \"FORÊT-ÉTÉ\" differs from stand \"forêt-été\" "
                "of line 2 only in case"},
        BadList{"SymbolInId", "stand,trees,repro\n€-stand,a.txt,\n",
                ": line 2, column 1 (stand): the stand id \"€-stand\" contains \"€\"; a stand id "
                "names a folder, so only letters, digits, '-', '_', '.' and inner spaces are "
                "taken"},
        BadList{"NoBreakSpaceInId", "stand,trees,repro\nnorth\u00A0slope,a.txt,\n",
                ": line 2, column 1 (stand): the stand id \"north\u00A0slope\" contains "
                "\"\u00A0\"; a stand id names a folder, so only letters, digits, '-', '_', '.' "
                "and inner spaces are taken"},
        BadList{"ControlInId", "stand,trees,repro\nA\x1B[2J,a.txt,\n",
                ": line 2, column 1 (stand): the stand id \"A\\x1B[2J\" contains \"\\x1B\"; a "
                "stand id names a folder, so only letters, digits, '-', '_', '.' and inner "
                "spaces are taken"},
        BadList{"PathInId", "trees,repro,stand\na.txt,,../up\n",
                ": line 2, column 3 (stand): the stand id \"../up\" contains \"/\"; a stand id "
                "names a folder, so only letters, digits, '-', '_', '.' and inner spaces are "
                "taken"},
        BadList{"DotId", "stand,trees,repro\n..,a.txt,\n",
                ": line 2, column 1 (stand): the stand id \"..\" starts with '.'; a stand id "
                "names a folder, so it starts with a letter, a digit or '_'"},
        BadList{"DeviceId", "stand,trees,repro\nnul.1,a.txt,\n",
                ": line 2, column 1 (stand): the stand id \"nul.1\" is the name of a device on "
                "Windows"},
        BadList{"EmptyId", "stand,trees,repro\n,a.txt,\n",
                ": line 2, column 1 (stand): the stand id is empty"},
        BadList{"NoFiles", "stand,trees,repro\nA,,\n",
                ": line 2, column 2 (trees): stand \"A\" names neither a trees nor a repro file"},
        BadList{"ShortLine", "stand,trees,repro\nA,a.txt\n",
                ": line 2 has 2 columns, the header 3"},
        BadList{"UnclosedQuote", "stand,trees,repro,note\nA,a.txt,,\"open\nB,b.txt,,x\n",
                ": line 2, column 4: the quoted field is not closed: a double quote is missing"},
        BadList{"TextAfterQuote", "stand,trees,repro\nA,\"a\"b.txt,\n",
                ": line 2, column 2: text follows the closing double quote of the field; a "
                "quote inside a quoted field is written twice (\"\")"},
        BadList{"SameColumnTwice", "stand,trees,repro,Trees\n",
                ": line 1, column 4: the column name \"Trees\" is also the name of column 2"},
        BadList{"UnnamedColumn", "stand,trees,repro,\nA,a.txt,,x\n",
                ": line 1, column 4: the column has no name"},
        BadList{"HeaderOnly", "stand,trees,repro\r\n", " holds no stands: only the header line"}),
    [](const auto& info) { return std::string(info.param.name); });

// A NUL would cut a path or a value short where the text is taken as a C string.
TEST(StandListTest, ANulByteAnywhereIsRefusedWithItsLineAndColumn) {
  struct Case {
    std::string text;
    const char* where;
  };
  // Each length counts the inner NUL but not the literal's closing one. In the first case the
  // header takes 18 bytes, "A,t.txt" 7, the NUL 1 and "junk,\n" 6, which makes 32. Editing a text
  // means counting again. The cases put the NUL in a path, an attribute, a column name and a
  // quoted field.
  const Case cases[] = {
      {std::string("stand,trees,repro\nA,t.txt\0junk,\n", 32), ": line 2, column 2"},
      {std::string("stand,trees,repro,note\nA,t.txt,,v\0w\n", 36), ": line 2, column 4"},
      {std::string("stand,trees,re\0pro\nA,t.txt,\n", 28), ": line 1, column 3"},
      {std::string("stand,trees,repro\nA,\"t.txt\0\",\n", 30), ": line 2, column 2"},
  };
  for (const Case& c : cases) {
    TestFolder folder;
    const std::string path = folder.Write("list.csv", c.text);
    const StandList stands = ReadStandList(path);
    EXPECT_EQ(stands.error, path + c.where + ": a NUL byte, which no text holds");
    EXPECT_TRUE(stands.stands.empty());
  }
}

// An empty file lacks even a header and gets a different message from the HeaderOnly case. Neither
// error here has a line number, as there is no line to point to.
TEST(StandListTest, EmptyAndMissingFilesAreNamed) {
  TestFolder folder;
  const std::string empty = folder.Write("empty.csv", "");
  EXPECT_EQ(ReadStandList(empty).error,
            empty + " is empty: a stand list starts with a header line naming its columns "
                    "stand, trees and repro");
  EXPECT_EQ(ReadStandList(folder / "none.csv").error,
            folder / "none.csv" + ": the file cannot be opened: not found");
}

}  // namespace
}  // namespace grove
