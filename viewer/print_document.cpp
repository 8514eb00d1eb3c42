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

}  // namespace grove
