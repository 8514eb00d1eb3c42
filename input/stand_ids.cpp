#include "input/stand_ids.h"

#include <locale.h>
#include <wctype.h>

#include "input/tokenizer.h"

namespace grove {
namespace {

// One character of UTF-8 text: its code point and its bytes. The code point is -1 for a byte
// that does not start a well-formed sequence; `bytes` is then that byte alone.
struct Character {
  long codePoint;
  std::string_view bytes;
};

Character CharacterAt(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  const Character invalid{-1, text.substr(i, 1)};
  if (lead < 0x80) return {lead, text.substr(i, 1)};
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || i + length > text.size()) return invalid;
  long codePoint = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return invalid;
    codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
  }
  constexpr long kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (codePoint < kSmallest[length] || codePoint > 0x10FFFF ||
      (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    return invalid;
  return {codePoint, text.substr(i, length)};
}

void AppendUtf8(std::string& text, long codePoint) {
  if (codePoint < 0x80) {
    text += static_cast<char>(codePoint);
    return;
  }
  const int length = codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
  constexpr unsigned char kLead[] = {0, 0, 0xC0, 0xE0, 0xF0};
  text += static_cast<char>(kLead[length] | (codePoint >> (6 * (length - 1))));
  for (int k = length - 2; k >= 0; --k)
    text += static_cast<char>(0x80 | ((codePoint >> (6 * k)) & 0x3F));
}

// The character classes of Unicode, whatever locale the program runs in: a locale of its own,
// never the process's.
locale_t UnicodeClasses() {
  static const locale_t classes = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
  return classes;
}

// Letters and digits of any script, and the accents that follow a letter in decomposed text
// ("e" and U+0301 for "é", as some systems write names).
bool IsLetterOrDigit(long codePoint) {
  if (codePoint >= 0x300 && codePoint <= 0x36F) return true;
  const locale_t classes = UnicodeClasses();
  return classes && iswalnum_l(static_cast<wint_t>(codePoint), classes);
}

bool IsIdCharacter(long codePoint) {
  if (codePoint < 0) return false;
  if (codePoint < 0x80) {
    const char c = static_cast<char>(codePoint);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '-' || c == '_' || c == '.' || c == ' ';
  }
  return IsLetterOrDigit(codePoint);
}

bool IsWindowsDeviceName(std::string_view id) {
  // The device names stay reserved with any extension: "nul.txt" is the device too.
  const std::string base = FoldedStandId(id.substr(0, id.find('.')));
  static const char* const kDevices[] = {"con", "prn", "aux", "nul"};
  for (const char* device : kDevices)
    if (base == device) return true;
  // "COM1.old" is refused, since its base folds to "com1"; "com0" and "com10" pass.
  return base.size() == 4 && (base.starts_with("com") || base.starts_with("lpt")) &&
         base[3] >= '1' && base[3] <= '9';
}

}  // namespace

std::string StandIdProblem(std::string_view id) {
  if (id.empty()) return "the stand id is empty";
  if (id.size() > kMaxStandIdBytes)
    return "the stand id is " + std::to_string(id.size()) + " bytes long; the longest taken is " +
           std::to_string(kMaxStandIdBytes);
  for (std::size_t i = 0; i < id.size();) {
    const Character character = CharacterAt(id, i);
    if (character.codePoint < 0)
      return "the stand id " + QuoteToken(id) + " is not UTF-8 text at byte " +
             std::to_string(i + 1);
    if (!IsIdCharacter(character.codePoint)) {
      return "the stand id " + QuoteToken(id) + " contains " + QuoteToken(character.bytes) +
             "; a stand id names a folder, so only letters, digits, '-', '_', '.' and inner "
             "spaces are taken";
    }
    i += character.bytes.size();
  }
  if (id.front() == '.' || id.front() == '-')
    return "the stand id " + QuoteToken(id) + " starts with '" + id.front() +
           "'; a stand id names a folder, so it starts with a letter, a digit or '_'";
  // Windows drops a final dot or space from a folder name.
  if (id.front() == ' ' || id.back() == ' ' || id.back() == '.')
    return "the stand id " + QuoteToken(id) + " starts or ends with a space or ends with '.'";
  if (IsWindowsDeviceName(id))
    return "the stand id " + QuoteToken(id) + " is the name of a device on Windows";
  return {};
}

std::string FoldedStandId(std::string_view id) {
  const locale_t classes = UnicodeClasses();
  std::string folded;
  folded.reserve(id.size());
  for (std::size_t i = 0; i < id.size();) {
    const Character character = CharacterAt(id, i);
    i += character.bytes.size();
    if (character.codePoint < 0) {
      folded += character.bytes;
    } else if (character.codePoint >= 'A' && character.codePoint <= 'Z') {
      folded += static_cast<char>(character.codePoint - 'A' + 'a');
    } else if (character.codePoint >= 0x80 && classes) {
      AppendUtf8(folded, static_cast<long>(towlower_l(static_cast<wint_t>(character.codePoint),
                                                      classes)));
    } else {
      folded += character.bytes;
    }
  }
  return folded;
}

}  // namespace grove
