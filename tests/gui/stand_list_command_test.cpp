// File > "Run a stand list...": the run with its progress dialog, the box at the end, and
// Cancel, which leaves no database and no temporary file.

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/progdlg.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "frame_fixture.h"

namespace grove::testing {
namespace {

namespace fs = std::filesystem;

// GROVE_SOURCE_DIR has to be a macro that expands to a string literal, because it is joined to
// "/examples" by literal concatenation.
const std::string kExamples = GROVE_SOURCE_DIR "/examples";

// Each test fills a StandListJob, hands it to RunStandList and then checks three things: the end
// value returned, the boxes collected in shown_, and what lies in the scratch folder.
class StandListCommand : public FrameInScratchDirectory {
 protected:
  // Lists the names directly in the scratch folder, files and subfolders alike, without going into
  // subfolders.
  std::vector<std::string> FilesHere() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(scratch_.path()))
      names.push_back(entry.path().filename().string());
    // A directory iterator gives entries in no fixed order, so the names are sorted to be
    // comparable with a literal list.
    std::sort(names.begin(), names.end());
    return names;
  }
};

// Answers the first file dialog, the stand list's, with `path` (the platform's dialog takes the
// name in the background: it is closed once it holds it) and cancels every later dialog, noting
// its kind.
class StandListAnswer : public wxModalDialogHook, public wxTimer {
 public:
  explicit StandListAnswer(wxString path) : path_(std::move(path)) { Register(); }
  ~StandListAnswer() override { Unregister(); }
  std::vector<wxString> laterDialogs;

 protected:
  int Enter(wxDialog* dialog) override {
    // The file dialog of this platform goes modal twice for one showing.
    if (dialog == list_) return wxID_NONE;
    auto* files = dynamic_cast<wxFileDialog*>(dialog);
    if (list_ || !files) {
      laterDialogs.push_back(dialog->GetClassInfo()->GetClassName());
      return wxID_CANCEL;
    }
    list_ = files;
    StartOnce(100);
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}
  void Notify() override {
    if (!pathSet_) {
      list_->SetPath(path_);
      pathSet_ = true;
    }
    if (list_->GetPath() != path_ && ++waits_ < 100) {
      StartOnce(50);
      return;
    }
    list_->EndModal(wxID_OK);
  }

 private:
  wxString path_;
  wxFileDialog* list_ = nullptr;
  bool pathSet_ = false;
  int waits_ = 0;
};

TEST_F(StandListCommand, IsOnTheFileMenu) {
  wxMenu* file = frame_->GetMenuBar()->GetMenu(0);
  // The lookup goes by the translated label and gives an id, or wxNOT_FOUND. That has to be ruled
  // out with ASSERT, since the next lookup by id is dereferenced.
  const int id = file->FindItem(_("Run a stand list..."));
  ASSERT_NE(id, wxNOT_FOUND);
  EXPECT_TRUE(file->FindItem(id)->IsEnabled());
}

TEST_F(StandListCommand, RunsTheListAndTellsTheStandsDoneFailedAndTheDatabase) {
  StandListJob job;
  job.standList = kExamples + "/stands/stands.csv";
  job.database = scratch_.File("stands.sqlite");
  job.reportsFolder = scratch_.File("reports");
  job.reports = frame_->ChosenRunSettings().reports;
  EXPECT_EQ(frame_->RunStandList(job), StandListJobEnd::kCompleted);
  EXPECT_TRUE(fs::is_regular_file(job.database));
  EXPECT_TRUE(fs::is_directory(scratch_.File("reports/oak-hickory")));
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].text.ToStdString(),
            "Stands run: 11\nCompleted: 11\nFailed: 0\nCompleted with records left out (unknown "
            "species codes and other warnings): 3\nDatabase: " + job.database);
  EXPECT_EQ(shown_[0].caption, "Run a stand list");
  EXPECT_EQ(frame_->GetStatusBar()->GetStatusText().ToStdString(),
            "Stand list run: 11 stands, 11 completed, 0 failed; database written: " +
                job.database);
}

// The status bar tells how the last stand list run ended, whatever the single-stand RUN before
// it left there.
TEST_F(StandListCommand, TheStatusBarTellsHowTheRunEnded) {
  frame_->SetStatusText("3 reports written");
  StandListJob job;
  job.standList = scratch_.File("no such list.csv");
  job.database = scratch_.File("stands.sqlite");
  EXPECT_EQ(frame_->RunStandList(job), StandListJobEnd::kListUnreadable);
  const wxString status = frame_->GetStatusBar()->GetStatusText();
  EXPECT_TRUE(status.StartsWith("The stand list run stopped; no database was written: "))
      << status;
  EXPECT_TRUE(status.Contains("no such list.csv")) << status;
  EXPECT_FALSE(status.Contains("\n")) << status;
}

