#pragma once
// What PRINT hands to the HTML printer: the base font size read from the printer font size field
// and the viewer's text as a preformatted HTML document.

#include <wx/string.h>

namespace grove {

// The size used when the field holds no usable size.
inline constexpr int kDefaultPrintFontSize = 10;

// The leading whole number of `text` (after white space, with an optional sign, in base 10) when
// it lies in 6..18; otherwise 10. "12pt" gives 12, "11.5" gives 11, "0x10" gives 10.
int PrintFontSize(const wxString& text);

// The viewer's text in a preformatted HTML element; "&", "<" and ">" are escaped so that the
// text prints as it reads, whatever the user typed into the viewer.
wxString PrintDocument(const wxString& text);

}  // namespace grove
