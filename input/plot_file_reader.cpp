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
    case NumberStatus::kOk:
    case NumberStatus::kNotANumber:
      break;
  }
  return "is not a number";
}

std::string LinePrefix(const std::string& path, int line, const char* meaning) {
  return path + ": line " + std::to_string(line) + ": " + meaning + ": ";
}

}  // namespace

std::string FieldError(const std::string& path, int line, const char* meaning,
                       std::string_view text, NumberStatus status) {
  return LinePrefix(path, line, meaning) + QuoteToken(text) + " " + Reason(status);
}

std::string NotGreaterThanZeroError(const std::string& path, int line, const char* meaning,
                                    std::string_view text) {
  return LinePrefix(path, line, meaning) + QuoteToken(text) + " is not greater than 0";
}

std::string ShortRecordError(const std::string& path, int firstLine, int lastLine, int found,
                             int wanted, const char* recordName) {
  const std::string lines = firstLine == lastLine
                                ? "line " + std::to_string(firstLine) + " holds "
                                : "lines " + std::to_string(firstLine) + "-" +
                                      std::to_string(lastLine) + " hold ";
  return path + ": " + lines + std::to_string(found) + " of the " + std::to_string(wanted) +
         " numbers of " + recordName;
}

std::string LongLineError(const std::string& path, int line, int wanted, const char* recordName) {
  return path + ": line " + std::to_string(line) + " holds more than the stand id and the " +
         std::to_string(wanted) + " numbers of " + recordName;
}

std::string NoRecordsError(const std::string& path, const char* recordsName) {
  return path + " holds no " + recordsName + " (the first line is always skipped as a header)";
}

std::string AreaTooLargeError(const std::string& path) {
  return path + ": the plot sizes add up to an area too large to compute with";
}

bool IsUtf16(std::string_view text) {
  return text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF");
}

std::string Utf16Error(const std::string& path) {
  return path + ": the file is saved as UTF-16 (\"Unicode\") text; save it as plain text";
}

namespace {
std::size_t Occurrences(std::string_view text, char c) {
  std::size_t count = 0;
  const char* p = text.data();
  const char* end = p + text.size();
  while ((p = static_cast<const char*>(std::memchr(p, c, static_cast<std::size_t>(end - p))))) {
    ++count;
    ++p;
  }
  return count;
}
}  // namespace

std::size_t RecordRoom(std::string_view text, std::size_t numbersPerRecord) {
  const std::size_t newlines = Occurrences(text, '\n');
  const std::size_t lines = newlines > 0 ? newlines + 1 : Occurrences(text, '\r') + 1;
  const std::size_t most = text.size() / (2 * numbersPerRecord) + 1;
  return std::min(lines, most);
}

std::string UnknownSpeciesWarning(const std::string& path, int unknownRecordCount,
                                  const std::vector<int>& unknownCodes) {
  if (unknownRecordCount <= 0) return {};
  constexpr std::size_t kCodesShown = 10;
  std::string codes = unknownCodes.size() == 1 ? "code " : "codes ";
  for (std::size_t i = 0; i < unknownCodes.size() && i < kCodesShown; ++i) {
    if (i > 0) codes += ", ";
    codes += std::to_string(unknownCodes[i]);
  }
  if (unknownCodes.size() > kCodesShown) {
    codes += " and " + std::to_string(unknownCodes.size() - kCodesShown) + " more";
  }
  const bool one = unknownRecordCount == 1;
  return path + ": " + std::to_string(unknownRecordCount) +
         (one ? " record" : " records") + " with a species code not in the species table " +
         (one ? "was" : "were") + " left out (" + codes + ")";
}

}  // namespace grove
