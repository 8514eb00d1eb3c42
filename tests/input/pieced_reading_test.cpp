// A file read in pieces on several threads gives what it gives on one thread: the same records
// in the same order, the same plots and plot area to the last bit, the same unknown codes, and
// for a bad file the very same message (the first fault's line, never a later piece's).

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/readers.h"
#include "tests/support/scratch_folder.h"

namespace grove {
namespace {

namespace fs = std::filesystem;

// `lines` tree lines of plots of 3 lines, a species code unknown to the table every 7th line
// and a plot whose lines come in two runs.
std::string TreeLines(int lines, const char* lineEnd = "\n") {
  const int codes[] = {802, 837, 806, 316, 407, 693, 491, 833};
  std::string text;
  for (int i = 1; i <= lines; ++i) {
    const int plot = i == lines / 2 ? 1 : i / 3 + 1;
    const int code = i % 7 == 0 ? 999 : codes[i % 8];
    text += std::to_string(i) + " " + std::to_string(60 + i % 9) + " " + std::to_string(50 + i % 5) +
            " " + std::to_string(plot) + " 0." + std::to_string(1 + i % 3) + " " +
            std::to_string(code) + " " + std::to_string(2 + i % 25) + "." + std::to_string(i % 10) +
            lineEnd;
  }
  return text;
}

std::string ReproLines(int lines) {
  std::string text;
  for (int i = 1; i <= lines; ++i)
    text += std::to_string(i) + " 1 3 " + std::to_string(i / 4 + 1) + " 0.01 -1 " +
            std::to_string(i % 3) + " " + (i % 5 == 0 ? "318" : "802") + " " +
            std::to_string(i % 2) + ".5 10\n";
  return text;
}

const char kHeader[] = "TREE AGE SI PLOT ACRES SPCD DBH\n";

struct Variant {
  const char* name;
  std::string text;
};

// Builds the texts on which pieced and whole reading are compared, good and bad alike. No expected
// result is stored, as the whole read supplies it.
std::vector<Variant> TreeVariants() {
  const std::string body = TreeLines(300);
  std::string lateFault = kHeader + body;
  lateFault.replace(lateFault.rfind(" 806 "), 5, " 8O6 ");
  std::string twoFaults = lateFault;
  twoFaults.replace(twoFaults.find(" 0.2 "), 5, " 0.0 ");
  std::string shortLast = kHeader + body;
  // The last line ends in "407 2.0" and a line feed. Cutting 6 bytes leaves "40" as its end, a
  // record of six values instead of seven.
  shortLast.resize(shortLast.size() - 6);
  // The variants aim at places where a cut could go wrong: line ends of three kinds, runs of
  // blanks, records that go on over a line end, and a line of 3000 blanks, longer than most of the
  // piece sizes.
  return {
      {"LineFeeds", kHeader + body},
      {"CarriageReturnLineFeeds", std::string("TREE AGE\r\n") + TreeLines(300, "\r\n")},
      {"CarriageReturnsAlone", std::string("TREE AGE\r") + TreeLines(300, "\r")},
      {"BlankLinesAndBlanks", kHeader + std::string("\n\n   \t\n") + TreeLines(120, " \n\n") +
                                  "  \t" + TreeLines(40)},
      {"RecordsOverSeveralLines", kHeader + std::string("1 60 50 1 0.1\n802 10.5 2 60\n50 1 0.1 806 3\n") + body},
      {"NoLineEndAtTheEnd", kHeader + body.substr(0, body.size() - 1)},
      {"FirstPlotNumberedZero", kHeader + std::string("1 60 50 0 0.1 802 10.5\n") + body},
      {"BadNumberLate", lateFault},
      {"BadNumbersEarlyAndLate", twoFaults},
      {"ShortLastRecord", shortLast},
      {"HeaderOnly", kHeader},
      {"OneLongLine", kHeader + std::string(3000, ' ') + body},
  };
}

class PiecedReadingTest : public ::testing::Test {
 protected:
  // Each call overwrites the same file, so all reads of one text must be done before the next is
  // written. Binary mode keeps the carriage returns and line feeds exactly as given.
  std::string Write(const std::string& text) {
    const fs::path path = folder_.path() / "file.txt";
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  test_support::ScratchFolder folder_;
};

// Compares the bytes, with no tolerance: a sum added in another order may differ in its last bit
// and must fail here. Unlike ==, it also tells 0.0 from -0.0.
bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The species names are compared as text, because equal names need not be at the same address.
bool SameRecord(const TreeRecord& a, const TreeRecord& b) {
  return a.column1 == b.column1 && a.column2 == b.column2 && a.column3 == b.column3 &&
         a.plotNumber == b.plotNumber && a.speciesCode == b.speciesCode &&
         a.sppRow == b.sppRow && a.majRow == b.majRow && a.oakRow == b.oakRow &&
         Same(a.dbh, b.dbh) && Same(a.stumpDiameter, b.stumpDiameter) &&
         std::strcmp(SpeciesNameOf(a), SpeciesNameOf(b)) == 0;
}

bool SameRecord(const ReproRecord& a, const ReproRecord& b) {
  return a.column1 == b.column1 && a.column2 == b.column2 && a.column3 == b.column3 &&
         a.plotNumber == b.plotNumber && a.speciesCode == b.speciesCode &&
         a.column6 == b.column6 && a.column7 == b.column7 && Same(a.column9, b.column9) &&
         Same(a.column10, b.column10) && a.sppRow == b.sppRow && a.majRow == b.majRow &&
         a.oakRow == b.oakRow && std::strcmp(SpeciesNameOf(a), SpeciesNameOf(b)) == 0;
}

// Serves both kinds of file; the record type picks the SameRecord overload. A failed ASSERT leaves
// only this function, so the caller's loops go on to the next split.
template <class Record>
void ExpectSameFile(const PlotFile<Record>& pieced, const PlotFile<Record>& whole,
                    const std::string& what) {
  EXPECT_EQ(pieced.error, whole.error) << what;
  EXPECT_EQ(pieced.plotCount, whole.plotCount) << what;
  // Bit for bit: the areas are added in the same order.
  EXPECT_TRUE(Same(pieced.totalPlotArea, whole.totalPlotArea)) << what;
  EXPECT_EQ(pieced.unknownRecordCount, whole.unknownRecordCount) << what;
  EXPECT_EQ(pieced.unknownCodes, whole.unknownCodes) << what;
  EXPECT_EQ(pieced.expansions, whole.expansions) << what;
  // The sizes must agree before the loop, which indexes both vectors by the length of one.
  ASSERT_EQ(pieced.records.size(), whole.records.size()) << what;
  for (std::size_t i = 0; i < whole.records.size(); ++i) {
    ASSERT_TRUE(SameRecord(pieced.records[i], whole.records[i])) << what << ", record " << i;
  }
}

// 16 bytes is less than any generated tree line, so cuts fall inside records, while 4096 still
// divides the 300-line body, which is over 6600 bytes.
constexpr std::size_t kPieceSizes[] = {16, 45, 64, 333, 4096};

TEST_F(PiecedReadingTest, TreeFilesReadAsOnOneThread) {
  for (const Variant& variant : TreeVariants()) {
    const std::string path = Write(variant.text);
    // Read once without a split, as the reference for all ten combinations of piece size and
    // thread count.
    const TreePlotFile whole = ReadTreePlotFile(path);
    for (std::size_t piece : kPieceSizes) {
      for (int threads : {2, 5}) {
        const TreePlotFile pieced = ReadTreePlotFile(path, {}, ReadSplit{threads, 0, piece});
        ExpectSameFile(pieced, whole,
                       std::string(variant.name) + ", pieces of " + std::to_string(piece) +
                           " bytes, " + std::to_string(threads) + " threads");
      }
    }
  }
}

TEST_F(PiecedReadingTest, TheFirstFaultIsToldWhateverPieceHoldsALaterOne) {
  std::string text = kHeader + TreeLines(2000);
  const std::size_t early = text.find("\n", text.find("\n") + 1) + 1;  // line 3
  text.insert(early + text.substr(early).find(' ') + 1, "x");
  // The last area in the file becomes negative, a second fault some 2000 lines later that another
  // thread may meet first.
  text.replace(text.rfind(" 0."), 3, " -0.");
  const std::string path = Write(text);
  const TreePlotFile pieced = ReadTreePlotFile(path, {}, ReadSplit{8, 0, 256});
  EXPECT_EQ(pieced.error, ReadTreePlotFile(path).error);
  EXPECT_NE(pieced.error.find(": line 3: column 2: \"x"), std::string::npos) << pieced.error;
  // A faulty file gives no records at all, not even those of pieces read without a fault.
  EXPECT_TRUE(pieced.records.empty());
}

TEST_F(PiecedReadingTest, ReproFilesReadAsOnOneThread) {
  const std::string header = "LINE C2 C3 PLOT ACRES K L SPCD X Y\n";
  std::string negative = header + ReproLines(400);
  negative.replace(negative.rfind(" 1.5 "), 5, " -1.5 ");
  // The three texts are a good file, one with the late negative value, and a header with no
  // records.
  for (const std::string& text : {header + ReproLines(400), negative, header}) {
    const std::string path = Write(text);
    const ReproPlotFile whole = ReadReproPlotFileOnly(path);
    for (std::size_t piece : kPieceSizes) {
      const ReproPlotFile pieced = ReadReproPlotFileOnly(path, {}, ReadSplit{3, 0, piece});
      ExpectSameFile(pieced, whole, "pieces of " + std::to_string(piece) + " bytes");
    }
  }
}

TEST_F(PiecedReadingTest, SmallFilesAndOneThreadAreNotPieced) {
  // Below the size that pays for threads, and with one thread, the file is read whole: a
  // read that is stopped before it starts says so either way.
  const std::string path = Write(kHeader + TreeLines(50));
  std::stop_source stop;
  // Stop is requested before the read begins, so the result does not depend on timing.
  stop.request_stop();
  EXPECT_EQ(ReadTreePlotFile(path, stop.get_token(), ReadSplit{4, 0, 64}).error, kStoppedReading);
  const TreePlotFile whole = ReadTreePlotFile(path);
  // ReadSplit{4} leaves its other values at their defaults, and the empty braces pass a stop token
  // that never asks to stop.
  ExpectSameFile(ReadTreePlotFile(path, {}, ReadSplit{4}), whole, "default size");
  ExpectSameFile(ReadTreePlotFile(path, {}, ReadSplit{1, 0, 64}), whole, "one thread");
}

}  // namespace
}  // namespace grove
