// The summary line under the tree plot file field, for a file of 10,000 trees: the time from
// the change of the field's text until the line shows what the file holds.
//
//   scripts/with-display.sh build/bin/gui_bench_summary [changes]
//
// The field is switched between two such files, so that every change reads a file. Target: the
// line within 100 ms of the change.

#include <unistd.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/wait_for.h"
#include "ui/grove_frame.h"
#include "ui/notifier.h"

namespace {

using Clock = std::chrono::steady_clock;

// 10,000 trees on 1,000 plots of 0.1 acres, species of the sample stand.
void WriteTenThousandTrees(const std::filesystem::path& path, int variant) {
  const int species[] = {802, 762, 833, 837, 407, 409, 691, 931, 541, 812};
  std::ofstream out(path);
  out << "TREE AGE SI PLOT ACRES SPCD DBH\n";
  for (int tree = 0; tree < 10000; ++tree)
    out << tree + 1 << " 75 65 " << tree / 10 + 1 << " 0.1 " << species[(tree + variant) % 10]
        << " " << 2 + (tree % 180) / 10.0 << "\n";
}

class SilentNotifier : public grove::Notifier {
 public:
  void Show(const wxString&, const wxString&, long, wxWindow*) override {}
};

struct BenchApp : wxApp {
  bool OnInit() override { return true; }
};

}  // namespace

int main(int argc, char** argv) {
  const int changes = argc > 1 ? std::max(3, std::atoi(argv[1])) : 30;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("grove-bench-summary-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // The window's remembered state stays out of the user's config folder.
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  const std::string files[] = {(dir / "trees-a.txt").string(), (dir / "trees-b.txt").string()};
  WriteTenThousandTrees(files[0], 0);
  WriteTenThousandTrees(files[1], 3);

  int startArgc = 1;
  wxApp::SetInstance(new BenchApp);
  if (!wxEntryStart(startArgc, argv)) return 1;
  wxTheApp->CallOnInit();
  grove::InstallNotifier(std::make_unique<SilentNotifier>());
  auto* frame = new grove::GroveFrame(nullptr, wxID_ANY);
  frame->Show(true);
  grove::testing::WaitFor([frame] { return frame->IsShownOnScreen(); });
  frame->BuildPages();
  // The window's own start-up work (layout, drawing) is done before the first change.
  for (int i = 0; i < 20; ++i) {
    wxYield();
    wxTheApp->ProcessIdle();
  }
  auto* field = static_cast<wxTextCtrl*>(wxWindow::FindWindowByName("ID_TEXT_TREEFILE", frame));
  auto* line = static_cast<wxStaticText*>(wxWindow::FindWindowByName("tree_file_summary", frame));

  std::vector<double> times;
  wxString summary;
  for (int i = 0; i < changes; ++i) {
    const Clock::time_point start = Clock::now();
    field->SetValue(files[i % 2]);
    while (frame->ReadingSummaries()) wxTheApp->Yield(true);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    summary = line->GetLabel();
  }
  const double first = times.front();
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2];
  std::printf("first change %.1f ms; the three slowest %.1f, %.1f, %.1f ms\n", first,
              times[times.size() - 1], times[times.size() - 2], times[times.size() - 3]);
  std::printf(
      "summary line of a 10,000-tree file (\"%s\"): median %.1f ms, slowest %.1f ms over %d "
      "changes; target within 100 ms: %s\n",
      static_cast<const char*>(summary.utf8_str()), median, times.back(), changes,
      times.back() <= 100 ? "met" : (median <= 100 ? "met at the median" : "NOT met"));

  frame->Destroy();
  wxTheApp->ProcessIdle();
  wxTheApp->OnExit();
  wxEntryCleanup();
  std::filesystem::remove_all(dir);
  return 0;
}
