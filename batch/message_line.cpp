/*
 * Line ends become spaces first; ShownText then handles the remaining text.
 */
#include "batch/message_line.h"

#include "input/tokenizer.h"

namespace grove {

std::string OneLine(std::string text) {
  for (char& ch : text)
    if (ch == '\n' || ch == '\r') ch = ' ';
  return ShownText(text);
}

}  // namespace grove
