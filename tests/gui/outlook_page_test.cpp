// The STAND OUTLOOK page after a RUN of the sample stand, its goal field remembered from one
// start to the next, and the File menu's workbook and stand report.

#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

#include <filesystem>

#include "frame_fixture.h"
#include "run/run_model.h"
#include "graphs/wx_charts/legend.h"
#include "graphs/wx_charts/stacked_column_chart.h"
#include "model/outlook.h"
#include "ui/outlook_page.h"
#include "ui/remembered_goal.h"
#include "ui/remembered_state.h"

namespace grove::testing {
namespace {

// Drives the real window through the outlook page: the fixture puts a goal file in place, or none,
// before the window opens. Each test then types into fields, presses RUN and reads back the table,
// notes, verdict and chart, or asks the frame to write its workbook and report. Message boxes are
// not answered by hand but collected in shown_, so the tests count and read them there. Expected
// outlook figures come from a second run of the model without the window, not from fixed numbers.
const std::string kTreeFile = GROVE_SOURCE_DIR "/examples/oak_hickory_trees.txt";
const std::string kReproFile = GROVE_SOURCE_DIR "/examples/oak_hickory_repro.txt";
// Counted from 0 in the notebook's page order. Page() casts the page at this index, and the cast
// gives null if a page of another class stands there, so this number must follow any reordering.
constexpr int kOutlookPageIndex = 5;

class OutlookPageTest : public FrameInScratchDirectory {
 protected:
  // The order matters: the environment is set before the goal file's path is asked for, and the
  // file is ready before the base SetUp, because test bodies find the window already open and the
  // goal already read.
  void SetUp() override {
    // The goal file lies in the test's own config folder, never the user's.
    wxSetEnv("XDG_CONFIG_HOME", configFolder_.path().string());
    goalFile_ = RememberedGoalFile();
    // Starts from no goal, so that a null remembered_ stands for a first start whatever an earlier
    // test left at this path.
    ForgetRememberedState(goalFile_);
    if (remembered_) {
      // On a fresh config folder the goal file's own folder may not exist yet; create_directories
      // accepts one that does.
      std::filesystem::create_directories(wxFileName(goalFile_).GetPath().utf8_string());
      WriteWholeFile(goalFile_.utf8_string(), remembered_);
    }
    FrameInScratchDirectory::SetUp();
  }
  // The goal is forgotten after the base has finished with the window, so a goal written up to
  // then does not reach the next test.
  void TearDown() override {
    FrameInScratchDirectory::TearDown();
    ForgetRememberedState(goalFile_);
  }

  OutlookPage* Page() {
    auto* notebook = Find<wxNotebook>("ID_NOTEBOOK1");
    return dynamic_cast<OutlookPage*>(notebook->GetPage(kOutlookPageIndex));
  }

  // Goes through the fields and the button as a user would. An empty name clears its field, which
  // is how a test runs without the reproduction file.
  void Run(const std::string& trees, const std::string& repro) {
    SetField("ID_TEXT_TREEFILE", trees);
    SetField("ID_TEXT_REPRO_FILE", repro);
    Click("ID_RUN_BUTTON");
  }

  // The verdict as one line: the page wraps it to its width.
  wxString Verdict() {
    wxString text = Page()->verdict()->GetLabel();
    text.Replace("\n", " ");
    return text;
  }

  // The text of a cell of the outlook table.
  wxString Cell(long row, int column) { return Page()->table()->GetItemText(row, column); }

  // Looks at the direct children of the chart host and keeps those of class T, in child order. The
  // windows stay owned by their parent, so the pointers should not be kept across another RUN.
  template <typename T>
  std::vector<T*> ChartControls() {
    std::vector<T*> found;
    for (wxWindow* child : Page()->chartHost()->GetChildren())
      if (T* typed = dynamic_cast<T*>(child)) found.push_back(typed);
    return found;
  }

