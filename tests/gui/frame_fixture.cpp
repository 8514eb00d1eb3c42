/*
 * Gives each GUI test a real main window and plays the user by sending its controls the events
 * that a click or a choice would cause. SetUp puts the assertion handler, the log target, the
 * notifier and the config folder in place before the window is made, so that what happens during
 * its construction is captured too. TearDown goes the other way: the window is destroyed and its
 * pending events handled while the recorders still stand, and only then are the previous ones put
 * back. Toolkit assertions gather in one process-wide list, cleared at the start of a test and
 * reported as failures at its end.
 */
#include "frame_fixture.h"

#include <wx/app.h>
#include <wx/debug.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/radiobox.h>
#include <wx/utils.h>

#include <fstream>
#include <random>
#include <sstream>

namespace grove::testing {
namespace {

// The toolkit's assertion handler is a plain function without a pointer to the fixture, so the
// list it fills has to be reachable without one.
std::vector<std::string>& Assertions() {
  static std::vector<std::string> assertions;
  return assertions;
}

void RecordAssertion(const wxString& file, int line, const wxString& function,
                     const wxString& condition, const wxString& message) {
  Assertions().push_back(file.ToStdString() + ":" + std::to_string(line) + " " +
                         function.ToStdString() + ": " + condition.ToStdString() + " " +
                         message.ToStdString());
}

}  // namespace

ScratchDirectory::ScratchDirectory() {
  std::random_device seed;
  // The random number and the process id together keep test programs that run side by side out of
  // each other's folders.
  path_ = std::filesystem::temp_directory_path() /
          ("grove-gui-test-" + std::to_string(seed()) + "-" + std::to_string(wxGetProcessId()));
  std::filesystem::create_directories(path_);
}

ScratchDirectory::~ScratchDirectory() {
  // With an error code, a failed removal is passed over instead of throwing from a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteWholeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

void FrameTest::SetUp() {
  // The static makes the image handlers register once per process, however many tests run.
  static const bool imageHandlers = (wxInitAllImageHandlers(), true);
  (void)imageHandlers;
  Assertions().clear();
  wxSetAssertHandler(RecordAssertion);
  previousLog_ = wxLog::SetActiveTarget(new RecordingLog(&logged_));
  previousNotifier_ = InstallNotifier(std::make_unique<RecordingNotifier>(&shown_, &answerYes_));
  wxSetEnv("XDG_CONFIG_HOME", configFolder_.path().string());
  OpenFrame();
}

void FrameTest::OpenFrame() {
  frame_ = new GroveFrame(nullptr, wxID_ANY);
  frame_->Show(true);
  ASSERT_TRUE(WaitUntil([this] { return frame_->IsShownOnScreen(); }));
  // The pages behind the welcome page fill themselves once the window is on screen.
  ASSERT_TRUE(WaitUntil([this] { return frame_->PagesBuilt(); }));
  Settle();
}

void FrameTest::TearDown() {
  // The frame is null when a test has already seen its window deleted.
  if (frame_) frame_->Destroy();
  Settle();
  InstallNotifier(std::move(previousNotifier_));
  // SetActiveTarget returns the target it replaces, here the RecordingLog made in SetUp, which is
  // thereby freed.
  delete wxLog::SetActiveTarget(previousLog_);
  wxSetAssertHandler(nullptr);
  for (const std::string& assertion : Assertions())
    ADD_FAILURE() << "toolkit assertion: " << assertion;
}

void FrameInScratchDirectory::SetUp() {
  previousDirectory_ = wxGetCwd();
  wxSetWorkingDirectory(scratch_.path().string());
  FrameTest::SetUp();
}

void FrameInScratchDirectory::TearDown() {
  FrameTest::TearDown();
  // Leaves the scratch directory before the member's destructor removes it.
  wxSetWorkingDirectory(previousDirectory_);
}

void FrameTest::Settle() { HandlePendingEvents(); }

void FrameTest::ResizeClient(int width, int height) {
  frame_->SetClientSize(width, height);
  EXPECT_TRUE(WaitUntil([&] { return frame_->GetClientSize() == wxSize(width, height); }));
  // The notebook hands its new size on to its pages a little later.
  wxWindow* notebook = wxWindow::FindWindowByName("ID_NOTEBOOK1", frame_);
  EXPECT_TRUE(WaitUntil([&] {
    wxNotebook* book = static_cast<wxNotebook*>(notebook);
    return book->GetSize() == frame_->GetClientSize() &&
           book->CalcSizeFromPage(book->GetCurrentPage()->GetSize()) == book->GetSize();
  }));
  Settle();
}

void FrameTest::Click(const char* buttonName) {
  wxButton* button = Find<wxButton>(buttonName);
  ASSERT_NE(button, nullptr);
  wxCommandEvent event(wxEVT_BUTTON, button->GetId());
  event.SetEventObject(button);
  // The event is handled before this call returns, so a test can check the result at once.
  button->ProcessWindowEvent(event);
}

void FrameTest::Choose(const char* radioBoxName, int item) {
  wxRadioBox* box = Find<wxRadioBox>(radioBoxName);
  ASSERT_NE(box, nullptr);
  // SetSelection changes the box silently; the event built below is what tells the window.
  box->SetSelection(item);
  wxCommandEvent event(wxEVT_RADIOBOX, box->GetId());
  event.SetEventObject(box);
  event.SetInt(item);
  box->ProcessWindowEvent(event);
}

void FrameTest::ChangePage(int page) {
  // ChangeSelection would not tell the frame; SetSelection sends the page change events.
  Find<wxNotebook>("ID_NOTEBOOK1")->SetSelection(page);
}

}  // namespace grove::testing
