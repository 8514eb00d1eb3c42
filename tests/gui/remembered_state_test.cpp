// The window remembers its file names, options, page, place and recent stands from one start to
// the next, in a config folder of the test's own; a file it cannot use is ignored in silence.

#include <sys/wait.h>
#include <unistd.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <csignal>
#include <map>

#include "frame_fixture.h"
#include "graphs/graph_page.h"
#include "graphs/wx_charts/stacked_column_chart.h"
#include "ui/remembered_state.h"

// Failures show texts as text.
inline void PrintTo(const wxString& text, std::ostream* out) { *out << text.utf8_str().data(); }

namespace grove::testing {
namespace {

const std::string kTreeFile = GROVE_SOURCE_DIR "/examples/oak_hickory_trees.txt";
const std::string kReproFile = GROVE_SOURCE_DIR "/examples/oak_hickory_repro.txt";

// Every field, radio box and check box of the input and output pages, and the printer font
// size, by window name, as the user sees it.
std::map<wxString, wxString> ControlValues(wxWindow* frame) {
  std::map<wxString, wxString> values;
  for (const char* page : {"ID_PANEL1", "ID_PANEL2", "ID_PANEL3"}) {
    for (wxWindow* child : wxWindow::FindWindowByName(page, frame)->GetChildren()) {
      if (auto* field = dynamic_cast<wxTextCtrl*>(child)) {
        if (child->GetName() == "ID_TEXTCTRL_RESULTS") continue;  // the viewer shows reports
        values[child->GetName()] = field->GetValue();
      } else if (auto* radio = dynamic_cast<wxRadioBox*>(child)) {
        if (child->GetName() == "ID_RADIOBOX1") continue;  // the report shown in the viewer
        values[child->GetName()] = wxString::Format("%d", radio->GetSelection());
      } else if (auto* box = dynamic_cast<wxCheckBox*>(child)) {
        values[child->GetName()] = box->GetValue() ? "1" : "0";
      }
    }
  }
  return values;
}

// Every control set away from its first-day value; each field holds a different awkward name.
void ChangeEveryControl(wxWindow* frame) {
  int n = 0;
  for (const char* page : {"ID_PANEL1", "ID_PANEL2", "ID_PANEL3"}) {
    for (wxWindow* child : wxWindow::FindWindowByName(page, frame)->GetChildren()) {
      ++n;
      if (auto* field = dynamic_cast<wxTextCtrl*>(child)) {
        if (child->GetName() == "ID_TEXTCTRL_RESULTS") continue;
        field->SetValue(wxString::FromUTF8("/tmp/stand $HOME & \"Bäume\" = \\x\t") +
                        wxString::Format(" %d ", n));
      } else if (auto* radio = dynamic_cast<wxRadioBox*>(child)) {
        if (child->GetName() == "ID_RADIOBOX1") continue;
        radio->SetSelection(radio->GetCount() - 1);
      } else if (auto* box = dynamic_cast<wxCheckBox*>(child)) {
        box->SetValue(true);
      }
    }
  }
}

wxMenu* RecentStandsMenu(wxFrame* frame) {
  wxMenuBar* bar = frame->GetMenuBar();
  const int id = bar->FindMenuItem("File", "Recent stands");
  wxMenuItem* item = id == wxNOT_FOUND ? nullptr : bar->FindItem(id);
  return item ? item->GetSubMenu() : nullptr;
}

void SendMenu(wxFrame* frame, int id) {
  wxCommandEvent event(wxEVT_MENU, id);
  frame->ProcessWindowEvent(event);
}

// Answers the file dialogs: notes the folder each one opens in, and cancels it at once, or,
// when a path is given, chooses it in the shown dialog (the platform's own, which takes the
// name in the background) and closes it once it holds the name.
class ChooserAnswer : public wxModalDialogHook, public wxTimer {
 public:
  explicit ChooserAnswer(wxString path = wxString()) : path_(std::move(path)) { Register(); }
  ~ChooserAnswer() override { Unregister(); }
  std::vector<wxString> folders;

