#include "viewer/print_document.h"

#include <wx/arrstr.h>

#include <algorithm>

namespace grove {
namespace {

bool IsSpace(wxUniChar c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

int PrintFontSize(const wxString& text) {
  return ReadPrintFontSize(text).value_or(kDefaultPrintFontSize);
}

std::optional<int> ReadPrintFontSize(const wxString& text) {
  constexpr int kSmallest = kSmallestPrintFontSize, kLargest = kLargestPrintFontSize;
  auto it = text.begin();
  while (it != text.end() && IsSpace(*it)) ++it;
  bool negative = false;
  if (it != text.end() && (*it == '+' || *it == '-')) {
    negative = *it == '-';
    ++it;
  }
  long value = 0;
  bool anyDigit = false;
  for (; it != text.end() && *it >= '0' && *it <= '9'; ++it) {
    anyDigit = true;
    // Anything this long is out of range already; stop before it can overflow.
    if (value <= kLargest) value = value * 10 + (static_cast<int>((*it).GetValue()) - '0');
  }
  if (!anyDigit) return std::nullopt;
  if (negative) value = -value;
  if (value < kSmallest || value > kLargest) return std::nullopt;
  return static_cast<int>(value);
}

namespace {

wxString Escaped(const wxString& text) {
  wxString escaped;
  escaped.reserve(text.length() + text.length() / 16);
  for (wxUniChar c : text) {
    if (c == '&')
      escaped += "&amp;";
    else if (c == '<')
      escaped += "&lt;";
    else if (c == '>')
      escaped += "&gt;";
    else
      escaped += c;
  }
  return escaped;
}

// The table heads of a text split into its lines (TableHeads).
std::vector<LineRange> HeadsOfLines(const wxArrayString& lines) {
  const auto blank = [&](int i) { return wxString(lines[i]).Trim().empty(); };
  std::vector<LineRange> heads;
  for (int i = 0; i < int(lines.size()); ++i) {
    if (!lines[i].StartsWith("CLASS MIDPOINT")) continue;
    LineRange head{i, i};
    if (i > 0 && !blank(i - 1) && !lines[i - 1].StartsWith("CLASS MIDPOINT")) head.first = i - 1;
    while (head.last + 1 < int(lines.size()) && head.last - i < kFirstRowsKeptWithHeading &&
           !blank(head.last + 1) && !lines[head.last + 1].StartsWith("CLASS MIDPOINT"))
      ++head.last;
    if (!heads.empty() && head.first <= heads.back().last)
      heads.back().last = std::max(heads.back().last, head.last);
    else
      heads.push_back(head);
  }
  return heads;
}

}  // namespace

std::vector<LineRange> TableHeads(const wxString& text) {
  return HeadsOfLines(wxSplit(text, '\n', '\0'));
}

wxString PrintDocument(const wxString& text) {
  // A kept part opens at the start of its first line and closes before the line end of its
  // last: the printout then lays its lines out exactly as it would without the marks.
  const wxArrayString lines = wxSplit(text, '\n', '\0');
  const std::vector<LineRange> heads = HeadsOfLines(lines);
  wxString body;
  body.reserve(text.length() + text.length() / 16);
  auto head = heads.begin();
  for (int i = 0; i < int(lines.size()); ++i) {
    if (i > 0) body += '\n';
    if (head != heads.end() && head->first == i) body += kKeepTogetherOpen;
    body += Escaped(lines[i]);
    if (head != heads.end() && head->last == i) {
      body += kKeepTogetherClose;
      ++head;
    }
  }
  return "<!DOCTYPE html><html><body><pre>" + body + "</pre></body></html>";
}

std::vector<std::vector<wxString>> PageLines(const wxString& text, int linesPerPage) {
  wxArrayString lines = wxSplit(text, '\n', '\0');
  const auto blank = [](const wxString& line) { return wxString(line).Trim().empty(); };
  while (!lines.empty() && blank(lines.back())) lines.pop_back();
  const std::vector<LineRange> heads = HeadsOfLines(lines);

  // For each line that is a row under a CLASS MIDPOINT row, that row; and the title of its
  // table: the last title seen, as the second block of a wide table has none of its own.
  std::vector<int> classRow(lines.size(), -1), title(lines.size(), -1);
  int currentClassRow = -1, currentTitle = -1;
  for (int i = 0; i < int(lines.size()); ++i) {
    if (lines[i].StartsWith("CLASS MIDPOINT")) {
      currentClassRow = i;
      if (i > 0 && !blank(lines[i - 1]) && !lines[i - 1].StartsWith("CLASS MIDPOINT"))
        currentTitle = i - 1;
    } else if (blank(lines[i])) {
      currentClassRow = -1;
    } else if (currentClassRow >= 0) {
      classRow[i] = currentClassRow;
      title[i] = currentTitle;
    }
  }

  linesPerPage = std::max(linesPerPage, 1);
  std::vector<std::vector<wxString>> pages(1);
  const auto newPage = [&](int next) {
    pages.emplace_back();
    // The repeated head leaves room for at least one row of the table.
    const int repeated = (title[next] >= 0 ? 1 : 0) + 1;
    if (classRow[next] < 0 || repeated >= linesPerPage) return;
    if (title[next] >= 0)
      pages.back().push_back(wxString(lines[title[next]]).Trim() + kContinuedMark);
    pages.back().push_back(lines[classRow[next]]);
  };
  auto head = heads.begin();
  for (int i = 0; i < int(lines.size()); ++i) {
    const int room = linesPerPage - int(pages.back().size());
    const bool startsHead = head != heads.end() && head->first == i;
    const int needed = startsHead ? head->last - head->first + 1 : 1;
    if (startsHead) ++head;
    if (room <= 0 || (needed > room && needed <= linesPerPage && !pages.back().empty()))
      newPage(i);
    if (pages.back().empty() && blank(lines[i])) continue;
    pages.back().push_back(lines[i]);
  }
  return pages;
}

wxString PagedDocument(const std::vector<std::vector<wxString>>& pages) {
  wxString body;
  for (size_t page = 0; page < pages.size(); ++page) {
    if (page > 0) body += "<div style=\"page-break-before:always\"></div>";
    body += "<pre>";
    for (size_t i = 0; i < pages[page].size(); ++i) {
      if (i > 0) body += '\n';
      body += Escaped(pages[page][i]);
    }
    body += "</pre>";
  }
  return "<!DOCTYPE html><html><body>" + body + "</body></html>";
}

}  // namespace grove
