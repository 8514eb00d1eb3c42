#include "viewer/print_document.h"

namespace grove {
namespace {

bool IsSpace(wxUniChar c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

int PrintFontSize(const wxString& text) {
  constexpr int kSmallest = 6, kLargest = 18;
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
  if (!anyDigit) return kDefaultPrintFontSize;
  if (negative) value = -value;
  if (value < kSmallest || value > kLargest) return kDefaultPrintFontSize;
  return static_cast<int>(value);
}

wxString PrintDocument(const wxString& text) {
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
  return "<!DOCTYPE html><html><body><pre>" + escaped + "</pre></body></html>";
}

}  // namespace grove