 protected:
  int Enter(wxDialog* dialog) override {
    auto* files = dynamic_cast<wxFileDialog*>(dialog);
    // The file dialog of this platform goes modal twice for one showing.
    if (!files || files == dialog_) return wxID_NONE;
    folders.push_back(files->GetDirectory());
    if (path_.empty()) return wxID_CANCEL;
    dialog_ = files;
    StartOnce(100);
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}
  void Notify() override {
    if (!pathSet_) {
      dialog_->SetPath(path_);
      pathSet_ = true;
    }
    if (dialog_->GetPath() != path_ && ++waits_ < 100) {
      StartOnce(50);
      return;
    }
    dialog_->EndModal(wxID_OK);
  }

 private:
  wxString path_;
  wxFileDialog* dialog_ = nullptr;
  bool pathSet_ = false;
  int waits_ = 0;
};

class RememberedState : public FrameInScratchDirectory {
 protected:
  std::string StateFile() const { return (configFolder_.path() / "grove" / "grove.conf").string(); }

  // Closes the window as the user does, which saves its state, and opens a new one.
  void Reopen() {
    frame_->Close(false);
    Settle();
    frame_ = nullptr;
    OpenFrame();
  }
  void Run() { Click("ID_RUN_BUTTON"); }
};

TEST_F(RememberedState, TheFileLivesInTheConfigFolderAndOnlyAfterRunOrClose) {
  EXPECT_EQ(RememberedStateFile().ToStdString(), StateFile());
  EXPECT_FALSE(std::filesystem::exists(StateFile()));
  SetField("ID_TEXT_TREEFILE", kTreeFile);
  Run();
  EXPECT_TRUE(std::filesystem::exists(StateFile()));
  // Without XDG_CONFIG_HOME, or with a relative one, the folder is ~/.config.
  const wxString home = wxFileName::GetHomeDir();
  wxSetEnv("XDG_CONFIG_HOME", "relative/folder");
  EXPECT_EQ(RememberedStateFile(), home + "/.config/grove/grove.conf");
  wxUnsetEnv("XDG_CONFIG_HOME");
  EXPECT_EQ(RememberedStateFile(), home + "/.config/grove/grove.conf");
  wxSetEnv("XDG_CONFIG_HOME", configFolder_.path().string());
}

TEST_F(RememberedState, EveryFieldAndOptionAndThePageComeBack) {
  const std::map<wxString, wxString> firstDay = ControlValues(frame_);
  ChangeEveryControl(frame_);
  const std::map<wxString, wxString> changed = ControlValues(frame_);
  for (const auto& [name, value] : changed) EXPECT_NE(value, firstDay.at(name)) << name;
  ChangePage(2);
  Reopen();

  EXPECT_EQ(ControlValues(frame_), changed);
  EXPECT_EQ(Find<wxNotebook>("ID_NOTEBOOK1")->GetSelection(), 2);
}

TEST_F(RememberedState, EachChooserOpensInTheFolderItWasLastUsedIn) {
  std::filesystem::create_directories(scratch_.File("stands/north"));
  std::filesystem::create_directories(scratch_.File("reports"));
  WriteWholeFile(scratch_.File("stands/north/trees.txt"), ReadWholeFile(kTreeFile));
  WriteWholeFile(scratch_.File("reports/year10.txt"), "");
  {
    ChooserAnswer answer(scratch_.File("stands/north/trees.txt"));
    Click("ID_INPUT_TREE_FILE_BUTTON");
    ASSERT_EQ(answer.folders.size(), 1u);
    EXPECT_EQ(answer.folders[0], "");  // the first time: the platform's usual folder
  }
  ASSERT_EQ(Find<wxTextCtrl>("ID_TEXT_TREEFILE")->GetValue(), scratch_.File("stands/north/trees.txt"));
  {
    ChooserAnswer answer(scratch_.File("reports/year10.txt"));
    Click("ID_BUTTON_OUTPUT_YEAR10");
  }
  Reopen();
  ChooserAnswer answer;
  for (const char* button : {"ID_INPUT_TREE_FILE_BUTTON", "ID_INPUT_REPRO_FILE_BUTTON",
                             "ID_BUTTON_OUTPUT_YEAR10", "ID_BUTTON_OUTPUT_YEAR21"})
    Click(button);
  const std::vector<wxString> expected = {scratch_.File("stands/north"), "",
                                          scratch_.File("reports"), ""};
  EXPECT_EQ(answer.folders, expected);
}

TEST_F(RememberedState, SavedAtRunSoThatAKilledProgramKeepsIt) {
  SetField("ID_TEXT_TREEFILE", kTreeFile);
  Choose("ID_RADIOBOX2", 1);
  Run();
  // The window goes without its close: as if the program had been killed.
  frame_->Destroy();
  Settle();
  frame_ = nullptr;
  OpenFrame();
  EXPECT_EQ(Find<wxTextCtrl>("ID_TEXT_TREEFILE")->GetValue(), kTreeFile);
  EXPECT_EQ(Find<wxRadioBox>("ID_RADIOBOX2")->GetSelection(), 1);
}

TEST_F(RememberedState, AFileItCannotUseGivesTheFirstDayInSilence) {
  const std::map<wxString, wxString> firstDay = ControlValues(frame_);
  ChangeEveryControl(frame_);
  ChangePage(3);
  Reopen();
  const std::string good = ReadWholeFile(StateFile());
  ASSERT_NE(good.find("ID_RADIOBOX2=1"), std::string::npos);
  ASSERT_NE(good.find("Version=1"), std::string::npos);

  auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"cut short", good.substr(0, good.size() / 2)},
      {"another version", replaced("Version=1", "Version=2")},
      {"no version", replaced("Version=1", "")},
      {"an option out of range", replaced("ID_RADIOBOX2=1", "ID_RADIOBOX2=7")},
      {"an option that is no number", replaced("ID_RADIOBOX2=1", "ID_RADIOBOX2=one")},
      {"an option missing", replaced("ID_RADIOBOX2=1", "")},
      {"a line that is no entry", replaced("ID_RADIOBOX2=1", "ID_RADIOBOX2 1")},
      {"a broken group", replaced("[Window]", "[Window")},
      {"bytes of no text", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18)},
      {"a stray line", good + "stray words\n"},
      {"empty", ""},
  };
  for (const auto& damaged : cases) {
    SCOPED_TRACE(damaged.what);
    frame_->Destroy();
    Settle();
    WriteWholeFile(StateFile(), damaged.text);
    OpenFrame();
    EXPECT_EQ(ControlValues(frame_), firstDay);
    EXPECT_EQ(Find<wxNotebook>("ID_NOTEBOOK1")->GetSelection(), 0);
    EXPECT_EQ(RecentStandsMenu(frame_)->GetMenuItemCount(), 0u);
  }
  // A config file that cannot be read as a file: here a folder of that name.
  frame_->Destroy();
  Settle();
  std::filesystem::remove(StateFile());
  std::filesystem::create_directories(StateFile());
  OpenFrame();
  EXPECT_EQ(ControlValues(frame_), firstDay);
  EXPECT_TRUE(shown_.empty());
  EXPECT_TRUE(logged_.empty()) << logged_.front().text;
}

