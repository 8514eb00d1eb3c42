/*
 * Checks how the tree and advanced reproduction plot files become records, plot counts, summed
 * areas, unknown-species tallies and error messages. A typical test writes a small text file into
 * a scratch folder, passes its path to ReadTreePlotFile or ReadReproPlotFile and compares the
 * returned struct. The folder is also the working directory, because the reproduction reader
 * creates or empties error.log there. Error texts are mostly compared in full, so a new wording in
 * a reader has to be repeated here. The last tests read stored inventories and check the memory
 * estimate.
 */
#include "input/readers.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/plot_file_reader.h"
#include "tests/support/scratch_folder.h"

namespace grove {
namespace {

namespace fs = std::filesystem;

class ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test_support::ScratchPath();
    // A run that died before TearDown may have left files here; remove_all does nothing if the
    // path does not exist.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The advanced reproduction reader leaves "error.log" in the working directory.
    previousDir_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    // The process leaves the folder before it is deleted; otherwise the next test would start in a
    // working directory that no longer exists.
    fs::current_path(previousDir_);
    std::error_code ignored;
    // Deleting the entries needs the owner's rights on the folder, so they are added back first.
    // The error_code overloads keep a failed cleanup from throwing.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir_, ignored);
  }
  // Creates or replaces the file and returns its full path. Binary mode keeps the bytes as given,
  // which the tests with \r\n, lone \r and NUL bytes rely on. The temporary stream is destroyed at
  // the end of its statement, so the file is complete before a reader opens it.
  std::string Write(const std::string& name, const std::string& content) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }
  fs::path dir_;
  fs::path previousDir_;
};

