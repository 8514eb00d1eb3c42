/*
 * Words the errors and warnings about inventory files and holds two helpers for reading them: a
 * test for UTF-16 text and an estimate of how many records to make room for. The functions keep no
 * state and only return their result, so showing a message or stopping is up to the caller.
 * Messages on a single value share one prefix of path, line and meaning, followed by the quoted
 * text and the reason.
 */
#include "input/plot_file_reader.h"

#include <algorithm>
#include <cstring>

namespace grove {
namespace {

const char* Reason(NumberStatus status) {
  switch (status) {
    case NumberStatus::kNotWhole:
      return "is not a whole number";
    case NumberStatus::kWrittenAsReal:
      return "is not written as a whole number";
    case NumberStatus::kOutOfRange:
      return "is outside the range of whole numbers, -2147483648 to 2147483647";
    case NumberStatus::kNotFinite:
      return "is not a finite number";
    // Both leave the switch for the general wording below. With no default label, a compiler can
    // warn when a new status has no case.
    case NumberStatus::kOk:
    case NumberStatus::kNotANumber:
      break;
  }
  return "is not a number";
}

std::string LinePrefix(const std::string& path, std::int64_t line, const char* meaning) {
  return path + ": line " + std::to_string(line) + ": " + meaning + ": ";
}

}  // namespace

const char* NumberReason(NumberStatus status) { return Reason(status); }

std::string FieldError(const std::string& path, std::int64_t line, const char* meaning,
                       std::string_view text, NumberStatus status) {
  return LinePrefix(path, line, meaning) + QuoteToken(text) + " " + Reason(status);
}

std::string RuleError(const std::string& path, std::int64_t line, const char* meaning,
                      std::string_view text, ValueRule rule) {
  // Every rule other than kNotNegative gets the wording for values that must be above 0, so a new
  // rule needs its own branch here.
  const char* why = rule == ValueRule::kNotNegative ? " is less than 0" : " is not greater than 0";
  return LinePrefix(path, line, meaning) + QuoteToken(text) + why;
}

std::string ShortRecordError(const std::string& path, std::int64_t firstLine,
                             std::int64_t lastLine, int found, int wanted, const char* recordName) {
  // A record may run over several lines; the range and the plural verb appear only when its first
  // and last line differ.
  const std::string lines = firstLine == lastLine
                                ? "line " + std::to_string(firstLine) + " holds "
                                : "lines " + std::to_string(firstLine) + "-" +
                                      std::to_string(lastLine) + " hold ";
  return path + ": " + lines + std::to_string(found) + " of the " + std::to_string(wanted) +
         " numbers of " + recordName;
}

std::string LongLineError(const std::string& path, std::int64_t line, int wanted,
                          const char* recordName) {
  return path + ": line " + std::to_string(line) + " holds more than the stand id and the " +
         std::to_string(wanted) + " numbers of " + recordName;
}

std::string NoRecordsError(const std::string& path, const char* recordsName) {
  // The note in brackets explains the case of a file whose only record stands on its first line
  // and was passed over.
  return path + " holds no " + recordsName + " (the first line is always skipped as a header)";
}

std::string AreaTooLargeError(const std::string& path) {
  return path + ": the plot sizes add up to an area too large to compute with";
}

std::string AreaTooSmallError(const std::string& path) {
  return path + ": the plot sizes add up to an area too small to compute with";
}

std::string LineTooLongError(const std::string& path, std::int64_t line) {
  return path + ": line " + std::to_string(line) + " is longer than " + kMaxLineText +
         ": not an inventory file";
}

std::string ReadError(const std::string& path, int error) { return ReadErrorText(path, error); }

bool IsUtf16(std::string_view text) {
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) return true;
  // Without a byte order mark: the first characters (at least two) are all of one byte order,
  // a NUL beside a byte that is not.
  const std::size_t pairs = std::min<std::size_t>(text.size() / 2, 32);
  // One pair is too little evidence, so text under four bytes without a mark is not taken for
  // UTF-16.
  if (pairs < 2) return false;
  bool littleEndian = true, bigEndian = true;
  for (std::size_t i = 0; i < pairs; ++i) {
    const char first = text[2 * i], second = text[2 * i + 1];
    // Each pair must fit, and one misfit rules an order out for good. The bytes 31 00 2C 00 leave
    // only littleEndian true; plain text such as "12" rules out both with its first pair, as
    // neither byte is NUL.
    littleEndian = littleEndian && first != '\0' && second == '\0';
    bigEndian = bigEndian && first == '\0' && second != '\0';
  }
  return littleEndian || bigEndian;
}

std::string Utf16Error(const std::string& path) {
  return path + ": the file is saved as UTF-16 (\"Unicode\") text; save it as plain text";
}

std::size_t RecordRoom(std::uint64_t fileBytes, std::uint64_t firstRecordBytes,
                       std::size_t numbersPerRecord) {
  // A number needs at least a digit and a separator, two bytes, which bounds the count; the 1
  // covers the division's remainder. numbersPerRecord must not be 0.
  const std::uint64_t most = fileBytes / (2 * numbersPerRecord) + 1;
  const std::uint64_t guess = fileBytes / std::max<std::uint64_t>(firstRecordBytes, 1);
  // The guess takes the first record's length as typical and adds an eighth and 16 for shorter
  // ones. For 8000 bytes, a first record of 40 and 5 numbers, the guess of 200 becomes 241, under
  // the bound of 801. A first record of 5 bytes would give 1816, cut to 801.
  return static_cast<std::size_t>(std::min(most, guess + guess / 8 + 16));
}

std::string UnknownSpeciesWarning(const std::string& path, int unknownRecordCount,
                                  const std::vector<int>& unknownCodes) {
  // Nothing left out gives an empty string, which means no warning.
  if (unknownRecordCount <= 0) return {};
  constexpr std::size_t kCodesShown = 10;
  std::string codes = unknownCodes.size() == 1 ? "code " : "codes ";
  for (std::size_t i = 0; i < unknownCodes.size() && i < kCodesShown; ++i) {
    if (i > 0) codes += ", ";
    codes += std::to_string(unknownCodes[i]);
  }
  // Twelve codes list the first ten and end in "and 2 more", which keeps the message short however
  // many there are.
  if (unknownCodes.size() > kCodesShown) {
    codes += " and " + std::to_string(unknownCodes.size() - kCodesShown) + " more";
  }
  // Records and codes are counted apart: five records of one code read "5 records" but "code".
  const bool one = unknownRecordCount == 1;
  return path + ": " + std::to_string(unknownRecordCount) +
         (one ? " record" : " records") + " with a species code not in the species table " +
         (one ? "was" : "were") + " left out (" + codes + ")";
}

}  // namespace grove