TEST_F(RememberedState, AConfigFolderThatCannotBeMadeSavesNothingInSilence) {
  // The config folder would lie inside a plain file, where no folder can be made.
  const std::string blocker = scratch_.File("a file");
  WriteWholeFile(blocker, "not a folder");
  wxSetEnv("XDG_CONFIG_HOME", blocker + "/config");
  frame_->Destroy();
  Settle();
  OpenFrame();
  SetField("ID_TEXT_TREEFILE", kTreeFile);
  Run();
  Reopen();
  EXPECT_EQ(Find<wxTextCtrl>("ID_TEXT_TREEFILE")->GetValue(), "");
  EXPECT_EQ(shown_.size(), 0u);
  EXPECT_TRUE(logged_.empty());
  EXPECT_EQ(ReadWholeFile(blocker), "not a folder");
  EXPECT_FALSE(std::filesystem::exists(StateFile()));
  wxSetEnv("XDG_CONFIG_HOME", configFolder_.path().string());
}

TEST_F(RememberedState, TheWindowComesBackWhereItWasWhileThatIsOnAScreen) {
  const wxRect screen = wxDisplay(0u).GetClientArea();
  const wxRect place(screen.x + 30, screen.y + 20, screen.width - 100, screen.height - 80);
  frame_->SetSize(place);
  ASSERT_TRUE(WaitUntil([&] { return frame_->GetRect() == place; }));
  Reopen();
  EXPECT_EQ(frame_->GetRect(), place);

  // Remembered on a screen that is gone: the window comes back on this one, whole.
  frame_->SetSize(place);
  ASSERT_TRUE(WaitUntil([&] { return frame_->GetRect() == place; }));
  frame_->Close(false);
  Settle();
  frame_ = nullptr;
  std::string text = ReadWholeFile(StateFile());
  const std::string x = "X=" + std::to_string(place.x) + "\n";
  ASSERT_NE(text.find(x), std::string::npos);
  text.replace(text.find(x), x.size(), "X=" + std::to_string(screen.GetRight() + 2000) + "\n");
  WriteWholeFile(StateFile(), text);
  OpenFrame();
  EXPECT_TRUE(screen.Contains(frame_->GetRect())) << frame_->GetRect().x;
  EXPECT_EQ(frame_->GetSize(), place.GetSize());
}