// Runs a block in another working directory and comes back.
class InDirectory {
 public:
  // previous_ is initialised before the body changes directory. The destructor also brings the
  // process back when a failed ASSERT returns early from the test.
  explicit InDirectory(const fs::path& dir) : previous_(fs::current_path()) { fs::current_path(dir); }
  ~InDirectory() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

constexpr const char* kTreeHeader = "TREE AGE SI PLOT ACRES SPCD DBH\n";
constexpr const char* kReproHeader = "LINE C2 C3 PLOT ACRES K L SPCD X Y\n";

// TreeLine(2, 0.2, 7) gives "1 65 60 2 0.2 7 10": the first three columns are fixed, and the
// stream writes 10.0 as 10.
std::string TreeLine(int plot, double plotSize = 0.1, int code = 802, double dbh = 10.0) {
  std::ostringstream line;
  line << "1 65 60 " << plot << ' ' << plotSize << ' ' << code << ' ' << dbh << '\n';
  return line.str();
}

// Each line repeats its plot's size, but the area counts it once per plot: 0.1 + 0.1 = 0.2, where
// a sum over the five lines would give 0.5.
TEST_F(ReaderTest, TreeFileOfTwoPlots) {
  std::string text = kTreeHeader;
  for (int i = 0; i < 3; ++i) text += TreeLine(1);
  for (int i = 0; i < 2; ++i) text += TreeLine(2);
  const TreePlotFile file = ReadTreePlotFile(Write("trees.txt", text));
  ASSERT_TRUE(file.ok()) << file.error;
  EXPECT_EQ(file.records.size(), 5u);
  EXPECT_EQ(file.plotCount, 2);
  EXPECT_DOUBLE_EQ(file.totalPlotArea, 0.2);
  // A file's records stand for one tree each on its plots: no expansion of their own.
  EXPECT_TRUE(file.expansions.empty());
}

// Whole numbers may carry a sign and dbh an exponent: 1.6e1 is 16. The exact comparison of the
// plot size requires conversion to the same double as the literal. The three rows are not in the
// file; they belong to species code 694.
TEST_F(ReaderTest, TreeRecordHoldsItsValuesAndItsSpecies) {
  const TreePlotFile file =
      ReadTreePlotFile(Write("trees.txt", std::string(kTreeHeader) + "-3 +65 60 12 0.04154172 694 1.6e1\n"));
  ASSERT_TRUE(file.ok()) << file.error;
  ASSERT_EQ(file.records.size(), 1u);
  const TreeRecord& tree = file.records[0];
  EXPECT_EQ(tree.column1, -3);
  EXPECT_EQ(tree.column2, 65);
  EXPECT_EQ(tree.column3, 60);
  EXPECT_EQ(tree.plotNumber, 12);
  EXPECT_EQ(file.totalPlotArea, 0.04154172);  // the plot size, as read
  EXPECT_EQ(tree.speciesCode, 694);
  EXPECT_EQ(tree.dbh, 16.0);
  EXPECT_EQ(tree.stumpDiameter, 0.0);
  EXPECT_EQ(file.plotCount, 1);
  EXPECT_STREQ(SpeciesNameOf(tree), "BLACKGUM (SWAMP T.)");
  EXPECT_EQ(tree.sppRow, 34);
  EXPECT_EQ(tree.majRow, 5);
  EXPECT_EQ(tree.oakRow, 4);
}

TEST_F(ReaderTest, ReproFileOfTwoPlots) {
  std::string text = kReproHeader;
  for (int i = 0; i < 4; ++i) text += "1 1 3 1 0.01 -1 -1 802 0.6 12\n";
  for (int i = 0; i < 6; ++i) text += "1 1 3 2 0.01 2 3 316 1.5 12\n";
  const ReproPlotFile file = ReadReproPlotFile(Write("repro.txt", text));
  ASSERT_TRUE(file.ok()) << file.error;
  EXPECT_EQ(file.records.size(), 10u);
  EXPECT_EQ(file.plotCount, 2);
  EXPECT_DOUBLE_EQ(file.totalPlotArea, 0.02);
}

TEST_F(ReaderTest, ReproRecordHoldsItsValuesAndItsSpecies) {
  // No line break follows the last number, so the end of the file has to complete the record.
  const ReproPlotFile file =
      ReadReproPlotFile(Write("repro.txt", std::string(kReproHeader) + "7 -2 4 101 0.01 -1 5 826 0.25 1.2e1"));
  ASSERT_TRUE(file.ok()) << file.error;
  ASSERT_EQ(file.records.size(), 1u);
  const ReproRecord& r = file.records[0];
  EXPECT_EQ(r.column1, 7);
  EXPECT_EQ(r.column2, -2);
  EXPECT_EQ(r.column3, 4);
  EXPECT_EQ(r.plotNumber, 101);
  EXPECT_EQ(file.totalPlotArea, 0.01);  // the plot size, as read
  EXPECT_EQ(r.column6, -1);
  EXPECT_EQ(r.column7, 5);
  EXPECT_EQ(r.speciesCode, 826);
  EXPECT_EQ(r.column9, 0.25);
  EXPECT_EQ(r.column10, 12.0);
  EXPECT_EQ(r.year10Size, 0.0);
  EXPECT_EQ(r.year10Survival, 0.0);
  EXPECT_STREQ(SpeciesNameOf(r), "CHINKAPIN OAK      ");
  EXPECT_EQ(r.sppRow, 17);
  EXPECT_EQ(r.majRow, 13);
  EXPECT_EQ(r.oakRow, 5);
}

struct PlotOrder {
  std::vector<int> plots;  // plot number of each line, in file order
  int plotCount;
  double area;  // plot n has size |n|/10 + 0.1
};

// A plot is a run of neighbouring lines with one plot number, and a number that returns after
// another plot starts a new one. {1, 2, 2, 1, 1} has the runs 1, 2 2 and 1 1: three plots with an
// area of 0.2 + 0.3 + 0.2 = 0.7. The cases with 0 and -5 would fail if such a number were taken to
// mean "no plot yet".
TEST_F(ReaderTest, PlotsAreRunsOfLines) {
  const PlotOrder cases[] = {
      {{1, 1, 1, 2, 2}, 2, 0.2 + 0.3},
      {{1, 2, 2, 1, 1}, 3, 0.2 + 0.3 + 0.2},       // plot 2 between plot 1's lines
      {{1, 2, 1, 2, 1}, 5, 0.2 + 0.3 + 0.2 + 0.3 + 0.2},
      {{0, 0, 1}, 2, 0.1 + 0.2},                    // a first plot numbered 0 keeps its area
      {{0}, 1, 0.1},
      {{0, 3, 0}, 3, 0.1 + 0.4 + 0.1},
      {{-5, -5, 7}, 2, 0.6 + 0.8},
      {{7}, 1, 0.8},
  };
  for (const PlotOrder& c : cases) {
    std::string text = kTreeHeader;
    // The readers refuse sizes that are not greater than 0, hence std::abs: plot -5 gets 0.5 + 0.1
    // = 0.6 instead of -0.4.
    const auto size = [](int plot) { return std::abs(plot) / 10.0 + 0.1; };
    for (int plot : c.plots) text += TreeLine(plot, size(plot));
    const TreePlotFile trees = ReadTreePlotFile(Write("trees.txt", text));
    ASSERT_TRUE(trees.ok()) << trees.error;
    EXPECT_EQ(trees.plotCount, c.plotCount) << ::testing::PrintToString(c.plots);
    EXPECT_NEAR(trees.totalPlotArea, c.area, 1e-12) << ::testing::PrintToString(c.plots);
    EXPECT_EQ(trees.records.size(), c.plots.size());

    std::string repro = kReproHeader;
    for (int plot : c.plots) {
      repro += "1 1 3 " + std::to_string(plot) + " " +
               std::to_string(size(plot)) + " 1 1 802 0.5 12\n";
    }
    const ReproPlotFile tally = ReadReproPlotFile(Write("repro.txt", repro));
    ASSERT_TRUE(tally.ok()) << tally.error;
    EXPECT_EQ(tally.plotCount, c.plotCount) << ::testing::PrintToString(c.plots);
    EXPECT_NEAR(tally.totalPlotArea, c.area, 1e-12) << ::testing::PrintToString(c.plots);
  }
}

// strcmp compares the text of the names, where == would compare addresses. Plot sizes are left to
// the caller, which compares totalPlotArea.
bool SameTree(const TreeRecord& a, const TreeRecord& b) {
  return a.column1 == b.column1 && a.column2 == b.column2 && a.column3 == b.column3 &&
         a.plotNumber == b.plotNumber && a.speciesCode == b.speciesCode && a.dbh == b.dbh &&
         a.sppRow == b.sppRow &&
         a.majRow == b.majRow && a.oakRow == b.oakRow &&
         std::strcmp(SpeciesNameOf(a), SpeciesNameOf(b)) == 0;
}

// After the header a file is one stream of numbers: seven in a row make a record, however blanks
// and line breaks divide them. Each variant must give what the plain reference file gives.
TEST_F(ReaderTest, LineBreaksAndLineEndsDoNotMatter) {
  const std::string body =
      "1 65 60 1 0.1 802 10.5\n2 65 60 1 0.1 806 8\n3 65 60 2 0.2 316 4.25\n";
  const TreePlotFile reference = ReadTreePlotFile(Write("reference.txt", kTreeHeader + body));
  ASSERT_TRUE(reference.ok()) << reference.error;
  ASSERT_EQ(reference.records.size(), 3u);

  // In order: two records on one line; a record over three lines without a final line break; a
  // byte order mark with \r\n; tabs, and 4.25 written as +4.25e0; lone \r; blank lines around the
  // records. If a lone \r did not end a line, the header of the fifth variant would swallow the
  // whole file.
  const std::string variants[] = {
      std::string(kTreeHeader) + "1 65 60 1 0.1 802 10.5 2 65 60 1 0.1 806 8\n3 65 60 2 0.2 316 4.25\n",
      std::string(kTreeHeader) + "1 65 60\n1 0.1\n802 10.5\n2 65 60 1 0.1 806 8\n3 65 60 2 0.2 316 4.25",
      "\xEF\xBB\xBF" "TREE AGE SI PLOT ACRES SPCD DBH\r\n1 65 60 1 0.1 802 10.5\r\n"
      "2 65 60 1 0.1 806 8\r\n3 65 60 2 0.2 316 4.25\r\n",
      "TREE\tAGE\r\n1\t65\t60\t1\t0.1\t802\t10.5\r\n2\t65\t60\t1\t0.1\t806\t8\r\n"
      "  3 65 60 2 0.2 316 +4.25e0",
      "TREE AGE\r1 65 60 1 0.1 802 10.5\r2 65 60 1 0.1 806 8\r3 65 60 2 0.2 316 4.25\r",
      std::string(kTreeHeader) + "\n\n  " + body + "\n \t\n",
  };
  for (const std::string& variant : variants) {
    const TreePlotFile file = ReadTreePlotFile(Write("variant.txt", variant));
    ASSERT_TRUE(file.ok()) << file.error;
    EXPECT_EQ(file.plotCount, reference.plotCount) << variant;
    EXPECT_EQ(file.totalPlotArea, reference.totalPlotArea) << variant;
    ASSERT_EQ(file.records.size(), reference.records.size()) << variant;
    for (std::size_t i = 0; i < file.records.size(); ++i) {
      EXPECT_TRUE(SameTree(file.records[i], reference.records[i])) << variant << " record " << i;
    }
  }
}

// The first line is skipped without regard to its content, so the record of species 802 is lost
// without an error and only 806 remains.
TEST_F(ReaderTest, AFileWithoutHeaderLosesItsFirstTree) {
  const TreePlotFile file =
      ReadTreePlotFile(Write("trees.txt", "1 65 60 1 0.1 802 10.5\n2 65 60 1 0.1 806 8\n"));
  ASSERT_TRUE(file.ok()) << file.error;
  ASSERT_EQ(file.records.size(), 1u);
  EXPECT_EQ(file.records[0].speciesCode, 806);
}

// Every well-formed line counts towards plots and area, whether or not its species is known. Plot
// 1 holds only code 129 but still adds 0.1, so the area is 0.1 + 0.2 + 0.3 = 0.6; without that
// plot it would be 0.5.
TEST_F(ReaderTest, UnknownSpeciesAreLeftOutButTheirPlotsCount) {
  std::string text = kTreeHeader;
  text += TreeLine(1, 0.1, 129);  // a plot of unknown species only
  text += TreeLine(2, 0.2, 802);
  text += TreeLine(2, 0.2, 7);
  text += TreeLine(2, 0.2, 129);
  text += TreeLine(3, 0.3, 802);
  const TreePlotFile file = ReadTreePlotFile(Write("trees.txt", text));
  ASSERT_TRUE(file.ok()) << file.error;
  ASSERT_EQ(file.records.size(), 2u);
  EXPECT_EQ(file.records[0].plotNumber, 2);
  EXPECT_EQ(file.records[1].plotNumber, 3);
  EXPECT_EQ(file.plotCount, 3);
  EXPECT_DOUBLE_EQ(file.totalPlotArea, 0.6);
  EXPECT_EQ(file.unknownRecordCount, 3);
  // Three records are left out but only two codes are listed: each appears once, in the order
  // first met, not sorted.
  EXPECT_EQ(file.unknownCodes, (std::vector<int>{129, 7}));
}

// Having no usable record is not an error as long as there were lines to read. The loss shows in
// the two unknown fields, from which the warning is built: two records, but a single code.
TEST_F(ReaderTest, AFileOfUnknownSpeciesOnlyIsReadWithoutRecords) {
  const std::string path = Write("trees.txt", std::string(kTreeHeader) + TreeLine(1, 0.1, 129) +
                                                 TreeLine(2, 0.1, 129));
  const TreePlotFile file = ReadTreePlotFile(path);
  ASSERT_TRUE(file.ok()) << file.error;
  EXPECT_TRUE(file.records.empty());
  EXPECT_EQ(file.plotCount, 2);
  EXPECT_DOUBLE_EQ(file.totalPlotArea, 0.2);
  EXPECT_EQ(UnknownSpeciesWarning(path, file.unknownRecordCount, file.unknownCodes),
            path + ": 2 records with a species code not in the species table were left out (code 129)");
}

// Lines of the same species are not merged, not even within a plot: code 833 stands twice on plot
// 1 and once on plot 2 and gives three records.
TEST_F(ReaderTest, ASpeciesOnThreeLinesGivesThreeRecordsOfItsRow) {
  std::string text = kTreeHeader;
  text += TreeLine(1, 0.1, 833) + TreeLine(1, 0.1, 316) + TreeLine(1, 0.1, 833) +
          TreeLine(2, 0.1, 833);
  const TreePlotFile file = ReadTreePlotFile(Write("trees.txt", text));
  ASSERT_TRUE(file.ok()) << file.error;
  int northernRedOaks = 0;
  for (const TreeRecord& tree : file.records) northernRedOaks += tree.sppRow == 16;
  EXPECT_EQ(northernRedOaks, 3);
}

// The number of records and the number of codes each choose their own singular or plural. Ten
// codes at most are written out, so twelve end in "and 2 more"; with no records left out there is
// no text at all.
TEST(UnknownSpeciesWarning, SaysHowManyAndWhichCodes) {
  EXPECT_EQ(UnknownSpeciesWarning("trees.txt", 0, {}), "");
  EXPECT_EQ(UnknownSpeciesWarning("trees.txt", 1, {129}),
            "trees.txt: 1 record with a species code not in the species table was left out "
            "(code 129)");
  EXPECT_EQ(UnknownSpeciesWarning("trees.txt", 2, {693, 7}),
            "trees.txt: 2 records with a species code not in the species table were left out "
            "(codes 693, 7)");
  EXPECT_EQ(UnknownSpeciesWarning("repro.txt", 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
            "repro.txt: 12 records with a species code not in the species table were left out "
            "(codes 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 2 more)");
}

struct Malformed {
  bool repro;
  std::string body;  // after the header line
  std::string message;  // after "<path>"
};

// An error leaves no partial result: records is empty and plotCount is 0 even if good lines came
// first. A value is reported with its line, its column and its text as written. A stray word after
// a complete record opens the next record, which is why "dbh" in quotes is reported as column 1.
TEST_F(ReaderTest, MalformedFilesGiveOneClearError) {
  const std::string tree = "1 65 60 1 0.1 802 10.5\n";
  const std::string tally = "1 1 3 1 0.01 -1 -1 802 0.6 12\n";
  // 1e-400 is too small for a double and becomes 0, while 1e999 overflows and is not finite;
  // -1e-320 is still representable, so it is less than 0. Two plots of 1e308 overflow only when
  // added, and 1 / 1e-310 is beyond the largest double, about 1.8e308, so those messages concern
  // the total and name no line. The case with a NUL passes its length, 22, because the text would
  // otherwise end at the NUL; its literal is split so that \0 and 0 do not merge into one octal
  // escape.
  const Malformed cases[] = {
      {false, tree + "2 65 60 1 0.1 802 1O.5\n", ": line 3: dbh: \"1O.5\" is not a number"},
      {false, tree + "2 65 60 1 0,1 802 10\n", ": line 3: plot size: \"0,1\" is not a number"},
      {false, tree + tree + "2 65 60 1\n", ": line 4 holds 4 of the 7 numbers of a tree record"},
      {false, tree + "2 65 60\n1 0.1", ": lines 3-4 hold 5 of the 7 numbers of a tree record"},
      {false, tree + "2 65 60 1 0.1 802.5 10\n", ": line 3: species code: \"802.5\" is not a whole number"},
      {false, tree + "2 65 60 1.0 0.1 802 10\n", ": line 3: plot number: \"1.0\" is not written as a whole number"},
      {false, tree + "2 65 6e1 1 0.1 802 10\n", ": line 3: column 3: \"6e1\" is not written as a whole number"},
      {false, "2147483648 65 60 1 0.1 802 10\n",
       ": line 2: column 1: \"2147483648\" is outside the range of whole numbers, -2147483648 to 2147483647"},
      {false, "1 -2147483649 60 1 0.1 802 10\n",
       ": line 2: column 2: \"-2147483649\" is outside the range of whole numbers, -2147483648 to 2147483647"},
      {false, tree + "2 65 60 1 0.1 802 0\n", ": line 3: dbh: \"0\" is not greater than 0"},
      {false, tree + "2 65 60 1 0.1 802 -4.5\n", ": line 3: dbh: \"-4.5\" is not greater than 0"},
      {false, tree + "2 65 60 1 0.1 802 1e-400\n", ": line 3: dbh: \"1e-400\" is not greater than 0"},
      {false, tree + "2 65 60 1 0.1 802 inf\n", ": line 3: dbh: \"inf\" is not a finite number"},
      {false, tree + "2 65 60 1 0.1 802 nan\n", ": line 3: dbh: \"nan\" is not a finite number"},
      {false, tree + "2 65 60 1 0.1 802 1e999\n", ": line 3: dbh: \"1e999\" is not a finite number"},
      {false, tree + "2 65 60 2 0 802 10\n", ": line 3: plot size: \"0\" is not greater than 0"},
      {false, tree + "2 65 60 2 -0.1 802 10\n", ": line 3: plot size: \"-0.1\" is not greater than 0"},
      {false, tree + "2 65 60 2 NaN 802 10\n", ": line 3: plot size: \"NaN\" is not a finite number"},
      {false, "1 65 60 1 1e308 802 10\n2 65 60 2 1e308 802 10\n",
       ": the plot sizes add up to an area too large to compute with"},
      {false, "", " holds no tree records (the first line is always skipped as a header)"},
      {false, "\n \n\t\n", " holds no tree records (the first line is always skipped as a header)"},
      {false, tree + "2 65 60 1 0.1 802 10 \"dbh\"\n", ": line 3: column 1: \"\"dbh\"\" is not a number"},
      {false, tree + std::string("2 65 60 1 0.1 802 1\0" "0\n", 22),
       ": line 3: dbh: \"1\\x000\" is not a number"},
      {true, tally + "2 1 3 1 0.01 -1 -1 802 -0.5 12\n", ": line 3: column 9 (size value X): \"-0.5\" is less than 0"},
      {true, tally + "2 1 3 1 0.01 -1 -1 802 -1e-320 12\n",
       ": line 3: column 9 (size value X): \"-1e-320\" is less than 0"},
      {true, tally + "2 1 3 1 0.01 -1 -1 802 -inf 12\n",
       ": line 3: column 9 (size value X): \"-inf\" is not a finite number"},
      {true, tally + "2 1 3 1 0.01 -1 -1 802 0.6 nan\n", ": line 3: column 10 (value Y): \"nan\" is not a finite number"},
      {true, tally + "2 1 3 1 0 -1 -1 802 0.6 12\n", ": line 3: plot size: \"0\" is not greater than 0"},
      {true, tally + "2 1 3 1 0.01 -1.5 -1 802 0.6 12\n", ": line 3: column 6: \"-1.5\" is not a whole number"},
      {true, tally + "2 1 3 1 0.01 -1 x -1 802 0.6\n", ": line 3: column 7: \"x\" is not a number"},
      {true, tally + "2 1 3 1 0.01 -1 -1 802\n", ": line 3 holds 8 of the 10 numbers of an advanced reproduction record"},
      // A plot size so small that a value per acre is beyond any number.
      {false, "1 65 60 1 1e-310 802 10\n", ": the plot sizes add up to an area too small to compute with"},
      {true, "1 1 3 1 4e-324 -1 -1 802 0.6 12\n",
       ": the plot sizes add up to an area too small to compute with"},
  };
  // The header of a file saved as UTF-16 text, with a byte order mark or without.
  const std::string littleEndian("T\0R\0E\0E\0\n\0" "1\0 \0", 14);
  // Seven characters of two bytes make the length 14, which must be given because of the NULs. The
  // split literal keeps \0 and 1 from becoming the single escape \01.
  const std::string bigEndian("\0T\0R\0E\0E\0\n" "\0" "1\0 ", 14);
  // Without a byte order mark, the NUL beside each ASCII character is what remains to show that
  // the text is UTF-16, in either byte order.
  for (const std::string& text :
       {"\xFF\xFE" + littleEndian, "\xFE\xFF" + bigEndian, littleEndian, bigEndian}) {
    const std::string path = Write("unicode.txt", text);
    EXPECT_EQ(ReadTreePlotFile(path).error,
              path + ": the file is saved as UTF-16 (\"Unicode\") text; save it as plain text");
  }
  // NUL bytes alone are no UTF-16 text.
  {
    const std::string path = Write("zeros.txt", std::string(100, '\0'));
    EXPECT_EQ(ReadTreePlotFile(path).error,
              path + " holds no tree records (the first line is always skipped as a header)");
  }
  for (const Malformed& c : cases) {
    SCOPED_TRACE(c.message);
    if (c.repro) {
      const std::string path = Write("repro.txt", kReproHeader + c.body);
      const ReproPlotFile file = ReadReproPlotFile(path);
      EXPECT_EQ(file.error, path + c.message) << c.body;
      EXPECT_TRUE(file.records.empty());
      EXPECT_EQ(file.plotCount, 0);
    } else {
      const std::string path = Write("trees.txt", kTreeHeader + c.body);
      const TreePlotFile file = ReadTreePlotFile(path);
      EXPECT_EQ(file.error, path + c.message) << c.body;
      EXPECT_TRUE(file.records.empty());
      EXPECT_EQ(file.plotCount, 0);
    }
  }
}

// Each cause has its own wording. A folder needs a separate check, since POSIX systems let one be
// opened for reading and fail only at the read. The message for an empty name has no path in
// front, as there is none to show.
TEST_F(ReaderTest, FilesThatCannotBeOpened) {
  const std::string missing = (dir_ / "no such trees.txt").string();
  EXPECT_EQ(ReadTreePlotFile(missing).error, missing + ": the file cannot be opened: not found");
  const std::string underMissing = (dir_ / "nowhere" / "trees.txt").string();
  EXPECT_EQ(ReadTreePlotFile(underMissing).error, underMissing + ": the file cannot be opened: not found");
  EXPECT_EQ(ReadReproPlotFile(missing).error, missing + ": the file cannot be opened: not found");
  EXPECT_EQ(ReadTreePlotFile(dir_.string()).error,
            dir_.string() + ": the file cannot be opened: it is a folder, not a file");
  EXPECT_EQ(ReadTreePlotFile("").error, "the file name is empty, so no file can be opened");
  // A file that opens but cannot be read: the process's own memory at address 0.
  if (fs::exists("/proc/self/mem")) {
    // Nothing is mapped at address 0, so the first read fails. A reader that took this for the end
    // of the file would report missing records instead.
    EXPECT_EQ(ReadTreePlotFile("/proc/self/mem").error,
              "/proc/self/mem: the file cannot be read: input/output error");
  }
}

TEST_F(ReaderTest, FileWithoutReadPermission) {
  const std::string path = Write("trees.txt", std::string(kTreeHeader) + TreeLine(1));
  fs::permissions(path, fs::perms::none);
  const std::string expected = path + ": the file cannot be opened: permission denied";
  if (::geteuid() != 0) {
    EXPECT_EQ(ReadTreePlotFile(path).error, expected);
    return;
  }
  // Root reads every file: read it as the user nobody, in a child process.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child answers through its exit status: 0 for the expected message, 1 for another, 2 if it
  // could not change user. The group goes first, because after setuid the process may no longer
  // change it. _exit ends the child without running the exit handlers or flushing the output
  // buffers it inherited from the parent, and keeps it from going on with the other tests.
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    ::_exit(ReadTreePlotFile(path).error == expected ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // Status 2 says nothing about the reader, so the test is skipped rather than failed where
  // changing user is not permitted.
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "cannot become the user nobody";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the message was not: " << expected;
}

// The first read has to create the file, the second to empty one with old content. The reader uses
// the bare name, which leads to dir_ because SetUp made it the working directory.
TEST_F(ReaderTest, ReproReaderLeavesAnEmptyErrorLog) {
  const std::string path = Write("repro.txt", std::string(kReproHeader) + "1 1 3 1 0.01 -1 -1 802 0.6 12\n");
  ASSERT_TRUE(ReadReproPlotFile(path).ok());
  ASSERT_TRUE(fs::exists(dir_ / "error.log"));
  EXPECT_EQ(fs::file_size(dir_ / "error.log"), 0u);

  Write("error.log", "left from before\n");
  ASSERT_TRUE(ReadReproPlotFile(path).ok());
  EXPECT_EQ(fs::file_size(dir_ / "error.log"), 0u);
}

TEST_F(ReaderTest, ReproReaderReadsOnWhenErrorLogCannotBeMade) {
  fs::create_directory(dir_ / "error.log");  // a folder of that name cannot be opened as a file
  const std::string path = Write("repro.txt", std::string(kReproHeader) + "1 1 3 1 0.01 -1 -1 802 0.6 12\n");
  const ReproPlotFile file = ReadReproPlotFile(path);
  ASSERT_TRUE(file.ok()) << file.error;
  EXPECT_EQ(file.records.size(), 1u);
}

// error.log is emptied by every read of an advanced reproduction plot file, but never through
// a link: whatever the link leads to keeps its content, and the read stops with a message.
TEST_F(ReaderTest, ErrorLogThatIsALinkStopsTheRead) {
  const std::string path = Write("repro.txt", std::string(kReproHeader) + "1 1 3 1 0.01 -1 -1 802 0.6 12\n");
  const std::string kept = "the user's notes\n";
  const std::string symbolic = ErrorLogLinkError("a link to another file");
  const std::string hard = ErrorLogLinkError("a second name (a hard link) of another file");
  EXPECT_EQ(symbolic,
            "error.log: is a link to another file; reading the advanced reproduction plot file "
            "empties \"error.log\" in the working folder, so the run stops rather than empty that "
            "file: remove the link or start the program in another folder");
  // make is called inside the loop, after the previous case has been cleared away, because all
  // three cases use the same two file names.
  struct Case {
    const char* name;
    std::function<void()> make;
    std::string error;
  };
  const Case cases[] = {
      {"symbolic link", [&] { fs::create_symlink(Write("notes.txt", kept), dir_ / "error.log"); }, symbolic},
      {"dangling symbolic link", [&] { fs::create_symlink(dir_ / "notes.txt", dir_ / "error.log"); }, symbolic},
      {"hard link", [&] { fs::create_hard_link(Write("notes.txt", kept), dir_ / "error.log"); }, hard},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // remove deletes a link itself and not its target, so notes.txt is deleted separately; the
    // dangling case needs it to be absent.
    fs::remove(dir_ / "error.log");
    fs::remove(dir_ / "notes.txt");
    c.make();
    const ReproPlotFile file = ReadReproPlotFile(path);
    EXPECT_EQ(file.error, c.error);
    EXPECT_TRUE(file.records.empty());
    // For the first and third case the old text must be intact. In the dangling case a notes.txt
    // created through the link would also end up here and fail, since it would lack that text.
    if (fs::exists(dir_ / "notes.txt")) {
      std::ifstream in(dir_ / "notes.txt");
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kept);
    } else {
      // symlink_status looks at the link itself rather than its target: error.log must not have
      // been replaced by an ordinary file.
      EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / "error.log")) &&
                   !fs::is_symlink(fs::symlink_status(dir_ / "error.log")));
    }
  }
  // A FIFO of that name is no marker file: it is left alone, and nothing waits for a reader.
  fs::remove(dir_ / "error.log");
  // A plain open of a FIFO for writing blocks until someone opens the reading end, so a reader
  // that tried it would hang this test.
  ASSERT_EQ(::mkfifo((dir_ / "error.log").c_str(), 0600), 0);
  const ReproPlotFile file = ReadReproPlotFile(path);
  EXPECT_TRUE(file.ok()) << file.error;
  EXPECT_EQ(file.records.size(), 1u);
}

