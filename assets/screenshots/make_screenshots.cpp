// Takes the README's screenshots: starts the main window, fills in the sample stand, runs it and
// photographs each of the five pages. Run by scripts/make_screenshots.sh, under a private X
// server, from a folder that holds the sample stand.
//
//   grove_screenshots OUTPUT-DIR [restored] [smallest]
//
// With "restored" the window is then closed, which remembers its work, and opened again: each
// page is photographed once more as that start shows it ("restored_*.png"). With "smallest" the
// window is made as small as it allows before each series, and the graph page is photographed
// once more after a run of the advanced reproduction alone ("graphs_repro_only.png").
//
// Each page is photographed with ImageMagick's `import`, cropped to the main window; xdotool
// moves the pointer out of the way first.

#include <cstdio>
#include <cstdlib>
#include <string>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "ui/grove_frame.h"
#include "ui/notifier.h"

namespace {

class ScreenshotApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

// Messages of the run go to the terminal instead of a box that would wait for a click.
class PrintingNotifier : public grove::Notifier {
 public:
  void Show(const wxString& message, const wxString& caption, long, wxWindow*) override {
    std::fprintf(stderr, "%s: %s\n", caption.utf8_str().data(), message.utf8_str().data());
  }
};

void Settle(int milliseconds) {
  for (int waited = 0; waited < milliseconds; waited += 10) {
    wxYield();
    wxMilliSleep(10);
  }
}

template <class T>
T* Find(wxWindow* frame, const char* name) {
  T* control = dynamic_cast<T*>(wxWindow::FindWindowByName(name, frame));
  if (!control) {
    std::fprintf(stderr, "no control %s\n", name);
    std::exit(1);
  }
  return control;
}

void Click(wxWindow* frame, const char* name) {
  wxButton* button = Find<wxButton>(frame, name);
  wxCommandEvent event(wxEVT_BUTTON, button->GetId());
  event.SetEventObject(button);
  button->ProcessWindowEvent(event);
}

void Choose(wxWindow* frame, const char* name, int item) {
  wxRadioBox* box = Find<wxRadioBox>(frame, name);
  box->SetSelection(item);
  wxCommandEvent event(wxEVT_RADIOBOX, box->GetId());
  event.SetEventObject(box);
  event.SetInt(item);
  box->ProcessWindowEvent(event);
}

bool Photograph(wxWindow* frame, int page, const std::string& file) {
  // The pointer away in a corner, so that no tool tip covers the page.
  if (std::system("xdotool mousemove 1399 899") != 0) std::fprintf(stderr, "xdotool failed\n");
  Find<wxNotebook>(frame, "ID_NOTEBOOK1")->SetSelection(page);
  Settle(600);
  const wxRect r = frame->GetScreenRect();
  const std::string command = "import -window root -crop " + std::to_string(r.width) + "x" +
                              std::to_string(r.height) + "+" + std::to_string(r.x) + "+" +
                              std::to_string(r.y) + " +repage '" + file + "'";
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "could not take %s\n", file.c_str());
    return false;
  }
  std::printf("%s\n", file.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool restored = false, smallest = false, usage = argc < 2;
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    restored = restored || option == "restored";
    smallest = smallest || option == "smallest";
    usage = usage || (option != "restored" && option != "smallest");
  }
  if (usage) {
    std::fprintf(stderr, "usage: %s OUTPUT-DIR [restored] [smallest]\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  const auto makeSmallest = [&](wxWindow* window) {
    if (!smallest) return;
    window->SetSize(window->GetMinSize());
    Settle(600);
  };
  wxApp::SetInstance(new ScreenshotApp);
  if (!wxEntryStart(argc, argv)) return 1;
  wxTheApp->CallOnInit();
  wxInitAllImageHandlers();
  grove::InstallNotifier(std::make_unique<PrintingNotifier>());

  auto* frame = new grove::GroveFrame(nullptr, wxID_ANY);
  frame->Show(true);
  Settle(800);
  makeSmallest(frame);

  Find<wxTextCtrl>(frame, "ID_TEXT_TREEFILE")->SetValue("oak_hickory_trees.txt");
  Find<wxTextCtrl>(frame, "ID_TEXT_REPRO_FILE")->SetValue("oak_hickory_repro.txt");
  Find<wxTextCtrl>(frame, "ID_TEXTCTRL4")->SetValue("preharvest.txt");
  Find<wxTextCtrl>(frame, "ID_TEXTCTRL1")->SetValue("year5.txt");
  Find<wxTextCtrl>(frame, "ID_TEXTCTRL2")->SetValue("year10.txt");
  Find<wxTextCtrl>(frame, "ID_TEXTCTRL3")->SetValue("year21.txt");
  for (const char* box : {"ID_CHECKBOX3", "ID_CHECKBOX8", "ID_CHECKBOX9", "ID_CHECKBOX10",
                          "ID_CHECKBOX13", "ID_CHECKBOX14", "ID_CHECKBOX15"})
    Find<wxCheckBox>(frame, box)->SetValue(true);
  Find<wxRadioBox>(frame, "ID_RADIOBOX_Year21")->SetSelection(2);
  Find<wxRadioBox>(frame, "ID_RADIOBOX_YR21_NETRIC")->SetSelection(2);

  bool ok = Photograph(frame, 0, out + "/welcome.png") && Photograph(frame, 1, out + "/input.png");
  Find<wxNotebook>(frame, "ID_NOTEBOOK1")->SetSelection(2);
  Click(frame, "ID_RUN_BUTTON");
  ok = ok && Photograph(frame, 2, out + "/output.png");
  ok = ok && Photograph(frame, 3, out + "/results.png");
  // The graph page: year 21, stocking, species groups, stump sprouts and advanced reproduction
  // together.
  Choose(frame, "ID_RADIOBOXYEAR", 3);
  Choose(frame, "ID_RADIOBOXMETRICS", 2);
  Choose(frame, "ID_RADIOBOXSPECIES", 2);
  Choose(frame, "ID_RADIOBOXORIGIN", 2);
  ok = ok && Photograph(frame, 4, out + "/graphs.png");
  ok = ok && Photograph(frame, 5, out + "/outlook.png");

  if (restored) {
    // Closed on the output page, as a user leaves it; the next start restores that work.
    Find<wxNotebook>(frame, "ID_NOTEBOOK1")->SetSelection(2);
    Settle(200);
    frame->Close(false);
    Settle(300);
    frame = new grove::GroveFrame(nullptr, wxID_ANY);
    frame->Show(true);
    Settle(1200);
    makeSmallest(frame);
    const char* const names[] = {"welcome", "input", "output", "results", "graphs", "outlook"};
    for (int page = 0; page < 6; ++page)
      ok = ok && Photograph(frame, page, out + "/restored_" + names[page] + ".png");
  }

  if (smallest) {
    // COMBINED after a run without trees says so beside the chart.
    Find<wxTextCtrl>(frame, "ID_TEXT_TREEFILE")->SetValue("");
    Find<wxNotebook>(frame, "ID_NOTEBOOK1")->SetSelection(2);
    Click(frame, "ID_RUN_BUTTON");
    Choose(frame, "ID_RADIOBOXYEAR", 3);
    Choose(frame, "ID_RADIOBOXORIGIN", 2);
    ok = ok && Photograph(frame, 4, out + "/graphs_repro_only.png");
  }

  frame->Destroy();
  Settle(100);
  wxTheApp->OnExit();
  wxEntryCleanup();
  return ok ? 0 : 1;
}
