// grove-batch --xlsx, --pdf and --oak-goal on the sample stand, on a machine without a display;
// --xlsx-dir and --pdf-dir for a stand list; files that cannot be written.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "batch/batch_command.h"
#include "tests/export/export_fixtures.h"
#include "tests/report/report_fixtures.h"

#ifdef GROVE_BATCH_EXE

namespace grove {
namespace {

using testing::ReadFile;
using testing::ScratchFolder;
using testing::WriteFile;

// GROVE_SOURCE_DIR is a string literal from the build, joined to the path at compile time. The
// paths must not depend on the working folder, because the program is started in the scratch
// folder.
const std::string kTrees = GROVE_SOURCE_DIR "/examples/oak_hickory_trees.txt";
const std::string kRepro = GROVE_SOURCE_DIR "/examples/oak_hickory_repro.txt";

// Makes one shell word of any text. Inside single quotes the shell changes nothing, so only the
// quote itself needs care: it closes the word, adds an escaped quote and opens the word again. For
// example, it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char ch : text) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return quoted + "'";
}

// What tests/batch/check_workbooks.py finds in the workbooks of a folder: the stand each names
// on its Inputs sheet, by file name, and every value that is not a finite number.
struct WorkbookCheck {
  std::map<std::string, std::string> stands;
  std::vector<std::string> faults;
};

// Runs the script and sorts its lines. A line of the form stand, tab, file name, tab, stand name
// goes to `stands`; whatever else is printed goes to `faults`. As standard error is joined to the
// output, a script that breaks off with a message also ends up in `faults` and fails the test that
// expects none.
WorkbookCheck CheckWorkbooks(const std::string& folder) {
  const std::string out = testing::CommandOutput(
      GROVE_PYTHON " " GROVE_SOURCE_DIR "/tests/batch/check_workbooks.py " + Quoted(folder) +
      " 2>&1");
  WorkbookCheck check;
  std::stringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    // For "stand", tab, "North 1.xlsx", tab, "North 1" the tabs are at 5 and 18, so the file name
    // is the 12 characters from 6 and the stand name is the rest from 19. In a line without a tab,
    // `tab + 1` wraps to 0 and the second search finds nothing either.
    const size_t tab = line.find('\t'), second = line.find('\t', tab + 1);
    if (line.rfind("stand\t", 0) == 0 && second != std::string::npos)
      check.stands[line.substr(tab + 1, second - tab - 1)] = line.substr(second + 1);
    else
      check.faults.push_back(line);
  }
  return check;
}

struct BatchRun {
  // Stays -1 for a run that did not end by an exit of its own, which no test expects.
  int status = -1;
  std::string err;
};

// Starts the real program through the shell and looks at the files it leaves. GoogleTest makes a
// new fixture object for each test, so `folder_` and its files belong to one test, while several
// calls of Run in a test share them.
class BatchExports : public ::testing::Test {
 protected:
  // grove-batch in the scratch folder, with no display to draw on.
  BatchRun Run(const std::vector<std::string>& arguments) {
    // The `cd` lets the tests give short relative names, which the program also repeats in its
    // messages. Both display variables are removed for this command only, so the test machine's
    // own desktop cannot help the drawing of the PDF.
    std::string command = "cd " + Quoted(folder_.File("")) +
                          " && env -u DISPLAY -u WAYLAND_DISPLAY " + Quoted(GROVE_BATCH_EXE);
    for (const std::string& argument : arguments) command += " " + Quoted(argument);
    command += " 2>" + Quoted(folder_.File("stderr"));
    const int raw = std::system(command.c_str());
    BatchRun run;
    // std::system returns a wait status, not the exit code; the code has to be unpacked, and is
    // there only if the shell exited normally.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.err = ReadFile(folder_.File("stderr"));
    // Removed after reading, so that the messages of one run are not left among the output files
    // of the next.
    std::filesystem::remove(folder_.File("stderr"));
    return run;
  }
  std::string PdfText(const std::string& name) {
    // -layout keeps the words of a table row on one line with runs of blanks between them; the
    // search for "Year 21 +combined" needs that.
    std::system(("pdftotext -layout " + Quoted(folder_.File(name)) + " " +
                 Quoted(folder_.File("text.txt")))
                    .c_str());
    return ReadFile(folder_.File("text.txt"));
  }
  bool IsWorkbook(const std::string& name) {
    // An xlsx file is a zip archive: it starts with "PK", and the names of its entries stand
    // uncompressed in the bytes, so the first sheet can be found without unpacking. The size limit
    // turns down an archive that holds next to nothing.
    const std::string bytes = ReadFile(folder_.File(name));
    return bytes.size() > 10000 && bytes.compare(0, 2, "PK") == 0 &&
           bytes.find("xl/worksheets/sheet1.xml") != std::string::npos;
  }

