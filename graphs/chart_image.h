#pragma once
// The chart of the RESULT GRAPHS page as a picture: title, chart, legend and axis caption, for
// saving as a PNG file or copying to the clipboard.

#include <wx/image.h>
#include <wx/string.h>

class wxStackedColumnChartCtrl;
class wxChartsLegendCtrl;

namespace grove {

wxImage RenderChartImage(const wxStackedColumnChartCtrl& chart, const wxChartsLegendCtrl& legend,
                         const wxString& title, const wxString& caption);

// Writes the picture as a PNG file; false (and a logged error) when it cannot be written.
bool SaveChartImage(const wxImage& image, const wxString& path);

// Puts the picture on the clipboard; false when the clipboard cannot be opened.
bool CopyChartImage(const wxImage& image);

}  // namespace grove