TEST_F(RememberedState, RecentStandsListTheLastEightPairsAndFillBothFields) {
  WriteWholeFile(scratch_.File("trees & co.txt"), ReadWholeFile(kTreeFile));
  const struct {
    std::string tree, repro;
  } stands[] = {{kTreeFile, kReproFile}, {kTreeFile, ""}, {"", kReproFile},
                {scratch_.File("trees & co.txt"), kReproFile}};
  for (const auto& stand : stands) {
    SetField("ID_TEXT_TREEFILE", stand.tree);
    SetField("ID_TEXT_REPRO_FILE", stand.repro);
    Run();
  }
  wxMenu* recent = RecentStandsMenu(frame_);
  ASSERT_NE(recent, nullptr);
  ASSERT_EQ(recent->GetMenuItemCount(), 4u);
  // Each file's folder is shown; one folder of both files, once.
  const wxString examples = ShownFolder(GROVE_SOURCE_DIR "/examples");
  const wxString scratch = ShownFolder(scratch_.path().string());
  EXPECT_EQ(recent->FindItemByPosition(0)->GetItemLabelText(),
            "1 trees & co.txt in " + scratch + "  +  oak_hickory_repro.txt in " + examples);
  EXPECT_EQ(recent->FindItemByPosition(1)->GetItemLabelText(),
            "2 (no file)  +  oak_hickory_repro.txt in " + examples);
  EXPECT_EQ(recent->FindItemByPosition(3)->GetItemLabelText(),
            "4 oak_hickory_trees.txt  +  oak_hickory_repro.txt  in " + examples);

  // Running an earlier pair again moves it to the top; a run that stops is no stand.
  SetField("ID_TEXT_TREEFILE", kTreeFile);
  SetField("ID_TEXT_REPRO_FILE", kReproFile);
  Run();
  SetField("ID_TEXT_TREEFILE", scratch_.File("missing.txt"));
  Run();
  ASSERT_EQ(recent->GetMenuItemCount(), 4u);
  EXPECT_EQ(recent->FindItemByPosition(0)->GetItemLabelText(),
            "1 oak_hickory_trees.txt  +  oak_hickory_repro.txt  in " + examples);

  // Remembered across starts; choosing one fills both fields, a blank side blank.
  Reopen();
  recent = RecentStandsMenu(frame_);
  ASSERT_EQ(recent->GetMenuItemCount(), 4u);
  SendMenu(frame_, recent->FindItemByPosition(2)->GetId());
  EXPECT_EQ(Find<wxTextCtrl>("ID_TEXT_TREEFILE")->GetValue(), "");
  EXPECT_EQ(Find<wxTextCtrl>("ID_TEXT_REPRO_FILE")->GetValue(), kReproFile);

  // At most eight, newest first.
  for (int i = 0; i < 10; ++i) {
    const std::string name = scratch_.File("stand" + std::to_string(i) + ".txt");
    WriteWholeFile(name, ReadWholeFile(kTreeFile));
    SetField("ID_TEXT_TREEFILE", name);
    Run();
  }
  ASSERT_EQ(recent->GetMenuItemCount(), 8u);
  EXPECT_EQ(recent->FindItemByPosition(0)->GetItemLabelText(),
            "1 stand9.txt in " + scratch + "  +  oak_hickory_repro.txt in " + examples);
  EXPECT_EQ(recent->FindItemByPosition(7)->GetItemLabelText(),
            "8 stand2.txt in " + scratch + "  +  oak_hickory_repro.txt in " + examples);
}

