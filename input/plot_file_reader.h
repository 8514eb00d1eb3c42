#pragma once
// The reader that both inventory files share. A file is described by its column list alone:
// what each column means (for messages), where its value goes in the record, and whether it
// must be greater than 0.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <stop_token>
#include <string>
#include <unordered_set>

#include "input/readers.h"
#include "input/species_table.h"
#include "input/tokenizer.h"

namespace grove {

enum class ValueRule { kAny, kGreaterThanZero };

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
std::string FieldError(const std::string& path, int line, const char* meaning,
                       std::string_view text, NumberStatus status);
std::string NotGreaterThanZeroError(const std::string& path, int line, const char* meaning,
                                    std::string_view text);
std::string ShortRecordError(const std::string& path, int firstLine, int lastLine, int found,
                             int wanted, const char* recordName);
std::string NoRecordsError(const std::string& path, const char* recordsName);
std::string AreaTooLargeError(const std::string& path);

// Spreadsheets save "Unicode text" as UTF-16, which no number of the file survives.
bool IsUtf16(std::string_view text);
std::string Utf16Error(const std::string& path);

// Room for the records of a text: one per line, exact for the usual file (pages reserved but
// never filled cost no memory), yet never more than the text could hold, each number taking a
// character and a separator. A file of blank lines would otherwise ask for many times the
// memory of its records and stop the program.
std::size_t RecordRoom(std::string_view text, std::size_t numbersPerRecord);

template <class Record, std::size_t N>
PlotFile<Record> ReadPlotFile(const std::string& path, const RecordLayout<Record, N>& layout,
                              std::stop_token stop = {}) {
  PlotFile<Record> file;
  const auto fail = [&file](std::string error) {
    file = PlotFile<Record>{};
    file.error = std::move(error);
    return std::move(file);
  };

  FileText text = ReadWholeFile(path);
  if (!text.error.empty()) return fail(std::move(text.error));
  if (stop.stop_requested()) return fail(kStoppedReading);
  if (IsUtf16(text.text)) return fail(Utf16Error(path));
  file.records.reserve(RecordRoom(text.text, N));

  Tokenizer tokens(text.text);
  Token token;
  // Each record is filled in place at the end of the records and taken back when its species
  // is not in the table.
  Record* record = nullptr;
  std::size_t column = 0;
  int firstLine = 0;
  int lastLine = 0;
  bool anyRecord = false;
  int previousPlot = 0;
  std::unordered_set<int> unknownCodes;

  // How often a reader that may be stopped looks whether it should.
  constexpr unsigned kTokensBetweenStopChecks = 4096;
  unsigned tokensToStopCheck = kTokensBetweenStopChecks;

  while (tokens.Next(token)) {
    if (--tokensToStopCheck == 0) {
      tokensToStopCheck = kTokensBetweenStopChecks;
      if (stop.stop_requested()) return fail(kStoppedReading);
    }
    if (column == 0) {
      record = &file.records.emplace_back();
      firstLine = token.line;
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
    if (field.rule == ValueRule::kGreaterThanZero && !(record->*field.real > 0.0)) {
      return fail(NotGreaterThanZeroError(path, token.line, field.meaning, token.text));
    }
    if (++column < N) continue;
    column = 0;

    // A plot starts with the first record and wherever the plot number changes from the
    // record before: a plot whose lines are split into two runs is counted twice.
    if (!anyRecord || record->plotNumber != previousPlot) {
      ++file.plotCount;
      file.totalPlotArea += record->plotSize;
    }
    anyRecord = true;
    previousPlot = record->plotNumber;

    const SpeciesEntry* species = LookupSpecies(record->speciesCode);
    if (species == nullptr) {
      ++file.unknownRecordCount;
      if (unknownCodes.insert(record->speciesCode).second) {
        file.unknownCodes.push_back(record->speciesCode);
      }
      file.records.pop_back();
      continue;
    }
    std::memcpy(record->speciesName, PaddedSpeciesName(*species).text, sizeof record->speciesName);
    record->sppRow = species->sppRow;
    record->majRow = species->majRow;
    record->oakRow = species->oakRow;
  }

  if (column != 0) {
    return fail(ShortRecordError(path, firstLine, lastLine, static_cast<int>(column),
                                 static_cast<int>(N), layout.recordName));
  }
  if (!anyRecord) return fail(NoRecordsError(path, layout.recordsName));
  if (!std::isfinite(file.totalPlotArea)) return fail(AreaTooLargeError(path));
  if constexpr (requires { record->plotCount; }) {
    for (Record& stored : file.records) stored.plotCount = file.plotCount;
  }
  return file;
}

}  // namespace grove