// A stand without advanced reproduction: a file of the header alone is read, with no records
// and no plots.
TEST_F(ReaderTest, ReproFileWithoutStemsIsRead) {
  // The last two texts are a header without a line break and a file of no bytes. The tree reader
  // answers such files with an error, but here ok() holds and NoStemsWarning supplies the notice.
  for (const std::string& text : {std::string(kReproHeader), std::string(kReproHeader) + "\n  \r\n\t\n",
                                 std::string("LINE C2 C3 PLOT ACRES K L SPCD X Y"), std::string()}) {
    const ReproPlotFile file = ReadReproPlotFile(Write("repro.txt", text));
    EXPECT_TRUE(file.ok()) << file.error;
    EXPECT_TRUE(file.records.empty());
    EXPECT_EQ(file.plotCount, 0);
    EXPECT_EQ(file.totalPlotArea, 0.0);
    EXPECT_EQ(file.unknownRecordCount, 0);
  }
  EXPECT_EQ(NoStemsWarning("repro.txt"),
            "repro.txt holds no stems (the first line is always skipped as a header): every "
            "advanced reproduction table of this run is 0");
}

// Seedlings too small to measure are tallied with a size value of 0.
TEST_F(ReaderTest, SizeValueZeroIsRead) {
  // Negative zero compares equal to 0.0, so "-0" is not less than 0 and is accepted like the other
  // two spellings.
  const ReproPlotFile file = ReadReproPlotFile(
      Write("repro.txt", std::string(kReproHeader) + "1 1 3 1 0.01 -1 -1 802 0 12\n"
                                                     "2 1 3 1 0.01 -1 -1 802 -0 12\n"
                                                     "3 1 3 1 0.01 -1 -1 802 0.0e5 12\n"));
  ASSERT_TRUE(file.ok()) << file.error;
  ASSERT_EQ(file.records.size(), 3u);
  for (const ReproRecord& record : file.records) EXPECT_EQ(record.column9, 0.0);
}

