/*
 * Parses CSV text in one forward pass: the index only moves ahead and the line count grows with
 * each line end passed, so a field can be stamped with its place. The outer loop makes one record
 * per turn, the inner loop one field, with separate branches for quoted and plain fields. A
 * malformed quoted field ends the parse; records finished before it stay in the table, so callers
 * have to look at ok() first.
 */
#include "stands/csv_table.h"

namespace grove {
namespace {

std::string Where(const std::string& path, int line, int column) {
  return path + ": line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
}

}  // namespace

CsvTable ParseCsv(const std::string& path, std::string_view text) {
  CsvTable table;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

  std::size_t i = 0;
  int line = 1;
  const std::size_t size = text.size();
  // A line end at i: "\r\n", "\n" or a lone "\r"; its length, or 0.
  const auto lineEnd = [&](std::size_t at) -> std::size_t {
    if (at >= size) return 0;
    if (text[at] == '\n') return 1;
    if (text[at] == '\r') return at + 1 < size && text[at + 1] == '\n' ? 2 : 1;
    return 0;
  };

  while (i < size) {
    if (const std::size_t blank = lineEnd(i)) {  // a blank line
      i += blank;
      ++line;
      continue;
    }
    std::vector<CsvField> record;
    for (;;) {
      CsvField field;
      field.line = line;
      field.column = static_cast<int>(record.size()) + 1;
      if (i < size && text[i] == '"') {
        // Kept because line moves on inside a field that spans lines; the message for a missing
        // quote names where the field opened.
        const int openedOn = line;
        ++i;
        for (;;) {
          if (i >= size) {
            table.error = Where(path, openedOn, field.column) +
                          "the quoted field is not closed: a double quote is missing";
            return table;
          }
          const char c = text[i];
          if (c == '"') {
            if (i + 1 < size && text[i + 1] == '"') {
              field.text += '"';
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          if (const std::size_t end = lineEnd(i)) {
            field.text.append(text.substr(i, end));
            i += end;
            ++line;
            continue;
          }
          field.text += c;
          ++i;
        }
        if (i < size && text[i] != ',' && lineEnd(i) == 0) {
          table.error = Where(path, line, field.column) +
                        "text follows the closing double quote of the field; a quote inside "
                        "a quoted field is written twice (\"\")";
          return table;
        }
      } else {
        // A quote that is not the first character is plain text here: a"b stays a"b.
        const std::size_t start = i;
        while (i < size && text[i] != ',' && lineEnd(i) == 0) ++i;
        field.text.assign(text.substr(start, i - start));
      }
      record.push_back(std::move(field));
      // After a comma another field always follows, even at the end of the text: "a," gives two
      // fields, the second empty.
      if (i < size && text[i] == ',') {
        ++i;
        continue;
      }
      if (const std::size_t end = lineEnd(i)) {
        i += end;
        ++line;
      }
      break;
    }
    table.records.push_back(std::move(record));
  }
  return table;
}

}  // namespace grove
