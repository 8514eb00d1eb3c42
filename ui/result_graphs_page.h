#pragma once
// The RESULT GRAPHS page: four radio boxes choose a result table, and the stacked column chart
// of it is drawn in the chart host window, rebuilt after every RUN and every change of
// selection. The page places its controls by position around the chart.

#include <wx/panel.h>

#include "graphs/graph_page.h"

class wxRadioBox;
class wxStaticText;

namespace grove {

struct Model;
struct GraphPageControls;

class ResultGraphsPage : public wxPanel {
 public:
  // Window ids of the page; each control's window name is the name of its id. The chart host
  // window has the fixed id kChartWindowId, by which it is found again.
  enum Id {
    ID_PANEL5 = 6500,
    ID_RADIOBOXYEAR,
    ID_RADIOBOXSPECIES,
    ID_RADIOBOXMETRICS,
    ID_RADIOBOXORIGIN,
    ID_STATICTEXT_TITLE,
    ID_STATICTEXT_X_AXIS,
    ID_STATICTEXT_COMBINED_NOTE,
  };

  // The page as a notebook page; its controls are made by Build(). It charts the tables of
  // `model`, which outlives the page.
  ResultGraphsPage(wxWindow* notebook, const Model& model);

  // Makes the controls and the chart host window; does nothing the second time.
  void Build();

  // Rebuilds the chart from the current selections and result tables.
  void RefreshGraph();
  // After a RUN that stopped on `reason`: the chart area says so, whatever is selected, until
  // the next RUN that completes; empty `reason`: the tables are this run's again.
  void ShowStoppedRun(const wxString& reason);

  // The room the page's controls and its chart need, from the page's top-left corner.
  wxSize NeededSize() const;

 private:
  void OnGraphChoice(wxCommandEvent& event);
  GraphPageControls Controls();
  void ShowCombinedNote();

  const Model& model_;
  wxString stoppedRun_;
  bool built_ = false;
  wxRadioBox* year_ = nullptr;
  wxRadioBox* species_ = nullptr;
  wxRadioBox* metric_ = nullptr;
  wxRadioBox* origin_ = nullptr;
  wxStaticText* title_ = nullptr;
  wxStaticText* caption_ = nullptr;
  // Under the Origin box: what COMBINED charts after a run without a tree plot file.
  wxStaticText* combinedNote_ = nullptr;
};

}  // namespace grove
