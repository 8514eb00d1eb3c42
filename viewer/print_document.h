#pragma once
// What PRINT hands to the HTML printer: the base font size read from the printer font size field
// and the viewer's text as a preformatted HTML document, laid out on its pages.

#include <wx/string.h>

#include <optional>
#include <vector>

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

// How many of a table's first rows stay on the page of its title and CLASS MIDPOINT row.
inline constexpr int kFirstRowsKeptWithHeading = 3;

// The marks around lines that the printout keeps on one page (the printout's HTML parser knows
// them: viewer/report_printing.cpp).
inline constexpr char kKeepTogetherOpen[] = "<keep>", kKeepTogetherClose[] = "</keep>";

// The lines `first` to `last` of a text, counted from 0.
struct LineRange {
  int first = 0, last = 0;
};

// The head of each table of a report: its title (the line above a CLASS MIDPOINT row, where
// that is not blank), the CLASS MIDPOINT row and the table's first rows, up to
// kFirstRowsKeptWithHeading of them before the blank line that ends the table. The second
// block of a wide table has a CLASS MIDPOINT row of its own and no title.
std::vector<LineRange> TableHeads(const wxString& text);

// The viewer's text in a preformatted HTML element; "&", "<" and ">" are escaped so that the
// text prints as it reads, whatever the user typed into the viewer. The head of each table is
// marked to be kept together, so that no page ends with a title or a CLASS MIDPOINT row whose
// rows are on the next page.
wxString PrintDocument(const wxString& text);

// What a page that a table runs onto says after the table's title.
inline constexpr char kContinuedMark[] = " (continued)";

// The lines of `text` laid out on pages of `linesPerPage` lines each:
// - a table's head (TableHeads) starts a new page where it would not fit whole on the page
//   it would start on, unless it is higher than a page;
// - a page that a table runs onto starts with the table's title followed by kContinuedMark
//   and the CLASS MIDPOINT row of its block (when a page has room for a row besides);
// - blank lines at the top of a page and at the end of the text are left out.
// There is always at least one page.
std::vector<std::vector<wxString>> PageLines(const wxString& text, int linesPerPage);

// The pages in one HTML document: each page's lines preformatted as in PrintDocument, and a
// page break before each page after the first.
wxString PagedDocument(const std::vector<std::vector<wxString>>& pages);

}  // namespace grove