  wxString goalFile_;
  const char* remembered_ = nullptr;  // the goal file at start, if any
};

TEST_F(OutlookPageTest, ShowsTheOutlookOfTheRunBesideItsChart) {
  EXPECT_EQ(Find<wxNotebook>("ID_NOTEBOOK1")->GetPageText(kOutlookPageIndex), "STAND OUTLOOK");
  EXPECT_EQ(Page()->table()->GetItemCount(), 0);
  EXPECT_TRUE(Page()->chartHost()->GetChildren().empty());

  Run(kTreeFile, kReproFile);
  ChangePage(kOutlookPageIndex);
  Settle();
  // The same two files run through the model directly; the page must agree with this outlook cell
  // by cell.
  Model model;
  RunSettings settings;
  settings.treeFile = kTreeFile;
  settings.reproFile = kReproFile;
  ASSERT_TRUE(RunModel(model, settings).completed);
  const Outlook outlook = MakeOutlook(model);

  // An assertion that stops the test, because the loop below reads cells by row number.
  ASSERT_EQ(Page()->table()->GetItemCount(), long(outlook.rows.size()));
  for (size_t row = 0; row < outlook.rows.size(); ++row) {
    const std::vector<std::string> cells = OutlookCells(outlook.rows[row]);
    for (size_t c = 0; c < cells.size(); ++c) EXPECT_EQ(Cell(row, c), cells[c]) << row << c;
  }
  EXPECT_TRUE(Page()->notes()->GetLabel().Contains(outlook.leaders.front().name));

  // The chart: three periods of six species groups, the legend from the red oak group down.
  ASSERT_EQ(ChartControls<wxStackedColumnChartCtrl>().size(), 1u);
  ASSERT_EQ(ChartControls<wxChartsLegendCtrl>().size(), 1u);
  const wxStackedColumnChartCtrl* chart = ChartControls<wxStackedColumnChartCtrl>()[0];
  EXPECT_EQ(chart->GetChart().GetData()->GetCategories().size(), 3u);
  EXPECT_EQ(chart->GetChart().GetData()->GetDatasets().size(), 6u);
  const auto& items = ChartControls<wxChartsLegendCtrl>()[0]->GetLegendData().GetItems();
  ASSERT_EQ(items.size(), 6u);
  // The legend runs opposite to the data sets: its first entry is the group that the segment
  // lookup below finds at data set 5, the last of six, in period 2, the last of three.
  EXPECT_EQ(items.front().GetLabel(), "Red Oak Group");
  // The red oak group's segment of the year-21 column is its year-21 stocking.
  const auto* segment = chart->GetChart().FindSegment(5, 2);
  ASSERT_NE(segment, nullptr);
  EXPECT_EQ(chart->GetChart().GetToolTipText(*segment),
            "YEAR 21\nRed Oak Group: " +
                FormatTwoDecimals(outlook.Find(Period::Year21, OutlookOrigin::Combined)
                                      ->groupStocking[5]));

  // Takes a picture when the variable names a folder, and checks nothing. The goal of 30 fills in
  // the verdict, and the window is settled and repainted first so that the screen shows it.
  if (const char* dir = std::getenv("GROVE_SCREENSHOT_DIR")) {
    Page()->goalField()->SetValue("30");
    Settle();
    Page()->Update();
    Settle();
    std::system(("import -window root '" + std::string(dir) + "/outlook_page.png'").c_str());
  }
}

TEST_F(OutlookPageTest, TheGoalIsEmptyUntilSetAndItsVerdictFollowsTheField) {
  EXPECT_EQ(Page()->goalField()->GetValue(), "");
  EXPECT_FALSE(Page()->Goal());
  EXPECT_EQ(Verdict(), "");
  Run(kTreeFile, kReproFile);
  // SetValue sends the text event that typing does, so the verdict changes without another RUN. 5
  // and 999 both lie within 0 to 1000 and get a verdict; "a lot" gets the message about the range
  // instead and leaves no goal.
  Page()->goalField()->SetValue("5");
  EXPECT_TRUE(Verdict().StartsWith("The combined year-21 oak stocking"));
  EXPECT_TRUE(Verdict().Contains(", reaches the goal of 5.00 %."));
  Page()->goalField()->SetValue("999");
  EXPECT_TRUE(Verdict().Contains("does not reach the goal of 999.00 %."));
  Page()->goalField()->SetValue("a lot");
  EXPECT_EQ(Verdict(),
            "The oak stocking goal must be a number of percent from 0 to 1000.");
  EXPECT_FALSE(Page()->Goal());

  // Without the reproduction file the combined stocking is not known.
  Page()->goalField()->SetValue("40");
  Run(kTreeFile, "");
  EXPECT_TRUE(Verdict().Contains("cannot be checked"));
}

TEST_F(OutlookPageTest, TheGoalIsWrittenAsTypedBesideTheRememberedState) {
  Page()->goalField()->SetValue("42.5");
  EXPECT_EQ(wxFileName(goalFile_).GetPath(), wxFileName(RememberedStateFile()).GetPath());
  EXPECT_EQ(LoadRememberedGoal(goalFile_), "42.5");
  // An emptied field removes the file instead of leaving an empty one.
  Page()->goalField()->SetValue("");
  EXPECT_FALSE(wxFileName::FileExists(goalFile_));
}

class RememberedGoal : public OutlookPageTest {
 protected:
  // Set in the constructor because GoogleTest calls SetUp after it, and SetUp is where remembered_
  // is read.
  RememberedGoal() { remembered_ = "35\n"; }
};

class DamagedGoal : public OutlookPageTest {
 protected:
  // One line more than the "35" file that is accepted. The whole file is then ignored; its first
  // line is not used as the goal.
  DamagedGoal() { remembered_ = "35\n36\n"; }
};

TEST_F(DamagedGoal, AGoalFileThisProgramDidNotWriteIsIgnored) {
  EXPECT_EQ(Page()->goalField()->GetValue(), "");
  EXPECT_FALSE(Page()->Goal());
}

TEST_F(RememberedGoal, TheNextStartShowsTheGoalLeftLastTime) {
  EXPECT_EQ(Page()->goalField()->GetValue(), "35");
  EXPECT_EQ(*Page()->Goal(), 35.0);
}

TEST_F(RememberedGoal, StartAfreshForgetsTheGoal) {
  // Finds the command by its label, without mnemonic or accelerator, and sends its event straight
  // to the frame. Were the label to change, nothing would be sent and the field would still show
  // 35, failing the checks below.
  for (wxMenuItem* item : frame_->GetMenuBar()->GetMenu(0)->GetMenuItems()) {
    if (item->GetItemLabelText() != "Start afresh") continue;
    wxCommandEvent event(wxEVT_MENU, item->GetId());
    frame_->ProcessWindowEvent(event);
  }
  EXPECT_EQ(Page()->goalField()->GetValue(), "");
  EXPECT_FALSE(Page()->Goal());
  EXPECT_FALSE(wxFileName::FileExists(goalFile_));
}

TEST_F(OutlookPageTest, WorkbookAndStandReportOfTheLastRun) {
  const std::string workbook = scratch_.File("stand.xlsx");
  const std::string report = scratch_.File("stand.pdf");
  EXPECT_FALSE(frame_->ExportWorkbook(workbook));
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].text, "There is nothing to write yet: RUN the model first.");
  EXPECT_FALSE(std::filesystem::exists(workbook));

