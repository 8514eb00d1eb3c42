// PRINT to a file: the pages printed of the viewer's text, read back line by line, wherever the
// page breaks fall in a report.

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/print.h>
#include <wx/printdlg.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "print_fixture.h"
#include "viewer/print_document.h"

namespace grove::testing {
namespace {

// PRINT through the toolkit's own PostScript printer, which prints to a file without a printer
// and writes each printed line as a text that can be read back. The whole test program prints
// so: the desktop's printing, which this printer replaces, is not restored.
class PrintToFile : public PrintCommand {
 protected:
  void SetUp() override {
    wxPrintFactory::SetPrintFactory(new wxNativePrintFactory);
    PrintCommand::SetUp();
  }

  // The lines of each page that PRINT prints of the viewer holding `text`, from the preview's
  // print dialog to a file.
  std::vector<std::vector<std::string>> PrintedPages(const wxString& text) {
    Find<wxTextCtrl>("ID_TEXTCTRL_RESULTS")->SetValue(text);
    return PrintedPages();
  }

  // The lines of each page that PRINT prints of what the viewer shows.
  std::vector<std::vector<std::string>> PrintedPages() {
    wxPreviewFrame* preview = PrintViewer();
    if (!preview) return {};
    const std::string file = scratch_.File("printed.ps");
    std::filesystem::remove(file);
    // The user prints every page to the file (as this printer's dialog has it: pages 1 to 32000).
    answers_.print = [&](wxPrintDialogBase& dialog) {
      dialog.GetPrintDialogData().SetAllPages(true);
      dialog.GetPrintDialogData().SetFromPage(1);
      dialog.GetPrintDialogData().SetToPage(32000);
      wxPrintData& data = dialog.GetPrintDialogData().GetPrintData();
      data.SetPrintMode(wxPRINT_MODE_FILE);
      data.SetFilename(file);
      return int(wxID_OK);
    };
    EXPECT_TRUE(Preview(preview)->Print(true));
    preview->Destroy();
    Settle();
    return PostScriptPages(ReadWholeFile(file));
  }

  // Each page's lines: the texts shown at one height within the page's clipping rectangle, top
  // to bottom, joined by a blank. (The printout draws the lines next to a page break on both
  // pages; the clipping shows each on one.)
  static std::vector<std::vector<std::string>> PostScriptPages(const std::string& postScript) {
    std::vector<std::vector<std::string>> pages;
    std::map<double, std::string, std::greater<>> lines;
    std::vector<double> path;    // the heights of the points of the path being drawn
    double top = 0, bottom = 0;  // of the clipping rectangle
    double at = 0;               // where the next text is shown
    const auto endPage = [&] {
      if (pages.empty()) return;
      for (const auto& [height, line] : lines) pages.back().push_back(line);
      lines.clear();
    };
    const auto endsWith = [](const std::string& line, const std::string& end) {
      return line.size() >= end.size() &&
             line.compare(line.size() - end.size(), end.size(), end) == 0;
    };
    std::istringstream in(postScript);
    for (std::string line; std::getline(in, line);) {
      double x = 0, y = 0;
      if (line.rfind("%%Page:", 0) == 0) {
        endPage();
        pages.emplace_back();
      } else if (line == "newpath") {
        path.clear();
      } else if (endsWith(line, " lineto") && std::istringstream(line) >> x >> y) {
        path.push_back(y);
      } else if (endsWith(line, " moveto") && std::istringstream(line) >> x >> y) {
        path.push_back(y);
        at = y;
      } else if (line.rfind("closepath clip", 0) == 0 && !path.empty()) {
        top = *std::max_element(path.begin(), path.end());
        bottom = *std::min_element(path.begin(), path.end());
      } else if (line.rfind("(", 0) == 0 && endsWith(line, ") (\\n) strsplit")) {
        if (at > top || at < bottom) continue;
        std::string shown;
        for (size_t i = 1; i + 1 < line.size() && line[i] != ')'; ++i)
          shown += line[i] == '\\' ? line[++i] : line[i];
        std::string& text = lines[at];
        text += (text.empty() ? "" : " ") + shown;
      }
    }
    endPage();
    return pages;
  }

