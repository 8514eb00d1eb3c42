#include "input/tokenizer.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace grove {
namespace {

// What a scanf-style conversion makes of the whole token, or false when it does not take the
// whole token.
bool ScanWholeReal(const std::string& text, double& value) {
  int used = 0;
  return std::sscanf(text.c_str(), "%lf%n", &value, &used) == 1 &&
         used == static_cast<int>(text.size());
}
bool ScanWholeInteger(const std::string& text, int& value) {
  int used = 0;
  return std::sscanf(text.c_str(), "%d%n", &value, &used) == 1 &&
         used == static_cast<int>(text.size());
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(ParseReal, EqualsScanfToTheLastBit) {
  const char* tokens[] = {
      "10.5", "+10.5", "-10.5", "0", "-0", "-0.0", ".5", "5.", "+.5", "-.5", "007.250",
      "1e3", "1E3", "1e+03", "1E-3", "+1.5e+2", "-2.5E-2", "1.e5", ".1e1", "0.1", "0.3",
      "0.04154172", "0.0033373", "2.2250738585072011e-308", "2.2250738585072014e-308",
      "4.9e-324", "1e-310", "1e-400", "1.7976931348623157e308", "9007199254740993",
      "123456789012345678901234567890", "0.1000000000000000055511151231257827021181583404541015625",
      "1.00000000000000011102230246251565404236316680908203125",
      "00000000000000000000000000000000000000000000000000000000000000000000000000000000001.5",
  };
  for (const char* token : tokens) {
    double expected = 0.0;
    ASSERT_TRUE(ScanWholeReal(token, expected)) << token;
    double value = -1.0;
    EXPECT_EQ(ParseReal(token, value), NumberStatus::kOk) << token;
    EXPECT_TRUE(SameBits(value, expected)) << token << ": " << value << " vs " << expected;
  }
}

TEST(ParseReal, RefusesWhatScanfDoesNotTakeWhole) {
  const char* tokens[] = {"1O.5", "10,5", "e5", "+-1", "-+1", "--1", "++1", ".",
                          "+", "-", "1.2.3", "12a", "abc", "0x", "1e5.5", "1..2", "\xEF\xBB\xBF" "1"};
  for (const char* token : tokens) {
    double scanned = 0.0;
    EXPECT_FALSE(ScanWholeReal(token, scanned)) << token;
    double value = 7.0;
    EXPECT_EQ(ParseReal(token, value), NumberStatus::kNotANumber) << token;
    EXPECT_EQ(value, 7.0) << token;
  }
}

TEST(ParseReal, RefusesFormsWithoutTheirDigits) {
  // The C standard makes these a matching failure. glibc's scanf takes them whole all the same
  // ("1e" as 1, "0x." as 0), since it cannot push back more than one character; strtod does
  // not. A cut exponent is far more likely a typing slip than a 1.
  for (const char* token : {"1e", "1e+", "2.5E-", "+1e", "0x.", "0x.p1", "0x1p", "0x1p-"}) {
    double value = 7.0;
    EXPECT_EQ(ParseReal(token, value), NumberStatus::kNotANumber) << token;
  }
}

TEST(ParseReal, RefusesHexadecimalForms) {
  // scanf and strtod take these; an inventory is written in decimal, and "0x10" as 16 would
  // be a typing slip taken for a value.
  for (const char* token : {"0x1p3", "0X1.8P1", "-0x.8p0", "+0x10", "0x1", "0x10", "0x1p4",
                            "0x1p-2", "0x1p2000"}) {
    double value = 7.0;
    EXPECT_EQ(ParseReal(token, value), NumberStatus::kNotANumber) << token;
    EXPECT_EQ(value, 7.0) << token;
    int whole = 7;
    EXPECT_EQ(ParseInteger(token, whole), NumberStatus::kNotANumber) << token;
  }
}

TEST(ParseReal, RefusesWhatIsNotFinite) {
  // scanf takes these; no inventory value can be infinite or undefined.
  for (const char* token : {"inf", "-inf", "+inf", "INFINITY", "nan", "-nan", "1e400",
                            "-1e999"}) {
    double value = 0.0;
    EXPECT_TRUE(ScanWholeReal(token, value)) << token;
    EXPECT_EQ(ParseReal(token, value), NumberStatus::kNotFinite) << token;
  }
  double value = 0.0;
  EXPECT_EQ(ParseReal("NaN(123)", value), NumberStatus::kNotFinite);
}

TEST(ParseInteger, EqualsScanf) {
  for (const char* token : {"0", "-0", "+0", "7", "+7", "-7", "007", "802", "2147483647",
                            "+2147483647", "-2147483648", "-000000000002147483648",
                            "0000000000000000000000000000000000012"}) {
    int expected = 0;
    ASSERT_TRUE(ScanWholeInteger(token, expected)) << token;
    int value = -1;
    EXPECT_EQ(ParseInteger(token, value), NumberStatus::kOk) << token;
    EXPECT_EQ(value, expected) << token;
  }
}

struct IntegerCase {
  const char* token;
  NumberStatus status;
};

TEST(ParseInteger, WhatIsNotA32BitWholeNumber) {
  const IntegerCase cases[] = {
      {"2147483648", NumberStatus::kOutOfRange},
      {"-2147483649", NumberStatus::kOutOfRange},
      {"+99999999999999999999999", NumberStatus::kOutOfRange},
      {"12.5", NumberStatus::kNotWhole},
      {"-0.5", NumberStatus::kNotWhole},
      {"inf", NumberStatus::kNotWhole},
      {"12.0", NumberStatus::kWrittenAsReal},
      {"1e3", NumberStatus::kWrittenAsReal},
      {"802.", NumberStatus::kWrittenAsReal},
      {"abc", NumberStatus::kNotANumber},
      {"8O2", NumberStatus::kNotANumber},
      {"+", NumberStatus::kNotANumber},
      {"-", NumberStatus::kNotANumber},
      {"+-1", NumberStatus::kNotANumber},
      {"12a", NumberStatus::kNotANumber},
      {"99999999999x", NumberStatus::kNotANumber},
  };
  for (const IntegerCase& c : cases) {
    int value = 5;
    EXPECT_EQ(ParseInteger(c.token, value), c.status) << c.token;
    EXPECT_EQ(value, 5) << c.token;
  }
}

struct Split {
  std::string text;
  std::int64_t line;
  bool startsLine;
  bool operator==(const Split&) const = default;
};

// A stream of the text, as a file would give it.
struct TextStream {
  explicit TextStream(std::string_view text) : file(std::tmpfile()) {
    std::fwrite(text.data(), 1, text.size(), file);
    std::rewind(file);
  }
  ~TextStream() { std::fclose(file); }
  std::FILE* file;
};

std::vector<Split> SplitWithChunks(std::string_view text, std::size_t chunkBytes) {
  std::vector<Split> tokens;
  TextStream stream(text);
  TokenStream tokenizer(stream.file, chunkBytes);
  Token token;
  while (tokenizer.Next(token)) tokens.push_back({std::string(token.text), token.line, token.startsLine});
  EXPECT_EQ(tokenizer.problem(), TokenStream::Problem::kNone);
  return tokens;
}

// The tokens of the text, the same whatever size of chunk the stream is read in: a token, a
// "\r\n" or a line may be cut at any byte.
std::vector<Split> SplitAll(std::string_view text) {
  const std::vector<Split> tokens = SplitWithChunks(text, TokenStream::kChunkBytes);
  for (std::size_t chunk : {1, 2, 3, 5, 8}) {
    EXPECT_EQ(SplitWithChunks(text, chunk), tokens) << "chunks of " << chunk << " bytes";
  }
  return tokens;
}

TEST(Tokenizer, SkipsTheHeaderAndCountsLines) {
  const std::vector<Split> expected = {{"1", 2, true}, {"2.5", 2, false}, {"3", 3, true}, {"4", 5, true}};
  const char* texts[] = {
      "A B C\n1 2.5\n3\n\n4\n",
      "A B C\n1 2.5\n3\n\n4",                         // no final line end
      "A B C\r\n1 2.5\r\n3\r\n\r\n4\r\n",             // Windows line ends
      "A B C\r1 2.5\r3\r\r4\r",                       // old Macintosh line ends
      "\xEF\xBB\xBF" "A B C\n1\t2.5 \t\n  3\v\f\n\n\t4",  // byte-order mark, tabs, blanks
      "1 2 3 header with numbers\n1 2.5\n3\n\n4\n",
  };
  for (const char* text : texts) EXPECT_EQ(SplitAll(text), expected) << text;
}

// The tokens of a whole text in memory, the plain way: the reference for the stream.
std::vector<Split> SplitPlainly(const std::string& text) {
  std::vector<Split> tokens;
  std::size_t i = 0;
  std::int64_t line = 1;
  bool header = true, lineStart = false;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n' || c == '\r') {
      i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      ++line;
      header = false;
      lineStart = true;
    } else if (c == ' ' || c == '\t' || c == '\v' || c == '\f' || header) {
      ++i;
    } else {
      const std::size_t start = i;
      while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
      tokens.push_back({text.substr(start, i - start), line, lineStart});
      lineStart = false;
    }
  }
  return tokens;
}

