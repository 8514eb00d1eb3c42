/*
 * Keeps the default theme, a map from dataset number to column and legend colours. Constructing
 * the theme fills the first numbers; a number without an entry gets a grey one when it is first
 * looked up. SetChartColours replaces the options of the numbers a chart uses and leaves higher
 * numbers as they were. wxChartsLegendData copies its colours when it is built, so SetChartColours
 * has to run before that.
 */
#include "graphs/wx_charts/chart_theme.h"

#include "graphs/wx_charts/wx_canvas.h"
#include "graphs/core/dataset_colours.h"

namespace {

const wxColour kUnsetColour(128, 128, 128);
constexpr int kOutlineWidth = 2;

wxChartsDatasetTheme::ptr MakeDatasetTheme(const wxColour& fill, const wxColour& outline) {
  wxChartsDatasetTheme::ptr theme(new wxChartsDatasetTheme());
  theme->SetStackedColumnChartDatasetOptions(
      wxSharedPtr<wxStackedColumnChartDatasetOptions>(new wxStackedColumnChartDatasetOptions(
          wxChartsPenOptions(outline, kOutlineWidth), wxChartsBrushOptions(fill))));
  // The legend shows the line colour, so it is given the fill here, not the outline.
  theme->SetLineChartDatasetOptions(
      wxSharedPtr<wxLineChartDatasetOptions>(new wxLineChartDatasetOptions(fill, fill, fill)));
  return theme;
}

}  // namespace

wxSharedPtr<wxChartsTheme> wxChartsDefaultTheme(new wxChartsTheme());

wxChartsTheme::wxChartsTheme() {
  // The kit's own colours are the first of the chart layer's dataset colours.
  for (int number = 0; number < grove::kFirstProgramColour; ++number) {
    const grove::ColumnStyle& style = grove::DatasetColours()[number];
    datasets_[wxChartsDatasetId::CreateImplicitId(number)] =
        MakeDatasetTheme(grove::ToWxColour(style.fill), grove::ToWxColour(style.outline));
  }
}

wxChartsDatasetTheme::ptr wxChartsTheme::GetDatasetTheme(const wxChartsDatasetId& id) {
  // A reference into the map: a new number gets an empty pointer, and assigning through the
  // reference stores the theme made for it.
  wxChartsDatasetTheme::ptr& theme = datasets_[id];
  if (!theme) theme = MakeDatasetTheme(kUnsetColour, kUnsetColour);
  // A stored theme may have only one half: RegisterChartColours sets column options but no line
  // options. Only the missing half is filled with grey, so callers can dereference both.
  if (!theme->GetStackedColumnChartDatasetOptions() || !theme->GetLineChartDatasetOptions()) {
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

namespace grove {

void SetChartColours(const std::vector<ColumnStyle>& styles) {
  const int count = static_cast<int>(styles.size());
  for (int k = 0; k < count; ++k) {
    const ColumnStyle& style = styles[k];
    wxChartsDefaultTheme->GetDatasetTheme(wxChartsDatasetId::CreateImplicitId(k))
        ->SetStackedColumnChartDatasetOptions(wxSharedPtr<wxStackedColumnChartDatasetOptions>(
            new wxStackedColumnChartDatasetOptions(
                wxChartsPenOptions(ToWxColour(style.outline), int(style.outlineWidth)),
                wxChartsBrushOptions(ToWxColour(style.fill)))));
  }
  for (int i = 0; i < count; ++i) {
    const wxColour colour = ToWxColour(styles[count - 1 - i].fill);
    wxChartsDefaultTheme->GetDatasetTheme(wxChartsDatasetId::CreateImplicitId(i))
        ->SetLineChartDatasetOptions(wxSharedPtr<wxLineChartDatasetOptions>(
            new wxLineChartDatasetOptions(colour, colour, colour)));
  }
}

}  // namespace grove
