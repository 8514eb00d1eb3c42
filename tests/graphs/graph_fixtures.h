#pragma once
// Hand-built result tables and a stand-in for the RESULT GRAPHS page, shared by the graph tests
// and the graph benchmark.

#include <functional>

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include "graphs/graph_page.h"
#include "model/model.h"

namespace grove::testing {

inline void FillMidpoints(ResultTable& table, Period period) {
  const double first = period == Period::Preharvest ? 1.0 : 0.5;
  const double width = period == Period::Preharvest ? 2.0 : 1.0;
  for (int c = 1; c < table.cols(); ++c) table(0, c) = first + (c - 1) * width;
}

// Fills a table of the current run with value(row, class) for member rows and classes, and the
// row totals, total row and grand total as the projections keep them.
inline TableSlot& FillTable(Model& model, Period period, Origin origin, int metric, int grouping,
                            const std::function<double(int row, int column)>& value) {
  TableSlot& slot = *FindTable(model, period, origin, metric, grouping);
  ResultTable& table = StartTable(model, slot, RowCount(grouping));
  FillMidpoints(table, period);
  const int n = ClassCount(period);
  const int total = TotalRow(grouping);
  for (int r = 1; r < total; ++r) {
    for (int c = 1; c <= n; ++c) {
      const double v = value(r, c);
      table(r, c) += v;
      table(total, c) += v;
      table(r, n + 1) += v;
      table(total, n + 1) += v;
    }
  }
  return slot;
}

// Every report table of one run, each cell a distinct value so that a misplaced cell shows.
inline void FillAllTables(Model& model) {
  const Period periods[] = {Period::Preharvest, Period::Year5, Period::Year10, Period::Year21};
  for (Period period : periods) {
    for (int metric = 0; metric < 3; ++metric) {
      for (int grouping = 0; grouping < 3; ++grouping) {
        for (Origin origin : {Origin::Stand, Origin::Sprout, Origin::Repro}) {
          if (!FindTable(model, period, origin, metric, grouping)) continue;
          const double base = 1 + metric + 10 * int(origin);
          FillTable(model, period, origin, metric, grouping,
                    [base](int r, int c) { return base + r * 0.01 + c * 0.0001; });
        }
      }
    }
  }
}

// The RESULT GRAPHS page's controls at their places, in a frame of its own.
class GraphPageWindow : public wxFrame {
 public:
  GraphPageWindow() : wxFrame(nullptr, wxID_ANY, "graphs", wxDefaultPosition, wxSize(1312, 800)) {
    page = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                       "ID_PANEL5");
    const wxString years[] = {"PREHARVEST", "YEAR 5", "YEAR 10", "YEAR 21"};
    const wxString species[] = {"MAJOR SPECIES", "ALL SPECIES", "SPECIES GROUPS"};
    const wxString metrics[] = {"STEM DENSITY", "BASAL AREA", "STOCKING"};
    const wxString origins[] = {"STUMP SPROUTS", "ADVANCED REPRO.", "COMBINED"};
    controls.page = page;
    controls.year = new wxRadioBox(page, wxID_ANY, "Year", wxPoint(16, 24), wxDefaultSize, 4,
                                   years, 1, wxRA_SPECIFY_COLS);
    controls.species = new wxRadioBox(page, wxID_ANY, "Species", wxPoint(16, 264),
                                      wxDefaultSize, 3, species, 1, wxRA_SPECIFY_COLS);
    controls.metric = new wxRadioBox(page, wxID_ANY, "Metric", wxPoint(16, 152),
                                     wxSize(101, 96), 3, metrics, 1, wxRA_SPECIFY_COLS);
    controls.origin = new wxRadioBox(page, wxID_ANY, "Origin", wxPoint(16, 376),
                                     wxDefaultSize, 3, origins, 1, wxRA_SPECIFY_COLS);
    controls.title = new wxStaticText(page, wxID_ANY,
                                      "Year 21 Advanced Reproduction Stem Density",
                                      wxPoint(180, 8), wxSize(604, 19));
    controls.title->SetFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS).FaceName("Times New Roman"));
    controls.caption = new wxStaticText(page, wxID_ANY, "DIAMETER CLASS MIDPOINTS (INCHES)",
                                        wxPoint(390, 550));
    controls.caption->SetFont(
        wxFontInfo(12).Family(wxFONTFAMILY_SWISS).FaceName("Times New Roman"));
    CreateChartWindow(page);
  }

  void Select(int year, int grouping, int metric, int origin) {
    controls.year->SetSelection(year);
    controls.species->SetSelection(grouping);
    controls.metric->SetSelection(metric);
    controls.origin->SetSelection(origin);
  }

  wxPanel* page = nullptr;
  GraphPageControls controls{};
};

}  // namespace grove::testing
