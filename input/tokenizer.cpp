/*
 * Turns an inventory file into numbers, in steps that the callers chain: the file is opened, a
 * TokenStream cuts its bytes into tokens, and the parsers convert each token's text. The stream
 * keeps one buffer, and its position, line start and token start all point into it, so every
 * refill moves the bytes still needed to the front and sets those pointers again. The line length,
 * line number and byte offset are carried across refills in counters. Failures come back as status
 * values or message text, and the last functions make foreign text fit to show in such messages.
 */
#include "input/tokenizer.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <memory>

namespace grove {
namespace {

// ENOTDIR counts as "not found" because a part of the path that should be a folder is none. Other
// system texts get a lower-case first letter, as they follow a colon: "Input/output error" becomes
// "input/output error".
std::string WhyNot(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return "not found";
    case EACCES:
    case EPERM:
      return "permission denied";
    case EISDIR:
      return "it is a folder, not a file";
    default: {
      std::string why = std::strerror(error);
      if (!why.empty() && why[0] >= 'A' && why[0] <= 'Z') why[0] = static_cast<char>(why[0] - 'A' + 'a');
      return why;
    }
  }
}

// Line ends are left out on purpose: Next must see them to count lines, while IsSpace takes them
// in because they also end a token.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// strtod itself follows the program's locale (a decimal comma in some); the files are always
// written with a decimal point.
locale_t CLocale() {
  // Made once, on the first call, and kept for the life of the program.
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return locale;
}

NumberStatus ParseRealWithStrtod(std::string_view text, double& value) {
  const std::string copy(text);  // strtod needs the terminating zero
  char* end = nullptr;
  const double converted = strtod_l(copy.c_str(), &end, CLocale());
  // The end must be reached exactly, so "1-2", which gets through the character check below, is
  // refused here, as is a text of which strtod takes nothing, such as "+-1" or an empty one.
  if (end != copy.c_str() + copy.size() || end == copy.c_str()) return NumberStatus::kNotANumber;
  if (!std::isfinite(converted)) return NumberStatus::kNotFinite;
  value = converted;
  return NumberStatus::kOk;
}

// Whether `text` is written with nothing but a sign, decimal digits, a point and an exponent,
// or is an infinity or a NaN in any of strtod's spellings.
bool IsDecimalOrNotFinite(std::string_view text) {
  std::string_view rest = text;
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) rest.remove_prefix(1);
  std::string lower;
  for (char c : rest) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower == "inf" || lower == "infinity" || lower.starts_with("nan")) return true;
  for (char c : rest)
    if (!IsDigit(c) && c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-') return false;
  return true;
}

// Length of the valid UTF-8 sequence that starts at text[i], or 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  else return 0;
  // Must come before the bytes after the lead are looked at, since a sequence may be cut off by
  // the end of the text.
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  }
  const unsigned char second = byte(i + 1);
  if (lead == 0xE0 && second < 0xA0) return 0;  // overlong
  if (lead == 0xED && second >= 0xA0) return 0;  // surrogate
  if (lead == 0xF0 && second < 0x90) return 0;  // overlong
  if (lead == 0xF4 && second >= 0x90) return 0;  // beyond U+10FFFF
  return length;
}

}  // namespace

OpenedFile OpenInventoryFile(const std::string& path) {
  OpenedFile file;
  if (path.empty()) {
    file.error = "the file name is empty, so no file can be opened";
    return file;
  }
  errno = 0;
  file.stream.reset(std::fopen(path.c_str(), "rb"));
  if (!file.stream) {
    file.error = path + ": the file cannot be opened: " + WhyNot(errno);
    return file;
  }
  struct stat status {};
  // On some systems fopen opens a folder for reading without complaint, and only the reads fail;
  // asking here gives the plain message early. When fstat fails, the stream stays open with size
  // 0.
  if (fstat(fileno(file.stream.get()), &status) == 0) {
    if (S_ISDIR(status.st_mode)) {
      file.stream.reset();
      file.error = path + ": the file cannot be opened: " + WhyNot(EISDIR);
      return file;
    }
    if (S_ISREG(status.st_mode) && status.st_size > 0)
      file.size = static_cast<std::uint64_t>(status.st_size);
  }
  return file;
}

std::string ReadErrorText(const std::string& path, int error) {
  return path + ": the file cannot be read: " + WhyNot(error);
}

TokenStream::TokenStream(std::FILE* stream, std::size_t chunkBytes)
    : stream_(stream), chunkBytes_(chunkBytes > 0 ? chunkBytes : 1) {}

// Moving the position to the end and setting ended_ makes every later Refill return false at once,
// so the first problem is the one that stays.
bool TokenStream::Fail(Problem problem) {
  problem_ = problem;
  ended_ = true;
  position_ = end_;
  return false;
}

