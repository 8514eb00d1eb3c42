#pragma once
// The legend: a bordered box that lists datasets, each as a coloured marker and its name.

#include <vector>

#include <wx/colour.h>
#include <wx/geometry.h>
#include <wx/graphics.h>
#include <wx/window.h>

#include "graphs/wx_charts/categorical_data.h"
#include "graphs/core/legend_box.h"

class wxChartsLegendItem {
 public:
  wxChartsLegendItem(const wxColour& colour, const wxString& label)
      : colour_(colour), label_(label) {}
  const wxColour& GetColor() const { return colour_; }
  const wxString& GetLabel() const { return label_; }

 private:
  wxColour colour_;
  wxString label_;
};

class wxChartsLegendData {
 public:
  // One item per dataset, in order: its name, and the line colour that the default theme gives
  // the dataset number equal to the item's position.
  explicit wxChartsLegendData(const wxVector<wxChartsDoubleDataset::ptr>& datasets);

  const std::vector<wxChartsLegendItem>& GetItems() const { return items_; }

 private:
  std::vector<wxChartsLegendItem> items_;
};

class wxChartsLegendCtrl : public wxWindow {
 public:
  wxChartsLegendCtrl(wxWindow* parent, wxWindowID id, const wxChartsLegendData& data,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = 0);

  const wxChartsLegendData& GetLegendData() const { return data_; }

  // Draws the legend's content (not the window border) at the window's client size.
  void Render(wxGraphicsContext& gc) const;
  // Draws it at `size` with a one-pixel border, as the window shows it.
  void RenderWithBorder(wxGraphicsContext& gc, const wxSize& size) const;

  // Where the marker of item `index` is drawn, in client coordinates.
  wxRect2DDouble GetMarkerBounds(size_t index) const;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);

  wxChartsLegendData data_;
  grove::LegendBox box_;
};

// The legend's items as entries of the chart layer's legend box.
std::vector<grove::LegendEntry> ToLegendEntries(const wxChartsLegendData& data);
