// RUN and the report viewer, end to end: the sample stand named in the fields, reports written to
// scratch files, shown in the viewer, and the messages of runs that stop or warn.

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/radiobox.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "frame_fixture.h"
#include "graphs/graph_page.h"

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
  // One error, which the toolkit's box shows as its message, names the file.
  std::vector<wxString> errors;
  for (const LoggedMessage& message : logged_)
    if (message.level == wxLOG_Error) errors.push_back(message.text);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].Contains(missing)) << errors[0];
  EXPECT_TRUE(errors[0].Contains("No such file")) << errors[0];
}

// Without an inventory file nothing can be computed: one box says so, and the button never
// says DONE.
TEST_F(RunCommand, BothInventoryFieldsBlankSayNothingWasComputed) {
  NameAllFiles();
  Click("ID_RUN_BUTTON");
  ASSERT_EQ(RunLabel(), "DONE");
  const std::string earlier = ReadWholeFile(Report("yr21.txt"));
  std::filesystem::remove(Report("pre.txt"));
  const wxString viewer = Viewer();
  SetField("ID_TEXT_TREEFILE", "");
  SetField("ID_TEXT_REPRO_FILE", "");
  shown_.clear();

  Click("ID_RUN_BUTTON");

  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_TRUE(shown_[0].text.Contains("No inventory file was given")) << shown_[0].text;
  EXPECT_TRUE(shown_[0].text.Contains("nothing was computed")) << shown_[0].text;
  EXPECT_EQ(RunLabel(), "RUN");
  // The viewer no longer shows the earlier run's report as the last RUN's.
  EXPECT_NE(Viewer(), viewer);
  EXPECT_TRUE(Viewer().StartsWith("The last RUN stopped: no inventory file")) << Viewer();
  EXPECT_EQ(ReadWholeFile(Report("yr21.txt")), earlier);
  EXPECT_FALSE(std::filesystem::exists(Report("pre.txt")));
}

// A run that stops after a run that was DONE leaves the button reading RUN, also on the same
// page.
TEST_F(RunCommand, AStoppedRunShowsRun) {
  NameAllFiles();
  ChangePage(2);
  Click("ID_RUN_BUTTON");
  ASSERT_EQ(RunLabel(), "DONE");
  SetField("ID_TEXT_TREEFILE", scratch_.File("no such trees.txt"));
  Click("ID_RUN_BUTTON");
  ASSERT_FALSE(shown_.empty());
  EXPECT_TRUE(shown_.back().style & wxICON_ERROR);
  EXPECT_EQ(RunLabel(), "RUN");
}

