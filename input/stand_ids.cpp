/*
 * Decides whether a string can serve as a stand's folder name. It answers with an empty string, or
 * with a sentence about the first rule broken. Length is tested first, then characters, the two
 * ends and finally the Windows device names, which are compared in folded case.
 */
#include "input/stand_ids.h"

#include "input/tokenizer.h"

namespace grove {
namespace {

bool IsIdCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         c == '-' || c == '_' || c == '.' || c == ' ';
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
  // Must come first: front() and back() below are undefined on an empty view.
  if (id.empty()) return "the stand id is empty";
  if (id.size() > kMaxStandIdBytes)
    return "the stand id is " + std::to_string(id.size()) + " bytes long; the longest taken is " +
           std::to_string(kMaxStandIdBytes);
  for (const char c : id) {
    // Works on bytes, so a UTF-8 letter is refused at its lead byte, quoted as an escape such as
    // \xC3.
    if (!IsIdCharacter(c)) {
      return "the stand id " + QuoteToken(id) + " contains " + QuoteToken(std::string_view(&c, 1)) +
             "; a stand id names a folder, so only letters, digits, '-', '_', '.' and inner "
             "spaces are taken";
    }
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
  std::string folded(id);
  // Plain ASCII arithmetic keeps the result independent of the locale.
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

}  // namespace grove