// May replace the buffer, so pointers into the old one are dead afterwards; Refill and FirstBytes
// set them again. The kept bytes must already be at the front.
bool TokenStream::Read(std::size_t kept) {
  // The buffer grows geometrically: a long token costs no quadratic copying.
  if (capacity_ < kept + chunkBytes_) {
    // With 262144-byte chunks, 100 kept bytes need 262244, so the buffer doubles to 524288.
    const std::size_t capacity = std::max(kept + chunkBytes_, 2 * capacity_);
    std::unique_ptr<char[]> grown(new char[capacity]);
    if (kept > 0) std::memcpy(grown.get(), buffer_.get(), kept);
    buffer_ = std::move(grown);
    capacity_ = capacity;
  }
  errno = 0;
  const std::size_t got = std::fread(buffer_.get() + kept, 1, chunkBytes_, stream_);
  // Saved at once, before another library call can change errno.
  const int error = errno;
  end_ = buffer_.get() + kept + got;
  // A short read still counts as success; the end or an error is looked at only when no byte came.
  if (got > 0) return true;
  if (std::ferror(stream_)) {
    readError_ = error;
    return Fail(Problem::kReadError);
  }
  ended_ = true;
  return false;
}

std::string_view TokenStream::FirstBytes() {
  if (!started_) {
    started_ = true;
    Read(0);
    position_ = lineStart_ = buffer_.get();
  }
  return {buffer_.get(), static_cast<std::size_t>(end_ - buffer_.get())};
}

bool TokenStream::Refill(const char* keep) {
  if (ended_) return false;
  // The part of the current line read so far already counts against the bound.
  if (lineBytesDiscarded_ + static_cast<std::uint64_t>(end_ - lineStart_) > kMaxLineBytes)
    return Fail(Problem::kLineTooLong);
  // Taken as lengths before anything moves, because the pointers do not survive the memmove or a
  // new buffer. `keep` must not lie before lineStart_ or after position_.
  const std::size_t kept = static_cast<std::size_t>(end_ - keep);
  const std::size_t dropped = static_cast<std::size_t>(keep - buffer_.get());
  const std::size_t positionInKept = static_cast<std::size_t>(position_ - keep);
  lineBytesDiscarded_ += static_cast<std::uint64_t>(keep - lineStart_);
  discarded_ += dropped;
  if (kept > 0 && dropped > 0) std::memmove(buffer_.get(), keep, kept);
  const bool more = Read(kept);
  lineStart_ = buffer_.get();
  position_ = buffer_.get() + positionInKept;
  return more;
}

// Checks the bound again, because a line that ends inside the buffer never reaches the check in
// Refill.
bool TokenStream::EndLine(const char*& p) {
  const bool carriageReturn = *p == '\r';
  if (lineBytesDiscarded_ + static_cast<std::uint64_t>(p - lineStart_) > kMaxLineBytes) {
    position_ = p;
    return Fail(Problem::kLineTooLong);
  }
  ++p;
  ++line_;
  atLineStart_ = true;
  lineStart_ = p;
  lineBytesDiscarded_ = 0;
  if (carriageReturn) {
    // A "\r" as the last byte of the buffer may be half of a "\r\n", so one more chunk is read
    // before deciding; otherwise the "\n" would count as a second line end.
    if (p == end_) {
      position_ = p;
      Refill(p);
      p = position_;
    }
    if (p < end_ && *p == '\n') lineStart_ = ++p;
  }
  return true;
}

void TokenStream::StartWithoutHeader(std::int64_t firstLine) {
  FirstBytes();
  headerSkipped_ = true;
  line_ = firstLine;
  atLineStart_ = true;
}

bool TokenStream::SkipHeader() {
  FirstBytes();
  const char* p = position_;
  for (;;) {
    while (p < end_ && *p != '\n' && *p != '\r') ++p;
    if (p < end_) break;
    position_ = p;
    // Keeps nothing of the header, so even a long one takes no more room than a chunk. A file
    // without any line end stops here and gives no tokens.
    if (!Refill(p)) return false;
    p = position_;
  }
  if (!EndLine(p)) return false;
  position_ = p;
  headerSkipped_ = true;
  return true;
}

// After false, problem() tells the end of the stream from a failure. The token's text points into
// the buffer, which the next refill overwrites.
bool TokenStream::Next(Token& token) {
  if (!headerSkipped_ && !SkipHeader()) return false;
  const char* p = position_;
  for (;;) {
    while (p < end_ && IsBlank(*p)) ++p;
    if (p == end_) {
      position_ = p;
      if (!Refill(p)) return false;
      p = position_;
    } else if (*p == '\n' || *p == '\r') {
      if (!EndLine(p)) return false;
    } else {
      break;
    }
  }
  // A token that runs to the end of the buffer may go on in the next chunk.
  position_ = p;
  const char* start = p;
  for (;;) {
    while (p < end_ && !IsSpace(*p)) ++p;
    if (p < end_) break;
    position_ = p;
    const std::size_t length = static_cast<std::size_t>(p - start);
    const bool more = Refill(start);
    if (problem_ != Problem::kNone) return false;
    p = position_;
    // The token may have moved to the front of the buffer, so its start is found again from its
    // length. A token ended by the end of the stream is still handed out.
    start = p - length;
    if (!more) break;
  }
  token.text = std::string_view(start, static_cast<std::size_t>(p - start));
  token.line = line_;
  token.startsLine = atLineStart_;
  atLineStart_ = false;
  position_ = p;
  return true;
}

