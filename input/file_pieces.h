#pragma once
// A big inventory file cut into pieces of whole lines, so that the pieces can be taken apart
// on several threads at once. Only the bytes of the pieces being read are in memory.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace grove {

class FilePieces {
 public:
  // Pieces of about `pieceBytes` bytes of the regular file `fd` of `size` bytes, after its
  // first line (the header). false from Open when the header line cannot be found near the
  // start of the file.
  FilePieces(int fd, std::uint64_t size, std::size_t pieceBytes);
  bool Open();

  std::size_t count() const { return count_; }

  // The whole lines of piece `index`: the lines that start in its stretch of bytes, the last
  // one up to and with its "\n". The bytes live in `buffer`. false on a read error or a line
  // longer than a piece, which the pieces do not hold whole.
  bool Read(std::size_t index, std::vector<char>& buffer, std::string_view& lines) const;

  static constexpr std::size_t kOverhangBytes = std::size_t{1} << 14;

 private:
  // Reads bytes [from, to) of the file into `buffer`.
  bool ReadBytes(std::uint64_t from, std::uint64_t to, std::vector<char>& buffer) const;

  int fd_;
  std::uint64_t size_;
  std::size_t pieceBytes_;
  std::uint64_t bodyStart_ = 0;  // the first byte after the header line
  std::size_t count_ = 0;
};

}  // namespace grove
