#pragma once
// The stacked column chart: one column per category label, stacked from the values of the
// datasets in dataset order, each segment in the fill and outline of its dataset number; a value
// axis with round ticks, grid lines, the labels under the columns, and a tool tip on the segment
// under the mouse.

#include <vector>

#include <wx/geometry.h>
#include <wx/graphics.h>
#include <wx/string.h>
#include <wx/window.h>

#include "graphs/wx_charts/categorical_data.h"
#include "graphs/core/column_chart.h"

using wxChartsValueAxisScale = grove::ValueAxisScale;
using grove::ComputeValueAxisScale;

// The chart without a window, on the kit's data: the layout, drawing and hit testing of
// grove::ColumnChart, drawn in the colours that the default theme gave its dataset numbers when
// the chart was made. They are kept: another chart made before this one is painted sets the
// theme's colours for its own datasets.
class wxStackedColumnChart {
 public:
  struct Segment {
    int dataset = -1;
    int category = -1;
    wxRect2DDouble bounds;
  };

  wxStackedColumnChart(wxChartsCategoricalData::ptr data, const wxSize& size);

  void SetSize(const wxSize& size);
  const wxSize& GetSize() const { return size_; }
  // The unit of the value axis, shown above it.
  void SetValueUnit(const wxString& unit);
  const wxChartsValueAxisScale& GetScale() const { return chart_.scale(); }
  const grove::ColumnChart& GetCore() const { return chart_; }
  const wxRect2DDouble& GetPlotArea() const { return plot_; }
  wxChartsCategoricalData::ptr GetData() const { return data_; }
  // The fill and outline of each dataset's segments, by dataset number.
  const std::vector<grove::ColumnStyle>& GetStyles() const { return styles_; }

  // Every non-empty segment, bottom-up per column, columns left to right.
  const std::vector<Segment>& GetSegments() const { return segments_; }
  // The segment of a dataset in a category; nullptr when its value is zero or missing.
  const Segment* FindSegment(int dataset, int category) const;
  // The segment under a point of the chart, or nullptr.
  const Segment* HitTest(const wxPoint2DDouble& point) const;
  // What the tool tip of a segment says: the category label, the dataset's name and value.
  wxString GetToolTipText(const Segment& segment) const;

  void Draw(wxGraphicsContext& gc) const;
  // Draws the tool tip box of a segment near `at`, kept inside the chart.
  void DrawToolTip(wxGraphicsContext& gc, const Segment& segment, const wxPoint2DDouble& at) const;

 private:
  void CopySegments();

  wxChartsCategoricalData::ptr data_;
  std::vector<grove::ColumnStyle> styles_;
  wxSize size_;
  grove::ColumnChart chart_;
  wxRect2DDouble plot_;
  std::vector<Segment> segments_;
};

// The fill and outline of dataset numbers 0 .. count-1 in the default theme.
std::vector<grove::ColumnStyle> DefaultThemeColumnStyles(size_t count);

class wxStackedColumnChartCtrl : public wxWindow {
 public:
  wxStackedColumnChartCtrl(wxWindow* parent, wxWindowID id, wxChartsCategoricalData::ptr data,
                           const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = 0);

  const wxStackedColumnChart& GetChart() const { return chart_; }
  void SetValueUnit(const wxString& unit);

  // Draws what the window shows (the chart and any tool tip) into `gc`, at the window's size.
  void Render(wxGraphicsContext& gc) const;

  // The segment whose tool tip is shown, or nullptr.
  const wxStackedColumnChart::Segment* GetActiveSegment() const;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnMouseMove(wxMouseEvent& event);
  void OnMouseLeave(wxMouseEvent& event);

  wxStackedColumnChart chart_;
  int activeDataset_ = -1;
  int activeCategory_ = -1;
  wxPoint2DDouble mouse_;
};
