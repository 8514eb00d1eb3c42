#pragma once
// A message as grove-batch prints it on standard error.

#include <string>

namespace grove {

// The message on one line (line ends become spaces), with no control character left raw: a
// file name may hold an escape sequence.
std::string OneLine(std::string text);

}  // namespace grove
