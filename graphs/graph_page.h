#pragma once
// The RESULT GRAPHS page: the stacked column chart of the result table that its four radio
// boxes select, rebuilt after every RUN and every change of selection.

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxRadioBox;
class wxStaticText;
class wxWindow;

namespace grove {

struct Model;
struct ChartFigure;

// The chart host window of the page is found again by this id whenever the chart is rebuilt.
inline constexpr int kChartWindowId = 10001;

// The window name of the line that stands in the chart area when the last RUN did not compute
// the selected table.
inline constexpr const char* kChartNoticeName = "chart_notice";
// The window name of the line under the caption that says what a chart holds where its title
// alone would mislead (combined without stump sprouts).
inline constexpr const char* kChartNoteName = "chart_note";

struct GraphPageControls {
  wxWindow* page;  // the RESULT GRAPHS panel
  wxRadioBox* year;
  wxRadioBox* metric;
  wxRadioBox* species;
  wxRadioBox* origin;
  wxStaticText* title;
  wxStaticText* caption;
};

// Makes the page's chart host window: id kChartWindowId, at the page's top-left corner,
// 1312 x 800, window name "panel". It covers the whole page but lies under the page's other
// controls, so that they stay visible and take their clicks, also when the page has not been
// shown yet.
wxWindow* CreateChartWindow(wxWindow* page);

// Gives chart dataset numbers 3..12 their fill and outline colours in the default chart theme.
// Called once while the main window is built.
void RegisterChartColours();

// Sets only the title and the caption to those of the current selections.
void ShowGraphTitle(const GraphPageControls& controls, const Model& model);

// Re-creates the chart host window and draws in it the chart of the current selections, or the
// line that says which inventory file it needs. The chart's right-click menu offers "Save Chart
// As..." (wxID_SAVEAS: a PNG file of the title, chart, legend and caption) and "Copy Chart"
// (wxID_COPY: the same picture to the clipboard).
// When `stoppedRun` is not empty the last RUN stopped: the chart area shows that line instead
// of any chart of the tables an earlier run left.
void RefreshGraphPage(const GraphPageControls& controls, const Model& model,
                      const wxString& stoppedRun = wxString());

// Places the chart, its legend, the caption, the title and the lines of the chart area for the
// page's size: at their first places while the page is no larger than the host's 1312 x 800,
// the chart taking whatever the page has beyond that (the legend stays beside it, the caption
// under it). Every refresh ends with it; the page calls it whenever it changes size.
void LayOutChartArea(const GraphPageControls& controls);
// How much wider and taller than at its first places the chart is on a page of that size.
wxSize ChartAreaGrowth(const wxSize& page);

// Puts the chart of a figure and its legend into `host` at the places given, in the graph
// page's colours and with the same right-click menu. Nothing when the figure has no labels.
void AddChartControls(wxWindow* host, const ChartFigure& figure, const wxRect& chart,
                      const wxRect& legend);

}  // namespace grove
