/*
 * Keeps the colours that datasets are drawn in, one theme for each dataset id. The constructor
 * fills ids 0 to 2 from a fixed table, and an id without a theme gets a grey one the first time it
 * is asked for. SetDatasetTheme replaces an entry, and later lookups through wxChartsDefaultTheme
 * return the replacement.
 */
#include "graphs/charts/chart_theme.h"

namespace {

struct DefaultDatasetColours {
  int number;
  wxColour fill;
  wxColour outline;
};

// The first three datasets are translucent, so that the columns of a chart whose program has
// given no colours of its own still show the grid through them.
const DefaultDatasetColours kDefaultColours[] = {
    {0, wxColour(96, 83, 77, 63), wxColour(96, 83, 77, 108)},
    {1, wxColour(220, 220, 220, 127), wxColour(220, 220, 220, 204)},
    {2, wxColour(151, 187, 205, 127), wxColour(151, 187, 205, 255)},
};

const wxColour kUnsetColour(128, 128, 128);
constexpr int kOutlineWidth = 2;

wxChartsDatasetTheme::ptr MakeDatasetTheme(const wxColour& fill, const wxColour& outline) {
  wxChartsDatasetTheme::ptr theme(new wxChartsDatasetTheme());
  theme->SetStackedColumnChartDatasetOptions(
      wxSharedPtr<wxStackedColumnChartDatasetOptions>(new wxStackedColumnChartDatasetOptions(
          wxChartsPenOptions(outline, kOutlineWidth), wxChartsBrushOptions(fill))));
  // The legend takes its marker colour from these line options, so the fill goes in here to make a
  // marker match its column.
  theme->SetLineChartDatasetOptions(
      wxSharedPtr<wxLineChartDatasetOptions>(new wxLineChartDatasetOptions(fill, fill, fill)));
  return theme;
}

}  // namespace

// Must stay below the colour constants: its constructor reads them, and the globals of one source
// file are initialised in written order.
wxSharedPtr<wxChartsTheme> wxChartsDefaultTheme(new wxChartsTheme());

wxChartsTheme::wxChartsTheme() {
  for (const DefaultDatasetColours& colours : kDefaultColours)
    datasets_[wxChartsDatasetId::CreateImplicitId(colours.number)] =
        MakeDatasetTheme(colours.fill, colours.outline);
}

wxChartsDatasetTheme::ptr wxChartsTheme::GetDatasetTheme(const wxChartsDatasetId& id) {
  wxChartsDatasetTheme::ptr& theme = datasets_[id];
  if (!theme) theme = MakeDatasetTheme(kUnsetColour, kUnsetColour);
  if (!theme->GetStackedColumnChartDatasetOptions() || !theme->GetLineChartDatasetOptions()) {
    // A stored theme may lack one kind of options. Just the absent kind is filled in, on the
    // stored object itself.
    const wxChartsDatasetTheme::ptr neutral = MakeDatasetTheme(kUnsetColour, kUnsetColour);
    if (!theme->GetStackedColumnChartDatasetOptions())
      theme->SetStackedColumnChartDatasetOptions(neutral->GetStackedColumnChartDatasetOptions());
    if (!theme->GetLineChartDatasetOptions())
      theme->SetLineChartDatasetOptions(neutral->GetLineChartDatasetOptions());
  }
  return theme;
}

void wxChartsTheme::SetDatasetTheme(const wxChartsDatasetId& id,
                                    wxChartsDatasetTheme::ptr theme) {
  datasets_[id] = theme;
}
