/*
 * Splits a table of many stands into byte ranges, one per stand, and later loads one range at a
 * time. Indexing is a single pass that looks only at the first token of each line: an unchanged id
 * extends the current stand, a new one closes it and opens the next. Loading reopens the file, so
 * it first compares the identity saved by the index and then checks the stand id of the lines it
 * read.
 */
#include "input/stand_table_reader.h"

#include <cerrno>
#include <cstdio>
#include <unordered_map>

#include "input/plot_file_reader.h"
#include "input/stand_ids.h"
#include "input/tokenizer.h"

namespace grove {
namespace {

std::string LineColumn(const std::string& path, std::int64_t line) {
  return path + ": line " + std::to_string(line) + ", column 1 (stand id): ";
}

}  // namespace

StandTable IndexStandTable(const std::string& path, const std::atomic<bool>* cancel) {
  StandTable table;
  table.path = path;
  if (const std::string reason = NonRegularFileReason(path); !reason.empty()) {
    table.error = path + ": " + reason + "; a stand table is read from a regular file";
    return table;
  }
  OpenedFile opened = OpenInventoryFile(path);
  if (!opened.error.empty()) {
    table.error = std::move(opened.error);
    return table;
  }
  // Taken from the open stream rather than the path, so it describes the file whose bytes are
  // indexed below.
  IdentityOfOpenFile(opened.stream.get(), table.identity);
  TokenStream tokens(opened.stream.get());
  // Peeks at the first chunk without consuming it; the header is still there for the first Next().
  if (IsUtf16(tokens.FirstBytes())) {
    table.error = Utf16Error(path);
    return table;
  }

  // lastLine holds the stand's first line until its run of lines closes; index is its position in
  // table.stands.
  struct Seen {
    std::size_t index;
    std::int64_t lastLine;
  };
  std::unordered_map<std::string, Seen> seen;  // by folded id
  Token token;
  std::size_t current = 0;  // the stand of the line before
  std::int64_t currentLastLine = 0;
  constexpr unsigned kTokensBetweenCancelChecks = 4096;
  unsigned tokensToCancelCheck = kTokensBetweenCancelChecks;
  while (tokens.Next(token)) {
    // Counts tokens, not lines, so the atomic is loaded once per 4096 tokens.
    if (--tokensToCancelCheck == 0) {
      tokensToCancelCheck = kTokensBetweenCancelChecks;
      if (cancel && cancel->load()) {
        table.error = "cancelled";
        return table;
      }
    }
    if (!token.startsLine) continue;
    // After Next() the stream stands just behind the token, so going back by its length gives the
    // id's first byte: offset 57 after "A12" gives 54. Blanks before an id therefore fall into the
    // previous stand's range.
    const std::uint64_t offset = tokens.offset() - token.text.size();
    // Exact comparison, case included. Ids are validated only when they change, so a long run of
    // one stand costs one comparison per line.
    if (!table.stands.empty() && token.text == table.stands[current].id) {
      currentLastLine = token.line;
      continue;
    }
    if (const std::string problem = StandIdProblem(token.text); !problem.empty()) {
      table.error = LineColumn(path, token.line) + problem;
      return table;
    }
    // Close the previous stand before the duplicate search, so that the message below can name its
    // true last line.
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
    // size() is read before the push_back below, so it is the index the new entry will get.
    seen.emplace(folded, Seen{table.stands.size(), token.line});
    current = table.stands.size();
    table.stands.push_back(StandTableEntry{std::string(token.text), offset, 0, token.line});
    currentLastLine = token.line;
  }
  // Next() returns false at the end of the file and on failure alike; only problem() tells them
  // apart, so it is consulted before the index is completed.
  switch (tokens.problem()) {
    case TokenStream::Problem::kNone: break;
    case TokenStream::Problem::kLineTooLong:
      table.error = LineTooLongError(path, tokens.line());
      return table;
    case TokenStream::Problem::kReadError:
      table.error = ReadError(path, tokens.readError());
      return table;
  }
  if (table.stands.empty()) {
    table.error = path + " holds no stand lines (the first line is always skipped as a header)";
    return table;
  }
  // No later id closes the last stand; it runs to the end of the data.
  table.stands.back().end = tokens.offset();
  return table;
}

namespace {

// The first line of `lines` (line `line` of the table) whose stand id is not `id`, or 0.
std::int64_t LineOfAnotherStand(std::string_view lines, std::int64_t line, std::string_view id,
                                std::string_view& other) {
  std::size_t at = 0;
  while (at < lines.size()) {
    std::size_t end = lines.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = lines.size();
    std::string_view text = lines.substr(at, end - at);
    const std::size_t start = text.find_first_not_of(" \t\v\f");
    // Blank lines belong to no stand, but they still count. With `line` 10 and id A, "A 1\r\n\r\nB
    // 2" returns 12.
    if (start != std::string_view::npos) {
      text.remove_prefix(start);
      const std::string_view first = text.substr(0, text.find_first_of(" \t\v\f"));
      if (first != id) {
        other = first;
        return line;
      }
    }
    // "\r\n", "\n" or a lone "\r" ends a line, as the index counts them.
    at = end;
    if (at < lines.size())
      at += lines[at] == '\r' && at + 1 < lines.size() && lines[at + 1] == '\n' ? 2 : 1;
    ++line;
  }
  return 0;
}

}  // namespace

bool ReadEntryLines(const StandTable& table, const StandTableEntry& entry, std::string& lines,
                    std::string& error) {
  // Checked before opening, because opening a pipe could block.
  if (const std::string reason = NonRegularFileReason(table.path); !reason.empty()) {
    error = table.path + ": " + reason + "; a stand table is read from a regular file";
    return false;
  }
  OpenedFile opened = OpenInventoryFile(table.path);
  if (!opened.error.empty()) {
    error = std::move(opened.error);
    return false;
  }
  // An editor saving over the table, or a new export in its place, moves every stand's lines.
  FileIdentity identity;
  // An identity that cannot be obtained counts as a changed file.
  if (!IdentityOfOpenFile(opened.stream.get(), identity) || !(identity == table.identity)) {
    error = FileChangedError(table.path);
    return false;
  }
  lines.resize(entry.end - entry.begin);
  // fread sets no errno when it merely meets the end of the file. Clearing it first lets a short
  // read be told from a read error, without a stale value deciding the message.
  errno = 0;
  if (fseeko(opened.stream.get(), static_cast<off_t>(entry.begin), SEEK_SET) != 0 ||
      std::fread(lines.data(), 1, lines.size(), opened.stream.get()) != lines.size()) {
    // The file changed since it was indexed, or cannot be read now.
    error = errno != 0 ? ReadError(table.path, errno) : FileChangedError(table.path);
    return false;
  }
  std::string_view other;
  // Line numbers start at 1, so 0 can mean that every line fits. This catches changes that the
  // identity comparison did not show, such as one made after it.
  if (const std::int64_t line = LineOfAnotherStand(lines, entry.firstLine, entry.id, other)) {
    error = LineColumn(table.path, line) + "the line is of stand " + QuoteToken(other) +
            ", not of stand " + QuoteToken(entry.id) +
            ": the file changed while the run read it; run again on the new file";
    return false;
  }
  return true;
}

}  // namespace grove