  ScratchFolder folder_;
};

TEST_F(BatchExports, WorkbookAndStandReportWithoutADisplay) {
  const BatchRun run = Run({"--trees", kTrees, "--repro", kRepro, "--xlsx", "stand.xlsx",
                            "--pdf", "stand.pdf", "--oak-goal", "30"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(IsWorkbook("stand.xlsx"));
  const std::string text = PdfText("stand.pdf");
  // The goal given as 30 is printed with two decimals.
  EXPECT_NE(text.find("reaches the goal of 30.00 %."), std::string::npos) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex("Year 21 +combined"))) << text;
}

// The two exports fail apart: the missing folder costs the PDF and the exit status, but not the
// workbook.
TEST_F(BatchExports, AFileThatCannotBeWrittenIsNamedWithTheReasonAndFailsTheRun) {
  const BatchRun run = Run({"--trees", kTrees, "--xlsx", "stand.xlsx", "--pdf",
                            "no/such/folder/stand.pdf"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "no/such/folder/stand.pdf: could not be written: No such file or directory\n");
  // The other file of the run is written all the same.
  EXPECT_TRUE(IsWorkbook("stand.xlsx"));
}

TEST_F(BatchExports, AFileTheSystemRefusesIsSaidOnceInTheProgramsWords) {
  // /dev/full can be opened for writing, but writes to it fail with "No space left on device".
  // This reaches the failure after opening, which a missing folder does not.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "this system has no /dev/full";
  for (const char* option : {"--xlsx", "--pdf"}) {
    const BatchRun run = Run({"--trees", kTrees, option, "/dev/full"});
    EXPECT_EQ(run.status, 1) << option;
    // The whole of standard error is compared, so a second message from a library underneath would
    // fail the test.
    EXPECT_EQ(run.err, "/dev/full: could not be written: No space left on device\n") << option;
  }
}

TEST_F(BatchExports, ANameOfAnInputOrReportFileIsRefusedBeforeTheRun) {
  // A copy of the sample, so that a run that did write over its input would harm the copy and not
  // the examples folder.
  WriteFile(folder_.File("trees.txt"), ReadFile(kTrees));
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  // The clash is found for files that exist under another spelling (./trees.txt) as well as for
  // names of files not there yet (y21.txt, out). The message repeats the export's name as it was
  // typed.
  const Case cases[] = {
      {{"--trees", "trees.txt", "--pdf", "trees.txt"},
       "trees.txt: --pdf names the same file as --trees\n"},
      {{"--trees", "trees.txt", "--pdf", "./trees.txt"},
       "./trees.txt: --pdf names the same file as --trees\n"},
      {{"--trees", "trees.txt", "--year21", "y21.txt", "--xlsx", "y21.txt"},
       "y21.txt: --xlsx names the same file as --year21\n"},
      {{"--trees", "trees.txt", "--xlsx", "out", "--pdf", "out"},
       "out: --xlsx and --pdf name the same file\n"},
  };
  for (const Case& c : cases) {
    const BatchRun run = Run(c.arguments);
    EXPECT_EQ(run.status, 1) << c.message;
    EXPECT_EQ(run.err, c.message);
  }
  // The refusal must come before anything is written: the tree file still has its bytes and the
  // report of year 21 was not created.
  EXPECT_EQ(ReadFile(folder_.File("trees.txt")), ReadFile(kTrees));
  EXPECT_FALSE(std::filesystem::exists(folder_.File("y21.txt")));
}

TEST_F(BatchExports, OneFilePerStandNamedByItsId) {
  // Three kinds of row: a stand with both files, one whose empty last field means no reproduction
  // file, and one whose tree file does not exist.
  WriteFile(folder_.File("list.csv"), "stand,trees,repro\n"
                                      "North 1," + kTrees + "," + kRepro + "\n"
                                      "south-2," + kTrees + ",\n"
                                      "bad," + folder_.File("missing.txt") + ",\n");
  const BatchRun run = Run({"--stands", "list.csv", "--database", "out.sqlite", "--xlsx-dir",
                            "books", "--pdf-dir", "reports", "--oak-goal", "25", "--quiet"});
  EXPECT_EQ(run.status, 1);  // the stand "bad" fails
  // The failed stand makes the exit status 1 and is named first on standard error, yet the other
  // two stands get their files, and none is made for "bad".
  EXPECT_EQ(run.err.rfind("bad: ", 0), 0u) << run.err;
  EXPECT_TRUE(IsWorkbook("books/North 1.xlsx"));
  EXPECT_TRUE(IsWorkbook("books/south-2.xlsx"));
  EXPECT_FALSE(std::filesystem::exists(folder_.File("books/bad.xlsx")));
  // Each names its stand, on the Inputs sheet and on the report's first page.
  const WorkbookCheck books = CheckWorkbooks(folder_.File("books"));
  EXPECT_EQ(books.faults, std::vector<std::string>{});
  EXPECT_EQ(books.stands, (std::map<std::string, std::string>{{"North 1.xlsx", "North 1"},
                                                              {"south-2.xlsx", "south-2"}}));
  for (const char* stand : {"North 1", "south-2"})
    EXPECT_NE(PdfText(std::string("reports/") + stand + ".pdf")
                  .find(std::string("GROVe stand report: ") + stand),
              std::string::npos)
        << stand;
  // Only "North 1" has a reproduction file; its report is held against the goal, while that of
  // "south-2" says that this cannot be done.
  EXPECT_NE(PdfText("reports/North 1.pdf").find("the goal of 25.00 %"), std::string::npos);
  EXPECT_NE(PdfText("reports/south-2.pdf").find("cannot be checked"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder_.File("reports/bad.pdf")));
}

// The stands of the forest inventory tables of Rhode Island, every oak/hickory condition: each
// workbook and stand report names its stand, its FIA keys and its age and site index, shows
// the per-acre expansion where other stands have a plot area, and holds no value that is not a
// number (no NaN, no infinity) in any cell or text.
TEST_F(BatchExports, ForestInventoryStandsNameThemselvesAndHoldOnlyNumbers) {
  const BatchRun run =
      Run({"--fia", GROVE_SOURCE_DIR "/examples/fia_ri", "--database", "ri.sqlite",
           "--forest-types", "501-520", "--default-site-index", "60", "--xlsx-dir", "books",
           "--pdf-dir", "reports", "--quiet"});
  // An assertion, since the checks below would only repeat the failure for missing files.
  ASSERT_EQ(run.status, 0) << run.err;

  const WorkbookCheck books = CheckWorkbooks(folder_.File("books"));
  EXPECT_EQ(books.faults, std::vector<std::string>{});
  EXPECT_EQ(books.stands.size(), 139u);
  for (const auto& [file, stand] : books.stands)
    EXPECT_EQ(file, stand + ".xlsx");

  // The word boundaries keep letters inside a longer word from matching: "nan" in "Nantucket" is
  // no hit. Case is ignored because number formatting may give nan or NaN.
  const std::regex notANumber("\\b(nan|inf|infinity)\\b", std::regex::icase);
  int reports = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.File("reports"))) {
    const std::string stand = entry.path().stem().string();
    const std::string text = PdfText("reports/" + entry.path().filename().string());
    // Adds the stand to the message of each check that fails in this round.
    SCOPED_TRACE(stand);
    ++reports;
    EXPECT_NE(text.find("GROVe stand report: " + stand), std::string::npos);
    EXPECT_NE(text.find("per-acre by FIA expansion factors"), std::string::npos);
    EXPECT_NE(text.find("COUNTYCD:"), std::string::npos);
    EXPECT_NE(text.find("FORTYPCD:"), std::string::npos);
    EXPECT_TRUE(
        std::regex_search(text, std::regex("Stand age and site index: ([0-9]+ years|none)")));
    std::smatch found;
    // `found` points into `text`, so `text` has to be a named string that lives until the message
    // is made.
    EXPECT_FALSE(std::regex_search(text, found, notANumber)) << found.str();
  }
  // Without the count, an empty reports folder would pass, as the loop would check nothing. It
  // equals the number of workbooks above.
  EXPECT_EQ(reports, 139);
}

