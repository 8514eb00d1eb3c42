/*
 * Tests the reading of one text table that holds the tree lines of many stands. IndexStandTable
 * finds where the lines of a stand lie, ReadEntryLines fetches them again through that entry, and
 * ReadTreeLines parses them, given the line they start on so that errors can name lines of the
 * table. A faulty record fails its own stand, while a faulty stand id or order of lines refuses
 * the whole table. The index must come first and stays usable while the file is unchanged: a later
 * edit makes the fetch fail. ReadStandTables joins a tree table and a repro table into one list of
 * stands.
 */
#include "input/stand_table_reader.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>

#include <gtest/gtest.h>

#include "stands/stand_list.h"
#include "tests/stands/test_folder.h"

namespace grove {
namespace {

std::string Lines(const StandTable& table, const StandTableEntry& entry) {
  // A failed read is reported with EXPECT because an ASSERT cannot be used in a function that
  // returns a value; the caller then goes on with whatever is in `lines`.
  std::string lines, error;
  EXPECT_TRUE(ReadEntryLines(table, entry, lines, error)) << error;
  return lines;
}

void ExpectSameTrees(const TreePlotFile& a, const TreePlotFile& b) {
  ASSERT_TRUE(a.ok()) << a.error;
  ASSERT_TRUE(b.ok()) << b.error;
  EXPECT_EQ(a.plotCount, b.plotCount);
  EXPECT_EQ(a.totalPlotArea, b.totalPlotArea);
  EXPECT_EQ(a.unknownRecordCount, b.unknownRecordCount);
  EXPECT_EQ(a.unknownCodes, b.unknownCodes);
  // Has to stop here on a difference, because the loop indexes both vectors by the size of the
  // first.
  ASSERT_EQ(a.records.size(), b.records.size());
  for (std::size_t i = 0; i < a.records.size(); ++i) {
    // Compares the bytes of the whole record, so numbers must agree to the last bit and any
    // padding must match as well.
    EXPECT_EQ(std::memcmp(&a.records[i], &b.records[i], sizeof(TreeRecord)), 0) << "record " << i;
  }
}

TEST(StandTableTest, EachStandReadsAsItsOwnTreePlotFile) {
  TestFolder folder;
  const std::string a = "1 75 65 1 0.1 802 20.8\n2 75 65 1 0.1 762 9.5\n3 75 65 2 0.1 999 4\n";
  const std::string b = "1 60 70 7 0.2 833 12\n";
  // The table has what the plain files lack: CRLF line ends, leading spaces, a blank line inside
  // stand A and no line end after the last record. None of these may change what is read.
  const std::string table = folder.Write(
      "trees.txt", "STAND TREE AGE SI PLOT ACRES SPCD DBH\r\n"
                   "A 1 75 65 1 0.1 802 20.8\r\n  A 2 75 65 1 0.1 762 9.5\r\n\r\n"
                   "A 3 75 65 2 0.1 999 4\r\nB-2 1 60 70 7 0.2 833 12");
  const StandTable index = IndexStandTable(table);
  ASSERT_TRUE(index.ok()) << index.error;
  ASSERT_EQ(index.stands.size(), 2u);
  EXPECT_EQ(index.stands[0].id, "A");
  EXPECT_EQ(index.stands[0].firstLine, 2);
  EXPECT_EQ(index.stands[1].id, "B-2");
  EXPECT_EQ(index.stands[1].firstLine, 6);

  ExpectSameTrees(ReadTreeLines(table, Lines(index, index.stands[0]), 2),
                  ReadTreePlotFile(folder.Write("a.txt", "header\n" + a)));
  ExpectSameTrees(ReadTreeLines(table, Lines(index, index.stands[1]), 6),
                  ReadTreePlotFile(folder.Write("b.txt", "header\n" + b)));
}

struct BadLines {
  const char* name;
  const char* text;  // after the header line
  const char* message;  // after the path
};

class StandTableErrorTest : public ::testing::TestWithParam<BadLines> {};

// Errors in the records of a stand belong to that stand alone, with the line of the table.
TEST_P(StandTableErrorTest, NamesTheLineOfTheTable) {
  TestFolder folder;
  const std::string path = folder.Write("trees.txt", std::string("header\n") + GetParam().text);
  const StandTable index = IndexStandTable(path);
  ASSERT_TRUE(index.ok()) << index.error;
  const StandTableEntry& last = index.stands.back();
  const TreePlotFile file = ReadTreeLines(path, Lines(index, last), last.firstLine);
  EXPECT_EQ(file.error, path + GetParam().message);
  // The good records before the faulty one are dropped too, as with the first line of B in BadDbh.
  EXPECT_TRUE(file.records.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StandTableErrorTest,
    ::testing::Values(
        BadLines{"BadDbh", "A 1 75 65 1 0.1 802 20.8\nB 1 75 65 1 0.1 802 20.8\nB 2 75 65 1 0.1 802 x\n",
                 ": line 4: dbh: \"x\" is not a number"},
        BadLines{"ShortLine", "A 1 75 65 1 0.1 802\nA 2 75 65 1 0.1 802 3\n",
                 ": line 2 holds 6 of the 7 numbers of a tree record"},
        BadLines{"LongLine", "A 1 75 65 1 0.1 802 3 4\n",
                 ": line 2 holds more than the stand id and the 7 numbers of a tree record"}),
    [](const auto& info) { return std::string(info.param.name); });

class StandTableIndexErrorTest : public ::testing::TestWithParam<BadLines> {};

TEST_P(StandTableIndexErrorTest, RefusesTheWholeTable) {
  TestFolder folder;
  const std::string path = folder.Write("trees.txt", std::string("header\n") + GetParam().text);
  const StandTable index = IndexStandTable(path);
  EXPECT_EQ(index.error, path + GetParam().message);
  // The list built from a refused table is empty, so no stand of it can run. kNoFile says that
  // there is no repro table.
  EXPECT_TRUE(ReadStandTables(path, kNoFile).stands.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StandTableIndexErrorTest,
    ::testing::Values(
        BadLines{"LinesApart", "A 1 75 65 1 0.1 802 3\nB 1 75 65 1 0.1 802 3\nA 2 75 65 1 0.1 802 3\n",
                 ": line 4, column 1 (stand id): the lines of stand \"A\" do not follow each "
                 "other: its earlier lines end on line 2"},
        BadLines{"UnsafeId", "a/b 1 75 65 1 0.1 802 3\n",
                 ": line 2, column 1 (stand id): the stand id \"a/b\" contains \"/\"; a stand id "
                 "names a folder, so only letters, digits, '-', '_', '.' and inner spaces are "
                 "taken"},
        BadLines{"CaseTwin", "Ab 1 75 65 1 0.1 802 3\nAB 1 75 65 1 0.1 802 3\n",
                 ": line 3, column 1 (stand id): stand \"AB\" differs from stand \"Ab\" of line 2 "
                 "only in case"},
        BadLines{"NoLines", "\n\n", " holds no stand lines (the first line is always skipped as a header)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StandTableTest, StandsComeInTreeTableOrderThenReproOnlyStands) {
  TestFolder folder;
  const std::string trees =
      folder.Write("t.txt", "h\nB 1 75 65 1 0.1 802 3\nA 1 75 65 1 0.1 802 3\n");
  const std::string repro = folder.Write(
      "r.txt", "h\nC 1 1 3 1 0.01 -1 -1 802 0.3 10\nA 1 1 3 1 0.01 -1 -1 802 0.3 10\n");
  // The tree table gives B, A and the repro table C, A. A is already known and gains its repro
  // lines in place, while C is new and goes to the end: B, A, C.
  const StandList list = ReadStandTables(trees, repro);
  ASSERT_TRUE(list.ok()) << list.error;
  ASSERT_EQ(list.stands.size(), 3u);
  EXPECT_EQ(list.stands[0].id, "B");
  EXPECT_TRUE(list.stands[0].trees.given());
  EXPECT_FALSE(list.stands[0].repro.given());
  EXPECT_EQ(list.stands[1].id, "A");
  EXPECT_TRUE(list.stands[1].repro.given());
  EXPECT_EQ(list.stands[2].id, "C");
  EXPECT_FALSE(list.stands[2].trees.given());
  EXPECT_EQ(list.input, trees + ", " + repro);
}

// An editor saving over the table during a run moves every stand's lines: a stand must fail
// rather than take the lines now at its old place.
TEST(StandTableTest, ATableChangedAfterItWasIndexedFailsTheStand) {
  const std::string original = "h\nA 1 75 65 1 0.1 802 3\nB 1 75 65 1 0.1 833 4\n";
  struct Edit {
    const char* name;
    std::string text;
    bool keepTime;  // size and modification time kept: the change time tells
    std::string message;  // after the path
  };
  // The last two edits have exactly the length of the original, so with the time put back neither
  // size nor modification time gives them away.
  const Edit edits[] = {
      {"a line added", original + "C 1 75 65 1 0.1 802 5\n", false,
       ": the file changed while the run read it (its size, time or inode is not what it was "
       "when the run first read it); run again on the new file"},
      {"a same-size edit, its time put back", "h\nA 1 75 65 1 0.1 802 4\nB 1 75 65 1 0.1 833 4\n",
       true,
       ": the file changed while the run read it (its size, time or inode is not what it was "
       "when the run first read it); run again on the new file"},
      {"the stands' lines swapped", "h\nB 1 75 65 1 0.1 833 4\nA 1 75 65 1 0.1 802 3\n", true,
       ": the file changed while the run read it (its size, time or inode is not what it was "
       "when the run first read it); run again on the new file"},
  };
  for (const Edit& edit : edits) {
    TestFolder folder;
    const std::string path = folder.Write("t.txt", original);
    const StandTable table = IndexStandTable(path);
    ASSERT_TRUE(table.ok()) << table.error;
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    // Opening for reading and writing overwrites in place and keeps the inode. No edit is shorter
    // than the original, so no old text is left at the end. The temporary stream closes with this
    // statement, before the times are set.
    std::ofstream(path, std::ios::binary | std::ios::in | std::ios::out) << edit.text;
    if (edit.keepTime) {
      const timespec times[2] = {before.st_atim, before.st_mtim};
      // utimensat sets access and modification time but moves the change time to now, and that is
      // the trace that remains.
      ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    } else {
      // A time that differs however coarse the file system's clock.
      const timespec times[2] = {before.st_atim, {before.st_mtim.tv_sec + 10, 0}};
      ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
    std::string lines, error;
    // Stand A is asked for, whose own line is untouched by the added line at the end; the read
    // still fails, because the check covers the whole file.
    EXPECT_FALSE(ReadEntryLines(table, table.stands[0], lines, error)) << edit.name;
    EXPECT_EQ(error, path + edit.message) << edit.name;
  }
}

}  // namespace
}  // namespace grove