// A file with a line beyond the bound stops at that line, without reading the rest: an
// endless device, a huge file of NUL bytes, a header as long as a whole file. The bound is
// exact: a header of exactly kMaxLineBytes is still a header.
TEST_F(ReaderTest, EndlessAndAbsurdFilesStopAtTheirFirstBadLine) {
  const std::string record = "1 65 60 1 0.1 802 10\n";
  // A sparse file: `nulBytes` NUL bytes after `before`, then `after`.
  const auto sparse = [&](const std::string& name, const std::string& before, std::uint64_t nulBytes,
                          const std::string& after) {
    const std::string path = Write(name, before);
    // "r+b" opens the file without emptying it. ftruncate then extends it, and the added range
    // reads as NUL bytes, usually without taking up disk blocks, which keeps even the 2 GB file
    // cheap to make.
    std::FILE* file = std::fopen(path.c_str(), "r+b");
    EXPECT_EQ(::ftruncate(::fileno(file), static_cast<off_t>(before.size() + nulBytes)), 0);
    // ftruncate does not move the file position; without the seek, `after` would overwrite the
    // start of the file.
    std::fseek(file, 0, SEEK_END);
    std::fwrite(after.data(), 1, after.size(), file);
    std::fclose(file);
    return path;
  };
  const std::string tooLong = " is longer than 64 MB: not an inventory file";
  // The line break does not count towards the bound: kMaxLineBytes NUL bytes pass as a header, and
  // one more is refused below.
  const std::string headerAtTheBound = sparse("bound.txt", "", kMaxLineBytes, "\n" + record);
  const TreePlotFile atTheBound = ReadTreePlotFile(headerAtTheBound);
  EXPECT_TRUE(atTheBound.ok()) << atTheBound.error;
  EXPECT_EQ(atTheBound.records.size(), 1u);

  const std::string headerBeyond = sparse("beyond.txt", "", kMaxLineBytes + 1, "\n" + record);
  EXPECT_EQ(ReadTreePlotFile(headerBeyond).error, headerBeyond + ": line 1" + tooLong);
  // The shift is made in 64 bits because 2147483648 does not fit an int. The long line comes after
  // a header and a good record, so the bound is shown to hold for later lines too.
  const std::string huge = sparse("huge.txt", "TREE\n" + record + "1 ", std::uint64_t{2} << 30, "");
  EXPECT_EQ(ReadTreePlotFile(huge).error, huge + ": line 3" + tooLong);
  const std::string blanks = Write("blanks.txt", "TREE\n" + std::string(kMaxLineBytes + 1, ' ') + "\n" + record);
  EXPECT_EQ(ReadTreePlotFile(blanks).error, blanks + ": line 2" + tooLong);
  EXPECT_EQ(ReadReproPlotFile("/dev/zero").error, "/dev/zero: line 1" + tooLong);
  // Random bytes: some error, at once.
  const TreePlotFile random = ReadTreePlotFile("/dev/urandom");
  EXPECT_FALSE(random.ok());
  EXPECT_EQ(random.error.rfind("/dev/urandom: ", 0), 0u) << random.error;
}

