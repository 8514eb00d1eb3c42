// Time of one refresh of the RESULT GRAPHS page with the largest charts it draws: 13 datasets
// of 25 classes. Needs a display (scripts/with-display.sh build/bin/gui_bench_graph).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/init.h>

#include "graphs/core/chart_data.h"
#include "graphs/wx_charts/stacked_column_chart.h"
#include "tests/graphs/graph_fixtures.h"
#include "tests/support/wait_for.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Timing {
  double median = 0.0;
  double worst = 0.0;
};

template <typename Step>
Timing Measure(int repetitions, Step step) {
  std::vector<double> times;
  for (int i = 0; i < repetitions; ++i) {
    const Clock::time_point start = Clock::now();
    step(i);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times.back()};
}

wxStackedColumnChartCtrl* FindChart(wxWindow* page) {
  wxWindow* host = wxWindow::FindWindowById(grove::kChartWindowId, page);
  for (wxWindow* child : host->GetChildren())
    if (auto* chart = dynamic_cast<wxStackedColumnChartCtrl*>(child)) return chart;
  return nullptr;
}

class BenchApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

}  // namespace

int main(int argc, char** argv) {
  wxApp::SetInstance(new BenchApp);
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "gui_bench_graph needs a display\n");
    return 1;
  }
  wxTheApp->CallOnInit();
  grove::RegisterChartColours();

  grove::Model model;
  model.RunNumber = 1;
  grove::testing::FillAllTables(model);
  auto* window = new grove::testing::GraphPageWindow();
  window->Show();
  grove::testing::WaitFor([window] { return window->IsShownOnScreen(); });

  // Preharvest and year 5 by major species: 13 datasets, 25 classes each; alternating keeps
  // every refresh a real change of chart.
  const grove::GraphSelection selections[] = {{0, 0, 1, 0}, {1, 0, 0, 0}};
  constexpr int kRepetitions = 200;
  const Timing refresh = Measure(kRepetitions, [&](int i) {
    const grove::GraphSelection& s = selections[i % 2];
    window->Select(s.year, s.grouping, s.metric, s.origin);
    grove::RefreshGraphPage(window->controls, model);
  });

  // The refresh and the drawing of the new chart that follows it.
  const Timing refreshAndDraw = Measure(kRepetitions, [&](int i) {
    const grove::GraphSelection& s = selections[i % 2];
    window->Select(s.year, s.grouping, s.metric, s.origin);
    grove::RefreshGraphPage(window->controls, model);
    wxStackedColumnChartCtrl* chart = FindChart(window->page);
    wxBitmap bitmap(chart->GetClientSize().x, chart->GetClientSize().y, 24);
    wxMemoryDC dc(bitmap);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    chart->Render(*gc);
  });

  // The refresh and the event processing that maps and paints the new windows on screen.
  const Timing refreshOnScreen = Measure(kRepetitions, [&](int i) {
    const grove::GraphSelection& s = selections[i % 2];
    window->Select(s.year, s.grouping, s.metric, s.origin);
    grove::RefreshGraphPage(window->controls, model);
    window->Update();
    wxYield();
  });

  // For comparison: repainting the page as it is, without a refresh.
  const Timing repaintOnly = Measure(kRepetitions, [&](int) {
    window->Refresh();
    window->Update();
    wxYield();
  });

  std::printf("graph page refresh, 13 datasets x 25 classes (%d runs)\n", kRepetitions);
  std::printf("  refresh:            median %.2f ms, worst %.2f ms\n", refresh.median,
              refresh.worst);
  std::printf("  refresh and draw:   median %.2f ms, worst %.2f ms\n", refreshAndDraw.median,
              refreshAndDraw.worst);
  std::printf("  refresh on screen:  median %.2f ms, worst %.2f ms\n", refreshOnScreen.median,
              refreshOnScreen.worst);
  std::printf("  page repaint alone: median %.2f ms, worst %.2f ms\n", repaintOnly.median,
              repaintOnly.worst);
  const bool met = refreshAndDraw.median < 30.0 && refreshOnScreen.median < 30.0;
  std::printf("  target under 30 ms: %s\n", met ? "met" : "NOT met");

  window->Destroy();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return met ? 0 : 2;
}
