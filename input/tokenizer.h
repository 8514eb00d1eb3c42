#pragma once
// The text side of both inventory readers: the whole file read into memory, split into
// numbers separated by white space, each converted exactly as a scanf-style %d or %lf
// conversion of the same text would convert it.

#include <string>
#include <string_view>

namespace grove {

struct FileText {
  std::string text;
  std::string error;  // e.g. "trees.txt: the file cannot be opened: not found"
};

// The whole file; on failure, the error names the path and says why.
FileText ReadWholeFile(const std::string& path);

struct Token {
  std::string_view text;
  int line = 0;              // 1-based line of the file
  bool startsLine = false;   // nothing but white space before it on its line
};

// Splits the text after its first line (the header, always skipped, whatever it holds) at
// white space: blanks, tabs, vertical tabs, form feeds and line ends. A line ends at "\n",
// "\r\n" or a lone "\r".
class Tokenizer {
 public:
  explicit Tokenizer(std::string_view text);
  // Lines of a file that start at line `firstLine`, with no header of their own.
  Tokenizer(std::string_view lines, int firstLine);
  // The next token, or false at the end of the text.
  bool Next(Token& token);

 private:
  const char* position_;
  const char* end_;
  int line_ = 1;
  bool atLineStart_ = false;
};

enum class NumberStatus {
  kOk,
  kNotANumber,      // not a number of any kind
  kNotWhole,        // a real number with a fraction where a whole number is expected
  kWrittenAsReal,   // a whole value written with a decimal point or exponent
  kOutOfRange,      // a whole number outside the 32-bit range
  kNotFinite,       // infinity, NaN, or a real too large for a double
};

// A whole token as a 32-bit integer: an optional sign and decimal digits.
NumberStatus ParseInteger(std::string_view text, int& value);

// A whole token as a double: every form that strtod accepts in the "C" locale (sign, decimal
// point, exponent, hexadecimal); the value is the correctly rounded one that strtod gives.
// Infinities and NaNs are refused (kNotFinite).
NumberStatus ParseReal(std::string_view text, double& value);

// The token as it is shown in a message: in double quotes, cut after 40 characters, bytes
// that are not printable text written as \xNN.
std::string QuoteToken(std::string_view text);

}  // namespace grove