// The viewer shows a report that the last RUN did not write as such, never the older file of
// that name; a report it wrote, or a file named since, is read from disk.
TEST_F(RunCommand, TheViewerSaysWhichReportsTheLastRunDidNotWrite) {
  struct Case {
    const char* what;
    bool trees, repro, csv;
    std::vector<const char*> named;  // report fields named, of ID_TEXTCTRL4, 1, 2, 3
    ReportItem endsOn;
    std::vector<std::pair<ReportItem, const char*>> notWritten;  // with a word of the reason
  };
  const Case cases[] = {
      {"text, both files", true, true, false, {"ID_TEXTCTRL4", "ID_TEXTCTRL1", "ID_TEXTCTRL2",
       "ID_TEXTCTRL3"}, kYear21, {}},
      {"text, trees only", true, false, false, {"ID_TEXTCTRL4", "ID_TEXTCTRL1", "ID_TEXTCTRL2",
       "ID_TEXTCTRL3"}, kYear21, {}},
      {"text, advanced reproduction only", false, true, false, {"ID_TEXTCTRL4", "ID_TEXTCTRL1",
       "ID_TEXTCTRL2", "ID_TEXTCTRL3"}, kYear21,
       {{kPreharvest, "tree plot file"}, {kYear5, "tree plot file"}}},
      {"text, advanced reproduction only, preharvest and year 5 named", false, true, false,
       {"ID_TEXTCTRL4", "ID_TEXTCTRL1"}, kYear5,
       {{kPreharvest, "tree plot file"}, {kYear5, "tree plot file"}}},
      {"csv, advanced reproduction only", false, true, true, {"ID_TEXTCTRL4", "ID_TEXTCTRL1",
       "ID_TEXTCTRL2", "ID_TEXTCTRL3"}, kYear21,
       {{kPreharvest, "tree plot file"}, {kYear5, "tree plot file"}}},
  };
  const std::pair<const char*, const char*> fields[] = {
      {"ID_TEXTCTRL4", "pre.txt"}, {"ID_TEXTCTRL1", "yr5.txt"}, {"ID_TEXTCTRL2", "yr10.txt"},
      {"ID_TEXTCTRL3", "yr21.txt"}};
  const std::pair<ReportItem, const char*> files[] = {
      {kPreharvest, "pre.txt"}, {kYear5, "yr5.txt"}, {kYear10, "yr10.txt"}, {kYear21, "yr21.txt"}};
  const std::string older = "THE REPORT OF AN EARLIER STAND\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [field, file] : fields) {
      WriteWholeFile(Report(file), older);
      SetField(field, "");
    }
    for (const char* field : c.named)
      for (const auto& [name, file] : fields)
        if (std::string(name) == field) SetField(field, Report(file));
    SetField("ID_TEXT_TREEFILE", c.trees ? kTreeFile : "");
    SetField("ID_TEXT_REPRO_FILE", c.repro ? kReproFile : "");
    for (const char* box : {"ID_CHECKBOX3", "ID_CHECKBOX8", "ID_CHECKBOX9", "ID_CHECKBOX10",
                            "ID_CHECKBOX13", "ID_CHECKBOX14", "ID_CHECKBOX15"})
      Find<wxCheckBox>(box)->SetValue(true);
    Choose("ID_RADIOBOX2", c.csv ? 1 : 0);
    Click("ID_RUN_BUTTON");
    ASSERT_EQ(RunLabel(), "DONE");
    EXPECT_EQ(ReportSelection(), c.endsOn);

    for (const auto& [item, file] : files) {
      bool named = false;
      for (const char* field : c.named)
        for (const auto& [name, f] : fields)
          named = named || (std::string(name) == field && std::string(f) == file);
      if (!named) continue;
      Choose("ID_RADIOBOX1", item == kYear5 ? kYear10 : kYear5);
      Choose("ID_RADIOBOX1", item);
      const char* reason = nullptr;
      for (const auto& [notWritten, word] : c.notWritten)
        if (notWritten == item) reason = word;
      if (reason) {
        EXPECT_TRUE(Viewer().Contains("was not written by the last RUN"))
            << file << ": " << Viewer();
        EXPECT_TRUE(Viewer().Contains(Report(file))) << Viewer();
        EXPECT_TRUE(Viewer().Contains(reason)) << Viewer();
        EXPECT_EQ(ReadWholeFile(Report(file)), older);
      } else if (c.trees || c.csv || item == kPreharvest || item == kYear5) {
        EXPECT_EQ(Viewer(), wxString::FromUTF8(ReadWholeFile(Report(file)))) << file;
        EXPECT_NE(ReadWholeFile(Report(file)), older) << file;
      } else {
        // The stump sprout box is ticked and the run had no tree plot file: the file keeps the
        // earlier run's part, and the viewer marks where the last RUN's part starts.
        const std::string bytes = ReadWholeFile(Report(file));
        EXPECT_EQ(bytes.rfind(older, 0), 0u) << file;
        const wxString mark = "=== THE LAST RUN'S TABLES START HERE";
        ASSERT_TRUE(Viewer().Contains(mark)) << file << ": " << Viewer();
        EXPECT_LT(Viewer().find(older.substr(0, older.size() - 1)), Viewer().rfind(mark));
        EXPECT_TRUE(Viewer().EndsWith(wxString::FromUTF8(bytes.substr(older.size())))) << file;
      }
    }
  }
  // A report field named anew after the run is read from its file, whatever the run did.
  SetField("ID_TEXTCTRL4", Report("another.txt"));
  WriteWholeFile(Report("another.txt"), "another report\n");
  Choose("ID_RADIOBOX1", kYear10);
  Choose("ID_RADIOBOX1", kPreharvest);
  EXPECT_EQ(Viewer(), "another report\n");
}

