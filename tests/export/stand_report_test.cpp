// The stand report read back with poppler's tools: pages, page size, the text of the outlook
// table, the charts drawn; and a report that cannot be written.

#include <regex>

#include "export/stand_report_pdf.h"
#include "model/outlook.h"
#include "tests/export/export_fixtures.h"

namespace grove {
namespace {

using testing::CommandOutput;
using testing::Quoted;

class StandReportTest : public testing::ExportTest {
 protected:
  std::string Write(const StandInputs& inputs, std::optional<double> goal) {
    const std::string path = Path("stand.pdf");
    std::string reason;
    EXPECT_TRUE(WriteStandReport(path, model_, inputs, goal, reason)) << reason;
    return path;
  }
  static std::string Text(const std::string& pdf, int page) {
    const std::string p = std::to_string(page);
    return CommandOutput("pdftotext -layout -f " + p + " -l " + p + " " + Quoted(pdf) + " -");
  }
  // Pixels of a page, rendered at 50 dots per inch, that are not white, and those of a colour.
  struct Pixels {
    long notWhite = 0;
    long ofColour = 0;
  };
  Pixels CountPixels(const std::string& pdf, int page, int r, int g, int b) {
    const std::string p = std::to_string(page);
    const std::string prefix = Path("page");
    CommandOutput("pdftoppm -r 50 -f " + p + " -l " + p + " -singlefile " + Quoted(pdf) + " " +
                  Quoted(prefix));
    const std::string image = testing::ReadFile(prefix + ".ppm");
    std::filesystem::remove(prefix + ".ppm");
    Pixels pixels;
    // P6, width, height, 255, then RGB triples.
    std::istringstream header(image);
    std::string magic;
    int width = 0, height = 0, depth = 0;
    header >> magic >> width >> height >> depth;
    const size_t start = size_t(header.tellg()) + 1;
    EXPECT_EQ(magic, "P6");
    EXPECT_EQ(image.size(), start + size_t(width) * height * 3);
    for (size_t at = start; at + 2 < image.size(); at += 3) {
      const int pr = static_cast<unsigned char>(image[at]);
      const int pg = static_cast<unsigned char>(image[at + 1]);
      const int pb = static_cast<unsigned char>(image[at + 2]);
      if (pr < 250 || pg < 250 || pb < 250) ++pixels.notWhite;
      if (std::abs(pr - r) <= 3 && std::abs(pg - g) <= 3 && std::abs(pb - b) <= 3)
        ++pixels.ofColour;
    }
    return pixels;
  }
};

TEST_F(StandReportTest, ThreeLandscapePagesWithTheOutlookAndItsCharts) {
  const StandInputs inputs = Run(testing::kSampleTrees, testing::kSampleRepro);
  const std::string pdf = Write(inputs, std::nullopt);
  EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"stand.pdf"});

  const std::string info = CommandOutput("pdfinfo " + Quoted(pdf));
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +3\n"))) << info;
  EXPECT_TRUE(std::regex_search(info, std::regex("Page size: +792 x 612 pts \\(letter\\)")))
      << info;

  // The outlook table as text: every row with its numbers.
  const std::string first = Text(pdf, 1);
  const Outlook outlook = MakeOutlook(model_);
  for (const OutlookRow& row : outlook.rows) {
    const std::vector<std::string> cells = OutlookCells(row);
    std::string pattern = cells[0] + "\\s+" + cells[1];
    for (size_t c = 2; c < cells.size(); ++c) pattern += "\\s+" + cells[c];
    EXPECT_TRUE(std::regex_search(first, std::regex(pattern))) << pattern << "\n" << first;
  }
  EXPECT_NE(first.find("Tree plot file: " + testing::kSampleTrees), std::string::npos);
  EXPECT_NE(first.find(outlook.leaders.front().name), std::string::npos);
  EXPECT_EQ(first.find("goal"), std::string::npos);
  EXPECT_NE(first.find("GROVe 3.0, written "), std::string::npos);
  EXPECT_NE(first.find("Page 1 of 3"), std::string::npos);

  // Both chart pages carry a chart: many pixels drawn, some in the white oak group's colour
  // (the tan of White Oak).
  for (int page : {2, 3}) {
    const Pixels pixels = CountPixels(pdf, page, 175, 165, 125);
    EXPECT_GT(pixels.notWhite, 5000) << page;
    EXPECT_GT(pixels.ofColour, 200) << page;
  }
  EXPECT_NE(Text(pdf, 2).find("STAND OUTLOOK: STOCKING (%) BY SPECIES GROUP"), std::string::npos);
  EXPECT_NE(Text(pdf, 3).find("YEAR 21 COMBINED STOCKING"), std::string::npos);
  EXPECT_NE(Text(pdf, 3).find("Red Oak Group"), std::string::npos);
}

