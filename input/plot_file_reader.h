#pragma once
// The reader that both inventory files share. A file is described by its column list alone:
// what each column means (for messages), where its value goes in the record, and which values
// it takes.

#include <algorithm>
#include <cerrno>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stop_token>
#include <string>
#include <unordered_set>

#include "input/left_out_species.h"
#include "input/readers.h"
#include "input/species_table.h"
#include "input/tokenizer.h"

namespace grove {

enum class ValueRule { kAny, kGreaterThanZero, kNotNegative };

template <class Record>
struct Column {
  const char* meaning;  // as named in messages, e.g. "dbh"
  int Record::*integer = nullptr;
  double Record::*real = nullptr;
  ValueRule rule = ValueRule::kAny;

  constexpr Column(const char* meaning, int Record::*field) : meaning(meaning), integer(field) {}
  constexpr Column(const char* meaning, double Record::*field, ValueRule rule = ValueRule::kAny)
      : meaning(meaning), real(field), rule(rule) {}
};

template <class Record, std::size_t N>
struct RecordLayout {
  const char* recordName;   // "a tree record"
  const char* recordsName;  // "tree records"
  std::array<Column<Record>, N> columns;
};

// Messages shared by the readers.
std::string FieldError(const std::string& path, std::int64_t line, const char* meaning,
                       std::string_view text, NumberStatus status);
// Why a field did not read, as the messages say it: "is not a whole number", ...
const char* NumberReason(NumberStatus status);
std::string RuleError(const std::string& path, std::int64_t line, const char* meaning,
                      std::string_view text, ValueRule rule);
std::string ShortRecordError(const std::string& path, std::int64_t firstLine,
                             std::int64_t lastLine, int found, int wanted, const char* recordName);
std::string NoRecordsError(const std::string& path, const char* recordsName);
std::string AreaTooLargeError(const std::string& path);
std::string AreaTooSmallError(const std::string& path);
std::string LineTooLongError(const std::string& path, std::int64_t line);
std::string ReadError(const std::string& path, int error);

// Spreadsheets save "Unicode text" as UTF-16, which no number of the file survives. Known by
// its byte order mark, or without one by a NUL in every other byte of the first characters.
bool IsUtf16(std::string_view firstBytes);
std::string Utf16Error(const std::string& path);

inline bool FollowsRule(double value, ValueRule rule) {
  switch (rule) {
    case ValueRule::kAny: return true;
    case ValueRule::kGreaterThanZero: return value > 0.0;
    case ValueRule::kNotNegative: return value >= 0.0;
  }
  return true;
}

// Room for the records of a file of `fileBytes` bytes, guessed from the bytes its first record
// took: about one record per such stretch, yet never more than the file could hold, each number
// taking a character and a separator. Pages reserved but never filled cost no memory; a guess
// too small only lets the records grow.
std::size_t RecordRoom(std::uint64_t fileBytes, std::uint64_t firstRecordBytes,
                       std::size_t numbersPerRecord);

// What a reader gives when the file holds no records: an error, or an empty file that is read.
enum class NoRecords { kError, kAccepted };

// Lines of a stand table start with a stand id, then hold one record each.
std::string LongLineError(const std::string& path, std::int64_t line, int wanted,
                          const char* recordName);

enum class LineStart { kRecord, kStandId };

// The records of the tokens, checked and counted as the readers do; `fileBytes` sizes the
// room for the records. With LineStart::kStandId every line starts with a stand id, which is
// passed over, and holds exactly one record.
template <class Record, std::size_t N>
PlotFile<Record> ReadPlotRecords(const std::string& path, TokenStream& tokens,
                                 const RecordLayout<Record, N>& layout, std::uint64_t fileBytes,
                                 NoRecords noRecords = NoRecords::kError,
                                 std::stop_token stop = {},
                                 LineStart lineStart = LineStart::kRecord) {
  PlotFile<Record> file;
  const auto fail = [&file](std::string error) {
    file = PlotFile<Record>{};
    file.error = std::move(error);
    return std::move(file);
  };

  Token token;
  // Each record is filled in place at the end of the records and taken back when its species
  // is not in the table.
  Record* record = nullptr;
  std::size_t column = 0;
  std::int64_t firstLine = 0;
  std::int64_t lastLine = 0;
  std::uint64_t firstRecordStart = 0;
  bool anyRecord = false;
  int previousPlot = 0;
  std::unordered_set<int> unknownCodes;
  LeftOutSpeciesSums leftOut;

  // How often a reader that may be stopped looks whether it should.
  constexpr unsigned kTokensBetweenStopChecks = 4096;
  unsigned tokensToStopCheck = kTokensBetweenStopChecks;
  bool recordOnLine = false;

  while (tokens.Next(token)) {
    if (--tokensToStopCheck == 0) {
      tokensToStopCheck = kTokensBetweenStopChecks;
      if (stop.stop_requested()) return fail(kStoppedReading);
    }
    if (lineStart == LineStart::kStandId) {
      if (token.startsLine) {
        if (column != 0) break;  // the line before ended short
        recordOnLine = false;
        continue;
      }
      if (column == 0 && recordOnLine) {
        return fail(LongLineError(path, token.line, static_cast<int>(N), layout.recordName));
      }
    }
    if (column == 0) {
      record = &file.records.emplace_back();
      firstLine = token.line;
      if (!anyRecord) firstRecordStart = tokens.offset() - token.text.size();
    }
    lastLine = token.line;
    const Column<Record>& field = layout.columns[column];
    NumberStatus status;
    if (field.integer != nullptr) {
      status = ParseInteger(token.text, record->*field.integer);
    } else {
      status = ParseReal(token.text, record->*field.real);
    }
    if (status != NumberStatus::kOk) {
      return fail(FieldError(path, token.line, field.meaning, token.text, status));
    }
    if (field.real != nullptr && !FollowsRule(record->*field.real, field.rule)) {
      return fail(RuleError(path, token.line, field.meaning, token.text, field.rule));
    }
    if (++column < N) continue;
    column = 0;
    recordOnLine = true;

    // A plot starts with the first record and wherever the plot number changes from the
    // record before: a plot whose lines are split into two runs is counted twice.
    if (!anyRecord || record->plotNumber != previousPlot) {
      ++file.plotCount;
      file.totalPlotArea += record->plotSize;
    }
    if (!anyRecord) {
      // Room for the records of the whole file, guessed from the first one and its line end.
      file.records.reserve(RecordRoom(fileBytes, tokens.offset() - firstRecordStart + 1, N));
      record = &file.records.back();
    }
    anyRecord = true;
    previousPlot = record->plotNumber;

    const SpeciesEntry* species = LookupSpecies(record->speciesCode);
    if (species == nullptr) {
      ++file.unknownRecordCount;
      if (unknownCodes.insert(record->speciesCode).second) {
        file.unknownCodes.push_back(record->speciesCode);
      }
      if constexpr (requires { record->dbh; }) {
        leftOut.Add(record->speciesCode, record->expansion, record->dbh);
      } else {
        leftOut.Add(record->speciesCode, record->expansion, NAN);
      }
      file.records.pop_back();
      continue;
    }
    std::memcpy(record->speciesName, PaddedSpeciesName(*species).text, sizeof record->speciesName);
    record->sppRow = species->sppRow;
    record->majRow = species->majRow;
    record->oakRow = species->oakRow;
  }

  switch (tokens.problem()) {
    case TokenStream::Problem::kNone: break;
    case TokenStream::Problem::kLineTooLong: return fail(LineTooLongError(path, tokens.line()));
    case TokenStream::Problem::kReadError: return fail(ReadError(path, tokens.readError()));
  }
  if (column != 0) {
    return fail(ShortRecordError(path, firstLine, lastLine, static_cast<int>(column),
                                 static_cast<int>(N), layout.recordName));
  }
  if (!anyRecord) {
    if (noRecords == NoRecords::kAccepted) return file;
    return fail(NoRecordsError(path, layout.recordsName));
  }
  if (!std::isfinite(file.totalPlotArea)) return fail(AreaTooLargeError(path));
  // Every per-acre value is divided by the area.
  if (!std::isfinite(1.0 / file.totalPlotArea)) return fail(AreaTooSmallError(path));
  if constexpr (requires { record->plotCount; }) {
    for (Record& stored : file.records) stored.plotCount = file.plotCount;
  }
  file.leftOutSpecies = leftOut.PerAcre(file.totalPlotArea);
  return file;
}

template <class Record, std::size_t N>
PlotFile<Record> ReadPlotFile(const std::string& path, const RecordLayout<Record, N>& layout,
                              NoRecords noRecords = NoRecords::kError,
                              std::stop_token stop = {}) {
  PlotFile<Record> failed;
  OpenedFile opened = OpenInventoryFile(path);
  if (!opened.error.empty()) {
    failed.error = std::move(opened.error);
    return failed;
  }
  TokenStream tokens(opened.stream.get());
  if (IsUtf16(tokens.FirstBytes())) {
    failed.error = Utf16Error(path);
    return failed;
  }
  if (stop.stop_requested()) {
    failed.error = kStoppedReading;
    return failed;
  }
  return ReadPlotRecords(path, tokens, layout, opened.size, noRecords, stop);
}

// Lines taken out of a stand table, starting at line `firstLine` of `path`.
template <class Record, std::size_t N>
PlotFile<Record> ReadPlotLines(const std::string& path, std::string_view lines,
                               std::int64_t firstLine, const RecordLayout<Record, N>& layout) {
  PlotFile<Record> failed;
  errno = 0;
  std::unique_ptr<std::FILE, FileCloser> stream(
      lines.empty() ? nullptr : fmemopen(const_cast<char*>(lines.data()), lines.size(), "r"));
  if (!stream) {
    failed.error = lines.empty() ? NoRecordsError(path, layout.recordsName) : ReadError(path, errno);
    return failed;
  }
  TokenStream tokens(stream.get());
  tokens.StartWithoutHeader(firstLine);
  return ReadPlotRecords(path, tokens, layout, lines.size(), NoRecords::kError, {},
                         LineStart::kStandId);
}

}  // namespace grove
