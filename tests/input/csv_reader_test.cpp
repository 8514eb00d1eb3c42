// The streaming CSV reader: what a record holds (quotes undone, line ends in quoted fields,
// blank lines, a byte order mark), where each field starts, the problems it stops at, and
// reading a record again from its place.

#include "input/csv_reader.h"

#include <stdio.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace grove {
namespace {

// std::unique_ptr calls its deleter only for a non-null pointer, so fclose never receives null.
struct StreamCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using Stream = std::unique_ptr<std::FILE, StreamCloser>;

// fmemopen reads from the string's own buffer without copying it, so `text` must outlive the
// stream and keep its size. That is why it is taken by reference, and why callers declare the
// string first. The length leaves out the terminating NUL.
Stream Open(std::string& text) {
  return Stream(fmemopen(text.data(), text.size(), "r"));
}

// The records as "field|field" lines, each field as L<line>:<text>, then the problem text.
std::string ReadAll(std::string text, std::uint64_t bound = 1 << 20) {
  const Stream stream = Open(text);
  CsvReader reader(stream.get(), bound);
  std::string shown;
  // Next() returns false both at the end of the input and at a problem; what follows the loop
  // tells them apart. After a good file the problem text adds nothing, so the expected strings
  // simply end with the last record.
  while (reader.Next()) {
    for (const CsvFieldView& field : reader.fields())
      shown += (field.column > 1 ? "|" : "") + std::string("L") + std::to_string(field.line) +
               ":" + std::string(field.text);
    shown += "\n";
  }
  if (reader.problem() == CsvReader::Problem::kRecordTooLong)
    shown += "too long at line " + std::to_string(reader.recordLine());
  else
    shown += reader.ProblemText();
  return shown;
}

// `text` is a std::string because some cases hold NUL bytes, at which a C string would end.
struct Case {
  const char* name;
  std::string text;
  const char* shown;
};

// Cases with a NUL give the length explicitly, or the constructor would stop at it: "v" in quotes,
// a NUL and a line feed make 5 bytes. The byte order mark is a literal of its own because the "a"
// after \xBF would otherwise be read as another hex digit.
const Case kCases[] = {
    {"plain", "a,b\n1,2\n", "L1:a|L1:b\nL2:1|L2:2\n"},
    {"no line end at the end", "a,b", "L1:a|L1:b\n"},
    {"empty fields", ",x,\n", "L1:|L1:x|L1:\n"},
    {"doubled quotes undone", "\"say \"\"hi\"\"\",\"\"\"\"\n", "L1:say \"hi\"|L1:\"\n"},
    {"commas in quotes", "\"a,b\",c\n", "L1:a,b|L1:c\n"},
    {"a quote inside an unquoted field stays", "ab\"c,d\n", "L1:ab\"c|L1:d\n"},
    {"line ends of three kinds", "a\r\nb\rc\nd", "L1:a\nL2:b\nL3:c\nL4:d\n"},
    {"line ends in quotes are kept and counted", "\"x\r\ny\",z\nw\n", "L1:x\r\ny|L2:z\nL3:w\n"},
    {"blank lines passed over", "\n\r\na\n\n\nb\n", "L3:a\nL6:b\n"},
    {"byte order mark", "\xEF\xBB\xBF" "a,b\n", "L1:a|L1:b\n"},
    {"a quote that never closes", "a\n\"open,\nmore\n",
     "L1:a\nline 2, column 1: the quoted field is not closed: a double quote is missing"},
    {"text after the closing quote", "x,\"a\"b\n",
     "line 1, column 2: text follows the closing double quote of the field; a quote inside a "
     "quoted field is written twice (\"\")"},
    {"NUL in a field", std::string("ok\nt.txt\0junk,v\n", 15),
     "L1:ok\nline 2, column 1: a NUL byte, which no text holds"},
    {"NUL in a quoted field", std::string("a,\"v\0w\"\n", 8),
     "line 1, column 2: a NUL byte, which no text holds"},
    {"NUL after a quoted field", std::string("\"v\"\0\n", 5),
     "line 1, column 1: a NUL byte, which no text holds"},
};

TEST(CsvReader, RecordsFieldsAndProblems) {
  for (const Case& c : kCases) EXPECT_EQ(ReadAll(c.text), c.shown) << c.name;
}

TEST(CsvReader, ARecordLongerThanTheBoundStopsAtItsLine) {
  EXPECT_EQ(ReadAll("ab\n" + std::string(40, 'x') + "\n", 16), "L1:ab\ntoo long at line 2");
  // An open quote runs into the bound too, however many lines follow.
  EXPECT_EQ(ReadAll("ab\n\"" + std::string(10, '\n') + std::string(20, 'x'), 16),
            "L1:ab\ntoo long at line 2");
  // Exactly 16 characters pass a bound of 16, so the line end does not count towards it.
  EXPECT_EQ(ReadAll(std::string(16, 'x') + "\n", 16), "L1:" + std::string(16, 'x') + "\n");
}

TEST(CsvReader, ARecordIsReadAgainFromItsPlace) {
  std::string text = "h\n\"a\nb\",1\n\nc,2\n";
  const Stream stream = Open(text);
  CsvReader reader(stream.get(), 1 << 20);
  ASSERT_TRUE(reader.Next());
  ASSERT_TRUE(reader.Next());
  // Copied now, because the next Next() moves the reader on to another record. The quoted record
  // covers bytes 2 up to 10, its line end included.
  const std::uint64_t begin = reader.recordBegin(), end = reader.recordEnd();
  EXPECT_EQ(text.substr(begin, end - begin), "\"a\nb\",1\n");
  ASSERT_TRUE(reader.Next());
  EXPECT_EQ(reader.fields()[0].text, "c");
  EXPECT_EQ(reader.recordLine(), 5);
  EXPECT_FALSE(reader.Next());

  // An offset does not tell its line, so the caller passes the line along with it. This seek also
  // has to work after Next() has reached the end of the input.
  ASSERT_TRUE(reader.Seek(begin, 2));
  ASSERT_TRUE(reader.Next());
  EXPECT_EQ(reader.fields()[0].text, "a\nb");
  EXPECT_EQ(reader.fields()[1].line, 3);
  EXPECT_EQ(reader.recordEnd(), end);
}

}  // namespace
}  // namespace grove
