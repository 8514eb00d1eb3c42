#pragma once
// The records of one inventory file as the projections walk them: piece after piece in file
// order. A file's records held in memory are one piece; a big file's are read again piece by
// piece while the projections take them (StreamedRecords), so that only the pieces between
// the slowest and the fastest walker are in memory, whatever the size of the file.

#include <cstddef>
#include <exception>
#include <span>
#include <string>
#include <vector>

namespace grove {

template <class Record>
struct RecordPiece {
  std::span<Record> records;
  // Trees or stems per acre of each record (PlotFile::expansions); empty: none of their own.
  std::span<const double> expansions;
  // Records that the walk's preparation left out (RecordSource::Walk), in file order.
  std::span<const Record> leftOut;
};

template <class Record>
class RecordPieces {
 public:
  virtual ~RecordPieces() = default;
  // Piece `index` once it is ready; false after the last piece, or once the walk was given
  // up. A walker takes the pieces 0, 1, 2, ... and leaves each before it takes the next.
  virtual bool Take(std::size_t index, RecordPiece<Record>& piece) = 0;
  virtual void Leave(std::size_t index) = 0;
  // Ends the walk for every walker (a walker that failed): Take gives false from now on.
  virtual void GiveUp() = 0;
  // Whether each walker must run on a thread of its own: a walker waits for pieces that the
  // others make room for.
  virtual bool WalkersRunApart() const = 0;
  // Once the walk is over: why it ended before the file's end (the file changed since it was
  // first read), else empty.
  virtual std::string Error() const { return {}; }
};

// Records held in memory: one piece, always ready.
template <class Record>
class HeldRecords final : public RecordPieces<Record> {
 public:
  HeldRecords(std::vector<Record>& records, const std::vector<double>& expansions)
      : records_(records), expansions_(expansions) {}
  bool Take(std::size_t index, RecordPiece<Record>& piece) override {
    if (index > 0) return false;
    piece = {records_, expansions_, {}};
    return true;
  }
  void Leave(std::size_t) override {}
  void GiveUp() override {}
  bool WalkersRunApart() const override { return false; }

 private:
  std::span<Record> records_;
  std::span<const double> expansions_;
};

// Calls walk(piece) for every piece in file order; a walker that throws gives up the walk
// for all, so that no other walker waits for it.
template <class Record, class Walk>
void ForEachPiece(RecordPieces<Record>& pieces, const Walk& walk) {
  RecordPiece<Record> piece;
  try {
    for (std::size_t i = 0; pieces.Take(i, piece); ++i) {
      walk(piece);
      pieces.Leave(i);
    }
  } catch (...) {
    pieces.GiveUp();
    throw;
  }
}

// Calls walk(record, expansion) for every record in file order; expansion 0 for a record
// without one of its own.
template <class Record, class Walk>
void ForEachRecord(RecordPieces<Record>& pieces, const Walk& walk) {
  ForEachPiece(pieces, [&](const RecordPiece<Record>& piece) {
    const bool expanded = !piece.expansions.empty();
    for (std::size_t i = 0; i < piece.records.size(); ++i)
      walk(piece.records[i], expanded ? piece.expansions[i] : 0.0);
  });
}

}  // namespace grove
