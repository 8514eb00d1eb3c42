#pragma once
// A shown main window with every message captured: message boxes go to a recording notifier,
// log messages to a recording log target, and toolkit assertions fail the test instead of
// opening a dialog.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/wait_for.h"
#include "ui/grove_frame.h"
#include "ui/notifier.h"

namespace grove::testing {

struct ShownMessage {
  wxString text;
  wxString caption;
  long style;
  StandMap map;  // a run summary's map of its stands
};

// Records every message; a question is recorded with the style wxYES_NO and answered with
// `*answer`.
class RecordingNotifier : public Notifier {
 public:
  RecordingNotifier(std::vector<ShownMessage>* messages, const bool* answer)
      : messages_(messages), answer_(answer) {}
  void Show(const wxString& message, const wxString& caption, long style, wxWindow*) override {
    messages_->push_back({message, caption, style, {}});
  }
  void ShowRunSummary(const wxString& message, const wxString& details, const wxString& caption,
                      long style, wxWindow* parent, const wxString& folder,
                      const StandMap& map) override {
    ShowDetails(message, details, caption, style, parent, folder);
    messages_->back().map = map;
  }
  bool Ask(const wxString& question, const wxString& caption, const wxString&,
           wxWindow*) override {
    messages_->push_back({question, caption, wxYES_NO, {}});
    return *answer_;
  }

 private:
  std::vector<ShownMessage>* messages_;
  const bool* answer_;
};

struct LoggedMessage {
  wxLogLevel level;
  wxString text;
};

class RecordingLog : public wxLog {
 public:
  explicit RecordingLog(std::vector<LoggedMessage>* messages) : messages_(messages) {}

 protected:
  void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override {
    messages_->push_back({level, text});
  }

 private:
  std::vector<LoggedMessage>* messages_;
};

// A scratch directory for one test, removed afterwards.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  const std::filesystem::path& path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& text);

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Each test starts with a config folder of its own, empty: the window starts as on its
  // first day, and nothing a test remembers reaches the next test or the user's own folder.
  ScratchDirectory configFolder_;
  // Opens a new main window and waits until its pages are filled; the fixture owns it.
  void OpenFrame();

  // The control whose window name is `name`, of kind T; fails the test when there is none.
  template <class T>
  T* Find(const char* name) {
    wxWindow* window = wxWindow::FindWindowByName(name, frame_);
    T* control = dynamic_cast<T*>(window);
    EXPECT_NE(control, nullptr) << name;
    return control;
  }

  void SetField(const char* name, const wxString& value) {
    Find<wxTextCtrl>(name)->SetValue(value);
  }
  void Click(const char* buttonName);
  void Choose(const char* radioBoxName, int item);
  void ChangePage(int page);
  // Resizes the frame's client area and waits until the window system has applied it.
  void ResizeClient(int width, int height);
  // Handles the toolkit's events until `done` holds (a loaded machine may need a while to draw
  // the window).
  template <class Predicate>
  bool WaitUntil(Predicate done, int seconds = 30) {
    return WaitFor(done, seconds);
  }
  // Lets the toolkit handle what is pending: layout, drawing, idle work.
  void Settle();

  GroveFrame* frame_ = nullptr;
  std::vector<ShownMessage> shown_;
  // The answer to every question the window asks (Start afresh).
  bool answerYes_ = true;
  std::vector<LoggedMessage> logged_;
  wxLog* previousLog_ = nullptr;
  std::unique_ptr<Notifier> previousNotifier_;
};

// The main window with a scratch working directory, where a run leaves its "error.log".
class FrameInScratchDirectory : public FrameTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  ScratchDirectory scratch_;
  wxString previousDirectory_;
};

}  // namespace grove::testing