TEST_F(RememberedState, StartAfreshForgetsItAll) {
  const std::map<wxString, wxString> firstDay = ControlValues(frame_);
  ChangeEveryControl(frame_);
  SetField("ID_TEXT_TREEFILE", kTreeFile);
  SetField("ID_TEXT_REPRO_FILE", "");
  Run();
  ASSERT_TRUE(std::filesystem::exists(StateFile()));
  ASSERT_EQ(RecentStandsMenu(frame_)->GetMenuItemCount(), 1u);

  SendMenu(frame_, frame_->GetMenuBar()->FindMenuItem("File", "Start afresh"));
  EXPECT_FALSE(std::filesystem::exists(StateFile()));
  EXPECT_EQ(ControlValues(frame_), firstDay);
  EXPECT_EQ(RecentStandsMenu(frame_)->GetMenuItemCount(), 0u);
  Reopen();
  EXPECT_EQ(ControlValues(frame_), firstDay);
}

// Start afresh asks first, naming what it forgets; Cancel forgets nothing. After it, no page
// shows the stand of the earlier run beside the emptied fields.
TEST_F(RememberedState, StartAfreshAsksAndThenNoPageShowsTheEarlierStand) {
  SetField("ID_TEXT_TREEFILE", kTreeFile);
  SetField("ID_TEXT_REPRO_FILE", kReproFile);
  SetField("ID_TEXTCTRL4", scratch_.File("pre.txt"));
  Run();
  auto* outlook = Find<wxListCtrl>("outlook_table");
  auto* viewer = Find<wxTextCtrl>("ID_TEXTCTRL_RESULTS");
  wxWindow* graphs = Find<wxWindow>("ID_PANEL5");
  const auto chartShown = [&] {
    wxWindow* host = wxWindow::FindWindowById(kChartWindowId, graphs);
    for (wxWindow* child : host->GetChildren())
      if (dynamic_cast<wxStackedColumnChartCtrl*>(child)) return true;
    return false;
  };
  ASSERT_GT(outlook->GetItemCount(), 0);
  ASSERT_FALSE(viewer->GetValue().empty());
  ASSERT_TRUE(chartShown());
  const std::map<wxString, wxString> afterRun = ControlValues(frame_);
  const int startAfresh = frame_->GetMenuBar()->FindMenuItem("File", "Start afresh");

  answerYes_ = false;
  shown_.clear();
  SendMenu(frame_, startAfresh);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].style, wxYES_NO);
  for (const char* forgotten : {"file names and options", "recent stands", "oak stocking goal",
                                "results of the last RUN"})
    EXPECT_TRUE(shown_[0].text.Contains(forgotten)) << forgotten << ": " << shown_[0].text;
  EXPECT_TRUE(shown_[0].text.Contains(StateFile())) << shown_[0].text;
  EXPECT_TRUE(std::filesystem::exists(StateFile()));
  EXPECT_EQ(ControlValues(frame_), afterRun);
  EXPECT_EQ(RecentStandsMenu(frame_)->GetMenuItemCount(), 1u);
  EXPECT_GT(outlook->GetItemCount(), 0);
  EXPECT_TRUE(chartShown());

  answerYes_ = true;
  SendMenu(frame_, startAfresh);
  EXPECT_FALSE(std::filesystem::exists(StateFile()));
  EXPECT_EQ(outlook->GetItemCount(), 0);
  wxString notes = Find<wxStaticText>("outlook_notes")->GetLabel();
  notes.Replace("\n", " ");  // wrapped to the page's text width
  EXPECT_EQ(notes, "RUN the model to see the outlook of the stand.");
  EXPECT_EQ(viewer->GetValue(), "");
  EXPECT_FALSE(chartShown());
  for (int year = 0; year < 4; ++year) {
    Choose("ID_RADIOBOXYEAR", year);
    EXPECT_FALSE(chartShown()) << "year " << year;
  }
  shown_.clear();
  EXPECT_FALSE(frame_->ExportWorkbook(scratch_.File("stand.xlsx")));
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].text, "There is nothing to write yet: RUN the model first.");
}

