#pragma once
// Measures of label text for sizing controls to what their text needs in the platform's fonts.

#include <wx/font.h>
#include <wx/string.h>

namespace grove {

struct TextMeasure {
  int width = 0;       // the whole text on one line
  int widestWord = 0;  // the widest blank-separated word
  int lineHeight = 0;
};

// One measurement of the whole text in `font`.
TextMeasure MeasureText(const wxFont& font, const wxString& text);

// The number of lines of `text` in `font` when its words wrap at `width` pixels.
int WrappedLineCount(const wxFont& font, const wxString& text, int width);

// The width of the widest of those lines.
int WrappedWidth(const wxFont& font, const wxString& text, int width);

}  // namespace grove
