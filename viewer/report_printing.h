#pragma once
// The print object of PRINT: the toolkit's HTML printing with a page setup that has margin
// fields and starts in landscape, printouts that print every page unless the user picks a
// range, and a modeless preview, sized to show a whole page, centred over the main window.
// The page setup of one PRINT is where the next one starts.

#include <wx/html/htmprint.h>
#include <wx/print.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include <optional>

namespace grove {

// The margins a PRINT starts with, in millimetres. Left and right are narrow enough that the
// widest report (112 columns) fits a landscape Letter or A4 page at the printer font size 10.
inline constexpr int kSideMarginMm = 10;
inline constexpr int kTopBottomMarginMm = 15;

// The widest line of `text` in columns, tabs advancing to the next multiple of 8 as in the
// printout: all of each line (`withTrailingBlanks`), or only up to its last character that is
// not a blank (which is what a cut-off page would lose).
int WidestLineColumns(const wxString& text, bool withTrailingBlanks);

// The paper of the user's locale: Letter where its paper is 216 mm wide, else A4.
wxPaperSize LocalePaper();
wxPaperSize PaperOfWidth(int millimetres);

// What the top and the foot of every printed page say (HTML, with the toolkit's @PAGENUM@ and
// @PAGESCNT@): the report and its file above, the print date and "page N of M" below.
struct PageMarks {
  wxString header, footer;
};

// The marks of a printout of `report` (as "Year 21 report") read from `file` (empty when the
// viewer shows no file), printed at `printed`.
PageMarks ReportPageMarks(const wxString& report, const wxString& file, const wxString& printed);

class ReportPrintout : public wxHtmlPrintout {
 public:
  // `text` is the viewer's text that the printout's document is made from; `landscape`, the
  // orientation of the page it is printed on.
  ReportPrintout(const wxString& title, const wxString& text, bool landscape,
                 const PageMarks& marks);

  // Before the printout is laid out on a page its page count is not known: it then asks for
  // every page, so that the print dialog does not offer a range of one page.
  void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;
  // Lays the text out in lines on pages as many lines high as the page holds, so that a table
  // that runs onto the next page can repeat its head there.
  void OnPreparePrinting() override;
  // Whether the printout has been laid out on its pages (the preview does it when it first
  // draws a page).
  bool LaidOut() const { return laidOut_; }

 private:
  // Warns only when printed characters really fall beyond the right margin: blanks at the end
  // of a line are lost without harm.
  bool CheckFit(const wxSize& pageArea, const wxSize& documentArea) const override;
  bool WarnOfCutColumns(const wxSize& pageArea, const wxSize& documentArea) const;
  // The height of the document `html` as the toolkit lays it out on the page, and the height
  // of the page's room for it.
  void Measure(const wxString& html, int* documentHeight, int* roomHeight);

  wxString text_;
  bool landscape_;
  bool laidOut_ = false;
  // While the printout measures lines: CheckFit notes the sizes it is given and warns of nothing.
  bool measuring_ = false;
  mutable wxSize measuredRoom_, measuredDocument_;
  // Whether the printing goes ahead, once the user has been asked.
  mutable std::optional<bool> goAhead_;
};

class ReportPrinting : public wxHtmlEasyPrinting {
 public:
  // A PRINT starts from `kept`, the page setup chosen in an earlier PRINT, or else in landscape
  // on the locale's paper with the program's margins.
  // `name` titles the preview and the print job; `marks`, every printed page.
  ReportPrinting(const wxString& name, wxWindow* parent, int fontSize, const wxString& text,
                 const PageMarks& marks, const wxPageSetupDialogData* kept = nullptr);

  // The toolkit's own page setup dialog, the one with margin fields. OK takes the user's
  // choice: true; Cancel: false, the PRINT is cancelled.
  bool SetUpPage();

  // The preview window opened by the last PreviewText while it is open, else nullptr.
  wxPreviewFrame* LastPreview() const { return lastPreview_.get(); }

 protected:
  wxHtmlPrintout* CreatePrintout() override;
  bool DoPreview(wxHtmlPrintout* forPreview, wxHtmlPrintout* forPrinting) override;

 private:
  int fontSize_;
  wxString text_;
  PageMarks marks_;
  wxWeakRef<wxPreviewFrame> lastPreview_;
};

}  // namespace grove
