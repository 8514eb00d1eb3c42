// Start-up of the desktop program against a bare wxWidgets frame with one notebook, from exec to
// the first idle time after the window is on screen, and RUN on the sample stand in the window.
//
//   scripts/with-display.sh build/bin/gui_bench_startup [runs]
//
// Each start is a fresh process of this program (the same libraries load for both), started in
// turn, so that both kinds see the same machine load. GROVe starts twice: as on its first day
// (an empty config folder) and with the remembered state of a stand (the sample stand's files,
// options and the input page), so that restoring it is timed too. Targets: the GROVe window
// within 1.5 times the bare frame's start-up, either way, and RUN under 100 ms. No start reads
// or writes the user's own config folder.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/grove_app.h"
#include "tests/support/wait_for.h"
#include "ui/grove_frame.h"
#include "ui/notifier.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The start of the child process as its parent saw it, and where the child writes how long it
// took to show its window.
long long startNanoseconds = 0;
const char* reportPath = nullptr;

long long NowNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
      .count();
}

// At the first idle time after its top window is on screen, the process notes the time since it
// was started and ends its main loop. (Work that the window leaves for later idle times is not
// counted: the window is on screen and answers by then.)
// `complete`: wait as well until the pages behind the welcome page are filled.
void QuitOnceShown(wxApp& app, bool complete = false) {
  app.Bind(wxEVT_IDLE, [&app, complete](wxIdleEvent& event) {
    wxWindow* top = app.GetTopWindow();
    auto* grove = dynamic_cast<grove::GroveFrame*>(top);
    const bool filled = !complete || (grove && grove->PagesBuilt());
    if (top && top->IsShownOnScreen() && filled) {
      // A remembered stand that did not come back would time the first day instead.
      if (complete && std::getenv("GROVE_BENCH_REMEMBERED")) {
        auto* field = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("ID_TEXT_TREEFILE", top));
        if (!field || field->IsEmpty()) {
          std::fprintf(stderr, "the remembered stand was not restored\n");
          std::exit(3);
        }
      }
      if (FILE* report = std::fopen(reportPath, "w")) {
        std::fprintf(report, "%.3f\n", (NowNanoseconds() - startNanoseconds) / 1e6);
        std::fclose(report);
      }
      app.ExitMainLoop();
    } else {
      event.RequestMore();
    }
  });
}

class BareApp : public wxApp {
 public:
  bool OnInit() override {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bare");
    frame->SetClientSize(1072, 593);
    auto* notebook = new wxNotebook(frame, wxID_ANY);
    notebook->AddPage(new wxPanel(notebook), "page");
    frame->Show(true);
    SetTopWindow(frame);
    QuitOnceShown(*this);
    return true;
  }
};

class TimedGroveApp : public grove::GroveApp {
 public:
  explicit TimedGroveApp(bool complete) : complete_(complete) {}
  bool OnInit() override {
    const bool started = GroveApp::OnInit();
    QuitOnceShown(*this, complete_);
    return started;
  }

 private:
  bool complete_;
};

int RunApp(wxApp* app, int argc, char** argv) {
  wxApp::SetInstance(app);
  return wxEntry(argc, argv);
}