// A pipe (or any file that is not a regular file) is refused with a message that names it; the
// window never waits on it.
TEST_F(RunCommand, APipeIsRefusedWithAMessage) {
  const std::string pipe = scratch_.File("a pipe.txt");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  struct Case {
    const char* field;
  };
  for (const char* field : {"ID_TEXT_TREEFILE", "ID_TEXT_REPRO_FILE", "ID_TEXTCTRL4",
                            "ID_TEXTCTRL1", "ID_TEXTCTRL2", "ID_TEXTCTRL3"}) {
    SCOPED_TRACE(field);
    NameAllFiles();
    SetField(field, pipe);
    shown_.clear();
    Click("ID_RUN_BUTTON");
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_TRUE(shown_[0].style & wxICON_ERROR);
    EXPECT_TRUE(shown_[0].text.Contains(pipe)) << shown_[0].text;
    EXPECT_TRUE(shown_[0].text.Contains("not a regular file")) << shown_[0].text;
    EXPECT_EQ(RunLabel(), "RUN");
  }
  // The viewer does not open it either (named in a field that the stopped run had another
  // file in).
  SetField("ID_TEXTCTRL2", pipe);
  Find<wxTextCtrl>("ID_TEXTCTRL_RESULTS")->SetValue("the report shown before");
  logged_.clear();
  Choose("ID_RADIOBOX1", kYear10);
  EXPECT_EQ(Viewer(), "the report shown before");
  ASSERT_FALSE(logged_.empty());
  EXPECT_TRUE(logged_.back().text.Contains(pipe)) << logged_.back().text;
  EXPECT_TRUE(logged_.back().text.Contains("pipe")) << logged_.back().text;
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
  EXPECT_TRUE(Viewer().StartsWith("The last RUN stopped: ")) << Viewer();
  EXPECT_TRUE(Viewer().Contains("line 3")) << Viewer();
}

