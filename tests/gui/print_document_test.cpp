// The printer font size rule and the print document with its table heads.

#include "viewer/print_document.h"

#include <gtest/gtest.h>

#include <vector>

namespace grove {
namespace {

TEST(PrintFontSize, LeadingWholeNumberInRangeElseTen) {
  struct Case {
    const char* field;
    int size;
  };
  const Case cases[] = {
      {"12", 12},
      {"18", 18},
      {"19", 10},
      {"5", 10},
      {"-8", 10},
      {"0x10", 10},
      {"", 10},
      {"11.5", 11},
      {"12pt", 12},
      {"   12", 12},
      {"\t8", 8},
      {"6", 6},
      {"+14", 14},
      {"abc", 10},
      {"-", 10},
      {"9 10", 9},
      {"010", 10},
      {"017", 17},
      {"99999999999999999999", 10},
      {"- 12", 10},
      {"7\n", 7},
  };
  for (const Case& c : cases) EXPECT_EQ(PrintFontSize(c.field), c.size) << '"' << c.field << '"';
}

TEST(PrintDocument, WrapsTheTextInAPreformattedElementAndEscapesMarkup) {
  struct Case {
    const char* text;
    const char* body;
  };
  const Case cases[] = {
      {"", ""},
      {"AN OUTPUT FILE MUST BE SELECTED TO SEE RESULTS",
       "AN OUTPUT FILE MUST BE SELECTED TO SEE RESULTS"},
      // Runs of blanks, tabs and line ends pass unchanged.
      {"  DBH   1.0\t3.0\n\nTOTAL  ", "  DBH   1.0\t3.0\n\nTOTAL  "},
      {"trees < 1.6 in & > 0", "trees &lt; 1.6 in &amp; &gt; 0"},
      {"</pre><b>x</b>", "&lt;/pre&gt;&lt;b&gt;x&lt;/b&gt;"},
      {"&amp;", "&amp;amp;"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        PrintDocument(wxString::FromUTF8(c.text)),
        "<!DOCTYPE html><html><body><pre>" + wxString::FromUTF8(c.body) + "</pre></body></html>")
        << c.text;
  }
}

// The head of each table: its title, the CLASS MIDPOINT row and the first rows of the table.
TEST(TableHeads, TitleClassMidpointRowAndFirstRows) {
  struct Case {
    const char* text;
    std::vector<LineRange> heads;
  };
  const Case cases[] = {
      {"", {}},
      {"TOTAL ALL SPECIES 1.0\n", {}},
      // A one-line table and the blank lines after it.
      {"YEAR 10 TITLE\nCLASS MIDPOINT\t0.50\nA\t1\nB\t2\nC\t3\nD\t4\n\n\n\n", {{0, 4}}},
      // A table of fewer rows than are kept: the blank line ends it.
      {"TITLE\nCLASS MIDPOINT\nA\n\n\nNEXT\n", {{0, 2}}},
      {"TITLE\nCLASS MIDPOINT", {{0, 1}}},
      // The second block of a wide table has no title of its own.
      {"TITLE\nCLASS MIDPOINT 1\nA\nB\nC\nD\n\n\nCLASS MIDPOINT 27\nA\nB\nC\nD\n",
       {{0, 4}, {8, 11}}},
      // Two tables; lines of a file written elsewhere end in "\r\n".
      {"T1\r\nCLASS MIDPOINT\r\nA\r\n\r\nT2\r\nCLASS MIDPOINT\r\nB\r\n", {{0, 2}, {4, 6}}},
      // A CLASS MIDPOINT row right under another starts a head of its own.
      {"TITLE\nCLASS MIDPOINT\nCLASS MIDPOINT\nA\n", {{0, 1}, {2, 3}}},
      // The row must start the line.
      {"TITLE\n  CLASS MIDPOINT\nA\n", {}},
  };
  for (const Case& c : cases) {
    const std::vector<LineRange> heads = TableHeads(c.text);
    ASSERT_EQ(heads.size(), c.heads.size()) << c.text;
    for (size_t i = 0; i < heads.size(); ++i) {
      EXPECT_EQ(heads[i].first, c.heads[i].first) << c.text;
      EXPECT_EQ(heads[i].last, c.heads[i].last) << c.text;
    }
  }
}

// The marks go around the lines of each head, inside their line ends, so that the lines print
// as they would unmarked.
TEST(PrintDocument, MarksEachTableHeadToBeKeptTogether) {
  const wxString text = "NOTE <1>\n\nTITLE\nCLASS MIDPOINT\t0.50\nA & B\t1\nC\t2\nD\t3\nE\t4\n\n";
  EXPECT_EQ(PrintDocument(text),
            "<!DOCTYPE html><html><body><pre>NOTE &lt;1&gt;\n\n<keep>TITLE\nCLASS MIDPOINT\t0.50\n"
            "A &amp; B\t1\nC\t2\nD\t3</keep>\nE\t4\n\n</pre></body></html>");
}

TEST(PrintDocument, KeepsTextOutsideAscii) {
  const wxString text = wxString::FromUTF8("Forêt – 12½");
  EXPECT_EQ(PrintDocument(text),
            "<!DOCTYPE html><html><body><pre>" + text + "</pre></body></html>");
}

}  // namespace
}  // namespace grove
