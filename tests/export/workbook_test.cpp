// The workbook read back by another program: its sheets, a few cells of each, numbers stored
// as numbers, frozen header rows; and a workbook that cannot be written.

#include <map>
#include <regex>
#include <sstream>
#include <vector>

#include "export/stand_report_pdf.h"
#include "export/workbook_writer.h"
#include "model/outlook.h"
#include "tests/export/export_fixtures.h"

namespace grove {
namespace {

using testing::CommandOutput;
using testing::Quoted;

struct Cell {
  std::string type;    // openpyxl's data type: "n" number, "s" text
  std::string format;  // number format
  std::string value;   // as Python prints it
};

struct Workbook {
  std::vector<std::string> sheets;
  std::map<std::string, std::string> freeze;
  std::map<std::string, Cell> cells;  // "Sheet!A1"
  std::map<std::string, double> widths;  // "Sheet!A"
};

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  if (!line.empty() && line.back() == '\t') fields.push_back("");
  return fields;
}

Workbook ReadBack(const std::string& path, const std::vector<std::string>& cells) {
  std::string command =
      GROVE_PYTHON " " GROVE_SOURCE_DIR "/tests/export/read_workbook.py " + Quoted(path);
  for (const std::string& cell : cells) command += " " + Quoted(cell);
  Workbook book;
  std::stringstream out(CommandOutput(command + " 2>&1"));
  for (std::string line; std::getline(out, line);) {
    const std::vector<std::string> f = Fields(line);
    if (f[0] == "sheets") book.sheets.assign(f.begin() + 1, f.end());
    if (f[0] == "freeze" && f.size() == 3) book.freeze[f[1]] = f[2];
    if (f[0] == "width" && f.size() == 4) book.widths[f[1] + "!" + f[2]] = std::stod(f[3]);
    if (f[0] == "cell" && f.size() == 6) book.cells[f[1] + "!" + f[2]] = Cell{f[3], f[4], f[5]};
    if (f[0] != "sheets" && f[0] != "freeze" && f[0] != "width" && f[0] != "cell")
      ADD_FAILURE() << "reader says: " << line;
  }
  return book;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A number cell holds the value at full precision.
void ExpectNumber(const Workbook& book, const std::string& cell, double value) {
  SCOPED_TRACE(cell);
  ASSERT_TRUE(book.cells.count(cell));
  const Cell& c = book.cells.at(cell);
  EXPECT_EQ(c.type, "n");
  EXPECT_EQ(c.format, "0.00");
  EXPECT_NEAR(std::stod(c.value), value, std::abs(value) * 1e-12 + 1e-12);
}

class WorkbookTest : public testing::ExportTest {};

TEST_F(WorkbookTest, SheetsOfARunWithBothFiles) {
  const StandInputs inputs = Run(testing::kSampleTrees, testing::kSampleRepro);
  std::string reason;
  ASSERT_TRUE(WriteWorkbook(Path("stand.xlsx"), model_, inputs, 40.0, reason)) << reason;
  EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"stand.xlsx"});

  const Workbook book =
      ReadBack(Path("stand.xlsx"), {"Outlook!A1", "Outlook!C3", "Outlook!D3", "Outlook!E10",
                                    "Outlook!I10", "Outlook!B3", "Yr21CombinedStkOak!*",
                                    "PreStmSpp!A2", "PreStmSpp!B2", "Inputs!*"});
  // Outlook, then 12 preharvest and year-5 tables, 27 per later year (sprouts, reproduction
  // and combined, three metrics by three groupings each), then Inputs.
  ASSERT_EQ(book.sheets.size(), 1u + 12 + 2 * 27 + 1);
  EXPECT_EQ(book.sheets.front(), "Outlook");
  EXPECT_EQ(book.sheets.back(), "Inputs");
  for (const char* name : {"PreStmMaj", "PreStkOak", "Yr5SproutStmSpp", "Yr10SproutBasMaj",
                           "Yr10ReproStkSpp", "Yr10CombinedStmOak", "Yr21CombinedStkOak"})
    EXPECT_TRUE(Contains(book.sheets, name)) << name;
  EXPECT_FALSE(Contains(book.sheets, "Yr5SproutBasMaj"));
  EXPECT_FALSE(Contains(book.sheets, "Yr10ReproFineMaj"));

