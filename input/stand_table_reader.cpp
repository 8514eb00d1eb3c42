#include "input/stand_table_reader.h"

#include <unordered_map>

#include "input/plot_file_reader.h"
#include "input/stand_ids.h"
#include "input/tokenizer.h"

namespace grove {
namespace {

std::string LineColumn(const std::string& path, int line) {
  return path + ": line " + std::to_string(line) + ", column 1 (stand id): ";
}

}  // namespace

StandTable IndexStandTable(const std::string& path) {
  StandTable table;
  table.path = path;
  FileText file = ReadWholeFile(path);
  if (!file.error.empty()) {
    table.error = std::move(file.error);
    return table;
  }
  if (IsUtf16(file.text)) {
    table.error = Utf16Error(path);
    return table;
  }
  auto text = std::make_shared<std::string>(std::move(file.text));

  struct Seen {
    std::size_t index;
    int lastLine;
  };
  std::unordered_map<std::string, Seen> seen;  // by folded id
  Tokenizer tokens(*text);
  Token token;
  // Index of the stand of the line before; entries move as the list grows.
  std::size_t current = 0;
  int currentLastLine = 0;
  while (tokens.Next(token)) {
    if (!token.startsLine) continue;
    const std::size_t offset = static_cast<std::size_t>(token.text.data() - text->data());
    if (!table.stands.empty() && token.text == table.stands[current].id) {
      currentLastLine = token.line;
      continue;
    }
    if (const std::string problem = StandIdProblem(token.text); !problem.empty()) {
      table.error = LineColumn(path, token.line) + problem;
      return table;
    }
    if (!table.stands.empty()) {
      table.stands[current].end = offset;
      seen[FoldedStandId(table.stands[current].id)].lastLine = currentLastLine;
    }
    const std::string folded = FoldedStandId(token.text);
    if (const auto earlier = seen.find(folded); earlier != seen.end()) {
      const StandTableEntry& other = table.stands[earlier->second.index];
      table.error = LineColumn(path, token.line) +
                    (other.id == token.text
                         ? "the lines of stand " + QuoteToken(token.text) +
                               " do not follow each other: its earlier lines end on line " +
                               std::to_string(earlier->second.lastLine)
                         : "stand " + QuoteToken(token.text) + " differs from stand " +
                               QuoteToken(other.id) + " of line " +
                               std::to_string(other.firstLine) + " only in case");
      return table;
    }
    seen.emplace(folded, Seen{table.stands.size(), token.line});
    current = table.stands.size();
    table.stands.push_back(StandTableEntry{std::string(token.text), offset, text->size(), token.line});
    currentLastLine = token.line;
  }
  if (table.stands.empty()) {
    table.error = path + " holds no stand lines (the first line is always skipped as a header)";
    return table;
  }
  table.text = std::move(text);
  return table;
}

}  // namespace grove