NumberStatus ParseInteger(std::string_view text, int& value) {
  const char* p = text.data();
  const char* end = p + text.size();
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  bool digitsOnly = p < end;
  std::uint64_t magnitude = 0;
  constexpr std::uint64_t kLimit = 2147483648u;  // magnitude of the smallest int
  for (; p < end; ++p) {
    if (!IsDigit(*p)) {
      digitsOnly = false;
      break;
    }
    // Adding digits stops once the limit is passed, so a long text cannot overflow 64 bits, yet
    // the loop still checks the remaining characters. "2147483648" is out of range, "-2147483648"
    // is taken.
    if (magnitude <= kLimit) magnitude = magnitude * 10 + static_cast<unsigned>(*p - '0');
  }
  if (digitsOnly) {
    if (magnitude > (negative ? kLimit : kLimit - 1)) return NumberStatus::kOutOfRange;
    value = negative ? static_cast<int>(-static_cast<std::int64_t>(magnitude))
                     : static_cast<int>(magnitude);
    return NumberStatus::kOk;
  }
  // Not a whole number: say what it is instead.
  double real = 0.0;
  // So "3.0" gives kWrittenAsReal, "2.5" kNotWhole and "abc" kNotANumber; `value` is left
  // untouched.
  switch (ParseReal(text, real)) {
    case NumberStatus::kOk:
      return real == std::trunc(real) ? NumberStatus::kWrittenAsReal : NumberStatus::kNotWhole;
    case NumberStatus::kNotFinite:
      return NumberStatus::kNotWhole;
    default:
      return NumberStatus::kNotANumber;
  }
}

NumberStatus ParseReal(std::string_view text, double& value) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  const char* start = begin;
  // from_chars takes no plus sign; "+-1" and "++1" stay refused.
  if (end - start > 1 && *start == '+' && (IsDigit(start[1]) || start[1] == '.')) ++start;
  double converted = 0.0;
  // from_chars ignores the locale and may stop early: of "0x10" it takes just the "0", which is
  // why `stop` is compared with the end.
  const auto [stop, problem] = std::from_chars(start, end, converted, std::chars_format::general);
  if (problem == std::errc() && stop == end) {
    if (!std::isfinite(converted)) return NumberStatus::kNotFinite;
    value = converted;
    return NumberStatus::kOk;
  }
  // Values beyond the range of a double are left to strtod, which also says whether the text
  // is an infinity or a NaN. Anything else it would take (hexadecimal "0x10", "0x1p4") is not
  // a decimal number, which is all that an inventory holds.
  if (!IsDecimalOrNotFinite(text)) return NumberStatus::kNotANumber;
  return ParseRealWithStrtod(text, value);
}

namespace {

// Whether the bytes at text[i] are shown as they are, and how many.
std::size_t ShownAsIs(std::string_view text, std::size_t i) {
  const unsigned char c = static_cast<unsigned char>(text[i]);
  if (c >= 0x20 && c < 0x7F) return 1;
  if (c < 0x80) return 0;
  const std::size_t length = Utf8SequenceLength(text, i);
  // The C1 control characters U+0080 to U+009F are controls of a terminal as well.
  if (length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) return 0;
  return length;
}

// Takes an unsigned char so that a byte such as 0x9B prints as \x9B and not as a sign-extended
// number.
void AppendEscaped(std::string& shown, unsigned char c) {
  char escaped[8];
  std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
  shown += escaped;
}

}  // namespace

// The limit counts characters, not bytes: a whole UTF-8 sequence or one escaped byte is one.
// Sequences are thus never cut in half, and 40 escaped bytes take 160 characters.
std::string QuoteToken(std::string_view text) {
  constexpr std::size_t kShown = 40;
  std::string quoted = "\"";
  std::size_t shown = 0;
  std::size_t i = 0;
  while (i < text.size() && shown < kShown) {
    if (const std::size_t length = ShownAsIs(text, i)) {
      quoted.append(text.substr(i, length));
      i += length;
    } else {
      AppendEscaped(quoted, static_cast<unsigned char>(text[i]));
      ++i;
    }
    ++shown;
  }
  if (i < text.size()) quoted += "...";
  quoted += '"';
  return quoted;
}

// Never cuts the text, and escapes line ends too, "\n" as \x0A, so the result stays on one line.
// After a bad byte it goes on at the very next one, which may start a valid sequence.
std::string ShownText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (const std::size_t length = ShownAsIs(text, i)) {
      shown.append(text.substr(i, length));
      i += length;
    } else {
      AppendEscaped(shown, static_cast<unsigned char>(text[i]));
      ++i;
    }
  }
  return shown;
}

}  // namespace grove
