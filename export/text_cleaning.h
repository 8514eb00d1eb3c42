#pragma once
// Texts from outside the program (file names, warnings that quote input lines) made safe for
// files that must hold valid UTF-8 text.

#include <string>

namespace grove {

// Valid UTF-8: each byte that does not start or continue a well-formed character becomes
// U+FFFD; control characters other than tab become blanks.
std::string CleanText(const std::string& text);

}  // namespace grove