// After a RUN that stops, no page shows the numbers of the run before it as current: each says
// in one line that the last RUN stopped and why, and nothing of it can be exported.
TEST_F(RunCommand, AfterAStoppedRunNoPageShowsTheEarlierRunsNumbers) {
  struct Case {
    const char* what;
    std::function<void()> stop;  // names what makes the next RUN stop
    const char* why;             // a word of the reason
  };
  const std::string bad = scratch_.File("bad_trees.txt");
  WriteWholeFile(bad, "TREE AGE SI PLOT ACRES SPCD DBH\n1 75 65 1 0.1 802 nine\n");
  const std::string pipe = scratch_.File("a pipe.txt");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const Case cases[] = {
      {"a malformed tree file", [&] { SetField("ID_TEXT_TREEFILE", bad); }, "nine"},
      {"no inventory file",
       [&] {
         SetField("ID_TEXT_TREEFILE", "");
         SetField("ID_TEXT_REPRO_FILE", "");
       },
       "no inventory file"},
      {"a pipe", [&] { SetField("ID_TEXTCTRL2", pipe); }, "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NameAllFiles();
    Click("ID_RUN_BUTTON");
    ASSERT_EQ(RunLabel(), "DONE");
    auto* table = dynamic_cast<wxListCtrl*>(wxWindow::FindWindowByName("outlook_table", frame_));
    ASSERT_NE(table, nullptr);
    ASSERT_GT(table->GetItemCount(), 0);
    wxWindow* graphPage = Find<wxWindow>("ID_PANEL5");

    c.stop();
    shown_.clear();
    Click("ID_RUN_BUTTON");
    ASSERT_FALSE(shown_.empty());

    const wxString stopped = "The last RUN stopped:";
    EXPECT_TRUE(Viewer().StartsWith(stopped)) << Viewer();
    EXPECT_TRUE(Viewer().Contains(c.why)) << Viewer();
    EXPECT_EQ(table->GetItemCount(), 0);
    const wxString notes = Find<wxWindow>("outlook_notes")->GetLabel();
    EXPECT_TRUE(notes.StartsWith(stopped)) << notes;
    EXPECT_TRUE(frame_->GetStatusBar()->GetStatusText().Contains(c.why))
        << frame_->GetStatusBar()->GetStatusText();
    // The graph page charts nothing, also when another table is chosen.
    for (int year : {3, 0}) {
      Choose("ID_RADIOBOXYEAR", year);
      wxWindow* host = wxWindow::FindWindowById(kChartWindowId, graphPage);
      ASSERT_NE(host, nullptr);
      wxWindow* notice = wxWindow::FindWindowByName(kChartNoticeName, host);
      ASSERT_NE(notice, nullptr);
      EXPECT_TRUE(notice->GetLabel().StartsWith(stopped)) << notice->GetLabel();
      EXPECT_EQ(host->GetChildren().size(), 1u);
    }
    // A report chosen now is never the earlier run's file shown as the last RUN's.
    Choose("ID_RADIOBOX1", kYear10);
    Choose("ID_RADIOBOX1", kYear21);
    EXPECT_TRUE(Viewer().Contains("was not written by the last RUN")) << Viewer();
    // Nothing of the earlier stand is offered for export.
    shown_.clear();
    EXPECT_FALSE(frame_->ExportWorkbook(scratch_.File("stand.xlsx")));
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_TRUE(shown_[0].text.StartsWith("The last RUN stopped")) << shown_[0].text;
    EXPECT_FALSE(std::filesystem::exists(scratch_.File("stand.xlsx")));

    // The next RUN that completes shows its numbers everywhere again.
    NameAllFiles();
    Click("ID_RUN_BUTTON");
    ASSERT_EQ(RunLabel(), "DONE");
    EXPECT_GT(table->GetItemCount(), 0);
    EXPECT_EQ(Viewer(), wxString::FromUTF8(ReadWholeFile(Report("yr21.txt"))));
    EXPECT_EQ(wxWindow::FindWindowByName(kChartNoticeName, graphPage), nullptr);
    Choose("ID_RADIOBOXYEAR", 0);
  }
}

// A report that a run cannot fill (the preharvest and year-5 reports of a run without a tree
// plot file) is not opened, in CSV as in text: an earlier file keeps every byte, a new one is
// not made. The warnings name each such file, and the status bar counts only the files written.
TEST_F(RunCommand, AReportTheRunCannotFillKeepsItsBytesAndIsNotCounted) {
  struct Case {
    bool csv, trees, repro, existed;
  };
  std::vector<Case> cases;
  for (bool csv : {false, true})
    for (const auto& [trees, repro] : {std::pair{true, false}, {false, true}, {true, true}})
      for (bool existed : {true, false}) cases.push_back({csv, trees, repro, existed});
  const std::pair<const char*, const char*> fields[] = {
      {"ID_TEXTCTRL4", "pre"}, {"ID_TEXTCTRL1", "yr5"}, {"ID_TEXTCTRL2", "yr10"},
      {"ID_TEXTCTRL3", "yr21"}};
  const std::string earlier = "THE REPORT OF AN EARLIER STAND\n";
  int number = 0;
  for (const Case& c : cases) {
    const std::string what = std::string(c.csv ? "csv" : "text") +
                             (c.trees ? c.repro ? ", both files" : ", trees only"
                                      : ", reproduction only") +
                             (c.existed ? ", the reports existed" : ", new reports");
    SCOPED_TRACE(what);
    // Each case writes reports of its own names, so that a new report is new.
    const std::string prefix = "case" + std::to_string(++number) + "-";
    NameAllFiles();
    SetField("ID_TEXT_TREEFILE", c.trees ? kTreeFile : "");
    SetField("ID_TEXT_REPRO_FILE", c.repro ? kReproFile : "");
    for (const auto& [field, name] : fields) {
      SetField(field, Report((prefix + name).c_str()));
      if (c.existed) WriteWholeFile(Report((prefix + name).c_str()), earlier);
    }
    Choose("ID_RADIOBOX2", c.csv ? 1 : 0);
    shown_.clear();
    Click("ID_RUN_BUTTON");
    ASSERT_EQ(RunLabel(), "DONE");

    int written = 0;
    wxString warnings;
    for (const ShownMessage& message : shown_) warnings += message.text + "\n";
    for (const auto& [field, name] : fields) {
      const std::string file = Report((prefix + name).c_str());
      const bool fromTrees = std::string(name) == "pre" || std::string(name) == "yr5";
      const bool kept = fromTrees && !c.trees;
      SCOPED_TRACE(file);
      if (kept) {
        if (c.existed) {
          EXPECT_EQ(ReadWholeFile(file), earlier);
          EXPECT_TRUE(warnings.Contains(file + ": kept as it was: ")) << warnings;
        } else {
          EXPECT_FALSE(std::filesystem::exists(file));
          EXPECT_TRUE(warnings.Contains(file + ": not written: ")) << warnings;
        }
        EXPECT_TRUE(warnings.Contains("needs a tree plot file")) << warnings;
      } else {
        ++written;
        const std::string bytes = ReadWholeFile(file);
        EXPECT_NE(bytes, earlier);
        EXPECT_FALSE(bytes.empty());
        EXPECT_FALSE(warnings.Contains(file + ": kept")) << warnings;
        EXPECT_FALSE(warnings.Contains(file + ": not written")) << warnings;
      }
    }
    EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(),
              wxString::Format("%d reports written to %s", written, scratch_.path().string()));
  }
}

