/*
 * Builds a frame with one panel holding four radio boxes, a title and an axis caption, and keeps
 * pointers to them in a GraphPageControls. The chart window is then made on the same panel. A test
 * constructs the window and calls Select to choose what to chart. Select only moves the radio
 * buttons: setting a selection from code sends no radio box event, so the test must ask for any
 * redraw itself.
 */
#pragma once
// A stand-in for the RESULT GRAPHS page, shared by the graph tests and the graph benchmark, and
// the hand-built result tables it is drawn from.

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include "graphs/graph_page.h"
#include "model/model.h"
#include "tests/graphs/chart_tables.h"

namespace grove::testing {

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
    // One column (major dimension 1 with wxRA_SPECIFY_COLS) stacks the items, so selection index 0
    // is the top label and, here, 3 is "YEAR 21".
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

  // Arguments are zero-based positions in the label arrays above: Select(2, 0, 1, 2) means YEAR
  // 10, MAJOR SPECIES, BASAL AREA, COMBINED.
  void Select(int year, int grouping, int metric, int origin) {
    controls.year->SetSelection(year);
    controls.species->SetSelection(grouping);
    controls.metric->SetSelection(metric);
    controls.origin->SetSelection(origin);
  }

  // Not owned here: the frame destroys the panel, and the panel its controls.
  wxPanel* page = nullptr;
  GraphPageControls controls{};
};

}  // namespace grove::testing
