// PRINT in a real window: the page setup dialog (answered by the test), then the preview of the
// viewer's text at the printer font size of the field, and the print dialog of the preview.

#include <wx/infobar.h>
#include <wx/print.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <regex>
#include <string>

#include "print_fixture.h"
#include "viewer/print_document.h"
#include "viewer/report_printing.h"

namespace grove::testing {
namespace {

// `lines` lines of a report row, each `columns` wide.
wxString Report(int lines, int columns = 50) {
  wxString line = "WHITE OAK        12.5   3.0   0.0  <  &  >";
  while (static_cast<int>(line.length()) < columns) line += " 1.0";
  line.Truncate(columns);
  wxString report;
  for (int i = 0; i < lines; ++i) report += line + "\n";
  return report;
}

TEST_F(PrintCommand, PreviewsTheViewerTextAtTheFieldsFontSize) {
  const wxString report = Report(400);
  const int small = Pages(report, "8");
  const int standard = Pages(report, "10");
  const int large = Pages(report, "18");
  EXPECT_GT(small, 1);
  EXPECT_LT(small, standard);
  EXPECT_LT(standard, large);
  EXPECT_TRUE(shown_.empty());
}

// A size that the field does not accept is said, and nothing is printed at another size.
TEST_F(PrintCommand, AFontSizeTheFieldDoesNotAcceptIsSaidAndNothingPrints) {
  for (const char* size : {"19", "5", "-8", "0x10", "", "large"}) {
    SCOPED_TRACE(size);
    Find<wxTextCtrl>("ID_TEXTCTRLFONTSIZE")->SetValue(size);
    shown_.clear();
    const int setups = answers_.pageSetups;
    const size_t previews = OpenPreviews().size();
    Click("ID_BUTTON_PRINT");
    EXPECT_EQ(answers_.pageSetups, setups);
    EXPECT_EQ(OpenPreviews().size(), previews);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_TRUE(shown_[0].text.Contains("PRINTER FONT SIZE")) << shown_[0].text;
    EXPECT_TRUE(shown_[0].text.Contains("from 6 to 18")) << shown_[0].text;
  }
}

// The field's tool tip, the user guide and the field itself name one range of sizes.
TEST_F(PrintCommand, TheToolTipAndTheGuideNameTheSizesTheFieldTakes) {
  const std::regex range("from ([0-9]+) to ([0-9]+)\\s+points");
  const std::string tip =
      Find<wxTextCtrl>("ID_TEXTCTRLFONTSIZE")->GetToolTipText().ToStdString();
  const std::string guide = ReadWholeFile(GROVE_SOURCE_DIR "/assets/help/printing.html");
  for (const std::string& text : {tip, guide}) {
    SCOPED_TRACE(text);
    std::smatch found;
    ASSERT_TRUE(std::regex_search(text, found, range));
    const int smallest = std::stoi(found[1]), largest = std::stoi(found[2]);
    for (int size = smallest - 1; size <= largest + 1; ++size)
      EXPECT_EQ(ReadPrintFontSize(std::to_string(size)).has_value(),
                size >= smallest && size <= largest)
          << size;
    // No other list of sizes.
    EXPECT_EQ(text.find("8,9"), std::string::npos);
    EXPECT_EQ(text.find("8, 9"), std::string::npos);
  }
}

TEST_F(PrintCommand, AnEmptyViewerPreviewsOnePage) { EXPECT_EQ(Pages("", "10"), 1); }

// The first PRINT opens the page setup in landscape on the locale's paper with the margin
// fields; each later PRINT starts from what the one before chose. Cancel cancels the PRINT.
TEST_F(PrintCommand, ThePageSetupStartsFromTheLastChoiceAndCancelCancels) {
  struct Case {
    wxPrintOrientation opensWith;  // the orientation the dialog opens with
    int answer;                    // wxID_OK or wxID_CANCEL
    int chooseOrientation;         // -1 unchanged, 0 portrait, 1 landscape (with OK)
    wxPaperSize choosePaper;       // wxPAPER_NONE: unchanged
    wxPrintOrientation previewOrientation;
  };
  const Case cases[] = {
      {wxLANDSCAPE, wxID_OK, 0, wxPAPER_LETTER, wxPORTRAIT},
      {wxPORTRAIT, wxID_CANCEL, -1, wxPAPER_NONE, wxPORTRAIT},
      {wxPORTRAIT, wxID_OK, -1, wxPAPER_NONE, wxPORTRAIT},
      {wxPORTRAIT, wxID_OK, 1, wxPAPER_A4, wxLANDSCAPE},
      {wxLANDSCAPE, wxID_OK, -1, wxPAPER_NONE, wxLANDSCAPE},
  };
  wxPaperSize paper = LocalePaper();
  for (const Case& c : cases) {
    SCOPED_TRACE(int(&c - cases));
    answers_.pageSetup = [&](wxGenericPageSetupDialog& dialog) -> int {
      wxPageSetupDialogData& data = dialog.GetPageSetupDialogData();
      EXPECT_EQ(data.GetPrintData().GetOrientation(), c.opensWith);
      EXPECT_EQ(data.GetPrintData().GetPaperId(), paper);
      EXPECT_TRUE(data.GetEnableMargins());
      EXPECT_NE(dialog.m_marginLeftText, nullptr);
      EXPECT_EQ(data.GetMarginTopLeft().x, kSideMarginMm);
      if (c.answer != wxID_OK) return c.answer;
      if (c.chooseOrientation >= 0) {
        dialog.TransferDataToWindow();
        dialog.m_orientationRadioBox->SetSelection(c.chooseOrientation);
        dialog.TransferDataFromWindow();
      }
      if (c.choosePaper != wxPAPER_NONE) {
        data.GetPrintData().SetPaperId(c.choosePaper);
        data.SetPaperId(c.choosePaper);
      }
      return wxID_OK;
    };
    const size_t before = OpenPreviews().size();
    if (c.answer != wxID_OK) {
      Find<wxTextCtrl>("ID_TEXTCTRL_RESULTS")->SetValue(Report(10));
      Click("ID_BUTTON_PRINT");
      EXPECT_EQ(OpenPreviews().size(), before) << "Cancel opens no preview";
      continue;
    }
    wxPreviewFrame* preview = Print(Report(10));
    ASSERT_NE(preview, nullptr);
    const wxPrintData& printed = Preview(preview)->GetPrintDialogData().GetPrintData();
    EXPECT_EQ(printed.GetOrientation(), c.previewOrientation);
    if (c.choosePaper != wxPAPER_NONE) paper = c.choosePaper;
    EXPECT_EQ(printed.GetPaperId(), paper);
    preview->Destroy();
    Settle();
  }
}

TEST(LocalePaper, LetterWhereThePaperIs216MillimetresWideElseA4) {
  EXPECT_EQ(PaperOfWidth(216), wxPAPER_LETTER);
  EXPECT_EQ(PaperOfWidth(210), wxPAPER_A4);
  EXPECT_EQ(PaperOfWidth(0), wxPAPER_A4);
  const wxPaperSize paper = LocalePaper();
  EXPECT_TRUE(paper == wxPAPER_A4 || paper == wxPAPER_LETTER);
}

// The print dialog of the preview starts with every page of the document, not a range.
TEST_F(PrintCommand, ThePrintDialogOffersEveryPage) {
  wxPreviewFrame* preview = Print(Report(150));
  ASSERT_NE(preview, nullptr);
  ASSERT_GE(Preview(preview)->GetMaxPage(), 2);
  bool allPages = false;
  answers_.print = [&](wxPrintDialogBase& dialog) {
    allPages = dialog.GetPrintDialogData().GetAllPages();
    return wxID_CANCEL;
  };
  Preview(preview)->Print(true);
  EXPECT_EQ(answers_.prints, 1);
  EXPECT_TRUE(allPages);
}

// The preview leaves the main window usable, several can be open, and each opens big enough
// to show a whole page, centred over the main window.
TEST_F(PrintCommand, PreviewsAreModelessSizedToAPageAndCentred) {
  wxPreviewFrame* first = Print(Report(10));
  wxPreviewFrame* second = Print(Report(10));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(frame_->IsEnabled());
  EXPECT_TRUE(Find<wxButton>("ID_BUTTON_PRINT")->IsEnabled());
  for (wxPreviewFrame* preview : {first, second}) {
    const wxRect main = frame_->GetScreenRect();
    const wxRect rect = preview->GetScreenRect();
    EXPECT_NEAR(rect.x + rect.width / 2, main.x + main.width / 2, 2);
    EXPECT_NEAR(rect.y + rect.height / 2, main.y + main.height / 2, 2);
    // A landscape page is wider than high; the canvas holds all of it at the preview's zoom.
    const int zoom = Preview(preview)->GetZoom();
    wxSize pageMm;
    Preview(preview)->GetPrintout()->GetPageSizeMM(&pageMm.x, &pageMm.y);
    EXPECT_GT(pageMm.x, pageMm.y);
    const wxSize ppi = wxGetDisplayPPI();
    const wxSize canvas = Preview(preview)->GetCanvas()->GetClientSize();
    EXPECT_GE(canvas.x, pageMm.x * ppi.x / 25.4 * zoom / 100) << "zoom " << zoom;
    EXPECT_GE(canvas.y, pageMm.y * ppi.y / 25.4 * zoom / 100) << "zoom " << zoom;
    EXPECT_GE(zoom, 40);
  }
}

// The preview warns of a report wider than the page only when printed characters are lost:
// blanks at the ends of the lines may fall beyond the margin.
TEST_F(PrintCommand, WarnsOfCutColumnsOnlyWhenCharactersAreLost) {
  const wxString widest = wxString('X', 112);  // the widest report line: year 10 and 21
  const wxString blanks = wxString(' ', 60);
  struct Case {
    wxString line;
    const char* fontSize;
    bool warning;
  };
  const Case cases[] = {
      {widest, "10", false},
      {widest + blanks, "10", false},
      {"X\t\t\t\t\t\t\t\t\t\t\t\t\t\tX", "10", false},  // 113 columns with tabs of 8
      {widest, "14", true},
      {wxString('X', 40) + blanks + blanks + "X", "10", true},
  };
  for (const Case& c : cases) {
    wxPreviewFrame* preview = Print(c.line + "\n" + c.line + "\n", c.fontSize);
    ASSERT_NE(preview, nullptr);
    Settle();
    EXPECT_EQ(WarnsOfCutColumns(preview), c.warning)
        << c.line.length() << " characters at size " << c.fontSize;
    preview->Destroy();
    Settle();
  }
}

TEST(WidestLineColumns, CountsTabsToMultiplesOfEightAndOptionallyTrailingBlanks) {
  struct Case {
    const char* text;
    int all, printed;
  };
  const Case cases[] = {
      {"", 0, 0},
      {"abc", 3, 3},
      {"abc   \nab", 6, 3},
      {"a\tb", 9, 9},
      {"a\t", 8, 1},
      {"\t\tx\n", 17, 17},
      {"ab\r\n", 2, 2},
      {"   \n  x  \n", 5, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WidestLineColumns(c.text, true), c.all) << c.text;
    EXPECT_EQ(WidestLineColumns(c.text, false), c.printed) << c.text;
  }
}

}  // namespace
}  // namespace grove::testing