double StartChild(const char* mode) {
  char exe[] = "/proc/self/exe";
  std::string modeArg = mode;
  std::string report =
      (std::filesystem::temp_directory_path() / ("grove-bench-" + std::to_string(getpid())))
          .string();
  std::filesystem::remove(report);
  std::string start = std::to_string(NowNanoseconds());
  char* args[] = {exe, modeArg.data(), start.data(), report.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, exe, nullptr, nullptr, args, environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  double ms = -1;
  if (FILE* in = std::fopen(report.c_str(), "r")) {
    if (std::fscanf(in, "%lf", &ms) != 1) ms = -1;
    std::fclose(in);
  }
  std::filesystem::remove(report);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The state a user leaves after working on the sample stand: both inventory files, four
// reports, every table, CSV, a printer font size, the input page and a window place.
void WriteRememberedStand(const std::string& folder) {
  std::filesystem::create_directories(folder + "/grove");
  const std::string examples = GROVE_SOURCE_DIR "/examples/";
  const std::string reports = std::filesystem::temp_directory_path().string() + "/grove-bench-";
  std::string text =
      "Version=1\n"
      "[Window]\nPage=1\nX=60\nY=40\nWidth=1200\nHeight=700\nMaximized=0\n"
      "[Controls]\n"
      "ID_TEXT_TREEFILE=" + examples + "oak_hickory_trees.txt\n"
      "ID_TEXT_REPRO_FILE=" + examples + "oak_hickory_repro.txt\n"
      "ID_TEXTCTRL4=" + reports + "pre.csv\nID_TEXTCTRL1=" + reports + "yr5.csv\n"
      "ID_TEXTCTRL2=" + reports + "yr10.csv\nID_TEXTCTRL3=" + reports + "yr21.csv\n";
  for (const char* box : {"ID_CHECKBOX3", "ID_CHECKBOX8", "ID_CHECKBOX9", "ID_CHECKBOX10",
                          "ID_CHECKBOX13", "ID_CHECKBOX14", "ID_CHECKBOX15"})
    text += std::string(box) + "=1\n";
  for (const char* radio : {"ID_RADIOBOX_PREHARVEST", "ID_RADIOBOX_PRE_METRIC", "ID_RADIOBOX_YEAR5",
                            "ID_RADIOBOX_YEAR10", "ID_RADIOBOX_YR10_METRIC", "ID_RADIOBOX_Year21",
                            "ID_RADIOBOX_YR21_NETRIC", "ID_RADIOBOX2"})
    text += std::string(radio) + "=1\n";
  text += "ID_TEXTCTRLFONTSIZE=9\n[Choosers]\nID_TEXT_TREEFILE=" + examples +
          "\n[RecentStands]\nCount=1\nTree1=" + examples + "oak_hickory_trees.txt\nRepro1=" +
          examples + "oak_hickory_repro.txt\n";
  if (FILE* out = std::fopen((folder + "/grove/grove.conf").c_str(), "w")) {
    std::fputs(text.c_str(), out);
    std::fclose(out);
  }
}

class SilentNotifier : public grove::Notifier {
 public:
  void Show(const wxString& message, const wxString&, long, wxWindow*) override {
    std::fprintf(stderr, "message: %s\n", message.utf8_str().data());
  }
};

// RUN on the sample stand with every report and table asked for, timed inside one window.
int TimeRun(int argc, char** argv, int runs) {
  struct RunApp : wxApp {
    bool OnInit() override { return true; }
  };
  wxApp::SetInstance(new RunApp);
  if (!wxEntryStart(argc, argv)) return 1;
  wxTheApp->CallOnInit();
  grove::InstallNotifier(std::make_unique<SilentNotifier>());
  auto* frame = new grove::GroveFrame(nullptr, wxID_ANY);
  frame->Show(true);
  grove::testing::WaitFor([frame] { return frame->IsShownOnScreen(); });
  frame->BuildPages();

  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "grove-bench-run";
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  auto field = [frame](const char* name) {
    return static_cast<wxTextCtrl*>(wxWindow::FindWindowByName(name, frame));
  };
  field("ID_TEXT_TREEFILE")->SetValue(GROVE_SOURCE_DIR "/examples/oak_hickory_trees.txt");
  field("ID_TEXT_REPRO_FILE")->SetValue(GROVE_SOURCE_DIR "/examples/oak_hickory_repro.txt");
  field("ID_TEXTCTRL4")->SetValue((dir / "pre.txt").string());
  field("ID_TEXTCTRL1")->SetValue((dir / "yr5.txt").string());
  field("ID_TEXTCTRL2")->SetValue((dir / "yr10.txt").string());
  field("ID_TEXTCTRL3")->SetValue((dir / "yr21.txt").string());
  for (const char* name : {"ID_CHECKBOX3", "ID_CHECKBOX8", "ID_CHECKBOX9", "ID_CHECKBOX10",
                           "ID_CHECKBOX13", "ID_CHECKBOX14", "ID_CHECKBOX15"})
    static_cast<wxCheckBox*>(wxWindow::FindWindowByName(name, frame))->SetValue(true);
  wxWindow* run = wxWindow::FindWindowByName("ID_RUN_BUTTON", frame);

  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const Clock::time_point start = Clock::now();
    wxCommandEvent click(wxEVT_BUTTON, run->GetId());
    click.SetEventObject(run);
    run->ProcessWindowEvent(click);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    wxYield();
  }
  std::printf(
      "RUN on the sample stand (4 reports, every table, graph page): median %.1f ms, "
      "slowest %.1f ms over %d runs; target under 100 ms: %s\n",
      Median(times), *std::max_element(times.begin(), times.end()), runs,
      Median(times) < 100 ? "met" : "NOT met");
  frame->Destroy();
  wxTheApp->ProcessIdle();
  wxTheApp->OnExit();
  wxEntryCleanup();
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  std::filesystem::remove_all(dir);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4) {
    startNanoseconds = std::atoll(argv[2]);
    reportPath = argv[3];
    if (std::strcmp(argv[1], "--bare") == 0) return RunApp(new BareApp, 1, argv);
    if (std::strcmp(argv[1], "--grove") == 0) return RunApp(new TimedGroveApp(false), 1, argv);
    if (std::strcmp(argv[1], "--grove-complete") == 0)
      return RunApp(new TimedGroveApp(true), 1, argv);
    return 2;
  }
  const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;

  const std::filesystem::path configs =
      std::filesystem::temp_directory_path() / ("grove-bench-config-" + std::to_string(getpid()));
  const std::string firstDay = (configs / "first-day").string();
  const std::string remembered = (configs / "remembered").string();
  WriteRememberedStand(remembered);
  const auto start = [&remembered](const char* mode, const std::string& config) {
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    if (config == remembered) {
      setenv("GROVE_BENCH_REMEMBERED", "1", 1);
    } else {
      unsetenv("GROVE_BENCH_REMEMBERED");
    }
    return StartChild(mode);
  };

  std::vector<double> bare, grove, complete, restored, restoredComplete;
  start("--bare", firstDay);  // warms the file cache for both
  start("--grove", remembered);
  for (int i = 0; i < runs; ++i) {
    bare.push_back(start("--bare", firstDay));
    grove.push_back(start("--grove", firstDay));
    complete.push_back(start("--grove-complete", firstDay));
    restored.push_back(start("--grove", remembered));
    restoredComplete.push_back(start("--grove-complete", remembered));
  }
  for (const auto* times : {&bare, &grove, &complete, &restored, &restoredComplete}) {
    if (std::find(times->begin(), times->end(), -1) != times->end()) {
      std::fprintf(stderr, "a start failed (no display?)\n");
      return 1;
    }
  }
  const double ratio = Median(grove) / Median(bare);
  const double restoredRatio = Median(restored) / Median(bare);
  std::printf(
      "start-up until the window is on screen, median of %d: bare frame with notebook "
      "%.0f ms, GROVe %.0f ms, ratio %.2f; target at most 1.50: %s\n",
      runs, Median(bare), Median(grove), ratio, ratio <= 1.5 ? "met" : "NOT met");
  std::printf(
      "GROVe restoring a remembered stand: %.0f ms, ratio %.2f; target at most 1.50: %s\n",
      Median(restored), restoredRatio, restoredRatio <= 1.5 ? "met" : "NOT met");
  std::printf("GROVe with all five pages filled: %.0f ms; with the remembered stand: %.0f ms\n",
              Median(complete), Median(restoredComplete));
  setenv("XDG_CONFIG_HOME", firstDay.c_str(), 1);
  const int result = TimeRun(1, argv, 20);
  std::filesystem::remove_all(configs);
  return result;
}
