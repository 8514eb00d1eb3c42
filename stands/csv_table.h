#pragma once
// CSV text as RFC 4180 writes it: records of fields separated by commas, fields in double
// quotes where they hold commas, quotes or line ends ("" for a quote), CRLF or LF line ends,
// UTF-8 with or without a byte order mark. Blank lines are passed over.

#include <string>
#include <string_view>
#include <vector>

namespace grove {

struct CsvField {
  std::string text;
  int line = 0;    // line of the file where the field starts
  int column = 0;  // 1-based field number in its record
};

struct CsvTable {
  std::vector<std::vector<CsvField>> records;  // the header record first
  std::string error;  // "PATH: line L, column C: ..."; empty when the text was read
  bool ok() const { return error.empty(); }
};

// `path` names the text in messages.
CsvTable ParseCsv(const std::string& path, std::string_view text);

}  // namespace grove