// A report that could not be written fails the RUN, as it fails grove-batch: the button does
// not read DONE, the box and the status bar say the run failed and name the file, and the
// other reports are written.
TEST_F(RunCommand, AReportThatCannotBeWrittenFailsTheRun) {
  NameAllFiles();
  // A report whose folder is a file cannot be made, whoever runs the test.
  WriteWholeFile(Report("not-a-folder"), "a file\n");
  const std::string unwritable = Report("not-a-folder/yr10.txt");
  SetField("ID_TEXTCTRL2", unwritable);
  Click("ID_RUN_BUTTON");

  EXPECT_EQ(RunLabel(), "RUN");
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].caption, "GROVe: the run failed");
  EXPECT_TRUE(shown_[0].style & wxICON_ERROR);
  EXPECT_TRUE(shown_[0].text.StartsWith(unwritable + ": could not be written: "))
      << shown_[0].text;
  const wxString status = frame_->GetStatusBar()->GetStatusText();
  EXPECT_TRUE(status.StartsWith("The RUN failed: 1 report could not be written. 3 reports "
                                "written to "))
      << status;
  for (const char* written : {"pre.txt", "yr5.txt", "yr21.txt"})
    EXPECT_FALSE(ReadWholeFile(Report(written)).empty()) << written;
}

TEST_F(RunCommand, WarningsOfACompletedRunComeInOneBoxAfterTheRun) {
  const std::string trees = scratch_.File("trees_with_unknown_code.txt");
  WriteWholeFile(trees,
                 "TREE AGE SI PLOT ACRES SPCD DBH\n"
                 "1 75 65 1 0.1 802 20.8\n"
                 "2 75 65 1 0.1 7 9.5\n");
  SetField("ID_TEXT_TREEFILE", trees);
  SetField("ID_TEXTCTRL4", Report("pre.txt"));
  // A report in a folder that does not exist cannot be written: the run failed.
  const std::string unwritable = scratch_.File("no-such-folder/yr5.txt");
  SetField("ID_TEXTCTRL1", unwritable);

  Click("ID_RUN_BUTTON");

  EXPECT_EQ(RunLabel(), "RUN");
  EXPECT_TRUE(std::filesystem::exists(Report("pre.txt")));
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_TRUE(shown_[0].style & wxICON_ERROR);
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
