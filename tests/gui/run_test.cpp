// RUN and the report viewer, end to end: the sample stand named in the fields, reports written to
// scratch files, shown in the viewer, and the messages of runs that stop or warn.

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <string>

#include "frame_fixture.h"

namespace grove::testing {
namespace {

const std::string kTreeFile = GROVE_SOURCE_DIR "/examples/oak_hickory_trees.txt";
const std::string kReproFile = GROVE_SOURCE_DIR "/examples/oak_hickory_repro.txt";

enum ReportItem { kYear5 = 0, kYear10 = 1, kYear21 = 2, kPreharvest = 3 };

class RunCommand : public FrameInScratchDirectory {
 protected:
  std::string Report(const char* name) const { return scratch_.File(name); }

  void NameAllFiles() {
    SetField("ID_TEXT_TREEFILE", kTreeFile);
    SetField("ID_TEXT_REPRO_FILE", kReproFile);
    SetField("ID_TEXTCTRL4", Report("pre.txt"));
    SetField("ID_TEXTCTRL1", Report("yr5.txt"));
    SetField("ID_TEXTCTRL2", Report("yr10.txt"));
    SetField("ID_TEXTCTRL3", Report("yr21.txt"));
    for (const char* box : {"ID_CHECKBOX3", "ID_CHECKBOX8", "ID_CHECKBOX9", "ID_CHECKBOX10",
                            "ID_CHECKBOX13", "ID_CHECKBOX14", "ID_CHECKBOX15"})
      Find<wxCheckBox>(box)->SetValue(true);
  }