  const Outlook outlook = MakeOutlook(model_);
  EXPECT_EQ(book.cells.at("Outlook!A1").value, "'STAND OUTLOOK'");
  EXPECT_EQ(book.cells.at("Outlook!B3").value, "'overstory'");
  ExpectNumber(book, "Outlook!C3", outlook.rows[0].stems);
  ExpectNumber(book, "Outlook!D3", *outlook.rows[0].basalArea);
  // Row 10 of the sheet: the eighth outlook row, year 21 combined.
  const OutlookRow& year21 = *outlook.Find(Period::Year21, OutlookOrigin::Combined);
  ASSERT_EQ(&outlook.rows[7], &year21);
  ExpectNumber(book, "Outlook!E10", *year21.stocking);
  ExpectNumber(book, "Outlook!I10", *year21.oakShare);
  EXPECT_EQ(book.freeze.at("Outlook"), "A3");

  // The combined species group stocking table: title, midpoints, rows and totals.
  const ResultTable combined = CombinedTable(model_, Period::Year21, kStk, kOak);
  EXPECT_EQ(book.cells.at("Yr21CombinedStkOak!A1").value,
            "'YEAR 21 COMBINED STOCKING BY DIAMETER CLASS (in.) FOR SPECIES GROUPS'");
  EXPECT_EQ(book.cells.at("Yr21CombinedStkOak!A2").value, "'CLASS MIDPOINT'");
  EXPECT_EQ(book.cells.at("Yr21CombinedStkOak!B2").value, "0.5");
  EXPECT_EQ(book.cells.at("Yr21CombinedStkOak!L2").value, "'TOTAL'");
  EXPECT_EQ(book.cells.at("Yr21CombinedStkOak!A8").value, "'RED OAK GROUP'");
  ExpectNumber(book, "Yr21CombinedStkOak!E8", combined(6, 4));
  ExpectNumber(book, "Yr21CombinedStkOak!L9", combined(7, 11));
  EXPECT_EQ(book.freeze.at("Yr21CombinedStkOak"), "B3");
  EXPECT_GE(book.widths.at("Yr21CombinedStkOak!A"), 20.0);
  // Columns as wide as their longest heading or text.
  EXPECT_GE(book.widths.at("Outlook!D"), std::string("Basal area/acre (sq ft)").size());
  EXPECT_GE(book.widths.at("Inputs!B"), testing::kSampleTrees.size());

  // Inputs: the files with their counts, the program and the date.
  std::map<std::string, std::string> inputsByItem;
  for (int row = 1; row < 40; ++row) {
    const std::string a = "Inputs!A" + std::to_string(row), b = "Inputs!B" + std::to_string(row);
    if (book.cells.count(a) && book.cells.count(b))
      inputsByItem[book.cells.at(a).value] = book.cells.at(b).value;
  }
  EXPECT_EQ(inputsByItem["'Tree plot file'"], "'" + testing::kSampleTrees + "'");
  EXPECT_EQ(inputsByItem["'Tree records'"], std::to_string(model_.TreeRecords.size()));
  EXPECT_EQ(inputsByItem["'Advanced reproduction records'"],
            std::to_string(model_.ReproRecords.size()));
  EXPECT_EQ(inputsByItem["'Program'"], "'GROVe 3.0'");
  EXPECT_EQ(inputsByItem["'Written'"].size(), std::string("'2026-12-21 01:15'").size());
}

// Without the tree plot file: the advanced reproduction tables, and the combined tables as the
// reports write them, the advanced reproduction alone; the Outlook sheet says so.
TEST_F(WorkbookTest, ARunWithOnlyTheReproductionFileHasItsTablesAndCombinedAsReproduction) {
  Run(testing::kSampleTrees, testing::kSampleRepro);
  const StandInputs inputs = Run(kNoFile, testing::kSampleRepro);
  std::string reason;
  ASSERT_TRUE(WriteWorkbook(Path("repro.xlsx"), model_, inputs, std::nullopt, reason)) << reason;
  const Workbook book = ReadBack(Path("repro.xlsx"), {"Inputs!B1", "Inputs!B2", "Outlook!*",
                                                      "Yr21ReproStkOak!L9",
                                                      "Yr21CombinedStkOak!L9"});
  ASSERT_EQ(book.sheets.size(), 1u + 2 * 18 + 1);
  for (const std::string& sheet : book.sheets)
    EXPECT_TRUE(sheet == "Outlook" || sheet == "Inputs" ||
                sheet.find("Repro") != std::string::npos ||
                sheet.find("Combined") != std::string::npos)
        << sheet;
  EXPECT_EQ(book.cells.at("Inputs!B2").value, "'none'");
  EXPECT_EQ(book.cells.at("Yr21CombinedStkOak!L9").value, book.cells.at("Yr21ReproStkOak!L9").value);
  bool said = false;
  for (const auto& [cell, content] : book.cells)
    said = said || content.value == "'" + std::string(kCombinedIsReproAlone) + "'";
  EXPECT_TRUE(said);
}