// Where no file manager opens the database folder, a box says so and names the folder.
TEST_F(StandListCommand, OpeningTheFolderWithoutAFileManagerSaysWhereItIs) {
  const std::string folder = scratch_.File("stand's \"results\" $HOME");
  fs::create_directory(folder);
  for (const char* opener : {"false", "/no/such/opener"}) {
    SCOPED_TRACE(opener);
    shown_.clear();
    OpenFolder(folder, opener);
    ASSERT_TRUE(WaitUntil([&] { return !shown_.empty(); }));
    EXPECT_EQ(shown_[0].text, "No file manager could open the folder. It is:\n" + folder);
  }
}

// A stand list run from the window writes no empty report: with no table box ticked on the
// output page each stand's reports hold every table, as grove-batch --reports writes them; with
// some ticked, a report that holds none of them is not written.
TEST_F(StandListCommand, EachStandsReportsHoldTheTickedTablesOrEveryTable) {
  struct Case {
    const char* what;
    std::vector<const char*> ticked;
    std::vector<const char*> reports;  // of stand oak-hickory, each with the tables of `origins`
    std::vector<const char*> origins;  // of its year-10 report
  };
  const Case cases[] = {
      {"no table ticked", {}, {"preharvest", "year5", "year10", "year21"},
       {"STUMP SPROUT", "ADVANCED REPRODUCTION", "COMBINED"}},
      {"only the year-10 stump sprouts", {"ID_CHECKBOX8"}, {"preharvest", "year10"},
       {"STUMP SPROUT"}},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* box : {"ID_CHECKBOX3", "ID_CHECKBOX8", "ID_CHECKBOX9", "ID_CHECKBOX10",
                            "ID_CHECKBOX13", "ID_CHECKBOX14", "ID_CHECKBOX15"})
      Find<wxCheckBox>(box)->SetValue(false);
    for (const char* box : c.ticked) Find<wxCheckBox>(box)->SetValue(true);
    StandListJob job;
    job.standList = kExamples + "/stands/stands.csv";
    job.database = scratch_.File("stands.sqlite");
    job.reportsFolder = scratch_.File("reports" + std::to_string(++number));
    job.reports = frame_->ChosenRunSettings().reports;
    ASSERT_EQ(frame_->RunStandList(job), StandListJobEnd::kCompleted);

    const fs::path folder = fs::path(job.reportsFolder) / "oak-hickory";
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(folder))
      written.push_back(entry.path().stem().string());
    std::vector<std::string> expected(c.reports.begin(), c.reports.end());
    std::sort(written.begin(), written.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(written, expected);
    const std::string year10 = ReadWholeFile((folder / "year10.txt").string());
    for (const char* origin : c.origins)
      EXPECT_NE(year10.find(std::string("YEAR 10 ") + origin), std::string::npos) << origin;
    for (const auto& entry : fs::recursive_directory_iterator(job.reportsFolder))
      if (entry.is_regular_file()) EXPECT_GT(entry.file_size(), 0u) << entry.path();
  }
}

// A run of forest inventory plots shows where its stands are: each stand with a latitude and
// longitude is a point of the summary's map, with its year-21 combined oak stocking; a stand
// list without places has no map.
TEST_F(StandListCommand, TheSummaryMapsTheStandsThatHaveAPlace) {
  StandListJob job;
  job.fiaFolder = kExamples + "/fia_ri";
  job.fia.filters.forestTypes = {{501, 520}};
  job.fia.defaultSiteIndex = 60;
  job.database = scratch_.File("ri.sqlite");
  EXPECT_EQ(frame_->RunStandList(job), StandListJobEnd::kCompleted);
  ASSERT_EQ(shown_.size(), 1u);
  const StandMap& map = shown_[0].map;
  ASSERT_EQ(map.points.size(), 139u);
  int withStocking = 0;
  for (const StandMapPoint& point : map.points) {
    EXPECT_GT(point.lat, 41.1);
    EXPECT_LT(point.lat, 42.1);
    EXPECT_GT(point.lon, -71.95);
    EXPECT_LT(point.lon, -71.1);
    withStocking += point.oakStocking.has_value();
  }
  EXPECT_EQ(withStocking, 139);
  // The tables' design gives the state's outlook, with sampling errors.
  const std::string text = shown_[0].text.utf8_string();
  EXPECT_NE(text.find("\n\nEstimates of the whole domain, evaluation 441801:\nArea: 222933 acres "
                      "(sampling error 7.66 %)\nCombined stocking at year 21: 7.07 % (sampling "
                      "error 14.18 %)\nCombined oak stocking at year 21: 6.78 % (sampling error "
                      "14.87 %)"),
            std::string::npos)
      << text;

  StandListJob list;
  list.standList = kExamples + "/stands/stands.csv";
  list.database = scratch_.File("stands.sqlite");
  EXPECT_EQ(frame_->RunStandList(list), StandListJobEnd::kCompleted);
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_TRUE(shown_[1].map.points.empty());
}

