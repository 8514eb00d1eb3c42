// Pictures and the help book: the working directory first, then the data directory beside the
// program; a missing or damaged picture is silent; Documentation opens the book found.

#include "ui/data_files.h"

#include <wx/bitmap.h>
#include <wx/filefn.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/toplevel.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include "frame_fixture.h"

namespace grove::testing {
namespace {

// Makes a scratch folder the working directory for as long as the object lives, so relative file
// names resolve there.
class InScratchDirectory {
 public:
  InScratchDirectory() : previous_(wxGetCwd()) { wxSetWorkingDirectory(scratch_.path().string()); }
  // The destructor body runs before the members are destroyed, so the process has left the folder
  // by the time scratch_ goes.
  ~InScratchDirectory() { wxSetWorkingDirectory(previous_); }
  const ScratchDirectory& scratch() const { return scratch_; }

 private:
  ScratchDirectory scratch_;
  wxString previous_;
};

// Needs the PNG handler registered first. A failed assertion returns from this helper only; the
// calling test carries on.
void WriteTinyPicture(const std::string& path) {
  wxImage image(4, 4);
  image.SetRGB(wxRect(0, 0, 4, 4), 30, 120, 40);
  ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
}

// A zipped HTML help book of one page.
void WriteTinyBook(const std::string& path, const char* title) {
  wxFFileOutputStream file(path);
  wxZipOutputStream zip(file);
  // Each PutNextEntry ends the entry before it, so the files are written one after another.
  auto add = [&zip](const char* name, const std::string& text) {
    zip.PutNextEntry(name);
    zip.Write(text.data(), text.size());
  };
  // The project file ties the book together: it names the contents file and the default topic, and
  // its title is what the help window's title is checked against.
  add("tiny.hhp", std::string("[OPTIONS]\nCompatibility=1.1 or later\nContents file=tiny.hhc\n"
                              "Default topic=index.html\nTitle=") +
                      title + "\n\n[FILES]\nindex.html\n");
  add("tiny.hhc",
      "<html><body><ul><li><object type=\"text/sitemap\"><param name=\"Name\" value=\"Start\">"
      "<param name=\"Local\" value=\"index.html\"></object></ul></body></html>");
  add("index.html",
      "<html><head><title>Tiny Guide</title></head><body><h1>Start</h1><p>The tiny "
      "guide.</p></body></html>");
  zip.Close();
}

TEST(DataFiles, WorkingDirectoryFirstThenBesideTheProgram) {
  static const bool imageHandlers = (wxInitAllImageHandlers(), true);
  (void)imageHandlers;
  InScratchDirectory here;
  // Staged beside the program by the build.
  const wxString staged = FindDataFile("map.png");
  ASSERT_FALSE(staged.empty());
  EXPECT_TRUE(staged.EndsWith("share/grove/map.png")) << staged;
  EXPECT_TRUE(wxFileExists(staged));

  // The 4-pixel width shows that this picture was loaded and not the staged one.
  WriteTinyPicture(here.scratch().File("map.png"));
  EXPECT_EQ(FindDataFile("map.png"), "map.png");
  EXPECT_EQ(LoadDataPicture("map.png").GetWidth(), 4);

  EXPECT_TRUE(FindDataFile("no-such-picture.png").empty());
}

TEST(DataFiles, MissingOrDamagedPicturesAreSilent) {
  static const bool imageHandlers = (wxInitAllImageHandlers(), true);
  (void)imageHandlers;
  InScratchDirectory here;
  std::vector<LoggedMessage> logged;
  // SetActiveTarget hands back the old target, which is kept so that it can be restored. The
  // recorder writes into `logged`, which must outlive it.
  wxLog* previous = wxLog::SetActiveTarget(new RecordingLog(&logged));
  // This file is found but cannot be decoded, while the next name is not found at all, so both
  // ways of failing are covered.
  WriteWholeFile(here.scratch().File("damaged.png"), "not a picture at all");
  EXPECT_FALSE(LoadDataPicture("damaged.png").IsOk());
  EXPECT_FALSE(LoadDataPicture("no-such-picture.png").IsOk());
  // Reinstalls the old target and deletes the recorder that the call returns.
  delete wxLog::SetActiveTarget(previous);
  EXPECT_TRUE(logged.empty()) << logged.front().text;
}

// The frame is built in a working directory that holds a book of its own.
class HelpBook : public FrameTest {
 protected:
  void SetUp() override {
    // The book has to exist before the base SetUp, which builds the frame.
    WriteTinyBook(here_.scratch().File("GROVe Users Guide 30.htb"), "Tiny Guide");
    FrameTest::SetUp();
  }
  // Constructed before SetUp runs and destroyed after TearDown, so the working directory holds for
  // the whole test.
  InScratchDirectory here_;
};

wxHtmlHelpFrame* OpenHelpFrame() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* help = dynamic_cast<wxHtmlHelpFrame*>(window)) return help;
  return nullptr;
}

TEST_F(HelpBook, DocumentationOpensTheContentsOfTheBookInTheWorkingDirectory) {
  EXPECT_TRUE(frame_->HasHelpBook());
  // No help window yet, so the one found later was opened by the menu command.
  EXPECT_EQ(OpenHelpFrame(), nullptr);
  wxMenuBar* menuBar = frame_->GetMenuBar();
  const int documentation = menuBar->FindMenuItem("Help", "Documentation");
  ASSERT_NE(documentation, wxNOT_FOUND);
  // Sends the menu command straight to the frame, without opening the menu on screen.
  wxCommandEvent event(wxEVT_MENU, documentation);
  frame_->ProcessWindowEvent(event);
  Settle();
  wxHtmlHelpFrame* help = OpenHelpFrame();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->GetTitle().Contains("Tiny Guide")) << help->GetTitle();
  // Big enough to read a page beside the contents; every page keeps the window's usual title.
  EXPECT_GE(help->GetSize().x, 1000);
  EXPECT_GE(help->GetSize().y, 700);
  help->GetHelpWindow()->Display("index.html");
  Settle();
  EXPECT_EQ(help->GetTitle(), "Help: Tiny Guide");
  EXPECT_TRUE(shown_.empty());
  // Lower wxLog levels are more severe, so this rejects warnings and errors but lets plain
  // messages through.
  for (const LoggedMessage& message : logged_)
    EXPECT_GT(message.level, wxLOG_Warning) << message.text;
}

}  // namespace
}  // namespace grove::testing
