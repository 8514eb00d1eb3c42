/*
 * Shows dataset names in a window, each beside a coloured square. The colours are copied from
 * wxChartsDefaultTheme when the legend data is built, so themes have to be set before that. Layout
 * chooses the font and stores the place of each marker and text row, at construction and again on
 * every resize; painting draws what it stored. RenderWithBorder puts the same content on a given
 * context inside a black frame.
 */
#include "graphs/charts/legend.h"

#include <algorithm>
#include <memory>

#include <wx/dcbuffer.h>
#include <wx/tokenzr.h>

#include "graphs/charts/chart_theme.h"

namespace {

constexpr double kPadding = 6.0;
constexpr double kMarkerSize = 12.0;
constexpr double kMarkerGap = 6.0;
constexpr double kLineGap = 4.0;
const wxColour kBackground(255, 255, 255);
const wxColour kTextColour(51, 51, 51);
const wxColour kBorderColour(0, 0, 0);

// Splits a name into rows no wider than `width`, at blanks; a single word wider than that gets
// a row of its own.
std::vector<wxString> WrapText(wxGraphicsContext& gc, const wxString& text, double width) {
  std::vector<wxString> rows;
  wxString row;
  // The '\0' turns escaping off, so a backslash in a name is kept.
  for (const wxString& word : wxSplit(text, ' ', '\0')) {
    // Several blanks in a row give empty words; skipping them leaves a single blank between words.
    if (word.empty()) continue;
    const wxString candidate = row.empty() ? word : row + " " + word;
    double w, h;
    gc.GetTextExtent(candidate, &w, &h);
    // An empty row takes its word at any width; otherwise a long word would push an empty row in
    // front of itself.
    if (w <= width || row.empty()) {
      row = candidate;
    } else {
      rows.push_back(row);
      row = word;
    }
  }
  // An empty name still gives one empty row, so its marker has a line to stand on.
  if (!row.empty() || rows.empty()) rows.push_back(row);
  return rows;
}

}  // namespace

wxChartsLegendData::wxChartsLegendData(const wxVector<wxChartsDoubleDataset::ptr>& datasets) {
  for (size_t i = 0; i < datasets.size(); ++i) {
    // The position in the list is the dataset id, the same numbering by which the chart looks up
    // its column colours.
    const wxColour colour =
        wxChartsDefaultTheme->GetDatasetTheme(wxChartsDatasetId::CreateImplicitId(int(i)))
            ->GetLineChartDatasetOptions()
            ->GetLineColor();
    items_.emplace_back(colour, datasets[i]->GetName());
  }
}

wxChartsLegendCtrl::wxChartsLegendCtrl(wxWindow* parent, wxWindowID id,
                                       const wxChartsLegendData& data, const wxPoint& pos,
                                       const wxSize& size, long style)
    : data_(data) {
  // wxAutoBufferedPaintDC needs this style. Nothing erases the window before a paint, so Render
  // fills the whole client area itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE);
  Layout(GetClientSize());
  Bind(wxEVT_PAINT, &wxChartsLegendCtrl::OnPaint, this);
  Bind(wxEVT_SIZE, &wxChartsLegendCtrl::OnSize, this);
}

