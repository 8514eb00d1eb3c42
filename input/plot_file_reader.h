#pragma once
// The reader that both inventory files share. A file is described by its column list alone:
// what each column means (for messages), where its value goes in the record, and which values
// it takes.

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <condition_variable>
#include <mutex>
#include <new>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "input/file_pieces.h"
#include "input/huge_pages.h"
#include "input/left_out_species.h"
#include "input/readers.h"
#include "input/species_table.h"
#include "input/tokenizer.h"

namespace grove {

enum class ValueRule { kAny, kGreaterThanZero, kNotNegative };

// The column of the plot's size, a real number that goes into the file's plot area rather
// than into the record.
struct PlotSizeColumn {};
inline constexpr PlotSizeColumn kPlotSize{};

template <class Record>
struct Column {
  const char* meaning;  // as named in messages, e.g. "dbh"
  int Record::*integer = nullptr;
  double Record::*real = nullptr;  // neither field: the plot size
  ValueRule rule = ValueRule::kAny;

  constexpr Column(const char* meaning, int Record::*field) : meaning(meaning), integer(field) {}
  constexpr Column(const char* meaning, double Record::*field, ValueRule rule = ValueRule::kAny)
      : meaning(meaning), real(field), rule(rule) {}
  constexpr Column(const char* meaning, PlotSizeColumn, ValueRule rule)
      : meaning(meaning), rule(rule) {}

