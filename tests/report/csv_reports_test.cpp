/*
 * Checks the CSV reports byte by byte: the transposed layout, the number formats, the blank lines
 * between and after tables, and which files are written, emptied or left alone. Each test starts
 * from a model with filled tables and settings naming four files in a scratch folder, switches on
 * the tables it wants, writes the reports and reads the files back. No projection runs here, so
 * the expected numbers come straight from the filled tables. There a cell holds its row number
 * plus a hundredth of its column, which makes a swapped row or column show up in the text.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "report/csv_reports.h"
#include "report/report_writer.h"
#include "run/run_outcome.h"
#include "report_fixtures.h"

namespace grove {
namespace {

using testing::AfterLastLineStarting;
using testing::FilledModel;
using testing::Lines;
using testing::ReadFile;
using testing::ScratchFolder;
using testing::WriteFile;

class CsvReports : public ::testing::Test {
 protected:
  // Only the format and file names are set; a test adds the tables, metric and grouping it needs.
  // The preharvest report has no switch, so naming its file is enough to get its table.
  RunSettings Named() const {
    RunSettings settings;
    settings.reports.format = OutputFormat::Csv;
    settings.reports.preharvest.file = folder.File("pre.csv");
    settings.reports.year5.file = folder.File("y5.csv");
    settings.reports.year10.file = folder.File("y10.csv");
    settings.reports.year21.file = folder.File("y21.csv");
    return settings;
  }
  // Goes straight to the report writer without running the model, so the outcome carries report
  // problems and nothing else that a run would fill in.
  RunOutcome Write(const RunSettings& settings) {
    RunOutcome outcome;
    WriteReports(model, settings.reports, outcome.reportProblems);
    return outcome;
  }
  std::string Read(const std::string& name) const { return ReadFile(folder.File(name)); }

  ScratchFolder folder;
  // The test framework builds a new fixture for each test, so a test may change the run number or
  // refill tables without affecting the others.
  Model model = FilledModel();
};

TEST_F(CsvReports, MajorSpeciesTableIsTransposed) {
  RunSettings settings = Named();
  // Metric and grouping stay at their defaults, which the title below shows to be stem density and
  // major species.
  settings.reports.year10.sprout = 1;
  EXPECT_TRUE(Write(settings).reportProblems.empty());
  const std::vector<std::string> lines = Lines(Read("y10.csv"));
  // Title, headings, ten diameter classes, the TOTAL line and three blank lines.
  ASSERT_EQ(lines.size(), 1u + 1 + 10 + 1 + 3);
  EXPECT_EQ(lines[0], "YEAR 10 STUMP SPROUT STEM DENSITY BY DIAMETER CLASS (in.) FOR MAJOR SPECIES");
  // Headings are padded to 19 characters but the values below to five, so a column is found by
  // counting commas, not by its position in the line.
  EXPECT_EQ(lines[1],
            "CLASS MIDPOINT     ,MIXED SPECIES      ,DOGWOOD            ,SASSAFRAS          ,"
            "HICKORY            ,BLACKGUM           ,WHITE OAK          ,POST OAK           ,"
            "BLACKJACK OAK      ,BLACK OAK          ,SCARLET OAK        ,SOUTHERN RED OAK   ,"
            "NORTHERN RED OAK   ,OTHER OAKS         ,TOTAL ALL GROUPS   ,");
  // One line per class and one column per species: after the midpoint 0.50 come rows 1 to 14 of
  // table column 1, so 3.01 is row 3, class 1.
  EXPECT_EQ(lines[2],
            " 0.50, 1.01, 2.01, 3.01, 4.01, 5.01, 6.01, 7.01, 8.01, 9.01,10.01,11.01,12.01,13.01,"
            "14.01,");
  EXPECT_EQ(lines[11].substr(0, 18), " 9.50, 1.10, 2.10,");
  // The total column of the table, column 11, becomes the last line: row 1 gives 1.11.
  EXPECT_EQ(lines[12],
            "TOTAL, 1.11, 2.11, 3.11, 4.11, 5.11, 6.11, 7.11, 8.11, 9.11,10.11,11.11,12.11,13.11,"
            "14.11,");
  EXPECT_EQ(lines[13], "");
}

TEST_F(CsvReports, NumberFormatsByOriginAndGrouping) {
  RunSettings settings = Named();
  settings.reports.year10.grouping = kSpp;
  // All three origins go into one file, so the later tables have to be found by their titles.
  settings.reports.year10.sprout = settings.reports.year10.repro = settings.reports.year10.combined = 1;
  settings.reports.year21.grouping = kOak;
  settings.reports.year21.repro = 1;
  settings.reports.preharvest.grouping = kSpp;
  Write(settings);

  const std::vector<std::string> year10 = Lines(Read("y10.csv"));
  // Stump sprouts of individual species: "%5.2f, ", so each line ends in a comma and a space.
  ASSERT_GE(year10.size(), 14u);
  // The species columns follow the table's row order, 10, 13 and 32, and end with the total row
  // 37.
  EXPECT_EQ(year10[1],
            "CLASS MIDPOINT     ,WHITE OAK          ,BLACK OAK          ,DOGWOOD            ,"
            "TOTAL ALL SPECIES  ,");
  EXPECT_EQ(year10[2], " 0.50, 10.01, 13.01, 32.01, 37.01, ");
  // The space belongs to the end of each value, so none stands between "TOTAL," and the first
  // number.
  EXPECT_EQ(year10[12], "TOTAL,10.11, 13.11, 32.11, 37.11, ");
  // Advanced reproduction: "%7.2f,".
  const std::size_t repro = Read("y10.csv").find("YEAR 10 ADVANCED");
  const std::vector<std::string> reproLines = Lines(Read("y10.csv").substr(repro));
  EXPECT_EQ(reproLines[2], "   0.50,  10.01,  13.01,  32.01,  37.01,");
  // Combined individual species: " %7.2f," for the species, "%7.2f," for the midpoints.
  const std::size_t combined = Read("y10.csv").find("YEAR 10 COMBINED");
  const std::vector<std::string> combinedLines = Lines(Read("y10.csv").substr(combined));
  // Stump sprouts and advanced reproduction hold the same values here, so their sum is double:
  // 10.01 + 10.01 = 20.02.
  EXPECT_EQ(combinedLines[2], "   0.50,   20.02,   26.02,   64.02,   74.02,");
  EXPECT_EQ(combinedLines[12], "TOTAL,   20.22,   26.22,   64.22,   74.22,");

  const std::vector<std::string> year21 = Lines(Read("y21.csv"));
  EXPECT_EQ(year21[0],
            "YEAR 21 ADVANCED REPRODUCTION STEM DENSITY BY DIAMETER CLASS (in.) FOR SPECIES GROUPS");
  // Seven columns follow the midpoint: six species groups and their total in row 7.
  EXPECT_EQ(year21[2], "   0.50,   1.01,   2.01,   3.01,   4.01,   5.01,   6.01,   7.01,");

  // Preharvest individual species: "%5.2f, " with 25 classes.
  const std::vector<std::string> pre = Lines(Read("pre.csv"));
  // The same layout as the ten-class tables, with 25 class lines, which puts the TOTAL line at
  // index 27.
  ASSERT_EQ(pre.size(), 1u + 1 + 25 + 1 + 3);
  EXPECT_EQ(pre[26], "49.00, 10.25, 13.25, 32.25, 37.25, ");
  EXPECT_EQ(pre[27], "TOTAL,10.26, 13.26, 32.26, 37.26, ");
}

// The end of a file after its last TOTAL line, and its beginning.
struct CsvSeparatorCase {
  const char* what;
  const char* file;
  // Applied to the preharvest, year 10 and year 21 reports; year 5 takes no metric.
  Metric metric;
  Grouping grouping;
  // Set for years 10 and 21 alike. The year 5 table is always asked for, and the preharvest table
  // needs no switch.
  bool sprout, repro, combined;
  const char* starts;  // the file begins with this
  // Null when no table is expected; the whole file must then equal starts.
  const char* after;   // follows the last TOTAL line
};

// The stocking files of years 10 and 21 have a separator of three newlines after the stump sprout
// part, written even when a part is absent. So "none, STK" is the separator alone, a file without
// sprouts begins with it, and "sprout STK MAJ" ends in 3 + 3 = 6 newlines. The group stocking
// table of sprouts ends in one newline of its own, giving 1 + 3 = 4.
const CsvSeparatorCase kCsvSeparators[] = {
    {"year 5 MAJ", "y5.csv", kStm, kMaj, 1, 0, 0, "YEAR 5 STUMP SPROUT", "\n\n\n\n\n"},
    {"year 5 SPP", "y5.csv", kStm, kSpp, 1, 0, 0, "YEAR 5 STUMP SPROUT", "\n\n\n"},
    {"year 5 OAK", "y5.csv", kStm, kOak, 1, 0, 0, "YEAR 5 STUMP SPROUT", "\n\n\n"},
    {"preharvest STK OAK", "pre.csv", kStk, kOak, 0, 0, 0, "PREHARVEST STOCKING", "\n\n\n"},
    {"sprout STM", "y10.csv", kStm, kSpp, 1, 0, 0, "YEAR 10 STUMP SPROUT", "\n\n\n"},
    {"sprout STK MAJ", "y10.csv", kStk, kMaj, 1, 0, 0, "YEAR 10 STUMP SPROUT", "\n\n\n\n\n\n"},
    {"sprout STK SPP", "y21.csv", kStk, kSpp, 1, 0, 0, "YEAR 21 STUMP SPROUT", "\n\n\n\n\n\n"},
    {"sprout STK OAK", "y10.csv", kStk, kOak, 1, 0, 0, "YEAR 10 STUMP STOCKING", "\n\n\n\n"},
    {"repro STK, no sprout", "y10.csv", kStk, kMaj, 0, 1, 0, "\n\n\nYEAR 10 ADVANCED", "\n\n\n"},
    {"combined STM", "y21.csv", kStm, kOak, 0, 0, 1, "YEAR 21 COMBINED", "\n\n\n"},
    {"combined BAS SPP", "y10.csv", kBas, kSpp, 0, 1, 1, "YEAR 10 ADVANCED", "\n\n\n"},
    {"combined STK MAJ", "y10.csv", kStk, kMaj, 0, 0, 1, "\n\n\nYEAR 10 COMBINED", "\n\n\n"},
    {"combined STK SPP", "y10.csv", kStk, kSpp, 1, 1, 1, "YEAR 10 STUMP SPROUT", ""},
    {"combined STK OAK", "y21.csv", kStk, kOak, 0, 0, 1, "\n\n\nYEAR 21 COMBINED", ""},
    {"none, STK", "y10.csv", kStk, kMaj, 0, 0, 0, "\n\n\n", nullptr},
    {"none, STM", "y21.csv", kStm, kMaj, 0, 0, 0, "", nullptr},
};

// Every pass writes all four files over those of the pass before, then looks only at the one its
// case names.
TEST_F(CsvReports, SeparatorsTableByTable) {
  for (const CsvSeparatorCase& c : kCsvSeparators) {
    RunSettings settings = Named();
    settings.reports.year5.sprout = 1;
    settings.reports.year5.grouping = settings.reports.preharvest.grouping = c.grouping;
    settings.reports.year10.grouping = settings.reports.year21.grouping = c.grouping;
    settings.reports.preharvest.metric = settings.reports.year10.metric = settings.reports.year21.metric = c.metric;
    settings.reports.year10.sprout = settings.reports.year21.sprout = c.sprout;
    settings.reports.year10.repro = settings.reports.year21.repro = c.repro;
    settings.reports.year10.combined = settings.reports.year21.combined = c.combined;
    Write(settings);
    const std::string text = Read(c.file);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind(c.starts, 0), 0u) << c.what << ":\n" << text;
    if (c.after)
      EXPECT_EQ(AfterLastLineStarting(text, "TOTAL,"), c.after) << c.what;
    else
      EXPECT_EQ(text, c.starts) << c.what;
  }
}

TEST_F(CsvReports, TablesOfEarlierRunsAreLeftOut) {
  // Run 2 read only an advanced reproduction file.
  model.RunNumber = 2;
  // Refills the advanced reproduction tables only, leaving the stump sprout tables as those of an
  // earlier run.
  testing::FillTables(model, false, true);
  RunSettings settings = Named();
  settings.reports.year5.sprout = 1;
  // Sprout tables are requested on purpose: they must be dropped because their run is not the
  // current one, although they still hold values.
  settings.reports.year10.sprout = settings.reports.year10.repro = settings.reports.year10.combined = 1;
  settings.reports.year21.sprout = settings.reports.year21.combined = 1;
  settings.reports.year21.metric = kStk;
  // The marker text tells a file left alone from one that was opened and emptied.
  for (const char* name : {"pre.csv", "y5.csv"}) WriteFile(folder.File(name), "EARLIER RUN\n");
  // Leaving out a table of an earlier run is not reported as a problem.
  EXPECT_TRUE(Write(settings).reportProblems.empty());

  // The preharvest and year-5 reports need this run's tree plot file: they are not touched.
  EXPECT_EQ(Read("pre.csv"), "EARLIER RUN\n");
  EXPECT_EQ(Read("y5.csv"), "EARLIER RUN\n");
  const std::string year10 = Read("y10.csv");
  EXPECT_EQ(year10.rfind("YEAR 10 ADVANCED REPRODUCTION STEM DENSITY", 0), 0u) << year10;
  EXPECT_EQ(year10.find("STUMP"), std::string::npos);
  // The combined table shows the advanced reproduction values alone.
  const std::vector<std::string> combined = Lines(year10.substr(year10.find("YEAR 10 COMBINED")));
  // Class 1 of row 1 reads 1.01, not 2.02, so the old sprout values were not added in.
  EXPECT_EQ(combined[2].substr(0, 24), "   0.50,   1.01,   2.01,");
  // The stocking file keeps the separator between its two parts.
  const std::string year21 = Read("y21.csv");
  EXPECT_EQ(year21.rfind("\n\n\nYEAR 21 COMBINED STOCKING", 0), 0u);

  // Run 3 read no file at all: it can fill no report, and touches none.
  model.RunNumber = 3;
  // The settings still ask for the same tables, so only the run number keeps the files from being
  // rewritten.
  Write(settings);
  EXPECT_EQ(Read("pre.csv"), "EARLIER RUN\n");
  EXPECT_EQ(Read("y10.csv"), year10);
  EXPECT_EQ(Read("y21.csv"), year21);
}

// Unlike a table from an earlier run, which can leave a file untouched, a metric or grouping code
// without a table still gives an empty file.
TEST_F(CsvReports, CodesOutsideTheirRangeLeaveTheFileEmpty) {
  RunSettings settings = Named();
  settings.reports.year5.sprout = 1;
  settings.reports.year10.sprout = settings.reports.year10.repro = 1;
  settings.reports.year10.metric = kStk;
  // The cast is needed to put a number with no named grouping into the enum.
  settings.reports.year10.grouping = Grouping(3);
  settings.reports.year21.sprout = 1;
  settings.reports.year21.metric = Metric(3);
  settings.reports.preharvest.metric = Metric(-1);
  Write(settings);
  // Not even the stocking separator is written, whereas a valid grouping with no table requested
  // leaves three newlines.
  EXPECT_EQ(Read("y10.csv"), "");
  EXPECT_EQ(Read("y21.csv"), "");
  EXPECT_EQ(Read("pre.csv"), "");
  EXPECT_EQ(Read("y5.csv").rfind("YEAR 5 STUMP SPROUT", 0), 0u);  // it has no metric

  // The file now holds the table of the first write, so an empty result shows that the old text
  // was removed.
  settings.reports.year5.grouping = Grouping(3);
  Write(settings);
  EXPECT_EQ(Read("y5.csv"), "");
}

TEST_F(CsvReports, TextFormatWritesNoCsvLayout) {
  // Files named .csv in TEXT format get the text layout: the CSV writer never runs.
  RunSettings settings = Named();
  settings.reports.format = OutputFormat::Text;
  settings.reports.year10.sprout = 1;
  // For major species this title is worded alike in both formats, so the title cannot tell which
  // writer ran; the absence of commas does.
  settings.reports.year10.metric = kStk;
  for (const char* name : {"pre.csv", "y5.csv", "y10.csv", "y21.csv"})
    WriteFile(folder.File(name), "EARLIER RUN\n");
  ReportProblems problems;
  WriteReports(model, settings.reports, problems);
  const std::string year10 = Read("y10.csv");
  EXPECT_EQ(year10.rfind("YEAR 10 STUMP SPROUT STOCKING", 0), 0u) << year10;
  EXPECT_EQ(year10.find(','), std::string::npos) << year10;
  // No table was requested for these two, yet their earlier text must be gone: the text format
  // opens and empties them too.
  for (const char* name : {"y5.csv", "y21.csv"}) EXPECT_EQ(Read(name), "") << name;
}

TEST_F(CsvReports, FileThatCannotBeWrittenIsReportedAndTheOthersAreWritten) {
  RunSettings settings = Named();
  settings.reports.year10.sprout = 1;
  // The folder "missing" is never created, so this file cannot be opened.
  settings.reports.preharvest.file = folder.File("missing/pre.csv");
  // On Linux this device can be opened, but writing to it fails for lack of space. It tests an
  // error that comes after a successful open; where the device does not exist, that part is
  // skipped.
  if (std::filesystem::exists("/dev/full")) settings.reports.year10.file = "/dev/full";
  const RunOutcome outcome = Write(settings);
  ASSERT_GE(outcome.reportProblems.size(), 1u);
  // Problems are listed in report order, preharvest before year 10.
  EXPECT_EQ(outcome.reportProblems[0].path, settings.reports.preharvest.file);
  EXPECT_EQ(outcome.reportProblems[0].reason, "the folder \"" + folder.File("missing") + "\" does not exist");
  if (settings.reports.year10.file == "/dev/full") {
    ASSERT_EQ(outcome.reportProblems.size(), 2u);
    EXPECT_EQ(outcome.reportProblems[1].path, "/dev/full");
    // The printed line joins the path, a fixed phrase and the system's reason.
    EXPECT_EQ(outcome.ReportProblemLines()[1],
              "/dev/full: could not be written: No space left on device");
  }
  EXPECT_EQ(Read("y21.csv"), "");
  // Proves that the year 21 file was really created, empty because no table was asked for, despite
  // the failures before it.
  EXPECT_TRUE(std::filesystem::exists(folder.File("y21.csv")));
}

}  // namespace
}  // namespace grove
