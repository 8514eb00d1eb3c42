#pragma once
// What PRINT hands to the HTML printer: the base font size read from the printer font size field
// and the viewer's text as a preformatted HTML document.

#include <wx/string.h>

#include <optional>

namespace grove {

// The size used when the field holds no usable size.
inline constexpr int kDefaultPrintFontSize = 10;

// The sizes the printer font size field accepts.
inline constexpr int kSmallestPrintFontSize = 6, kLargestPrintFontSize = 18;

// The leading whole number of `text` (after white space, with an optional sign, in base 10) when
// it lies in 6..18; otherwise none. "12pt" gives 12, "11.5" gives 11, "0x10", "19" and "" none.
std::optional<int> ReadPrintFontSize(const wxString& text);

// The size read from `text`, or 10 where it holds none.
int PrintFontSize(const wxString& text);

// The viewer's text in a preformatted HTML element; "&", "<" and ">" are escaped so that the
// text prints as it reads, whatever the user typed into the viewer.
wxString PrintDocument(const wxString& text);

}  // namespace grove