// records counts only those kept: a file with 27 records and 3 unknown ones holds 30 in all.
struct RealFile {
  const char* name;
  bool repro;
  std::size_t records;
  int plotCount;
  double area;
  int unknownRecords;
  std::vector<int> unknownCodes;
};

TEST(RealInventories, ReadWithoutError) {
  const double subplot = 0.04154172, microplot = 0.0033373;
  // The areas are written as plots of each size: 4 * 0.04154172 + 0.0033373 = 0.16950418 for the
  // first file. The reproduction file with a single record still has 4 plots, because records left
  // out count towards plots.
  const RealFile files[] = {
      {"fia_ri_plot129_trees.txt", false, 27, 5, 4 * subplot + microplot, 3, {372, 371}},
      {"fia_ri_plot99_trees.txt", false, 21, 6, 4 * subplot + 2 * microplot, 12, {372}},
      {"fvs_cs_s248112_trees.txt", false, 23, 10, 0.5, 0, {}},
      {"fia_ri_plot129_repro.txt", true, 1, 4, 4 * microplot, 7, {129, 372}},
      {"fia_ri_plot99_repro.txt", true, 7, 4, 4 * microplot, 5, {129}},
      {"fvs_cs_s248112_repro.txt", true, 8, 3, 0.03, 0, {}},
  };
  const auto dir = fs::temp_directory_path() / ("grove-realdata-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  {
    // Takes up the error.log of the reproduction reads, as this test has no fixture. The inner
    // block ends before remove_all so that the process is out of the folder when it is deleted.
    const InDirectory here(dir);
    for (const RealFile& expected : files) {
      const std::string path = std::string(GROVE_TEST_DATA_DIR) + "/realdata/" + expected.name;
      if (expected.repro) {
        const ReproPlotFile file = ReadReproPlotFile(path);
        ASSERT_TRUE(file.ok()) << file.error;
        EXPECT_EQ(file.records.size(), expected.records) << expected.name;
        EXPECT_EQ(file.plotCount, expected.plotCount) << expected.name;
        EXPECT_NEAR(file.totalPlotArea, expected.area, 1e-12) << expected.name;
        EXPECT_EQ(file.unknownRecordCount, expected.unknownRecords) << expected.name;
        EXPECT_EQ(file.unknownCodes, expected.unknownCodes) << expected.name;
      } else {
        const TreePlotFile file = ReadTreePlotFile(path);
        ASSERT_TRUE(file.ok()) << file.error;
        EXPECT_EQ(file.records.size(), expected.records) << expected.name;
        EXPECT_EQ(file.plotCount, expected.plotCount) << expected.name;
        EXPECT_NEAR(file.totalPlotArea, expected.area, 1e-12) << expected.name;
        EXPECT_EQ(file.unknownRecordCount, expected.unknownRecords) << expected.name;
        EXPECT_EQ(file.unknownCodes, expected.unknownCodes) << expected.name;
      }
    }
  }
  fs::remove_all(dir);
}