  wxString Viewer() { return Find<wxTextCtrl>("ID_TEXTCTRL_RESULTS")->GetValue(); }
  int ReportSelection() { return Find<wxRadioBox>("ID_RADIOBOX1")->GetSelection(); }
  wxString RunLabel() { return Find<wxButton>("ID_RUN_BUTTON")->GetLabel(); }
};

TEST_F(RunCommand, WritesTheReportsShowsTheLastAndSaysDone) {
  NameAllFiles();
  ChangePage(2);
  Click("ID_RUN_BUTTON");

  for (const char* name : {"pre.txt", "yr5.txt", "yr10.txt", "yr21.txt"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(std::filesystem::exists(Report(name)));
    EXPECT_GT(std::filesystem::file_size(Report(name)), 100u);
  }
  // The viewer ends on the year 21 report, exactly as written on disk.
  EXPECT_EQ(Viewer(), wxString::FromUTF8(ReadWholeFile(Report("yr21.txt"))));
  EXPECT_EQ(ReportSelection(), kYear21);
  EXPECT_EQ(RunLabel(), "DONE");
  // A warning box only when something went wrong; the sample stand's codes are all known.
  for (const ShownMessage& message : shown_)
    EXPECT_FALSE(message.style & wxICON_ERROR) << message.text;

  // Any other report is read again from its file.
  Choose("ID_RADIOBOX1", kPreharvest);
  EXPECT_EQ(Viewer(), wxString::FromUTF8(ReadWholeFile(Report("pre.txt"))));
  Choose("ID_RADIOBOX1", kYear10);
  EXPECT_EQ(Viewer(), wxString::FromUTF8(ReadWholeFile(Report("yr10.txt"))));

  ChangePage(3);
  EXPECT_EQ(RunLabel(), "RUN");
  ChangePage(2);
  EXPECT_EQ(RunLabel(), "RUN");

  // Pressing the button again runs again.
  Click("ID_RUN_BUTTON");
  EXPECT_EQ(RunLabel(), "DONE");
}

TEST_F(RunCommand, ViewerEndsOnTheLastNamedReport) {
  SetField("ID_TEXT_TREEFILE", kTreeFile);
  SetField("ID_TEXTCTRL4", Report("pre.txt"));
  SetField("ID_TEXTCTRL1", Report("yr5.txt"));
  Click("ID_RUN_BUTTON");
  EXPECT_EQ(Viewer(), wxString::FromUTF8(ReadWholeFile(Report("yr5.txt"))));
  EXPECT_EQ(ReportSelection(), kYear5);
  EXPECT_FALSE(std::filesystem::exists(Report("yr10.txt")));
  EXPECT_FALSE(std::filesystem::exists("EMPTY"));

  // A run without any report name leaves the viewer and the choice as they were.
  SetField("ID_TEXTCTRL4", "");
  SetField("ID_TEXTCTRL1", "");
  Choose("ID_RADIOBOX1", kPreharvest);
  const wxString before = Viewer();
  Click("ID_RUN_BUTTON");
  EXPECT_EQ(Viewer(), before);
  EXPECT_EQ(ReportSelection(), kPreharvest);
  EXPECT_EQ(RunLabel(), "DONE");
}

// Names outside ASCII reach the model and the viewer as the same file.
TEST_F(RunCommand, ReportNamesOutsideAscii) {
  SetField("ID_TEXT_TREEFILE", kTreeFile);
  const wxString name = wxString::FromUTF8((scratch_.path() / "Forêt été").string()) + ".txt";
  SetField("ID_TEXTCTRL4", name);
  Click("ID_RUN_BUTTON");
  EXPECT_EQ(RunLabel(), "DONE");
  const std::filesystem::path written = scratch_.path() / std::filesystem::u8path("Forêt été.txt");
  ASSERT_TRUE(std::filesystem::exists(written));
  EXPECT_EQ(Viewer(), wxString::FromUTF8(ReadWholeFile(written.string())));
  EXPECT_EQ(ReportSelection(), kPreharvest);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(RunCommand, CsvReportsAreShownAsWritten) {
  NameAllFiles();
  Choose("ID_RADIOBOX2", 1);
  Click("ID_RUN_BUTTON");
  const std::string written = ReadWholeFile(Report("yr21.txt"));
  EXPECT_NE(written.find(','), std::string::npos);
  EXPECT_EQ(Viewer(), wxString::FromUTF8(written));
}

TEST_F(RunCommand, AReportWithoutAFileNameShowsTheMessage) {
  Find<wxTextCtrl>("ID_TEXTCTRL_RESULTS")->SetValue("an earlier report");
  Choose("ID_RADIOBOX1", kYear10);
  EXPECT_EQ(Viewer(), "AN OUTPUT FILE MUST BE SELECTED TO SEE RESULTS");
  // A field of blanks is a name, not an empty field.
  SetField("ID_TEXTCTRL4", " ");
  Choose("ID_RADIOBOX1", kPreharvest);
  EXPECT_EQ(Viewer(), "AN OUTPUT FILE MUST BE SELECTED TO SEE RESULTS");
  EXPECT_FALSE(logged_.empty());  // the file " " cannot be opened
}

TEST_F(RunCommand, AReportFileThatDoesNotExistLeavesTheViewerAsItWas) {
  const std::string missing = Report("not-written-yet.txt");
  SetField("ID_TEXTCTRL3", missing);
  Find<wxTextCtrl>("ID_TEXTCTRL_RESULTS")->SetValue("the report shown before");
  Choose("ID_RADIOBOX1", kYear21);
  EXPECT_EQ(Viewer(), "the report shown before");
  EXPECT_EQ(ReportSelection(), kYear21);
  // The toolkit's error log names the file.
  bool named = false;
  for (const LoggedMessage& message : logged_)
    named = named || (message.level == wxLOG_Error && message.text.Contains(missing));
  EXPECT_TRUE(named);
}

TEST_F(RunCommand, AMalformedTreeFileStopsTheRunWithOneErrorAndTouchesNoReport) {
  const std::string trees = scratch_.File("bad_trees.txt");
  WriteWholeFile(trees,
                 "TREE AGE SI PLOT ACRES SPCD DBH\n"
                 "1 75 65 1 0.1 802 20.8\n"
                 "2 75 65 1 0.1 837 nine\n");
  const std::string earlier = "an earlier year 5 report\n";
  WriteWholeFile(Report("yr5.txt"), earlier);
  SetField("ID_TEXT_TREEFILE", trees);
  SetField("ID_TEXTCTRL4", Report("pre.txt"));
  SetField("ID_TEXTCTRL1", Report("yr5.txt"));
  Find<wxTextCtrl>("ID_TEXTCTRL_RESULTS")->SetValue("the viewer before");

  Click("ID_RUN_BUTTON");

  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_TRUE(shown_[0].style & wxICON_ERROR);
  EXPECT_TRUE(shown_[0].text.Contains(trees)) << shown_[0].text;
  EXPECT_TRUE(shown_[0].text.Contains("line 3")) << shown_[0].text;
  EXPECT_TRUE(shown_[0].text.Contains("nine")) << shown_[0].text;
  EXPECT_EQ(RunLabel(), "RUN");
  EXPECT_EQ(ReadWholeFile(Report("yr5.txt")), earlier);
  EXPECT_FALSE(std::filesystem::exists(Report("pre.txt")));
  EXPECT_EQ(Viewer(), "the viewer before");
}

TEST_F(RunCommand, WarningsOfACompletedRunComeInOneBoxAfterTheRun) {
  const std::string trees = scratch_.File("trees_with_unknown_code.txt");
  WriteWholeFile(trees,
                 "TREE AGE SI PLOT ACRES SPCD DBH\n"
                 "1 75 65 1 0.1 802 20.8\n"
                 "2 75 65 1 0.1 7 9.5\n");
  SetField("ID_TEXT_TREEFILE", trees);
  SetField("ID_TEXTCTRL4", Report("pre.txt"));
  // A report in a folder that does not exist cannot be written.
  const std::string unwritable = scratch_.File("no-such-folder/yr5.txt");
  SetField("ID_TEXTCTRL1", unwritable);

  Click("ID_RUN_BUTTON");

  EXPECT_EQ(RunLabel(), "DONE");
  EXPECT_TRUE(std::filesystem::exists(Report("pre.txt")));
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_TRUE(shown_[0].style & wxICON_WARNING);
  EXPECT_TRUE(shown_[0].text.Contains(trees)) << shown_[0].text;
  EXPECT_TRUE(shown_[0].text.Contains(unwritable)) << shown_[0].text;
  // The viewer ends on the last report that was written, without a second box about the one
  // that was not.
  EXPECT_EQ(Viewer(), wxString::FromUTF8(ReadWholeFile(Report("pre.txt"))));
  EXPECT_EQ(ReportSelection(), kPreharvest);
  for (const LoggedMessage& message : logged_)
    EXPECT_GT(message.level, wxLOG_Warning) << message.text;
}

}  // namespace
}  // namespace grove::testing
