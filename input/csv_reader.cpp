/*
 * Splits a byte stream into records with a one-byte lookahead over a refilled buffer. Next gathers
 * the unescaped text of all fields in one string, notes where each lies, and makes the views at
 * the end. Offsets and line numbers advance as bytes are taken, so a record's start can later be
 * handed to Seek. A problem is remembered and stops further calls until a Seek succeeds.
 */
#include "input/csv_reader.h"

#include <cerrno>

namespace grove {

CsvReader::CsvReader(std::FILE* stream, std::uint64_t maxRecordBytes)
    : stream_(stream), maxRecordBytes_(maxRecordBytes), buffer_(kChunkBytes) {}

bool CsvReader::Fill() {
  if (atEnd_) return false;
  // Cleared first so that an old errno is not reported; EIO stands in when the failed read sets
  // none. A short read is no end: only zero bytes set atEnd_.
  errno = 0;
  const std::size_t got = std::fread(buffer_.data(), 1, buffer_.size(), stream_);
  position_ = 0;
  end_ = got;
  if (got == 0) {
    if (std::ferror(stream_)) readError_ = errno != 0 ? errno : EIO;
    atEnd_ = true;
    return false;
  }
  return true;
}

int CsvReader::Peek() {
  if (position_ == end_ && !Fill()) return -1;
  // The cast keeps byte 0xFF at 255, apart from the -1 that means the end.
  return static_cast<unsigned char>(buffer_[position_]);
}

int CsvReader::Get() {
  const int c = Peek();
  if (c >= 0) {
    ++position_;
    ++offset_;
  }
  return c;
}

bool CsvReader::TakeLineEnd(int c) {
  if (c == '\n') {
    ++line_;
    return true;
  }
  if (c != '\r') return false;
  // The caller has already taken c. Peek refills when needed, so "\r\n" split between two chunks
  // still counts as one line.
  if (Peek() == '\n') Get();
  ++line_;
  return true;
}

bool CsvReader::Fail(Problem problem, std::int64_t line, int column) {
  problem_ = problem;
  problemLine_ = line;
  problemColumn_ = column;
  fields_.clear();
  return false;
}

bool CsvReader::Next() {
  fields_.clear();
  spans_.clear();
  text_.clear();
  if (problem_ != Problem::kNone) return false;
  // Peek comes before the size test because it fills the buffer. The mark counts in offset_, so
  // recordBegin stays a true stream position.
  if (offset_ == 0 && Peek() == 0xEF && end_ - position_ >= 3 &&
      std::string_view(buffer_.data() + position_, 3) == "\xEF\xBB\xBF") {
    position_ += 3;
    offset_ += 3;
  }
  for (;;) {  // blank lines
    const int c = Peek();
    if (c < 0) return readError_ == 0 ? false : Fail(Problem::kReadError, line_, 1);
    if (c != '\n' && c != '\r') break;
    TakeLineEnd(Get());
  }
  recordBegin_ = offset_;
  recordLine_ = line_;
  // Counts stream bytes, quotes and commas included, not unescaped text: with a bound of 10, the
  // eleventh byte fails if it is taken inside a field.
  const auto tooLong = [&] { return offset_ - recordBegin_ > maxRecordBytes_; };

  int column = 1;
  for (;; ++column) {
    // A position rather than a view, since text_ may move as it grows.
    const std::size_t start = text_.size();
    const std::int64_t fieldLine = line_;
    const bool quoted = Peek() == '"';
    if (quoted) {
      Get();
      for (;;) {
        const int c = Get();
        if (tooLong()) return Fail(Problem::kRecordTooLong, recordLine_, column);
        if (c < 0)
          return readError_ != 0 ? Fail(Problem::kReadError, line_, column)
                                 : Fail(Problem::kQuoteNotClosed, fieldLine, column);
        if (c == 0) return Fail(Problem::kNulByte, line_, column);
        if (c == '"') {
          // A quote followed by another is one literal quote, so "a""b" gives a"b; followed by
          // anything else it closes the field.
          if (Peek() != '"') break;
          Get();
          text_ += '"';
          continue;
        }
        text_ += static_cast<char>(c);
        // Line ends inside quotes are kept as written. c remains '\r' after the '\n' is taken, so
        // the pair advances line_ once.
        if (c == '\r' && Peek() == '\n') text_ += static_cast<char>(Get());
        if (c == '\r' || c == '\n') ++line_;
      }
      const int after = Peek();
      if (after >= 0 && after != ',' && after != '\r' && after != '\n')
        return Fail(after == 0 ? Problem::kNulByte : Problem::kTextAfterQuote, line_, column);
    } else {
      for (;;) {
        const int c = Peek();
        if (c < 0 || c == ',' || c == '\r' || c == '\n') break;
        if (c == 0) return Fail(Problem::kNulByte, line_, column);
        text_ += static_cast<char>(Get());
        if (tooLong()) return Fail(Problem::kRecordTooLong, recordLine_, column);
      }
    }
    spans_.push_back({start, text_.size() - start, quoted, fieldLine});
    // Takes the separator. After a comma the loop runs again even at the end of the stream, so
    // "a," gives two fields, the second empty. At the end c is -1, which TakeLineEnd ignores.
    const int c = Get();
    if (c == ',') continue;
    if (c < 0 && readError_ != 0) return Fail(Problem::kReadError, line_, column);
    TakeLineEnd(c);
    break;
  }
  fields_.reserve(spans_.size());
  for (std::size_t i = 0; i < spans_.size(); ++i)
    fields_.push_back({std::string_view(text_).substr(spans_[i].start, spans_[i].length),
                       spans_[i].quoted, spans_[i].line, static_cast<int>(i) + 1});
  return true;
}

bool CsvReader::Seek(std::uint64_t offset, std::int64_t line) {
  // Fill asks ferror after an empty read, so an error flag left from before would turn a plain end
  // into a read error.
  std::clearerr(stream_);
  if (fseeko(stream_, static_cast<off_t>(offset), SEEK_SET) != 0) {
    readError_ = errno;
    problem_ = Problem::kReadError;
    return false;
  }
  // Drops the buffered bytes, which belong to the old position; the next Peek reads from the new
  // one.
  position_ = end_ = 0;
  offset_ = offset;
  line_ = line;
  atEnd_ = false;
  problem_ = Problem::kNone;
  readError_ = 0;
  return true;
}

std::string CsvReader::ProblemText() const {
  const std::string where =
      "line " + std::to_string(problemLine_) + ", column " + std::to_string(problemColumn_) + ": ";
  switch (problem_) {
    case Problem::kQuoteNotClosed:
      return where + "the quoted field is not closed: a double quote is missing";
    case Problem::kTextAfterQuote:
      return where +
             "text follows the closing double quote of the field; a quote inside a quoted field "
             "is written twice (\"\")";
    case Problem::kNulByte: return where + "a NUL byte, which no text holds";
    default: return {};
  }
}

}  // namespace grove
