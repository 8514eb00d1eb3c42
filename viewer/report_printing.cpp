#include "viewer/report_printing.h"

#include <wx/display.h>
#include <wx/generic/prntdlgg.h>
#include <wx/html/winpars.h>
#include <wx/infobar.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <climits>

#include "viewer/print_document.h"

namespace grove {
namespace {

constexpr int kTabWidth = 8;

// Room of the preview window around the page: the page's border on the canvas, scroll bars;
// and the height of its tool bar before it exists.
constexpr int kPreviewPageBorder = 80;
constexpr int kPreviewToolBar = 60;

// Zooms from which the preview picks the largest that shows the whole page.
constexpr int kLargestZoom = 100, kSmallestZoom = 20, kZoomStep = 5;

int MillimetresToPixels(int millimetres, int pixelsPerInch) {
  return static_cast<int>(millimetres * pixelsPerInch / 25.4 + 0.5);
}

// The lines between <keep> and </keep> (kKeepTogetherOpen, kKeepTogetherClose) are laid out in
// one block that a page break may not split: a break that would fall inside moves above it,
// unless the block is higher than a page. Each line of preformatted text is a block of its own,
// begun by the line end before it, so the kept lines stand in an inner block within the kept
// one; the line ends inside then begin their blocks within the kept block.
class KeepTogetherHandler : public wxHtmlWinTagHandler {
 public:
  wxString GetSupportedTags() override { return "KEEP"; }

  bool HandleTag(const wxHtmlTag& tag) override {
    wxHtmlContainerCell* kept = m_WParser->GetContainer();
    if (kept->GetFirstChild()) {
      m_WParser->CloseContainer();
      kept = m_WParser->OpenContainer();
    }
    kept->SetCanLiveOnPagebreak(false);
    m_WParser->OpenContainer();
    ParseInner(tag);
    m_WParser->CloseContainer();
    m_WParser->CloseContainer();
    m_WParser->OpenContainer();
    return true;
  }
};

}  // namespace

// Every HTML parser of the program knows the <keep> mark from its start.
class KeepTogetherModule : public wxHtmlTagsModule {
 public:
  void FillHandlersTable(wxHtmlWinParser* parser) override {
    parser->AddTagHandler(new KeepTogetherHandler);
  }

 private:
  wxDECLARE_DYNAMIC_CLASS(KeepTogetherModule);
};
wxIMPLEMENT_DYNAMIC_CLASS(KeepTogetherModule, wxHtmlTagsModule);

wxPaperSize PaperOfWidth(int millimetres) {
  return millimetres == 216 ? wxPAPER_LETTER : wxPAPER_A4;
}

wxPaperSize LocalePaper() {
  locale_t paper = newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(nullptr));
  if (!paper) return wxPAPER_A4;
  // The C library gives the paper's width as a number in place of a text.
  union {
    const char* text;
    unsigned int number;
  } width;
  width.text = nl_langinfo_l(_NL_PAPER_WIDTH, paper);
  const int millimetres = static_cast<int>(width.number);
  freelocale(paper);
  return PaperOfWidth(millimetres);
}

int WidestLineColumns(const wxString& text, bool withTrailingBlanks) {
  int widest = 0, column = 0, lastPrinted = 0;
  for (wxUniChar c : text) {
    if (c == '\n') {
      widest = std::max(widest, withTrailingBlanks ? column : lastPrinted);
      column = lastPrinted = 0;
    } else if (c == '\t') {
      column = (column / kTabWidth + 1) * kTabWidth;
    } else if (c == '\r') {
      // Line ends of a file written elsewhere print nothing.
    } else {
      ++column;
      if (c != ' ') lastPrinted = column;
    }
  }
  return std::max(widest, withTrailingBlanks ? column : lastPrinted);
}

namespace {

// A text as HTML that prints as it reads: markup escaped, and "@" too, so that a file name is
// never taken for one of the page count's fields.
wxString HtmlText(const wxString& text) {
  wxString html;
  for (wxUniChar c : text) {
    if (c == '&')
      html += "&amp;";
    else if (c == '<')
      html += "&lt;";
    else if (c == '>')
      html += "&gt;";
    else if (c == '@')
      html += "&#64;";
    else
      html += c;
  }
  return html;
}

// One line across the page: `left` at its left end, `right` at its right end.
wxString PageLine(const wxString& left, const wxString& right) {
  return "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr><td>" + left +
         "</td><td align=\"right\">" + right + "</td></tr></table>";
}

}  // namespace

