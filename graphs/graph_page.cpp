#include "graphs/graph_page.h"

#include <algorithm>

#include <wx/accel.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/window.h>

#include <algorithm>

#include "graphs/chart_image.h"
#include "graphs/wx_charts/categorical_data.h"
#include "graphs/wx_charts/chart_theme.h"
#include "graphs/wx_charts/legend.h"
#include "graphs/wx_charts/stacked_column_chart.h"
#include "graphs/wx_charts/wx_canvas.h"
#include "graphs/core/chart_data.h"
#include "graphs/core/chart_figure.h"
#include "graphs/core/dataset_colours.h"

namespace grove {
namespace {

const wxSize kChartWindowSize(1312, 800);
const wxPoint kLegendPosition(991, 30);
const wxSize kLegendSize(130, 300);
const wxPoint kChartPosition(180, 30);
const wxSize kChartSize(800, 520);
const wxPoint kNoticePosition(kChartPosition.x, kChartPosition.y + kChartSize.y / 2 - 20);
const wxPoint kCaptionPosition(390, 550);
constexpr int kTitleCentre = 620;  // for a text of 12 pixels per character
constexpr int kPixelsPerCharacter = 6;
constexpr int kNoteGap = 4;

// Where the chart area's parts go on a page of `page` size.
struct ChartPlaces {
  wxSize host;
  wxRect chart, legend;
  wxPoint caption;
  int titleCentre = kTitleCentre;
};

ChartPlaces PlacesFor(const wxSize& page) {
  const int wider = ChartAreaGrowth(page).x, taller = ChartAreaGrowth(page).y;
  ChartPlaces places;
  places.host = wxSize(kChartWindowSize.x + wider, kChartWindowSize.y + taller);
  places.chart = wxRect(kChartPosition, wxSize(kChartSize.x + wider, kChartSize.y + taller));
  places.legend = wxRect(wxPoint(kLegendPosition.x + wider, kLegendPosition.y), kLegendSize);
  places.caption = wxPoint(kCaptionPosition.x + wider / 2, kCaptionPosition.y + taller);
  places.titleCentre = kTitleCentre + wider / 2;
  return places;
}

wxWindow* RecreateChartWindow(wxWindow* page) {
  if (wxWindow* old = wxWindow::FindWindowById(kChartWindowId, page)) old->Destroy();
  return CreateChartWindow(page);
}

// The text keeps its place and takes the width of its label, also when the label is unchanged
// but the font was set after the text was made.
void SetLabelAndFit(wxStaticText* text, const wxString& label) {
  // The size the text was made with is no lower bound: a short title leaves no band after it.
  text->SetMinSize(wxDefaultSize);
  text->SetLabel(label);
  text->InvalidateBestSize();
  // The toolkit may not have measured a font set just before; the text's own extent in its
  // font is exact.
  const wxSize best = text->GetBestSize();
  const wxSize extent = text->GetTextExtent(label);
  text->SetSize(std::max(best.x, extent.x + 4), std::max(best.y, extent.y + 2));
}

wxVector<wxDouble> ToValues(const std::vector<double>& values) {
  wxVector<wxDouble> out;
  for (double v : values) out.push_back(v);
  return out;
}

// The right-click menu of the chart and of its legend. The menu shows the toolkit's Ctrl+C beside
// "Copy Chart", so the keys copy too while the chart or the legend has the focus.
void AddChartMenu(wxStackedColumnChartCtrl* chart, wxChartsLegendCtrl* legend,
                  const wxString& title, const wxString& caption) {
  wxAcceleratorEntry copyKeys(wxACCEL_CTRL, 'C', wxID_COPY);
  for (wxWindow* window : {static_cast<wxWindow*>(chart), static_cast<wxWindow*>(legend)}) {
    window->SetAcceleratorTable(wxAcceleratorTable(1, &copyKeys));
    window->Bind(wxEVT_CONTEXT_MENU, [window](wxContextMenuEvent&) {
      wxMenu menu;
      menu.Append(wxID_SAVEAS, _("Save Chart As..."));
      menu.Append(wxID_COPY, _("Copy Chart"));
      window->PopupMenu(&menu);
    });
    window->Bind(
        wxEVT_MENU,
        [window, chart, legend, title, caption](wxCommandEvent&) {
          wxFileDialog dialog(window, _("Save Chart As..."), wxEmptyString, title + ".png",
                              _("PNG files (*.png)|*.png"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
          if (dialog.ShowModal() != wxID_OK) return;
          // The dialog asked before replacing the file it names; the ".png" it may lack is
          // added only where that replaces nothing.
          wxString path = dialog.GetPath();
          if (!path.Lower().EndsWith(".png") && !wxFileExists(path + ".png")) path += ".png";
          SaveChartImage(RenderChartImage(*chart, *legend, title, caption), path);
        },
        wxID_SAVEAS);
    window->Bind(
        wxEVT_MENU,
        [chart, legend, title, caption](wxCommandEvent&) {
          CopyChartImage(RenderChartImage(*chart, *legend, title, caption));
        },
        wxID_COPY);
  }
}

}  // namespace

wxWindow* CreateChartWindow(wxWindow* page) {
  wxWindow* host = new wxWindow(page, kChartWindowId, wxDefaultPosition, kChartWindowSize, 0,
                                "panel");
  // The host covers the whole page. Lowered, it leaves the clicks on the radio boxes to them;
  // painting no background of its own, it leaves the title and caption, which are drawn on the
  // page, visible. The window system raises a window each time it puts it on screen (the
  // program's first showing of the page, every change back to the page), so it is lowered
  // again whenever it has come on screen.
  host->Lower();
  host->Bind(wxEVT_IDLE, [host, onScreen = host->IsShownOnScreen()](wxIdleEvent& event) mutable {
    const bool now = host->IsShownOnScreen();
    if (now && !onScreen) host->Lower();
    onScreen = now;
    event.Skip();
  });
  return host;
}

void RegisterChartColours() {
  // Numbers 0 to 2 keep the kit's translucent colours.
  for (int number = kFirstProgramColour; number < kDatasetColourCount; ++number) {
    const ColumnStyle& style = DatasetColours()[number];
    wxChartsDatasetTheme::ptr theme(new wxChartsDatasetTheme());
    theme->SetStackedColumnChartDatasetOptions(
        wxSharedPtr<wxStackedColumnChartDatasetOptions>(new wxStackedColumnChartDatasetOptions(
            wxChartsPenOptions(ToWxColour(style.outline), int(style.outlineWidth),
                               wxPENSTYLE_SOLID),
            wxChartsBrushOptions(ToWxColour(style.fill)))));
    wxChartsDefaultTheme->SetDatasetTheme(wxChartsDatasetId::CreateImplicitId(number), theme);
  }
}

wxSize ChartAreaGrowth(const wxSize& page) {
  return wxSize(std::max(0, page.x - kChartWindowSize.x), std::max(0, page.y - kChartWindowSize.y));
}

void LayOutChartArea(const GraphPageControls& controls) {
  wxWindow* host = wxWindow::FindWindowById(kChartWindowId, controls.page);
  if (!host) return;
  const ChartPlaces places = PlacesFor(controls.page->GetClientSize());
  host->SetSize(places.host);
  const int titleLength = static_cast<int>(controls.title->GetLabel().length());
  controls.title->Move(places.titleCentre - kPixelsPerCharacter * titleLength,
                       GraphPageContent::kTitleY);
  controls.caption->Move(places.caption);
  for (wxWindow* child : host->GetChildren()) {
    if (dynamic_cast<wxStackedColumnChartCtrl*>(child)) {
      child->SetSize(places.chart);
    } else if (dynamic_cast<wxChartsLegendCtrl*>(child)) {
      child->SetSize(places.legend);
    } else if (child->GetName() == kChartNoticeName) {
      child->SetSize(places.chart.x, places.chart.y + places.chart.height / 2 - 20,
                     places.chart.width, -1);
    } else if (child->GetName() == kChartNoteName) {
      // The host is at the page's top-left corner: page and host places are the same.
      child->SetSize(places.chart.x, controls.caption->GetRect().GetBottom() + 1 + kNoteGap,
                     places.chart.width, -1);
    }
  }
}

void ShowGraphTitle(const GraphPageControls& controls, const Model& model) {
  const GraphSelection selection{controls.year->GetSelection(), controls.species->GetSelection(),
                                 controls.metric->GetSelection(),
                                 controls.origin->GetSelection()};
  const GraphPageContent content = MakeGraphPageContent(model, selection);
  SetLabelAndFit(controls.caption, wxGetTranslation(content.caption));
  controls.title->Move(content.titleX, GraphPageContent::kTitleY);
  SetLabelAndFit(controls.title, wxGetTranslation(content.title));
}

void RefreshGraphPage(const GraphPageControls& controls, const Model& model,
                      const wxString& stoppedRun) {
  const GraphSelection selection{controls.year->GetSelection(), controls.species->GetSelection(),
                                 controls.metric->GetSelection(),
                                 controls.origin->GetSelection()};
  GraphPageContent content = MakeGraphPageContent(model, selection);
  if (!stoppedRun.empty()) {
    content.hasChart = false;
    content.notice = stoppedRun.utf8_string();
  }

  controls.page->Freeze();
  wxWindow* host = RecreateChartWindow(controls.page);
  SetLabelAndFit(controls.caption, wxGetTranslation(content.caption));
  controls.metric->Enable(content.metricEnabled);
  controls.origin->Enable(content.originEnabled);
  const wxString title = wxGetTranslation(content.title);
  controls.title->Move(content.titleX, GraphPageContent::kTitleY);
  SetLabelAndFit(controls.title, title);

  if (content.hasChart) {
    std::vector<ColumnStyle> styles;
    for (const GraphDataset& dataset : content.datasets) styles.push_back(dataset.style);
    SetChartColours(styles);

    wxVector<wxString> labels;
    for (const std::string& label : content.labels) labels.push_back(label);
    wxChartsCategoricalData::ptr chartData = wxChartsCategoricalData::make_shared(labels);
    wxChartsCategoricalData::ptr legendData = wxChartsCategoricalData::make_shared(labels);

    std::vector<wxChartsDoubleDataset::ptr> datasets;
    for (const GraphDataset& dataset : content.datasets) {
      datasets.emplace_back(new wxChartsDoubleDataset(dataset.name, ToValues(dataset.values)));
      chartData->AddDataset(datasets.back());
    }
    for (int k : content.legendOrder) {
      if (content.legendSharesDatasets) {
        legendData->AddDataset(datasets[k]);
      } else {
        legendData->AddDataset(wxChartsDoubleDataset::ptr(
            new wxChartsDoubleDataset(datasets[k]->GetName(), datasets[k]->GetData())));
      }
    }

    wxChartsLegendData legendItems(legendData->GetDatasets());
    auto* legend = new wxChartsLegendCtrl(host, wxID_ANY, legendItems, kLegendPosition,
                                          kLegendSize, wxBORDER_SIMPLE);
    auto* chart = new wxStackedColumnChartCtrl(host, wxID_ANY, chartData, kChartPosition,
                                               kChartSize, 0);
    chart->SetValueUnit(wxGetTranslation(content.valueUnit));
    AddChartMenu(chart, legend, title, controls.caption->GetLabel());
    if (!content.note.empty()) {
      auto* note = new wxStaticText(host, wxID_ANY, wxGetTranslation(content.note),
                                    wxDefaultPosition, wxSize(kChartSize.x, -1),
                                    wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE,
                                    kChartNoteName);
      note->SetFont(controls.caption->GetFont());
    }
  } else if (!content.notice.empty()) {
    // One line in the middle of the chart area says which inventory file the chart needs.
    auto* notice = new wxStaticText(host, wxID_ANY,
                                    stoppedRun.empty() ? wxGetTranslation(content.notice)
                                                       : stoppedRun,
                                    kNoticePosition, wxSize(kChartSize.x, -1),
                                    wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE,
                                    kChartNoticeName);
    notice->SetFont(notice->GetFont().Larger());
  }
  LayOutChartArea(controls);
  controls.page->Thaw();
}

void AddChartControls(wxWindow* host, const ChartFigure& figure, const wxRect& chart,
                      const wxRect& legend) {
  if (figure.labels.empty()) return;
  SetChartColours(FigureStyles(figure));
  wxVector<wxString> labels;
  for (const std::string& label : figure.labels) labels.push_back(wxString::FromUTF8(label));
  wxChartsCategoricalData::ptr chartData = wxChartsCategoricalData::make_shared(labels);
  wxChartsCategoricalData::ptr legendData = wxChartsCategoricalData::make_shared(labels);
  std::vector<wxChartsDoubleDataset::ptr> datasets;
  for (const ChartDataset& dataset : figure.datasets) {
    datasets.emplace_back(
        new wxChartsDoubleDataset(wxString::FromUTF8(dataset.name), ToValues(dataset.values)));
    chartData->AddDataset(datasets.back());
  }
  for (int k : figure.legendOrder) legendData->AddDataset(datasets[k]);

  wxChartsLegendData legendItems(legendData->GetDatasets());
  auto* legendCtrl = new wxChartsLegendCtrl(host, wxID_ANY, legendItems, legend.GetPosition(),
                                            legend.GetSize(), wxBORDER_SIMPLE);
  auto* chartCtrl =
      new wxStackedColumnChartCtrl(host, wxID_ANY, chartData, chart.GetPosition(), chart.GetSize());
  chartCtrl->SetValueUnit(wxString::FromUTF8(figure.valueUnit));
  AddChartMenu(chartCtrl, legendCtrl, wxString::FromUTF8(figure.title),
               wxString::FromUTF8(figure.caption));
}

}  // namespace grove
