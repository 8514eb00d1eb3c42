#pragma once
// The text side of both inventory readers: the file read as a stream, a chunk at a time, split
// into numbers separated by white space, each converted exactly as a scanf-style %d or %lf
// conversion of the same text would convert it. Reading never holds more than one line of the
// file at once, so that an endless or absurd file stops at its first bad line.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace grove {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

struct OpenedFile {
  std::unique_ptr<std::FILE, FileCloser> stream;
  std::uint64_t size = 0;  // bytes of a regular file; 0 for pipes and devices
  std::string error;       // e.g. "trees.txt: the file cannot be opened: not found"
};

// Opens an inventory file for reading; on failure the error names the path and says why.
OpenedFile OpenInventoryFile(const std::string& path);

// "PATH: the file cannot be read: REASON" for the errno of a failed read.
std::string ReadErrorText(const std::string& path, int error);

// The longest line an inventory file may hold, line ends not counted. Real lines are a few
// dozen bytes; a longer one is a file of another kind, and a bound keeps an endless one (a
// device, a huge file without line ends) from filling the memory.
inline constexpr std::uint64_t kMaxLineBytes = std::uint64_t{64} << 20;
inline constexpr const char* kMaxLineText = "64 MB";

struct Token {
  std::string_view text;       // valid until the next call of Next
  std::int64_t line = 0;       // 1-based line of the file
  bool startsLine = false;     // nothing but white space before it on its line
};

// Splits the stream after its first line (the header, always skipped, whatever it holds) at
// white space: blanks, tabs, vertical tabs, form feeds and line ends. A line ends at "\n",
// "\r\n" or a lone "\r".
class TokenStream {
 public:
  enum class Problem {
    kNone,
    kLineTooLong,  // line() is longer than kMaxLineBytes
    kReadError,    // readError() holds the errno of the failed read
  };

  explicit TokenStream(std::FILE* stream, std::size_t chunkBytes = kChunkBytes);

  // The first bytes of the stream (up to one chunk), read but not yet taken apart.
  std::string_view FirstBytes();

  // For lines taken out of a file: the stream has no header line, and its first line is line
  // `firstLine` of the file. Called before the first Next.
  void StartWithoutHeader(std::int64_t firstLine);

  // The next token; false at the end of the stream or on a problem.
  bool Next(Token& token);

  Problem problem() const { return problem_; }
  int readError() const { return readError_; }
  std::int64_t line() const { return line_; }
  // Bytes of the stream taken so far, up to the end of the last token.
  std::uint64_t offset() const {
    return discarded_ + static_cast<std::uint64_t>(position_ - buffer_.get());
  }

  static constexpr std::size_t kChunkBytes = std::size_t{1} << 18;

 private:
  // Keeps the bytes from `keep` on at the start of the buffer and reads more after them. False
  // when nothing more came: the end of the stream, a read error or a line too long.
  bool Refill(const char* keep);
  // Reads a chunk after the first `kept` bytes of the buffer.
  bool Read(std::size_t kept);
  // Passes the line end at `p` (a "\r\n" as one); false on a line too long.
  bool EndLine(const char*& p);
  bool SkipHeader();
  bool Fail(Problem problem);

  std::FILE* stream_;
  std::size_t chunkBytes_;
  std::unique_ptr<char[]> buffer_;  // not zero-filled: every byte used was read first
  std::size_t capacity_ = 0;
  const char* position_ = nullptr;
  const char* end_ = nullptr;
  const char* lineStart_ = nullptr;  // in the buffer; bytes before it were passed
  std::uint64_t lineBytesDiscarded_ = 0;  // bytes of the current line no longer in the buffer
  std::uint64_t discarded_ = 0;           // bytes of the stream before the buffer's start
  bool started_ = false;
  bool headerSkipped_ = false;
  bool ended_ = false;
  bool atLineStart_ = false;
  std::int64_t line_ = 1;
  Problem problem_ = Problem::kNone;
  int readError_ = 0;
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

// A whole token as a decimal double: a sign, digits, a decimal point and an exponent, as strtod
// takes them in the "C" locale; the value is the correctly rounded one that strtod gives.
// Hexadecimal forms are not numbers here; infinities and NaNs are refused (kNotFinite).
NumberStatus ParseReal(std::string_view text, double& value);

// The forms that inventory files are written in, converted at once: an optional minus sign and
// at most 9 digits; at most 15 digits with a decimal point between two of them. Every other
// text goes to ParseInteger or ParseReal; the values are the same either way.
inline NumberStatus ParseIntegerQuickly(std::string_view text, int& value) {
  const bool negative = !text.empty() && text[0] == '-';
  const std::size_t first = negative ? 1 : 0;
  if (text.size() == first || text.size() - first > 9) return ParseInteger(text, value);
  int magnitude = 0;
  for (std::size_t i = first; i < text.size(); ++i) {
    const unsigned digit = static_cast<unsigned>(text[i]) - '0';
    if (digit > 9) return ParseInteger(text, value);
    magnitude = magnitude * 10 + static_cast<int>(digit);
  }
  value = negative ? -magnitude : magnitude;
  return NumberStatus::kOk;
}

inline NumberStatus ParseRealQuickly(std::string_view text, double& value) {
  // The digits as a whole number and the power of ten are both exact doubles, so their
  // quotient is the correctly rounded value, as strtod gives it.
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const bool negative = !text.empty() && text[0] == '-';
  std::size_t i = negative ? 1 : 0;
  std::uint64_t digits = 0;
  int count = 0, beforePoint = 0, afterPoint = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    const unsigned digit = static_cast<unsigned>(c) - '0';
    if (digit > 9 || ++count > 15) return ParseReal(text, value);
    digits = digits * 10 + digit;
    ++(point ? afterPoint : beforePoint);
  }
  if (beforePoint == 0 || (point && afterPoint == 0)) return ParseReal(text, value);
  const double magnitude = static_cast<double>(digits) / kPowersOfTen[afterPoint];
  value = negative ? -magnitude : magnitude;
  return NumberStatus::kOk;
}

// The token as it is shown in a message: in double quotes, cut after 40 characters, bytes
// that are not printable text written as \xNN.
std::string QuoteToken(std::string_view text);

// A message as it is shown, in a terminal or a window: control characters (a file name may hold
// an escape sequence) and bytes that are not UTF-8 written as \xNN, all else as it is.
std::string ShownText(std::string_view text);

}  // namespace grove