  // Where the column's real value goes: its field of `record`, or `plotSize`.
  double& RealOf(Record& record, double& plotSize) const {
    return real != nullptr ? record.*real : plotSize;
  }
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

// The species table's rows, into a record of a known species.
template <class Record>
void SetSpecies(Record& record, const SpeciesEntry& species) {
  record.sppRow = static_cast<std::int8_t>(species.sppRow);
  record.majRow = static_cast<std::int8_t>(species.majRow);
  record.oakRow = static_cast<std::int8_t>(species.oakRow);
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
  double plotSize = 0.0;  // acres, of the record being read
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
    if (field.integer != nullptr) {
      const NumberStatus status = ParseIntegerQuickly(token.text, record->*field.integer);
      if (status != NumberStatus::kOk) {
        return fail(FieldError(path, token.line, field.meaning, token.text, status));
      }
    } else {
      double& value = field.RealOf(*record, plotSize);
      const NumberStatus status = ParseRealQuickly(token.text, value);
      if (status != NumberStatus::kOk) {
        return fail(FieldError(path, token.line, field.meaning, token.text, status));
      }
      if (!FollowsRule(value, field.rule)) {
        return fail(RuleError(path, token.line, field.meaning, token.text, field.rule));
      }
    }
    if (++column < N) continue;
    column = 0;
    recordOnLine = true;

    // A plot starts with the first record and wherever the plot number changes from the
    // record before: a plot whose lines are split into two runs is counted twice.
    if (!anyRecord || record->plotNumber != previousPlot) {
      ++file.plotCount;
      file.totalPlotArea += plotSize;
    }
    if (!anyRecord) {
      // Room for the records of the whole file, guessed from the first one and its line end.
      file.records.reserve(RecordRoom(fileBytes, tokens.offset() - firstRecordStart + 1, N));
      AdviseHugePages(file.records.data(), file.records.capacity() * sizeof(Record));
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
      // A file's records have no expansion of their own.
      if constexpr (requires { record->dbh; }) {
        leftOut.Add(record->speciesCode, 0.0, record->dbh);
      } else {
        leftOut.Add(record->speciesCode, 0.0, NAN);
      }
      file.records.pop_back();
      continue;
    }
    SetSpecies(*record, *species);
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
  file.leftOutSpecies = leftOut.PerAcre(file.totalPlotArea);
  return file;
}

// What one piece of a file gives: its records, and what the plots and the unknown species
// codes of the whole file need from it.
template <class Record>
struct PieceRecords {
  std::vector<Record> records;  // known species only
  bool anyRecord = false;
  int firstPlot = 0, lastPlot = 0;
  double firstPlotSize = 0.0;
  std::vector<double> laterPlotSizes;  // of the plots that start after the piece's first record
  int unknownRecordCount = 0;
  std::vector<int> unknownCodes;  // distinct, in order of first appearance
  std::vector<Record> leftOut;    // the records of unknown codes, for their sums in file order
};

// The records of whole lines `lines`, every record on lines of its own; false for anything
// else (a bad number, a record that goes on in the next piece), which the one-thread reader
// then reads and tells of.
template <class Record, std::size_t N>
bool TakeApartPiece(std::string_view lines, const RecordLayout<Record, N>& layout,
                    PieceRecords<Record>& piece) {
  const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  const char* p = lines.data();
  const char* const end = p + lines.size();
  piece.records.reserve(lines.size() / (4 * N) + 1);
  std::unordered_set<int> unknownCodes;
  Record record;
  double plotSize = 0.0;
  std::size_t column = 0;
  for (;;) {
    while (p < end && isSpace(*p)) ++p;
    if (p == end) break;
    const char* const start = p;
    while (p < end && !isSpace(*p)) ++p;
    const std::string_view text(start, static_cast<std::size_t>(p - start));
    const Column<Record>& field = layout.columns[column];
    if (field.integer != nullptr) {
      if (ParseIntegerQuickly(text, record.*field.integer) != NumberStatus::kOk) return false;
    } else {
      double& value = field.RealOf(record, plotSize);
      if (ParseRealQuickly(text, value) != NumberStatus::kOk || !FollowsRule(value, field.rule))
        return false;
    }
    if (++column < N) continue;
    column = 0;
    if (!piece.anyRecord) {
      piece.anyRecord = true;
      piece.firstPlot = record.plotNumber;
      piece.firstPlotSize = plotSize;
    } else if (record.plotNumber != piece.lastPlot) {
      piece.laterPlotSizes.push_back(plotSize);
    }
    piece.lastPlot = record.plotNumber;
    const SpeciesEntry* species = LookupSpecies(record.speciesCode);
    if (species == nullptr) {
      ++piece.unknownRecordCount;
      if (unknownCodes.insert(record.speciesCode).second) piece.unknownCodes.push_back(record.speciesCode);
      piece.leftOut.push_back(record);
      record = Record{};
      continue;
    }
    SetSpecies(record, *species);
    piece.records.push_back(record);
    record = Record{};
  }
  return column == 0;
}

// The records of a big regular file read in pieces on `threads` threads; nullopt when a piece
// holds anything but whole records of good numbers, or the file no records: then the
// one-thread reader reads the file again and says what it finds, with its line. The records,
// plots and unknown codes come out as the one-thread reader gives them: the pieces are joined
// in file order, and the plot areas added in file order.
template <class Record, std::size_t N>
std::optional<PlotFile<Record>> ReadPlotPieces(int fd, std::uint64_t size,
                                               const RecordLayout<Record, N>& layout,
                                               const ReadSplit& split, std::stop_token stop) {
  const int threads = split.threads;
  FilePieces pieces(fd, size, split.pieceBytes);
  if (!pieces.Open()) return std::nullopt;
  const std::size_t count = pieces.count();
  struct Slot {
    PieceRecords<Record> records;
    bool done = false;
    bool good = false;
  };
  std::vector<Slot> slots(count);
  std::mutex lock;
  std::condition_variable changed;
  std::size_t joined = 0;      // pieces joined so far, in order
  std::size_t next = 0;        // the next piece to take apart
  std::vector<std::vector<Record>> spare;  // emptied records of joined pieces
  bool abandoned = false;
  // Pieces taken apart ahead of the join wait, so that their records do not pile up.
  const std::size_t ahead = static_cast<std::size_t>(std::max(threads, 1)) + 2;

  const auto work = [&] {
    std::vector<char> buffer;
    for (;;) {
      std::size_t index;
      {
        std::unique_lock<std::mutex> hold(lock);
        changed.wait(hold, [&] { return abandoned || next >= count || next < joined + ahead; });
        if (abandoned || next >= count) return;
        index = next++;
      }
      PieceRecords<Record> piece;
      {
        // The records' room of a piece already joined, so that the pieces reuse their memory.
        const std::lock_guard<std::mutex> hold(lock);
        if (!spare.empty()) {
          piece.records = std::move(spare.back());
          spare.pop_back();
        }
      }
      std::string_view lines;
      bool good = false;
      try {
        good = !stop.stop_requested() && pieces.Read(index, buffer, lines) &&
               TakeApartPiece(lines, layout, piece);
      } catch (const std::bad_alloc&) {
        piece = {};  // the one-thread reader meets the same shortage and says so
      }
      {
        const std::lock_guard<std::mutex> hold(lock);
        slots[index].records = std::move(piece);
        slots[index].good = good;
        slots[index].done = true;
      }
      changed.notify_all();
    }
  };

  PlotFile<Record> file;
  if (split.holdRecords) {
    file.records.reserve(static_cast<std::size_t>(size / (2 * N) + 1));  // pages taken as filled
    AdviseHugePages(file.records.data(), file.records.capacity() * sizeof(Record));
  }
  bool anyRecord = false, good = true;
  int previousPlot = 0;
  std::unordered_set<int> unknownCodes;
  LeftOutSpeciesSums leftOut;
  std::vector<std::jthread> workers;
  const auto abandon = [&] {
    {
      const std::lock_guard<std::mutex> hold(lock);
      abandoned = true;
    }
    changed.notify_all();
    workers.clear();  // joins
  };
  try {
    for (int t = 0; t < std::max(threads, 1); ++t) workers.emplace_back(work);
    for (std::size_t i = 0; i < count && good; ++i) {
      PieceRecords<Record> piece;
      {
        std::unique_lock<std::mutex> hold(lock);
        changed.wait(hold, [&] { return slots[i].done; });
        good = slots[i].good;
        piece = std::move(slots[i].records);
        joined = i + 1;
        if (!good) abandoned = true;
      }
      changed.notify_all();
      if (!good) break;
      if (piece.anyRecord) {
        if (!anyRecord || piece.firstPlot != previousPlot) {
          ++file.plotCount;
          file.totalPlotArea += piece.firstPlotSize;
        }
        for (double plotSize : piece.laterPlotSizes) {
          ++file.plotCount;
          file.totalPlotArea += plotSize;
        }
        anyRecord = true;
        previousPlot = piece.lastPlot;
      }
      file.unknownRecordCount += piece.unknownRecordCount;
      for (int code : piece.unknownCodes)
        if (unknownCodes.insert(code).second) file.unknownCodes.push_back(code);
      for (const Record& left : piece.leftOut) {
        if constexpr (requires { left.dbh; }) {
          leftOut.Add(left.speciesCode, 0.0, left.dbh);
        } else {
          leftOut.Add(left.speciesCode, 0.0, NAN);
        }
      }
      if (split.holdRecords)
        file.records.insert(file.records.end(), piece.records.begin(), piece.records.end());
      else
        file.sourceRecords += piece.records.size();
      piece.records.clear();
      const std::lock_guard<std::mutex> hold(lock);
      spare.push_back(std::move(piece.records));
    }
  } catch (...) {
    abandon();
    throw;
  }
  abandon();
  if (stop.stop_requested()) {
    file = PlotFile<Record>{};
    file.error = kStoppedReading;
    return file;
  }
  if (!good || !anyRecord || !std::isfinite(file.totalPlotArea) ||
      !std::isfinite(1.0 / file.totalPlotArea))
    return std::nullopt;
  file.leftOutSpecies = leftOut.PerAcre(file.totalPlotArea);
  return file;
}

// The records of a file read again (streamed_records.h, which the readers include).
template <class Record, std::size_t N>
std::shared_ptr<RecordSource<Record>> StreamedSource(OpenedFile opened,
                                                     const RecordLayout<Record, N>& layout,
                                                     const ReadSplit& split, std::size_t records,
                                                     const std::string& path);

template <class Record, std::size_t N>
PlotFile<Record> ReadPlotFile(const std::string& path, const RecordLayout<Record, N>& layout,
                              NoRecords noRecords = NoRecords::kError,
                              std::stop_token stop = {}, const ReadSplit& split = {}) {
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
  // Records that are not held are read in pieces even on one thread: a walk reads them so.
  if ((split.threads > 1 || !split.holdRecords) && opened.size >= split.fromBytes) {
    std::optional<PlotFile<Record>> pieced =
        ReadPlotPieces(fileno(opened.stream.get()), opened.size, layout, split, stop);
    if (pieced) {
      if (!split.holdRecords && pieced->ok())
        pieced->source = StreamedSource(std::move(opened), layout, split, pieced->sourceRecords, path);
      return std::move(*pieced);
    }
    // Read again on one thread, which finds the first fault and its line.
    std::rewind(opened.stream.get());
    TokenStream again(opened.stream.get());
    return ReadPlotRecords(path, again, layout, opened.size, noRecords, stop);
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
