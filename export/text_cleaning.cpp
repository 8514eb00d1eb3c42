/*
 * Rebuilds a text character by character so that the result is well-formed UTF-8. A helper
 * measures the character at each position; the loop then copies it, blanks it or puts a
 * replacement for one byte.
 */
#include "export/text_cleaning.h"

namespace grove {
namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 character at `at`, or 0.
size_t CharacterLength(const std::string& text, size_t at) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  size_t length;
  unsigned minimum;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) { length = 2; minimum = 0x80; }
  else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; minimum = 0x800; }
  else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; minimum = 0x10000; }
  else return 0;
  if (at + length > text.size()) return 0;
  // Keeps the lead byte's payload bits: for length 3 the mask is 0xFF >> 4 = 0x0F, so 0xE2 gives
  // 2.
  unsigned code = lead & (0xFF >> (length + 1));
  for (size_t i = 1; i < length; ++i) {
    const unsigned char next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  // The minimum refuses overlong forms: E0 80 80 decodes to 0, below 0x800.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  // U+FFFE and U+FFFF are not characters of XML.
  if (code == 0xFFFE || code == 0xFFFF) return 0;
  return length;
}

}  // namespace

std::string CleanText(const std::string& text) {
  std::string clean;
  clean.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const size_t length = CharacterLength(text, at);
    if (length == 0) {
      clean += kReplacement;
      // Only one byte is skipped, so a good character right after a bad byte is kept.
      ++at;
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(text[at]);
    if (length == 1 && (c < 0x20 || c == 0x7F) && c != '\t')
      clean += ' ';
    else
      clean.append(text, at, length);
    at += length;
  }
  return clean;
}

}  // namespace grove