  ScratchDirectory scratch_;
};

// The report line as printed: each tab advances to the next multiple of 8 columns; blanks at
// the end print nothing.
std::string AsPrinted(const wxString& line) {
  std::string printed;
  for (wxUniChar c : line) {
    if (c == '\t')
      printed.append(8 - printed.size() % 8, ' ');
    else if (c != '\r')
      printed += static_cast<char>(c.GetValue());
  }
  return printed.erase(printed.find_last_not_of(' ') + 1);
}

// A printed page: the line at its top, the report's lines, the line at its foot.
struct Page {
  std::string header;
  std::vector<std::string> lines;
  std::string footer;
};

// The text with each run of blanks made one blank: the words of a page's top and foot lines
// are printed one by one.
std::string Words(const std::string& text) {
  std::istringstream in(text);
  std::string words;
  for (std::string word; in >> word;) words += (words.empty() ? "" : " ") + word;
  return words;
}

std::vector<Page> WithMarks(const std::vector<std::vector<std::string>>& printed) {
  std::vector<Page> pages;
  for (const std::vector<std::string>& lines : printed) {
    if (lines.size() < 2) {
      ADD_FAILURE() << "page " << pages.size() + 1 << " has no top and foot lines";
      return pages;
    }
    pages.push_back({Words(lines.front()), {lines.begin() + 1, lines.end() - 1}, Words(lines.back())});
  }
  return pages;
}

wxString Notes(int count) {
  wxString lines;
  for (int i = 0; i < count; ++i) lines += wxString::Format("NOTE %d\n", i + 1);
  return lines;
}

// Every page names the report and its file at the top, and the print date and "page N of M" at
// the foot; the preview is titled by the report and its file.
TEST_F(PrintToFile, EveryPageNamesTheReportItsFileTheDateAndItsNumber) {
  const std::string file = scratch_.File("stand 7 @PAGENUM@ pre.txt");
  WriteWholeFile(file, Notes(150).ToStdString() +
                           ReadWholeFile(GROVE_TEST_DATA_DIR "/golden/text_spp_bas/pre.txt"));
  SetField("ID_TEXTCTRL4", file);
  Choose("ID_RADIOBOX1", 3);  // PREHARVEST REPORT
  const std::string today = wxDateTime::Now().FormatISODate().ToStdString();
  wxPreviewFrame* preview = PrintViewer();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->GetTitle(), "GROVe - Preharvest report - stand 7 @PAGENUM@ pre.txt");
  preview->Destroy();
  Settle();