PageMarks ReportPageMarks(const wxString& report, const wxString& file, const wxString& printed) {
  PageMarks marks;
  marks.header = PageLine("<b>" + HtmlText("GROVe - " + report) + "</b>", HtmlText(file));
  // The toolkit puts each page's number and the page count in place of the two fields.
  marks.footer = PageLine(HtmlText(wxString::Format(_("Printed %s"), printed)),
                          _("page @PAGENUM@ of @PAGESCNT@"));
  return marks;
}

ReportPrintout::ReportPrintout(const wxString& title, const wxString& text, bool landscape,
                               const PageMarks& marks)
    : wxHtmlPrintout(title), text_(text), landscape_(landscape) {
  SetHeader(marks.header);
  SetFooter(marks.footer);
}

void ReportPrintout::Measure(const wxString& html, int* documentHeight, int* roomHeight) {
  SetHtmlText(html);
  wxHtmlPrintout::OnPreparePrinting();
  *documentHeight = measuredDocument_.y;
  *roomHeight = measuredRoom_.y;
}

void ReportPrintout::OnPreparePrinting() {
  // The document is made here from the text, in pages, whatever document the printout was
  // handed: where the pages break is known only on the page.
  // The height of a line of the report and of what a page's block of lines takes besides,
  // from a block of one line and a block of many.
  constexpr int kMeasuredLines = 11;
  measuring_ = true;
  int oneLine = 0, manyLines = 0, room = 0;
  Measure(PagedDocument({{"X"}}), &oneLine, &room);
  Measure(PagedDocument({std::vector<wxString>(kMeasuredLines, "X")}), &manyLines, &room);
  measuring_ = false;
  const int lineHeight = std::max(1, (manyLines - oneLine) / (kMeasuredLines - 1));
  int linesPerPage = std::max(1, (room - (oneLine - lineHeight)) / lineHeight);
  // Where the toolkit's rounding leaves a page's lines too high for the page after all, the
  // pages hold a line fewer.
  for (;;) {
    const std::vector<std::vector<wxString>> pages = PageLines(text_, linesPerPage);
    SetHtmlText(PagedDocument(pages));
    wxHtmlPrintout::OnPreparePrinting();
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    wxHtmlPrintout::GetPageInfo(&minPage, &maxPage, &from, &to);
    if (maxPage <= int(pages.size()) || linesPerPage == 1) break;
    --linesPerPage;
  }
  laidOut_ = true;
}

void ReportPrintout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) {
  wxHtmlPrintout::GetPageInfo(minPage, maxPage, selPageFrom, selPageTo);
  if (!laidOut_) {
    // No selection: the print dialog starts with all pages.
    *maxPage = INT_MAX;
    *selPageFrom = *selPageTo = 0;
  }
}

bool ReportPrintout::CheckFit(const wxSize& pageArea, const wxSize& documentArea) const {
  if (measuring_) {
    measuredRoom_ = pageArea;
    measuredDocument_ = documentArea;
    return true;
  }
  // The pages are laid out more than once: the user is asked once.
  if (!goAhead_) goAhead_ = WarnOfCutColumns(pageArea, documentArea);
  return *goAhead_;
}

bool ReportPrintout::WarnOfCutColumns(const wxSize& pageArea, const wxSize& documentArea) const {
  if (documentArea.x <= pageArea.x) return true;
  // The document is as wide as its widest line with the blanks at its end; what is printed of
  // each line ends at its last other character.
  const int allColumns = WidestLineColumns(text_, true);
  const int printedColumns = WidestLineColumns(text_, false);
  if (allColumns == 0) return true;
  const double printedWidth = double(documentArea.x) * printedColumns / allColumns;
  if (printedWidth <= pageArea.x) return true;

  // A page that is landscape already is not told to be made so.
  const wxString warning =
      landscape_
          ? _("This report is wider than the page: its right-hand columns will be cut off. "
              "Choose narrower margins in PAGE SETUP or a smaller PRINTER FONT SIZE.")
          : _("This report is wider than the page: its right-hand columns will be cut off. "
              "Choose landscape, narrower margins in PAGE SETUP or a smaller PRINTER FONT SIZE.");
  // wxWidgets keeps its platform's preview (a wxPrintPreviewBase, not a wxPrintPreview) under
  // the wxPrintPreview pointer: it is called through the class it is.
  if (auto* preview = reinterpret_cast<wxPrintPreviewBase*>(GetPreview())) {
    wxFrame* frame = preview->GetFrame();
    if (frame && frame->GetSizer()) {
      auto* bar = new wxInfoBar(frame);
      frame->GetSizer()->Add(bar, wxSizerFlags().Expand());
      bar->ShowMessage(warning, wxICON_WARNING);
    }
    return true;
  }
  wxMessageDialog question(nullptr, warning + "\n\n" + _("Print it nevertheless?"),
                           _("Printing"), wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_QUESTION);
  question.SetOKLabel(wxID_PRINT);
  return question.ShowModal() != wxID_CANCEL;
}

