#pragma once
// A big inventory file's records read again while the projections walk them: a few threads
// take the file's pieces apart into a ring of a few pieces' room, and a piece's room is taken
// for a later piece once every walker has left it. The records come out as the first reading
// found them; a file that no longer reads the same (edited, cut short) ends the walk, and the
// walk's Error() says so.

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "input/plot_file_reader.h"
#include "input/regular_file.h"

namespace grove {

template <class Record, std::size_t N>
class PieceWalk final : public RecordPieces<Record> {
 public:
  PieceWalk(std::FILE* file, std::uint64_t size, const RecordLayout<Record, N>& layout,
            const ReadSplit& split, std::size_t records, FileIdentity identity, std::string path,
            int walkers, int threads, typename RecordSource<Record>::Prepare prepare)
      : file_(file), pieces_(fileno(file), size, split.pieceBytes), layout_(layout),
        expectedRecords_(records), identity_(identity), path_(std::move(path)),
        walkers_(std::max(walkers, 1)), prepare_(std::move(prepare)) {
    const int makers = std::max(threads, 1);
    if (!pieces_.Open()) {
      failed_ = true;
      return;
    }
    count_ = pieces_.count();
    slots_.resize(static_cast<std::size_t>(2 * makers + 2));
    for (int t = 0; t < makers; ++t) makers_.emplace_back([this] { Make(); });
  }

  ~PieceWalk() override {
    GiveUp();
    makers_.clear();  // joins
  }

  bool Take(std::size_t index, RecordPiece<Record>& piece) override {
    std::unique_lock<std::mutex> hold(lock_);
    Slot& slot = slots_[index % slots_.size()];
    pieceMade_.wait(hold, [&] {
      return stopped_ || index >= count_ || (slot.ready && slot.index == index);
    });
    if (stopped_ || index >= count_) return false;
    const std::span<const Record> records(slot.records);
    piece = {slot.records, {}, records.subspan(slot.kept)};
    piece.records = piece.records.first(slot.kept);
    return true;
  }

  void Leave(std::size_t index) override {
    {
      const std::lock_guard<std::mutex> hold(lock_);
      Slot& slot = slots_[index % slots_.size()];
      if (--slot.walkersLeft > 0) return;
      slot.ready = false;
      ++freed_;
    }
    roomFreed_.notify_one();
  }

  void GiveUp() override {
    {
      const std::lock_guard<std::mutex> hold(lock_);
      stopped_ = true;
    }
    pieceMade_.notify_all();
    roomFreed_.notify_all();
  }

  bool WalkersRunApart() const override { return true; }

  std::string Error() const override {
    const std::lock_guard<std::mutex> hold(lock_);
    return failed_ ? FileChangedError(path_) : std::string();
  }

 private:
  struct Slot {
    std::vector<Record> records;
    std::size_t kept = 0;  // records[kept..] are left out
    std::size_t index = 0;
    int walkersLeft = 0;
    bool ready = false;
  };

  void Make() {
    std::vector<char> buffer;
    PieceRecords<Record> piece;
    for (;;) {
      std::size_t index;
      {
        std::unique_lock<std::mutex> hold(lock_);
        roomFreed_.wait(hold, [&] {
          return stopped_ || next_ >= count_ || next_ < freed_ + slots_.size();
        });
        if (stopped_ || next_ >= count_) return;
        index = next_++;
        piece.records = std::move(slots_[index % slots_.size()].records);
      }
      piece.records.clear();
      piece.leftOut.clear();
      piece.laterPlotSizes.clear();
      piece.unknownCodes.clear();
      piece.anyRecord = false;
      piece.unknownRecordCount = 0;
      std::string_view lines;
      bool good = false;
      std::size_t kept = 0;
      try {
        good = pieces_.Read(index, buffer, lines) && TakeApartPiece(lines, layout_, piece);
        if (good) kept = prepare_(piece.records);
      } catch (const std::bad_alloc&) {
        good = false;
      }
      {
        const std::lock_guard<std::mutex> hold(lock_);
        Slot& slot = slots_[index % slots_.size()];
        slot.records = std::move(piece.records);
        slot.kept = kept;
        slot.index = index;
        slot.walkersLeft = walkers_;
        slot.ready = true;
        recordsMade_ += slot.records.size();
        if (!good) failed_ = stopped_ = true;
        if (++made_ == count_ && !FileIsAsRead()) failed_ = stopped_ = true;
        if (stopped_) roomFreed_.notify_all();
      }
      pieceMade_.notify_all();
    }
  }

  // Once every piece is made: the same count of records, from the same file.
  bool FileIsAsRead() const {
    FileIdentity now;
    return recordsMade_ == expectedRecords_ && IdentityOfOpenFile(file_, now) && now == identity_;
  }

  std::FILE* file_;
  FilePieces pieces_;
  const RecordLayout<Record, N>& layout_;
  std::size_t expectedRecords_;
  FileIdentity identity_;
  std::string path_;
  int walkers_;
  typename RecordSource<Record>::Prepare prepare_;

  mutable std::mutex lock_;
  // Walkers wait for their next piece, makers for a slot: each wakes only those it concerns.
  std::condition_variable pieceMade_;
  std::condition_variable roomFreed_;
  std::vector<Slot> slots_;
  std::size_t count_ = 0;
  std::size_t next_ = 0;   // the next piece to take apart
  std::size_t freed_ = 0;  // pieces every walker has left, the first ones of the file
  std::size_t made_ = 0;
  std::size_t recordsMade_ = 0;
  bool stopped_ = false;
  bool failed_ = false;
  std::vector<std::jthread> makers_;
};

template <class Record, std::size_t N>
class StreamedRecords final : public RecordSource<Record> {
 public:
  StreamedRecords(OpenedFile opened, const RecordLayout<Record, N>& layout, ReadSplit split,
                  std::size_t records, std::string path)
      : opened_(std::move(opened)), layout_(layout), split_(split), records_(records),
        path_(std::move(path)) {
    IdentityOfOpenFile(opened_.stream.get(), identity_);
  }

  std::unique_ptr<RecordPieces<Record>> Walk(
      int walkers, int threads, typename RecordSource<Record>::Prepare prepare) override {
    return std::make_unique<PieceWalk<Record, N>>(opened_.stream.get(), opened_.size, layout_,
                                                  split_, records_, identity_, path_, walkers,
                                                  threads, std::move(prepare));
  }

 private:
  OpenedFile opened_;
  const RecordLayout<Record, N>& layout_;
  ReadSplit split_;
  std::size_t records_;
  std::string path_;
  FileIdentity identity_;
};

template <class Record, std::size_t N>
std::shared_ptr<RecordSource<Record>> StreamedSource(OpenedFile opened,
                                                     const RecordLayout<Record, N>& layout,
                                                     const ReadSplit& split, std::size_t records,
                                                     const std::string& path) {
  return std::make_shared<StreamedRecords<Record, N>>(std::move(opened), layout, split, records,
                                                      path);
}

}  // namespace grove