// Only the parser is called here, so the names need not be real files and no fixture is used.
TEST(BatchExportOptions, WhatGoesWithWhat) {
  struct Case {
    std::vector<std::string> arguments;
    const char* error;  // the start of the error; "" for none
  };
  const Case cases[] = {
      {{"--trees", "t", "--xlsx", "w.xlsx", "--oak-goal", "40"}, ""},
      {{"--trees", "t", "--pdf", "r.pdf", "--oak-goal", "40 %"}, ""},
      {{"--trees", "t", "--oak-goal", "40"}, "grove-batch: --oak-goal judges the stand"},
      {{"--pdf", "r.pdf", "--oak-goal", "lots"}, "grove-batch: --oak-goal 'lots': The oak"},
      {{"--pdf", "r.pdf", "--oak-goal", "1001"}, "grove-batch: --oak-goal '1001': The oak"},
      {{"--pdf", "r.pdf", "--oak-goal", ""}, "grove-batch: --oak-goal needs a value"},
      {{"--stands", "l.csv", "--database", "d", "--xlsx", "w.xlsx"},
       "grove-batch: --xlsx names a file of one stand"},
      {{"--stands", "l.csv", "--database", "d", "--oak-goal", "4"},
       "grove-batch: --oak-goal judges each stand"},
      {{"--stands", "l.csv", "--database", "d", "--pdf-dir", ""},
       "grove-batch: --pdf-dir needs a name"},
      {{"--stands", "l.csv", "--database", "d", "--pdf-dir", "p", "--oak-goal", "4"}, ""},
      {{"--trees", "t", "--xlsx-dir", "w"}, "grove-batch: --trees names the file of one stand"},
  };
  for (const Case& c : cases) {
    const BatchCommand command = ParseBatchCommand(c.arguments);
    // Compares as many characters as the case gives. For "" that is none and would hold for any
    // error, which is why the check of ok() follows for those cases.
    EXPECT_EQ(command.error.substr(0, std::string(c.error).size()), c.error)
        << c.arguments.back() << ": " << command.error;
    if (!*c.error) {
      EXPECT_TRUE(command.ok()) << command.error;
    }
  }
  const BatchCommand goal = ParseBatchCommand({"--pdf", "r.pdf", "--oak-goal", "37.5"});
  EXPECT_EQ(*goal.exports.oakGoal, 37.5);
  EXPECT_EQ(goal.exports.standReport, "r.pdf");
  const BatchCommand many = ParseBatchCommand(
      {"--stands", "l.csv", "--database", "d", "--xlsx-dir", "w", "--oak-goal", "4"});
  // Asserted first because the next lines read through `stands`. For a list, the exports are kept
  // in its job and not in `command.exports` as for one stand.
  ASSERT_TRUE(many.stands);
  EXPECT_EQ(many.stands->job.exports.workbookFolder, "w");
  EXPECT_EQ(*many.stands->job.exports.oakGoal, 4.0);
}

}  // namespace
}  // namespace grove

#endif  // GROVE_BATCH_EXE
