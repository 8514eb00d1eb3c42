// PRINT to a file: the pages printed of the viewer's text, read back line by line, wherever the
// page breaks fall in a report.

#include <wx/arrstr.h>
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
    wxPreviewFrame* preview = Print(text);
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

// Wherever a page break falls, a table's title and CLASS MIDPOINT row stand on the page of the
// table's first rows, and every line is printed once, in order.
TEST_F(PrintToFile, ATableHeadIsNeverSplitFromItsFirstRows) {
  const auto notes = [](int count) {
    wxString lines;
    for (int i = 0; i < count; ++i) lines += wxString::Format("NOTE %d\n", i + 1);
    return lines;
  };
  // The lines a page holds.
  const std::vector<std::vector<std::string>> full = PrintedPages(notes(200));
  ASSERT_GE(full.size(), 3u);
  const int perPage = static_cast<int>(full[0].size());
  ASSERT_GT(perPage, 10);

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
      const wxString text = notes(before) + report;
      const std::vector<std::vector<std::string>> pages = PrintedPages(text);
      ASSERT_GE(pages.size(), 2u);

      std::vector<std::string> expected;  // the report's lines that print something
      std::vector<bool> titled;           // whether the line is under a title
      bool afterText = false;
      for (const wxString& line : wxSplit(text, '\n', '\0')) {
        if (!AsPrinted(line).empty()) {
          expected.push_back(AsPrinted(line));
          titled.push_back(afterText);
        }
        afterText = !AsPrinted(line).empty();
      }
      size_t next = 0;
      for (size_t page = 0; page < pages.size(); ++page) {
        const std::vector<std::string>& lines = pages[page];
        for (size_t i = 0; i < lines.size(); ++i, ++next) {
          ASSERT_LT(next, expected.size()) << "page " << page + 1 << ": " << lines[i];
          ASSERT_EQ(AsPrinted(lines[i]), expected[next])
              << "page " << page + 1 << " line " << i + 1;
          if (lines[i].rfind("CLASS MIDPOINT", 0) != 0) continue;
          if (titled[next])
            EXPECT_GE(i, 1u) << "page " << page + 1 << " starts with a CLASS MIDPOINT row";
          EXPECT_GT(lines.size(), i + kFirstRowsKeptWithHeading)
              << "page " << page + 1 << " ends with fewer than " << kFirstRowsKeptWithHeading
              << " rows under its CLASS MIDPOINT row";
        }
      }
      EXPECT_EQ(next, expected.size()) << "lines not printed";
    }
  }
}

}  // namespace
}  // namespace grove::testing
