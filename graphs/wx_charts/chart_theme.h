#pragma once
// The chart theme: one default theme shared by every chart of the program, holding per dataset
// number the colours of its column segments and the colour that the legend shows for it.

#include <map>
#include <vector>

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/pen.h>
#include <wx/sharedptr.h>

// A dataset's number in its chart, counted from 0.
class wxChartsDatasetId {
 public:
  static wxChartsDatasetId CreateImplicitId(int number) { return wxChartsDatasetId(number); }
  int GetNumber() const { return number_; }
  bool operator<(const wxChartsDatasetId& other) const { return number_ < other.number_; }

 private:
  explicit wxChartsDatasetId(int number) : number_(number) {}
  int number_;
};

class wxChartsPenOptions {
 public:
  wxChartsPenOptions(const wxColour& colour, int width, wxPenStyle style = wxPENSTYLE_SOLID)
      : colour_(colour), width_(width), style_(style) {}
  const wxColour& GetColor() const { return colour_; }
  int GetWidth() const { return width_; }
  wxPenStyle GetStyle() const { return style_; }

 private:
  wxColour colour_;
  int width_;
  wxPenStyle style_;
};

class wxChartsBrushOptions {
 public:
  explicit wxChartsBrushOptions(const wxColour& colour) : colour_(colour) {}
  const wxColour& GetColor() const { return colour_; }

 private:
  wxColour colour_;
};

// How the segments of one dataset of a stacked column chart are drawn.
class wxStackedColumnChartDatasetOptions {
 public:
  wxStackedColumnChartDatasetOptions(const wxChartsPenOptions& pen,
                                     const wxChartsBrushOptions& brush)
      : pen_(pen), brush_(brush) {}
  const wxChartsPenOptions& GetPenOptions() const { return pen_; }
  const wxChartsBrushOptions& GetBrushOptions() const { return brush_; }

 private:
  wxChartsPenOptions pen_;
  wxChartsBrushOptions brush_;
};

// How one dataset of a line chart is drawn; the legend shows its line colour.
class wxLineChartDatasetOptions {
 public:
  wxLineChartDatasetOptions(const wxColour& line, const wxColour& dots, const wxColour& fill)
      : line_(line), dots_(dots), fill_(fill) {}
  const wxColour& GetLineColor() const { return line_; }
  const wxColour& GetDotColor() const { return dots_; }
  const wxColour& GetFillColor() const { return fill_; }

 private:
  wxColour line_;
  wxColour dots_;
  wxColour fill_;
};

class wxChartsDatasetTheme {
 public:
  using ptr = wxSharedPtr<wxChartsDatasetTheme>;

  wxSharedPtr<wxStackedColumnChartDatasetOptions> GetStackedColumnChartDatasetOptions() const {
    return stackedColumn_;
  }
  void SetStackedColumnChartDatasetOptions(
      wxSharedPtr<wxStackedColumnChartDatasetOptions> options) {
    stackedColumn_ = options;
  }
  wxSharedPtr<wxLineChartDatasetOptions> GetLineChartDatasetOptions() const { return line_; }
  void SetLineChartDatasetOptions(wxSharedPtr<wxLineChartDatasetOptions> options) {
    line_ = options;
  }

 private:
  wxSharedPtr<wxStackedColumnChartDatasetOptions> stackedColumn_;
  wxSharedPtr<wxLineChartDatasetOptions> line_;
};

class wxChartsTheme {
 public:
  // The kit's own colours for dataset numbers 0 to 2.
  wxChartsTheme();

  // The theme of a dataset number; a theme of its own is made for a number that has none yet,
  // with the neutral colours of a dataset the program gave no colour.
  wxChartsDatasetTheme::ptr GetDatasetTheme(const wxChartsDatasetId& id);
  void SetDatasetTheme(const wxChartsDatasetId& id, wxChartsDatasetTheme::ptr theme);

 private:
  std::map<wxChartsDatasetId, wxChartsDatasetTheme::ptr> datasets_;
};

// The theme every chart and legend of the program draws with.
extern wxSharedPtr<wxChartsTheme> wxChartsDefaultTheme;

namespace grove {
struct ColumnStyle;

// Gives the datasets of the next chart their colours in the default theme: dataset number k
// draws its columns in styles[k], and legend line i, which names dataset n-1-i, shows the fill
// of that dataset's columns. Each species or group so keeps its own colour in every chart.
void SetChartColours(const std::vector<ColumnStyle>& styles);
}  // namespace grove