// Every cell of the Outlook sheet under a number heading holds a number or nothing (year 5 has
// no basal area or stocking): never a text that a formula cannot add up.
TEST_F(WorkbookTest, OutlookNumberColumnsHoldNumbersOrNothing) {
  const StandInputs inputs = Run(testing::kSampleTrees, testing::kSampleRepro);
  std::string reason;
  ASSERT_TRUE(WriteWorkbook(Path("stand.xlsx"), model_, inputs, std::nullopt, reason)) << reason;
  const Workbook book = ReadBack(Path("stand.xlsx"), {"Outlook!*"});
  const Outlook outlook = MakeOutlook(model_);
  const OutlookRow& year5 = *outlook.Find(Period::Year5, OutlookOrigin::Sprout);
  ASSERT_EQ(&outlook.rows[1], &year5);
  ExpectNumber(book, "Outlook!C4", year5.stems);
  for (const char* empty : {"Outlook!D4", "Outlook!E4", "Outlook!I4"})
    EXPECT_EQ(book.cells.count(empty), 0u) << empty;
  for (size_t r = 0; r < outlook.rows.size(); ++r)
    for (char column = 'C'; column <= 'I'; ++column) {
      const std::string cell = "Outlook!" + std::string(1, column) + std::to_string(r + 3);
      if (book.cells.count(cell)) {
        EXPECT_EQ(book.cells.at(cell).type, "n") << cell;
      }
    }
}

// The Inputs sheet keeps counts and plot areas as numbers at full precision, shown with a number
// format: 0.8 acres, never 0.7999999999999999.
TEST_F(WorkbookTest, InputsKeepFullPrecisionAndShowNumberFormats) {
  const StandInputs inputs = Run(testing::kSampleTrees, testing::kSampleRepro);
  std::string reason;
  ASSERT_TRUE(WriteWorkbook(Path("stand.xlsx"), model_, inputs, std::nullopt, reason)) << reason;
  const Workbook book = ReadBack(Path("stand.xlsx"), {"Inputs!*"});
  std::map<std::string, Cell> byItem;
  for (int row = 1; row < 40; ++row) {
    const std::string a = "Inputs!A" + std::to_string(row), b = "Inputs!B" + std::to_string(row);
    if (book.cells.count(a) && book.cells.count(b)) byItem[book.cells.at(a).value] = book.cells.at(b);
  }
  struct Case {
    const char* item;
    const char* format;
    double value;
  };
  const Case cases[] = {
      {"'Tree records'", "0", double(model_.TreeRecords.size())},
      {"'Tree plots'", "0", 8},
      {"'Tree plot area (acres)'", "0.00##", model_.TotalPlotArea},
      {"'Advanced reproduction plot area (acres)'", "0.00##", model_.TotalReproPlotArea},
      {"'Stand age (years)'", "0", 75},
      {"'Site index (feet)'", "0", 65},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    ASSERT_TRUE(byItem.count(c.item));
    EXPECT_EQ(byItem[c.item].type, "n");
    EXPECT_EQ(byItem[c.item].format, c.format);
    EXPECT_EQ(std::stod(byItem[c.item].value), c.value);
  }
}

// A year-10 report opened "a+" (stump sprout box ticked, no tree plot file) still holds an
// earlier run's stump sprouts above this run's tables. The workbook and the stand report are
// made from this run's tables alone: none of that old part reaches them.
TEST_F(WorkbookTest, TheOldPartOfAnAppendedReportNeverReachesTheWorkbookOrTheStandReport) {
  const std::string year10 = Path("y10.txt");
  const auto run = [&](const std::string& trees) {
    RunSettings settings;
    settings.treeFile = trees;
    settings.reproFile = testing::kSampleRepro;
    settings.reports.year10 = ReportRequest{year10, kOak, kStk, true, true, true};
    const RunOutcome outcome = RunModel(model_, settings);
    EXPECT_TRUE(outcome.completed) << outcome.error;
    return StandInputs{trees, testing::kSampleRepro, outcome.warnings};
  };
  run(testing::kSampleTrees);
  const StandInputs inputs = run(kNoFile);
  const std::string report = testing::ReadFile(year10);
  ASSERT_NE(report.find("YEAR 10 STUMP SPROUT"), std::string::npos) << report;  // the old part

  std::string reason;
  ASSERT_TRUE(WriteWorkbook(Path("stand.xlsx"), model_, inputs, std::nullopt, reason)) << reason;
  const Workbook book = ReadBack(Path("stand.xlsx"), {"Outlook!*"});
  for (const std::string& sheet : book.sheets)
    EXPECT_EQ(sheet.find("Sprout"), std::string::npos) << sheet;
  for (const auto& [cell, content] : book.cells)
    EXPECT_NE(content.value, "'stump sprouts'") << cell;

  ASSERT_TRUE(WriteStandReport(Path("stand.pdf"), model_, inputs, std::nullopt, reason)) << reason;
  const std::string text = CommandOutput("pdftotext -layout " + Quoted(Path("stand.pdf")) + " -");
  EXPECT_FALSE(std::regex_search(text, std::regex("Year (5|10|21) +stump sprouts"))) << text;
  EXPECT_NE(text.find("advanced reproduction"), std::string::npos) << text;
}