  const std::vector<Page> pages = WithMarks(PrintedPages());
  ASSERT_GE(pages.size(), 3u);
  for (size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    EXPECT_EQ(pages[i].header, "GROVe - Preharvest report " + Words(file));
    const std::string page =
        " page " + std::to_string(i + 1) + " of " + std::to_string(pages.size());
    EXPECT_EQ(pages[i].footer.rfind("Printed " + today + " ", 0), 0u) << pages[i].footer;
    EXPECT_GE(pages[i].footer.size(), page.size());
    EXPECT_EQ(pages[i].footer.substr(pages[i].footer.size() - page.size()), page)
        << pages[i].footer;
  }
  EXPECT_EQ(pages.front().lines.front(), "NOTE 1");
}

// Wherever a page break falls, a table's title and CLASS MIDPOINT row stand on the page of the
// table's first rows; a page that a table runs onto starts with the table's title marked
// "(continued)" and the CLASS MIDPOINT row of its block; and every line of the report is printed
// once, in order.
TEST_F(PrintToFile, ATableHeadIsNeverSplitFromItsFirstRowsAndIsRepeatedWhereItRunsOn) {
  // The lines a page holds.
  const std::vector<Page> full = WithMarks(PrintedPages(Notes(200)));
  ASSERT_GE(full.size(), 3u);
  const int perPage = static_cast<int>(full[0].lines.size());
  ASSERT_GT(perPage, 10);

  int continuedPages = 0;
  // Reports of one-line tables and of wide tables in two blocks, the second block with a
  // CLASS MIDPOINT row of its own.
  for (const char* file : {"text_maj_stm/y10.txt", "text_spp_bas/pre.txt"}) {
    const wxString report =
        wxString::FromUTF8(ReadWholeFile(std::string(GROVE_TEST_DATA_DIR "/golden/") + file));
    ASSERT_TRUE(report.StartsWith("YEAR 10") || report.StartsWith("PREHARVEST")) << file;
    // The first table's title on each of the last lines of the first page, and at its top.
    for (int before = perPage - kFirstRowsKeptWithHeading - 2; before <= perPage; ++before) {
      SCOPED_TRACE(std::string(file) + ", title after " + std::to_string(before) + " lines of " +
                   std::to_string(perPage));
      const wxString text = Notes(before) + report;
      const std::vector<Page> pages = WithMarks(PrintedPages(text));
      ASSERT_GE(pages.size(), 2u);

      // The report's lines that print something; whether each is under a title; and for each
      // row under a CLASS MIDPOINT row, that row (its block) and its table's title.
      struct Expected {
        std::string line;
        bool titled = false;
        int block = -1;
        std::string classRow, title;
      };
      std::vector<Expected> expected;
      bool afterText = false;
      int block = -1, lineNumber = 0;
      std::string classRow, title, previous;
      for (const wxString& line : wxSplit(text, '\n', '\0')) {
        const std::string printed = AsPrinted(line);
        if (printed.rfind("CLASS MIDPOINT", 0) == 0) {
          block = lineNumber;
          classRow = printed;
          if (afterText) title = previous;
        } else if (printed.empty()) {
          block = -1;
        }
        if (!printed.empty()) {
          const bool row = block >= 0 && block != lineNumber;
          expected.push_back({printed, afterText, row ? block : -1, classRow, title});
          previous = printed;
        }
        afterText = !printed.empty();
        ++lineNumber;
      }
      size_t next = 0;
      for (size_t page = 0; page < pages.size(); ++page) {
        const std::vector<std::string>& lines = pages[page].lines;
        size_t i = 0;
        if (page > 0 && next > 0 && next < expected.size() && expected[next].block >= 0 &&
            expected[next].block == expected[next - 1].block) {
          ++continuedPages;
          ASSERT_GE(lines.size(), 3u) << "page " << page + 1;
          EXPECT_EQ(lines[0], expected[next].title + " (continued)") << "page " << page + 1;
          EXPECT_EQ(AsPrinted(lines[1]), expected[next].classRow) << "page " << page + 1;
          i = 2;
        }
        for (; i < lines.size(); ++i, ++next) {
          ASSERT_LT(next, expected.size()) << "page " << page + 1 << ": " << lines[i];
          ASSERT_EQ(AsPrinted(lines[i]), expected[next].line)
              << "page " << page + 1 << " line " << i + 1;
          if (lines[i].rfind("CLASS MIDPOINT", 0) != 0) continue;
          if (expected[next].titled) {
            EXPECT_GE(i, 1u) << "page " << page + 1 << " starts with a CLASS MIDPOINT row";
          }
          EXPECT_GT(lines.size(), i + kFirstRowsKeptWithHeading)
              << "page " << page + 1 << " ends with fewer than " << kFirstRowsKeptWithHeading
              << " rows under its CLASS MIDPOINT row";
        }
      }
      EXPECT_EQ(next, expected.size()) << "lines not printed";
    }
  }
  // The page breaks above fall inside tables too.
  EXPECT_GT(continuedPages, 0);
}

}  // namespace
}  // namespace grove::testing