#ifdef GROVE_EXE
// `grove --reset` forgets the state before its window opens.
TEST_F(RememberedState, ResetOnTheCommandLineForgetsItAll) {
  SetField("ID_TEXT_TREEFILE", kTreeFile);
  Run();
  ASSERT_TRUE(std::filesystem::exists(StateFile()));
  const pid_t program = fork();
  if (program == 0) {
    execl(GROVE_EXE, GROVE_EXE, "--reset", static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(program, 0);
  EXPECT_TRUE(WaitUntil([&] { return !std::filesystem::exists(StateFile()); }, 30));
  kill(program, SIGTERM);
  int status = 0;
  waitpid(program, &status, 0);
}
#endif

TEST(RecentStands, APairComesFirstOnceAndEightAreKept) {
  std::vector<StandFiles> stands;
  for (int i = 0; i < 10; ++i) AddRecentStand(stands, {wxString::Format("t%d", i), "r"});
  ASSERT_EQ(stands.size(), kRecentStandCount);
  EXPECT_EQ(stands.front().treeFile, "t9");
  EXPECT_EQ(stands.back().treeFile, "t2");
  AddRecentStand(stands, {"t5", "r"});
  ASSERT_EQ(stands.size(), kRecentStandCount);
  EXPECT_EQ(stands[0].treeFile, "t5");
  EXPECT_EQ(stands[1].treeFile, "t9");
  AddRecentStand(stands, {"t5", ""});  // another pair
  EXPECT_EQ(stands[0], (StandFiles{"t5", ""}));
  EXPECT_EQ(stands[1], (StandFiles{"t5", "r"}));
}

// Two stands of the same file names in different folders are told apart by their folders,
// shown whole or with their middle left out.
TEST(RecentStands, NamesShowTheFolders) {
  struct Case {
    StandFiles stand;
    const char* name;
  };
  const Case cases[] = {
      {{"/data/oak/trees.txt", "/data/oak/repro.txt"}, "trees.txt  +  repro.txt  in /data/oak"},
      {{"/data/oak/trees.txt", "/data/hickory/repro.txt"},
       "trees.txt in /data/oak  +  repro.txt in /data/hickory"},
      {{"/data/oak/trees.txt", ""}, "trees.txt in /data/oak  +  (no file)"},
      {{"", "/repro.txt"}, "(no file)  +  repro.txt in /"},
      {{"trees.txt", "repro.txt"}, "trees.txt  +  repro.txt"},
      {{"/home/forester/projects/2026/missouri/ozark/stand 12/trees.txt", ""},
       "trees.txt in /home/.../2026/missouri/ozark/stand 12  +  (no file)"},
  };
  for (const Case& c : cases) EXPECT_EQ(RecentStandName(c.stand), c.name) << c.name;
}

TEST(RecentStands, AFolderTooLongIsShownWithItsMiddleLeftOut) {
  struct Case {
    const char* folder;
    const char* shown;
  };
  const Case cases[] = {
      {"/data/oak", "/data/oak"},
      // Exactly as long as is shown whole, and one longer.
      {"/data/oak/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "/data/oak/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
      {"/data/oak/bbbbb/aaaaaaaaaaaaaaaaaaaaaaaaa", "/data/.../aaaaaaaaaaaaaaaaaaaaaaaaa"},
      {"/home/forester/projects/2026/missouri/ozark/stand 12",
       "/home/.../2026/missouri/ozark/stand 12"},
      {"relative/one/two/three/four/five/six/seven", "relative/.../three/four/five/six/seven"},
      // A last name longer than the room keeps its end.
      {"/data/a-very-long-folder-name-of-forty-five-chars",
       "...-long-folder-name-of-forty-five-chars"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShownFolder(c.folder), c.shown) << c.folder;
    EXPECT_LE(ShownFolder(c.folder).length(), kShownFolderLength) << c.folder;
  }
}

}  // namespace
}  // namespace grove::testing
