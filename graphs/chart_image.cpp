#include "graphs/chart_image.h"

#include <algorithm>
#include <memory>

#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include "graphs/charts/legend.h"
#include "graphs/charts/stacked_column_chart.h"

namespace grove {
namespace {

constexpr int kMargin = 12;
constexpr int kLegendGap = 11;  // as on the page: the chart ends at x = 980, the legend starts at 991
constexpr int kTextGap = 8;

// Saving as PNG, and the clipboard of GTK, which hands bitmaps on as PNG data, both need it.
void EnsurePngHandler() {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
}

}  // namespace

wxImage RenderChartImage(const wxStackedColumnChartCtrl& chart, const wxChartsLegendCtrl& legend,
                         const wxString& title, const wxString& caption) {
  const wxSize chartSize = chart.GetChart().GetSize();
  const wxSize legendSize = legend.GetSize();
  const wxFont titleFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS).Bold());
  const wxFont captionFont(wxFontInfo(11).Family(wxFONTFAMILY_SWISS));

  double titleW = 0, titleH = 0, captionW = 0, captionH = 0;
  {
    std::unique_ptr<wxGraphicsContext> measure(
        wxGraphicsRenderer::GetDefaultRenderer()->CreateMeasuringContext());
    if (measure) {
      measure->SetFont(titleFont, *wxBLACK);
      if (!title.empty()) measure->GetTextExtent(title, &titleW, &titleH);
      measure->SetFont(captionFont, *wxBLACK);
      if (!caption.empty()) measure->GetTextExtent(caption, &captionW, &captionH);
    }
  }
  const int titleHeight = title.empty() ? 0 : int(titleH) + kTextGap;
  const int captionHeight = caption.empty() ? 0 : int(captionH) + kTextGap;
  const int contentWidth = chartSize.x + kLegendGap + legendSize.x;
  const int width = std::max(contentWidth, int(titleW)) + 2 * kMargin;
  const int height =
      kMargin + titleHeight + std::max(chartSize.y, legendSize.y) + captionHeight + kMargin;

  wxBitmap bitmap(width, height, 24);
  {
    wxMemoryDC dc(bitmap);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    gc->SetPen(*wxTRANSPARENT_PEN);
    gc->SetBrush(*wxWHITE_BRUSH);
    gc->DrawRectangle(0, 0, width, height);
    const double left = (width - contentWidth) / 2.0;
    if (!title.empty()) {
      gc->SetFont(titleFont, *wxBLACK);
      gc->DrawText(title, (width - titleW) / 2, kMargin);
    }
    const double top = kMargin + titleHeight;
    gc->PushState();
    gc->Translate(left, top);
    chart.GetChart().Draw(*gc);
    gc->PopState();
    gc->PushState();
    gc->Translate(left + chartSize.x + kLegendGap, top);
    legend.RenderWithBorder(*gc, legendSize);
    gc->PopState();
    if (!caption.empty()) {
      gc->SetFont(captionFont, *wxBLACK);
      gc->DrawText(caption, left + (chartSize.x - captionW) / 2, top + chartSize.y + kTextGap);
    }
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