ReportPrinting::ReportPrinting(const wxString& name, wxWindow* parent, int fontSize,
                               const wxString& text, const PageMarks& marks,
                               const wxPageSetupDialogData* kept)
    : wxHtmlEasyPrinting(name, parent), fontSize_(fontSize), text_(text), marks_(marks) {
  SetStandardFonts(fontSize, wxEmptyString, wxEmptyString);
  wxPageSetupDialogData* setup = GetPageSetupData();
  if (kept) {
    *setup = *kept;
    *GetPrintData() = kept->GetPrintData();
    return;
  }
  // Reports are wider than they are long: the first PRINT starts in landscape, on the paper of
  // the user's locale.
  GetPrintData()->SetOrientation(wxLANDSCAPE);
  GetPrintData()->SetPaperId(LocalePaper());
  setup->SetPaperId(GetPrintData()->GetPaperId());
  setup->SetMarginTopLeft(wxPoint(kSideMarginMm, kTopBottomMarginMm));
  setup->SetMarginBottomRight(wxPoint(kSideMarginMm, kTopBottomMarginMm));
}

bool ReportPrinting::SetUpPage() {
  if (!GetPrintData()->IsOk()) {
    wxLogError(_("There was a problem during page setup: you may need to set a default printer."));
    return true;
  }
  wxPageSetupDialogData* setup = GetPageSetupData();
  setup->SetPrintData(*GetPrintData());
  setup->EnableMargins(true);
  setup->EnableOrientation(true);
  setup->EnablePaper(true);
  // The printer is chosen in the print dialog of the preview.
  setup->EnablePrinter(false);
  // The desktop's own page setup dialog has no margin fields; the toolkit's has.
  wxGenericPageSetupDialog dialog(GetParentWindow(), setup);
  if (dialog.ShowModal() != wxID_OK) return false;
  *setup = dialog.GetPageSetupDialogData();
  *GetPrintData() = setup->GetPrintData();
  return true;
}

wxHtmlPrintout* ReportPrinting::CreatePrintout() {
  auto* printout =
      new ReportPrintout(GetName(), text_, GetPrintData()->GetOrientation() == wxLANDSCAPE, marks_);
  printout->SetStandardFonts(fontSize_, wxEmptyString, wxEmptyString);
  printout->SetMargins(*GetPageSetupData());
  return printout;
}

bool ReportPrinting::DoPreview(wxHtmlPrintout* forPreview, wxHtmlPrintout* forPrinting) {
  wxPrintDialogData printDialogData(*GetPrintData());
  auto* preview = new wxPrintPreview(forPreview, forPrinting, &printDialogData);
  if (!preview->IsOk()) {
    delete preview;
    return false;
  }
  wxWindow* parent = GetParentWindow();

  // The largest zoom at which a whole page fits on the screen of the main window.
  int pageWidthMm = 0, pageHeightMm = 0;
  preview->GetPrintout()->GetPageSizeMM(&pageWidthMm, &pageHeightMm);
  const wxSize ppi = wxGetDisplayPPI();
  const wxSize page(MillimetresToPixels(pageWidthMm, ppi.x),
                    MillimetresToPixels(pageHeightMm, ppi.y));
  const int displayIndex = parent ? wxDisplay::GetFromWindow(parent) : wxNOT_FOUND;
  const wxRect screen = wxDisplay(displayIndex == wxNOT_FOUND ? 0u : unsigned(displayIndex))
                            .GetClientArea();
  const wxSize room(screen.width * 9 / 10 - kPreviewPageBorder,
                    screen.height * 9 / 10 - kPreviewPageBorder - kPreviewToolBar);
  int zoom = kLargestZoom;
  while (zoom > kSmallestZoom &&
         (page.x * zoom / 100 > room.x || page.y * zoom / 100 > room.y))
    zoom -= kZoomStep;
  preview->SetZoom(zoom);

  auto* frame = new wxPreviewFrame(preview, parent, GetName());
  // Modeless: the main window stays usable and several previews can be open.
  frame->InitializeWithModality(wxPreviewFrame_NonModal);
  const int controlBar = frame->GetControlBar() ? frame->GetControlBar()->GetSize().y : 0;
  frame->SetClientSize(std::max(page.x * zoom / 100 + kPreviewPageBorder, 400),
                       page.y * zoom / 100 + kPreviewPageBorder + controlBar);
  if (parent)
    frame->CentreOnParent();
  else
    frame->Centre();
  frame->Show(true);
  lastPreview_ = frame;
  return true;
}

}  // namespace grove