TEST_F(StandReportTest, TheGoalLineWhenAGoalIsSet) {
  const StandInputs inputs = Run(testing::kSampleTrees, testing::kSampleRepro);
  const Outlook outlook = MakeOutlook(model_);
  const std::string pdf = Write(inputs, 25.0);
  std::string text = Text(pdf, 1);
  text = std::regex_replace(text, std::regex("\\s+"), " ");
  EXPECT_NE(text.find(GoalVerdict(outlook, 25.0)), std::string::npos) << text;
}

// Without the tree plot file, combined is the advanced reproduction alone, as the reports have
// it: the table, the goal line and the combined chart say so.
TEST_F(StandReportTest, WithoutTheTreeFileCombinedIsTheReproductionAloneAndSaysSo) {
  const StandInputs inputs = Run(kNoFile, testing::kSampleRepro);
  const std::string pdf = Write(inputs, 25.0);
  EXPECT_TRUE(
      std::regex_search(CommandOutput("pdfinfo " + Quoted(pdf)), std::regex("Pages: +3\n")));
  const std::string first = std::regex_replace(Text(pdf, 1), std::regex("\\s+"), " ");
  EXPECT_NE(first.find("Tree plot file: none"), std::string::npos);
  EXPECT_NE(first.find("need a tree plot file"), std::string::npos);
  EXPECT_NE(first.find(kCombinedIsReproAlone), std::string::npos) << first;
  EXPECT_TRUE(std::regex_search(first, std::regex("Year 21 combined( [0-9.]+)+")));
  EXPECT_NE(first.find("oak stocking (the advanced reproduction alone"), std::string::npos);
  const std::string third = std::regex_replace(Text(pdf, 3), std::regex("\\s+"), " ");
  EXPECT_NE(third.find("YEAR 21 COMBINED STOCKING"), std::string::npos) << third;
  EXPECT_NE(third.find("COMBINED HERE IS ADVANCED REPRODUCTION ALONE"), std::string::npos)
      << third;
  // Both charts show the reproduction of years 10 and 21 (white oak group).
  for (int page : {2, 3}) EXPECT_GT(CountPixels(pdf, page, 175, 165, 125).ofColour, 100) << page;
}

// A run with the tree plot file only has no combined rows and no combined chart.
TEST_F(StandReportTest, WithoutTheReproductionFileThereIsNoCombined) {
  const StandInputs inputs = Run(testing::kSampleTrees, kNoFile);
  const std::string pdf = Write(inputs, 25.0);
  const std::string first = std::regex_replace(Text(pdf, 1), std::regex("\\s+"), " ");
  EXPECT_FALSE(std::regex_search(first, std::regex("Year (10|21) combined"))) << first;
  EXPECT_NE(first.find("cannot be checked"), std::string::npos);
  EXPECT_NE(Text(pdf, 3).find("needs an advanced reproduction plot file"), std::string::npos);
}

// A file name in another encoding than UTF-8 cannot stop the drawing of the text.
TEST_F(StandReportTest, TextThatIsNotUtf8IsShownReplaced) {
  StandInputs inputs = Run(testing::kSampleTrees, kNoFile);
  inputs.treeFile = "caf\xe9.txt";
  inputs.warnings.push_back("line 3: \xff\xfe");
  const std::string text = Text(Write(inputs, std::nullopt), 1);
  EXPECT_NE(text.find("Tree plot file: caf\xef\xbf\xbd.txt"), std::string::npos) << text;
  EXPECT_NE(text.find("line 3: \xef\xbf\xbd\xef\xbf\xbd"), std::string::npos) << text;
}

TEST_F(StandReportTest, AFileThatCannotBeWrittenIsNamedWithTheReason) {
  const StandInputs inputs = Run(testing::kSampleTrees, testing::kSampleRepro);
  std::string reason;
  EXPECT_FALSE(WriteStandReport(Path("missing/stand.pdf"), model_, inputs, {}, reason));
  EXPECT_EQ(reason, "No such file or directory");

  // An older report of that name stays as it was when the new one cannot replace it.
  std::filesystem::create_directory(Path("taken.pdf"));
  testing::WriteFile(Path("taken.pdf/keep"), "old");
  reason.clear();
  EXPECT_FALSE(WriteStandReport(Path("taken.pdf"), model_, inputs, {}, reason));
  EXPECT_EQ(reason, "Is a directory");
  EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"taken.pdf"});
}

}  // namespace
}  // namespace grove
