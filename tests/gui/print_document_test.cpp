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

// Pages of a few lines: heads that do not fit move to the next page, a table that runs on
// repeats its title and CLASS MIDPOINT row, and blank lines never start a page.
TEST(PageLines, KeepsHeadsWholeAndRepeatsThemWhereATableRunsOn) {
  using Pages = std::vector<std::vector<wxString>>;
  struct Case {
    const char* text;
    int linesPerPage;
    Pages pages;
  };
  const Case cases[] = {
      {"", 3, {{}}},
      {"A\nB\nC\nD\nE", 2, {{"A", "B"}, {"C", "D"}, {"E"}}},
      // Blank lines at the top of a page and at the end of the text print nothing.
      {"A\nB\n\n\nC\n\n\n", 2, {{"A", "B"}, {"C"}}},
      {"T\nCLASS MIDPOINT 1\nA\nB\nC\nD\nE\nF\n", 6,
       {{"T", "CLASS MIDPOINT 1", "A", "B", "C", "D"},
        {"T (continued)", "CLASS MIDPOINT 1", "E", "F"}}},
      // A title with blanks after it; a table running over three pages.
      {"T  \nCLASS MIDPOINT 1\nA\nB\nC\nD\nE\nF\nG\n", 4,
       {{"T  ", "CLASS MIDPOINT 1", "A", "B"},
        {"T (continued)", "CLASS MIDPOINT 1", "C", "D"},
        {"T (continued)", "CLASS MIDPOINT 1", "E", "F"},
        {"T (continued)", "CLASS MIDPOINT 1", "G"}}},
      // A head that does not fit in what is left of a page starts the next one.
      {"N1\nN2\nN3\n\nT\nCLASS MIDPOINT\nA\nB\nC\n", 6,
       {{"N1", "N2", "N3", ""}, {"T", "CLASS MIDPOINT", "A", "B", "C"}}},
      // The second block of a wide table has no title: the table's title is repeated with the
      // block's own CLASS MIDPOINT row.
      {"T\nCLASS MIDPOINT 1\nA\n\nCLASS MIDPOINT 27\nA\nB\nC\nD\nE\n", 5,
       {{"T", "CLASS MIDPOINT 1", "A", ""},
        {"CLASS MIDPOINT 27", "A", "B", "C", "D"},
        {"T (continued)", "CLASS MIDPOINT 27", "E"}}},
      // A table without a title repeats its CLASS MIDPOINT row alone.
      {"CLASS MIDPOINT\nA\nB\nC\nD\nE\n", 4,
       {{"CLASS MIDPOINT", "A", "B", "C"}, {"CLASS MIDPOINT", "D", "E"}}},
      // A head higher than a page runs on as it is; pages too low for a repeated head and a row
      // repeat nothing.
      {"T\nCLASS MIDPOINT\nA\nB\nC\n", 2, {{"T", "CLASS MIDPOINT"}, {"A", "B"}, {"C"}}},
      // Lines of a file written elsewhere end in "\r\n".
      {"T\r\nCLASS MIDPOINT\r\nA\r\nB\r\nC\r\nD\r\n\r\n", 5,
       {{"T\r", "CLASS MIDPOINT\r", "A\r", "B\r", "C\r"},
        {"T (continued)", "CLASS MIDPOINT\r", "D\r"}}},
  };
  for (const Case& c : cases) {
    const Pages pages = PageLines(c.text, c.linesPerPage);
    EXPECT_EQ(pages, c.pages) << c.text << " on pages of " << c.linesPerPage;
  }
}

TEST(PagedDocument, EachPageIsPreformattedAfterAPageBreak) {
  EXPECT_EQ(PagedDocument({{"A <1>", "B"}, {"C & D"}}),
            "<!DOCTYPE html><html><body><pre>A &lt;1&gt;\nB</pre>"
            "<div style=\"page-break-before:always\"></div><pre>C &amp; D</pre></body></html>");
}

}  // namespace
}  // namespace grove
