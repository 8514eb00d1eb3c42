#include "viewer/print_document.h"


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

}  // namespace

wxString PrintDocument(const wxString& text) {
  return "<!DOCTYPE html><html><body><pre>" + Escaped(text) + "</pre></body></html>";
}

}  // namespace grove
