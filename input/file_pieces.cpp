#include "input/file_pieces.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace grove {

FilePieces::FilePieces(int fd, std::uint64_t size, std::size_t pieceBytes)
    : fd_(fd), size_(size), pieceBytes_(std::max<std::size_t>(pieceBytes, 1)) {}

bool FilePieces::ReadBytes(std::uint64_t from, std::uint64_t to, std::vector<char>& buffer) const {
  to = std::min(to, size_);
  buffer.resize(static_cast<std::size_t>(to > from ? to - from : 0));
  std::size_t got = 0;
  while (got < buffer.size()) {
    const ssize_t n = pread(fd_, buffer.data() + got, buffer.size() - got,
                            static_cast<off_t>(from + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;  // an error, or a file that became shorter
    got += static_cast<std::size_t>(n);
  }
  return true;
}

bool FilePieces::Open() {
  // The header line ends at its first "\n", "\r\n" or lone "\r", as the one-thread reader
  // finds it.
  std::vector<char> start;
  if (!ReadBytes(0, std::max<std::size_t>(pieceBytes_, kOverhangBytes), start)) return false;
  const auto end = std::find_if(start.begin(), start.end(), [](char c) { return c == '\n' || c == '\r'; });
  if (end == start.end()) return false;
  std::size_t body = static_cast<std::size_t>(end - start.begin()) + 1;
  if (*end == '\r') {
    if (body == start.size()) return false;  // "\r\n" or not: the next byte says
    if (start[body] == '\n') ++body;
  }
  bodyStart_ = body;
  count_ = static_cast<std::size_t>((size_ - bodyStart_ + pieceBytes_ - 1) / pieceBytes_);
  return true;
}

bool FilePieces::Read(std::size_t index, std::vector<char>& buffer, std::string_view& lines) const {
  const std::uint64_t low = bodyStart_ + index * pieceBytes_;
  const std::uint64_t high = std::min(size_, low + pieceBytes_);
  // From the byte before the stretch (a "\n" there: a line starts at `low`) to a little
  // beyond it, where the last line that starts inside ends; a long last line takes a second
  // read of a whole piece more.
  const std::uint64_t from = index == 0 ? low : low - 1;
  for (const std::uint64_t beyond : {std::uint64_t{kOverhangBytes}, std::uint64_t{pieceBytes_}}) {
    if (!ReadBytes(from, high + beyond, buffer)) return false;
    const char* bytes = buffer.data();
    const char* stop = bytes + buffer.size();
    const char* begin = bytes;
    if (index > 0) {
      begin = static_cast<const char*>(std::memchr(bytes, '\n', buffer.size()));
      if (begin == nullptr) continue;
      ++begin;
    }
    const char* lastStart = bytes + (high - from);  // lines starting before it are this piece's
    if (begin >= lastStart) {
      lines = {};  // one line runs through the whole stretch: an earlier piece holds it
      return true;
    }
    if (high == size_) {
      lines = std::string_view(begin, static_cast<std::size_t>(stop - begin));
      return true;
    }
    const char* lineEnd = static_cast<const char*>(
        std::memchr(lastStart - 1, '\n', static_cast<std::size_t>(stop - (lastStart - 1))));
    if (lineEnd == nullptr) continue;
    lines = std::string_view(begin, static_cast<std::size_t>(lineEnd + 1 - begin));
    return true;
  }
  return false;
}

}  // namespace grove