  Run(kTreeFile, kReproFile);
  // Drops the box of the refused export, so that the check for no boxes speaks of the two writes
  // below.
  shown_.clear();
  EXPECT_TRUE(frame_->ExportWorkbook(workbook));
  EXPECT_TRUE(frame_->SaveStandReport(report));
  EXPECT_TRUE(shown_.empty());
  EXPECT_GT(std::filesystem::file_size(workbook), 5000u);
  EXPECT_EQ(ReadWholeFile(report).substr(0, 5), "%PDF-");
  // The report was written last, so the status bar names it and not the workbook.
  EXPECT_TRUE(frame_->GetStatusBar()->GetStatusText().Contains("stand.pdf"));

  // A file that cannot be written: a box names it and the system's reason.
  const std::string nowhere = scratch_.File("no/such/folder/stand.pdf");
  EXPECT_FALSE(frame_->SaveStandReport(nowhere));
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].text, nowhere + ": could not be written: No such file or directory");
  EXPECT_TRUE(shown_[0].style & wxICON_ERROR);
}

// The output of a shell command (the program reading a file back).
std::string ProgramOutput(const std::string& command) {
  std::string out;
  // Reads standard output in pieces until fread returns 0: 5000 bytes arrive as 4096, then 904. If
  // the pipe cannot be opened the result is empty, and the callers' searches fail.
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// The workbook and the stand report name the stand: the name typed on the input page, else the
// tree plot file's; the name is remembered from one start to the next.
TEST_F(OutlookPageTest, TheWorkbookAndTheStandReportNameTheStand) {
  struct Case {
    const char* typed;
    const char* name;
  };
  // The first name has a blank and an ampersand, which the workbook's XML must escape. The second
  // case clears the field, so the name falls back to the tree file's name without folder and
  // extension.
  const Case cases[] = {{"North ridge & 7", "North ridge & 7"}, {"", "oak_hickory_trees"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetField("ID_TEXT_STAND_NAME", wxString::FromUTF8(c.typed));
    Run(kTreeFile, kReproFile);
    const std::string workbook = scratch_.File("stand.xlsx"), report = scratch_.File("stand.pdf");
    ASSERT_TRUE(frame_->ExportWorkbook(workbook));
    ASSERT_TRUE(frame_->SaveStandReport(report));
    const std::string pdf = ProgramOutput("pdftotext '" + report + "' -");
    EXPECT_NE(pdf.find(std::string("GROVe stand report: ") + c.name), std::string::npos) << pdf;
    EXPECT_NE(pdf.find("Stand age and site index: "), std::string::npos);
    // The Inputs sheet's "Stand" row, among the workbook's texts.
    const std::string strings = ProgramOutput(
        "python3 -c \"import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
        "print(''.join(z.read(n).decode() for n in z.namelist() if n.endswith('.xml')))\" '" +
        workbook + "'");
    // In XML the first case reads "North ridge &amp; 7". Replacing one ampersand is enough, as no
    // case has more.
    std::string escaped = c.name;
    if (const size_t amp = escaped.find('&'); amp != std::string::npos)
      escaped.replace(amp, 1, "&amp;");
    EXPECT_NE(strings.find("<t>Stand</t>"), std::string::npos) << strings;
    EXPECT_NE(strings.find("<t>" + escaped + "</t>"), std::string::npos) << strings;
  }
  // The last case left the field empty, so a name found after the restart can only come from this
  // entry.
  SetField("ID_TEXT_STAND_NAME", "North ridge");
  // The toolkit destroys a closed frame later, from its event loop; settling lets that happen
  // before the pointer is dropped and a new window opens.
  frame_->Close(false);
  Settle();
  frame_ = nullptr;
  OpenFrame();
  EXPECT_EQ(Find<wxTextCtrl>("ID_TEXT_STAND_NAME")->GetValue(), "North ridge");
}

// The workbook and the stand report never replace a file of the run.
TEST_F(OutlookPageTest, AnInventoryOrReportFileIsNeverReplaced) {
  const std::string trees = scratch_.File("trees.txt");
  const std::string report = scratch_.File("y21.txt");
  // Works on a copy, so a wrongly allowed export would overwrite the scratch file and not the
  // example.
  WriteWholeFile(trees, ReadWholeFile(kTreeFile));
  SetField("ID_TEXTCTRL3", report);
  Run(trees, kReproFile);
  // Kept after the RUN has written the report, to compare byte for byte once both exports are
  // refused: one aimed at an input of the run, the other at an output.
  const std::string written = ReadWholeFile(report);
  shown_.clear();
  EXPECT_FALSE(frame_->ExportWorkbook(trees));
  EXPECT_FALSE(frame_->SaveStandReport(report));
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_EQ(shown_[0].text, trees + ": could not be written: it is the tree plot file of the "
                                    "run; choose another name");
  EXPECT_EQ(shown_[1].text,
            report + ": could not be written: it is the year 21 report file; choose another name");
  EXPECT_EQ(ReadWholeFile(trees), ReadWholeFile(kTreeFile));
  EXPECT_EQ(ReadWholeFile(report), written);
}

}  // namespace
}  // namespace grove::testing
