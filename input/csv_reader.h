#pragma once
// CSV text as RFC 4180 writes it, read from a stream one record at a time: fields separated by
// commas, fields in double quotes where they hold commas, quotes or line ends ("" for a quote),
// "\r\n", "\n" or a lone "\r" as line ends, UTF-8 with or without a byte order mark. Blank lines
// are passed over. Only one record is held at a time, and a record is never longer than the
// bound it is read with, so that a file of another kind (or an endless device) stops at its
// first record. CSV text never holds a NUL byte: one stops the reading.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace grove {

struct CsvFieldView {
  std::string_view text;  // quotes taken off, "" undone; valid until the next record
  bool quoted = false;
  std::int64_t line = 0;  // line of the file where the field starts
  int column = 0;         // 1-based field number in its record
};

class CsvReader {
 public:
  enum class Problem {
    kNone,
    kQuoteNotClosed,     // at problemLine(), problemColumn(): the quote that opened
    kTextAfterQuote,     // something other than a comma or a line end after a closing quote
    kNulByte,            // a NUL byte at problemLine(), problemColumn()
    kRecordTooLong,      // the record starting at recordLine() is longer than the bound
    kReadError,          // readError() holds the errno
  };

  CsvReader(std::FILE* stream, std::uint64_t maxRecordBytes);

  // The next record; false at the end of the stream or on a problem.
  bool Next();
  const std::vector<CsvFieldView>& fields() const { return fields_; }
  std::int64_t recordLine() const { return recordLine_; }
  // Bytes of the stream before the record (its first byte), and just after it (its line end
  // included).
  std::uint64_t recordBegin() const { return recordBegin_; }
  std::uint64_t recordEnd() const { return offset_; }

  // Goes on reading at `offset`, the start of a record found earlier on line `line`; false
  // when the stream cannot be positioned there.
  bool Seek(std::uint64_t offset, std::int64_t line);

  Problem problem() const { return problem_; }
  std::int64_t problemLine() const { return problemLine_; }
  int problemColumn() const { return problemColumn_; }
  int readError() const { return readError_; }
  // "line L, column C: ..." for the three problems of the text itself; empty for the others.
  std::string ProblemText() const;

  static constexpr std::size_t kChunkBytes = std::size_t{1} << 16;

 private:
  int Get();   // the next byte, or -1 at the end of the stream (or on a read error)
  int Peek();  // the next byte without taking it
  bool Fill();
  bool Fail(Problem problem, std::int64_t line, int column);
  // Takes the line end that starts with `c` ("\r\n" as one); false when c is not one.
  bool TakeLineEnd(int c);

  std::FILE* stream_;
  std::uint64_t maxRecordBytes_;
  std::vector<char> buffer_;
  std::size_t position_ = 0, end_ = 0;
  std::uint64_t offset_ = 0;  // bytes of the stream taken
  bool atEnd_ = false;
  std::int64_t line_ = 1;
  std::string text_;  // the fields of the record, one after the other
  struct Span {
    std::size_t start, length;
    bool quoted;
    std::int64_t line;
  };
  std::vector<Span> spans_;  // of the fields in text_
  std::vector<CsvFieldView> fields_;
  std::int64_t recordLine_ = 0;
  std::uint64_t recordBegin_ = 0;
  Problem problem_ = Problem::kNone;
  std::int64_t problemLine_ = 0;
  int problemColumn_ = 0;
  int readError_ = 0;
};

}  // namespace grove
