// The printer font size rule and the print document.

#include "viewer/print_document.h"

#include <gtest/gtest.h>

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

TEST(PrintDocument, KeepsTextOutsideAscii) {
  const wxString text = wxString::FromUTF8("Forêt – 12½");
  EXPECT_EQ(PrintDocument(text),
            "<!DOCTYPE html><html><body><pre>" + text + "</pre></body></html>");
}

}  // namespace
}  // namespace grove
