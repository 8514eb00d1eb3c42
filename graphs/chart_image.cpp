#include "graphs/chart_image.h"

#include <cmath>
#include <memory>

#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include "graphs/wx_charts/legend.h"
#include "graphs/wx_charts/stacked_column_chart.h"
#include "graphs/wx_charts/wx_canvas.h"
#include "graphs/core/chart_figure.h"

namespace grove {
namespace {

// Saving as PNG, and the clipboard of GTK, which hands bitmaps on as PNG data, both need it.
void EnsurePngHandler() {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
}

}  // namespace

wxImage RenderChartImage(const wxStackedColumnChartCtrl& chart, const wxChartsLegendCtrl& legend,
                         const wxString& title, const wxString& caption) {
  // The figure of the stand report, with the chart's data and the legend's lines as shown.
  const ColumnChart& core = chart.GetChart().GetCore();
  ChartFigure figure;
  figure.title = title.utf8_string();
  figure.caption = caption.utf8_string();
  figure.labels = core.labels();
  figure.datasets = core.datasets();
  figure.legend = ToLegendEntries(legend.GetLegendData());
  figure.styles = chart.GetChart().GetStyles();  // the colours shown
  figure.valueUnit = core.valueUnit();

  WxMeasuringCanvas measure;
  const ChartPoint size = FigureSize(measure, figure);
  wxBitmap bitmap(int(std::ceil(size.x)), int(std::ceil(size.y)), 24);
  {
    wxMemoryDC dc(bitmap);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    WxCanvas canvas(*gc);
    DrawChartFigure(canvas, figure);
  }
  return bitmap.ConvertToImage();
}

bool SaveChartImage(const wxImage& image, const wxString& path) {
  EnsurePngHandler();
  return image.SaveFile(path, wxBITMAP_TYPE_PNG);
}

bool CopyChartImage(const wxImage& image) {
  EnsurePngHandler();
  wxClipboardLocker locker;
  if (!locker) return false;
  return wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(image)));
}

}  // namespace grove