// Names on one row each at 9 or 8 points when they fit so; otherwise the largest font, 9 points
// down to 6, at which every name fits the box's width wrapped at blanks. All lines must fit the
// box's height.
void wxChartsLegendCtrl::Layout(const wxSize& size) {
  std::unique_ptr<wxGraphicsContext> gc(
      wxGraphicsRenderer::GetDefaultRenderer()->CreateMeasuringContext());
  // A box 200 wide leaves 200 - 12 - 12 - 6 = 170 for text.
  const double textWidth = size.x - 2 * kPadding - kMarkerSize - kMarkerGap;
  struct Attempt {
    int points;
    bool wrap;
  };
  static constexpr Attempt kAttempts[] = {{9, false}, {8, false}, {9, true},
                                          {8, true},  {7, true},  {6, true}};
  for (const Attempt& attempt : kAttempts) {
    font_ = wxFont(wxFontInfo(attempt.points).Family(wxFONTFAMILY_SWISS));
    lines_.clear();
    // Without a measuring context lines_ stays empty, and Render then draws the background alone.
    if (!gc) break;
    gc->SetFont(font_, kTextColour);
    double w, h;
    gc->GetTextExtent("Xg", &w, &h);
    rowHeight_ = h;
    double y = kPadding;
    bool fits = true;
    for (const wxChartsLegendItem& item : data_.GetItems()) {
      Line line;
      line.textRows = attempt.wrap ? WrapText(*gc, item.GetLabel(), textWidth)
                                   : std::vector<wxString>{item.GetLabel()};
      for (const wxString& row : line.textRows) {
        gc->GetTextExtent(row, &w, &h);
        // No early exit here: the last attempt is kept even if it does not fit, so its lines must
        // be complete.
        if (w > textWidth) fits = false;
      }
      const double height = std::max(kMarkerSize, line.textRows.size() * rowHeight_);
      // The marker is centred on the first row, not on the whole name. With rows 16 high, a name
      // of two rows takes 32 and its marker starts 2 below the top.
      line.marker = wxRect2DDouble(kPadding, y + (std::min(height, rowHeight_) - kMarkerSize) / 2,
                                   kMarkerSize, kMarkerSize);
      line.text = wxPoint2DDouble(kPadding + kMarkerSize + kMarkerGap, y);
      lines_.push_back(line);
      y += height + kLineGap;
    }
    if (y - kLineGap + kPadding > size.y) fits = false;
    if (fits) break;
  }
}

wxRect2DDouble wxChartsLegendCtrl::GetMarkerBounds(size_t index) const {
  return index < lines_.size() ? lines_[index].marker : wxRect2DDouble();
}

void wxChartsLegendCtrl::Render(wxGraphicsContext& gc) const {
  const wxSize size = GetClientSize();
  gc.SetPen(*wxTRANSPARENT_PEN);
  gc.SetBrush(wxBrush(kBackground));
  gc.DrawRectangle(0, 0, size.x, size.y);
  gc.SetFont(font_, kTextColour);
  const std::vector<wxChartsLegendItem>& items = data_.GetItems();
  for (size_t i = 0; i < lines_.size() && i < items.size(); ++i) {
    const Line& line = lines_[i];
    gc.SetBrush(wxBrush(items[i].GetColor()));
    gc.DrawRectangle(line.marker.m_x, line.marker.m_y, line.marker.m_width,
                     line.marker.m_height);
    for (size_t row = 0; row < line.textRows.size(); ++row)
      gc.DrawText(line.textRows[row], line.text.m_x, line.text.m_y + row * rowHeight_);
  }
}

void wxChartsLegendCtrl::RenderWithBorder(wxGraphicsContext& gc, const wxSize& size) const {
  const wxSize client = GetClientSize();
  // What `size` has beyond the client area is split evenly between opposite sides: 204 against a
  // client width of 200 gives a border of 2 left and right.
  const double borderX = (size.x - client.x) / 2.0, borderY = (size.y - client.y) / 2.0;
  gc.SetPen(*wxTRANSPARENT_PEN);
  gc.SetBrush(wxBrush(kBorderColour));
  gc.DrawRectangle(0, 0, size.x, size.y);
  // The saved state undoes the shift and the clipping, so the caller's context comes back as it
  // was.
  gc.PushState();
  gc.Translate(borderX, borderY);
  gc.Clip(0, 0, client.x, client.y);
  Render(gc);
  gc.PopState();
}

void wxChartsLegendCtrl::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
  if (gc) Render(*gc);
}

void wxChartsLegendCtrl::OnSize(wxSizeEvent& event) {
  Layout(GetClientSize());
  Refresh();
  event.Skip();
}