// Text that is not UTF-8 (a file name in another encoding) cannot spoil the file.
TEST_F(WorkbookTest, TextThatIsNotUtf8StillGivesAReadableWorkbook) {
  StandInputs inputs = Run(testing::kSampleTrees, kNoFile);
  inputs.treeFile = "caf\xe9\x01.txt";
  inputs.warnings.push_back("bad \xff\xfe bytes");
  std::string reason;
  ASSERT_TRUE(WriteWorkbook(Path("odd.xlsx"), model_, inputs, std::nullopt, reason)) << reason;
  const Workbook book = ReadBack(Path("odd.xlsx"), {"Inputs!B2"});
  EXPECT_EQ(book.cells.at("Inputs!B2").value, "'caf\xef\xbf\xbd .txt'");
}

// LibreOffice Calc reads the workbook as it is (a file it had to repair would not convert), with
// the numbers at full precision.
TEST_F(WorkbookTest, OpensInLibreOfficeCalc) {
#ifndef GROVE_SOFFICE
  GTEST_SKIP() << "LibreOffice Calc (libreoffice-calc-nogui) is not installed";
#else
  const StandInputs inputs = Run(testing::kSampleTrees, testing::kSampleRepro);
  std::string reason;
  ASSERT_TRUE(WriteWorkbook(Path("stand.xlsx"), model_, inputs, 40.0, reason)) << reason;
  // A profile of its own, so that the test neither needs nor touches the user's.
  const std::string profile = "file://" + Path("profile");
  const std::string log = CommandOutput(
      "cd " + Quoted(dir_.string()) + " && " + GROVE_SOFFICE + " -env:UserInstallation=" +
      Quoted(profile) +
      " --headless --norestore --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,"
      "false,true,false,false,false,-1' stand.xlsx 2>&1");
  EXPECT_EQ(log.find("Error"), std::string::npos) << log;
  const std::string outlook = testing::ReadFile(Path("stand-Outlook.csv"));
  const std::string inputsSheet = testing::ReadFile(Path("stand-Inputs.csv"));
  EXPECT_EQ(outlook.rfind("STAND OUTLOOK", 0), 0u) << log;
  const Outlook made = MakeOutlook(model_);
  const OutlookRow& pre = made.rows[0];
  char row[128];
  std::snprintf(row, sizeof row, "Preharvest,overstory,%.15g,%.15g,%.15g,", pre.stems,
                *pre.basalArea, *pre.stocking);
  EXPECT_NE(outlook.find(row), std::string::npos) << row << "\n" << outlook;
  EXPECT_NE(inputsSheet.find("Program,GROVe 3.0"), std::string::npos) << inputsSheet;
  EXPECT_TRUE(std::filesystem::exists(Path("stand-Yr21CombinedStkOak.csv")));
#endif
}

TEST_F(WorkbookTest, AFileThatCannotBeWrittenIsNamedWithTheReason) {
  const StandInputs inputs = Run(testing::kSampleTrees, testing::kSampleRepro);
  std::string reason;
  EXPECT_FALSE(WriteWorkbook(Path("no/such/folder/stand.xlsx"), model_, inputs, {}, reason));
  EXPECT_EQ(reason, "No such file or directory");

  // A folder of that name: nothing is left beside it, the folder stays.
  std::filesystem::create_directory(Path("taken.xlsx"));
  reason.clear();
  EXPECT_FALSE(WriteWorkbook(Path("taken.xlsx"), model_, inputs, {}, reason));
  EXPECT_EQ(reason, "Is a directory");
  EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"taken.xlsx"});
  EXPECT_TRUE(std::filesystem::is_directory(Path("taken.xlsx")));
}

}  // namespace
}  // namespace grove