// A stand list that cannot be used is refused right after it is chosen, with the line and what
// is wrong; the database and the reports folder are not asked for.
TEST_F(StandListCommand, AListThatCannotBeUsedIsRefusedBeforeTheOtherDialogs) {
  std::ofstream(scratch_.File("twice.csv")) << "stand,trees,repro\nforêt,a.txt,\nforêt,b.txt,\n";
  StandListAnswer answer(scratch_.File("twice.csv"));
  wxCommandEvent event(wxEVT_MENU, frame_->GetMenuBar()->GetMenu(0)->FindItem(_("Run a stand list...")));
  frame_->ProcessWindowEvent(event);
  EXPECT_TRUE(answer.laterDialogs.empty()) << answer.laterDialogs.front();
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].text.utf8_string(),
            scratch_.File("twice.csv") +
                ": line 3, column 1 (stand): stand \"forêt\" is also on line 2; every stand id "
                "comes once");
  EXPECT_TRUE(shown_[0].style & wxICON_ERROR);
  EXPECT_FALSE(fs::exists(scratch_.File("stands.sqlite")));
}

// The box at the end names every stand that failed with its reason, and counts the stands that
// ran with records left out; "completed" does not count the failures.
TEST_F(StandListCommand, TheSummaryNamesEachFailedStandAndCountsLeftOutRecords) {
  // Species 123 on the second tree is the unknown code: the stand still completes, with that
  // record left out. In bad.txt the DBH is "x", which fails the stand. Each temporary stream
  // closes at the end of its statement, so the files are complete before the run reads them.
  std::ofstream(scratch_.File("unknown.txt"))
      << "TREE AGE SI PLOT ACRES SPCD DBH\n1 75 65 1 0.1 802 12.5\n2 75 65 1 0.1 123 9\n";
  std::ofstream(scratch_.File("bad.txt")) << "TREE AGE SI PLOT ACRES SPCD DBH\n1 75 65 1 0.1 802 x\n";
  std::ofstream(scratch_.File("list.csv"))
      << "stand,trees,repro\n"
      << "good," << kExamples << "/oak_hickory_trees.txt,\n"
      << "codes," << scratch_.File("unknown.txt") << ",\n"
      << "bad," << scratch_.File("bad.txt") << ",\n"
      << "missing," << scratch_.File("no such file.txt") << ",\n";
  StandListJob job;
  job.standList = scratch_.File("list.csv");
  job.database = scratch_.File("stands.sqlite");
  EXPECT_EQ(frame_->RunStandList(job), StandListJobEnd::kStandsFailed);
  ASSERT_EQ(shown_.size(), 1u);
  const wxString text = shown_[0].text;
  // Four stands run: "good" and "codes" complete, "bad" and "missing" fail. Only "codes" left a
  // record out, hence the 1.
  EXPECT_TRUE(text.StartsWith("Stands run: 4\nCompleted: 2\nFailed: 2\nCompleted with records "
                              "left out (unknown species codes and other warnings): 1\n"))
      << text;
  EXPECT_TRUE(text.Contains("The stands that failed, and why:")) << text;
  EXPECT_TRUE(text.Contains("\nbad: ")) << text;
  EXPECT_TRUE(text.Contains("\nmissing: ")) << text;
  EXPECT_TRUE(text.Contains("no such file.txt")) << text;
  EXPECT_FALSE(text.Contains("\ngood: ")) << text;
  EXPECT_TRUE(shown_[0].style & wxICON_WARNING);
}

TEST_F(StandListCommand, CancelLeavesNoDatabaseAndNoTemporaryFile) {
  std::string list = "stand,trees,repro\n";
  // 3000 stands keep the run going long enough for Cancel to be clicked while stands are still to
  // be done.
  for (int i = 0; i < 3000; ++i)
    list += "s" + std::to_string(i) + "," + kExamples + "/oak_hickory_trees.txt," + kExamples +
            "/oak_hickory_repro.txt\n";
  std::ofstream(scratch_.File("large.csv")) << list;
  StandListJob job;
  job.standList = scratch_.File("large.csv");
  job.database = scratch_.File("stands.sqlite");

  // Clicks Cancel once the progress dialog shows that stands are done.
  bool clicked = false;
  const auto clickCancel = [&](wxWindow* progress) {
    auto* cancel = dynamic_cast<wxButton*>(progress->FindWindow(wxID_CANCEL));
    // The callback may come before the dialog or its button is there; it then returns with
    // `clicked` still false, so that a later call tries again. Once clicked, further calls do
    // nothing.
    if (clicked || !cancel || !progress->IsShown()) return;
    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
    click.SetEventObject(cancel);
    cancel->ProcessWindowEvent(click);
    clicked = true;
  };
  EXPECT_EQ(frame_->RunStandList(job, clickCancel), StandListJobEnd::kCancelled);
  // Without this check, a run that ended as cancelled for another reason would pass although the
  // button was never pressed.
  EXPECT_TRUE(clicked);
  // "error.log" is the marker that reading advanced reproduction files leaves.
  EXPECT_EQ(FilesHere(), (std::vector<std::string>{"error.log", "large.csv"}));
  // A cancelled run shows no box at the end; the status bar alone tells of it.
  EXPECT_TRUE(shown_.empty());
  EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(),
            "The stand list run was cancelled; no database was written.");
}

}  // namespace
}  // namespace grove::testing