// The records are reserved once the first record is read: about one per stretch of the file
// as long as that record, but never more than the densest file of that size could fill (a
// short first record followed by blank lines must not ask for many times the memory).
TEST(RecordRoom, GuessedFromTheFirstRecordButNoMoreThanTheFileCanHold) {
  // The usual file: 1000 lines of 25 bytes after a header.
  const std::size_t usual = RecordRoom(32 + 1000 * 25, 25, 7);
  // 25032 bytes at 25 bytes a record make about 1001, and the upper limit leaves room for a modest
  // margin.
  EXPECT_GE(usual, 1000u);
  EXPECT_LE(usual, 1200u);
  // A first record of 14 bytes ("1 1 1 1 1 1 1\n"), then a megabyte of blank lines.
  EXPECT_LE(RecordRoom(1000000, 14, 7), 1000000u / 14 + 1);
  // The last argument is the count of numbers in a record. Ten one-digit numbers, each with a
  // separator, take 20 bytes, so a megabyte holds about 50000 records even though the first
  // record's length of 1 suggests a million. For seven numbers the densest record takes 14 bytes.
  EXPECT_LE(RecordRoom(1000000, 1, 10), 1000000u / 20 + 1);
  // A pipe has no size: the records grow as they come.
  EXPECT_LE(RecordRoom(0, 25, 7), 1u);
}

}  // namespace
}  // namespace grove