// Texts of line ends, blanks and short tokens in every order, from a fixed generator: the
// stream splits each as the plain reading does, whatever the chunk size (SplitAll compares
// chunks of 1 to 8 bytes).
TEST(Tokenizer, AnyCutOfTheStreamGivesTheSameTokens) {
  const char* pieces[] = {"\n", "\r", "\r\n", " ", "\t", "1", "22", "-3.5e1", "abc", "\n\n", "\r\r\n"};
  unsigned state = 12345;
  for (int text = 0; text < 200; ++text) {
    std::string generated;
    const int count = 1 + text % 40;
    for (int i = 0; i < count; ++i) {
      state = state * 1103515245u + 12345u;
      generated += pieces[(state >> 16) % std::size(pieces)];
    }
    EXPECT_EQ(SplitAll(generated), SplitPlainly(generated)) << generated;
  }
}

TEST(Tokenizer, OnlyAHeader) {
  EXPECT_TRUE(SplitAll("").empty());
  EXPECT_TRUE(SplitAll("1 2 3 4 5 6 7").empty());
  EXPECT_TRUE(SplitAll("1 2 3 4 5 6 7\n").empty());
  EXPECT_TRUE(SplitAll("header\n \t\r\n\n").empty());
}

TEST(Tokenizer, TokensAreWhatLiesBetweenWhiteSpace) {
  const std::string text = std::string("h\n1O.5 a,b ") + '\0' + "x\x80 \"q\"";
  const std::vector<Split> expected = {
      {"1O.5", 2, true}, {"a,b", 2, false}, {std::string("\0x\x80", 3), 2, false}, {"\"q\"", 2, false}};
  EXPECT_EQ(SplitAll(text), expected);
}

TEST(QuoteToken, ShowsTheTextSafely) {
  EXPECT_EQ(QuoteToken("1O.5"), "\"1O.5\"");
  EXPECT_EQ(QuoteToken(std::string("a\0b\x01\x7F", 5)), "\"a\\x00b\\x01\\x7F\"");
  EXPECT_EQ(QuoteToken("10\xC2\xBD"), "\"10\xC2\xBD\"");           // a whole UTF-8 character
  EXPECT_EQ(QuoteToken("10\xC2"), "\"10\\xC2\"");                 // a cut one
  EXPECT_EQ(QuoteToken(std::string(41, '9')), "\"" + std::string(40, '9') + "...\"");
  EXPECT_EQ(QuoteToken(std::string(40, '9')), "\"" + std::string(40, '9') + "\"");
}

}  // namespace
}  // namespace grove
