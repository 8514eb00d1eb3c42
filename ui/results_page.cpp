#include "ui/results_page.h"

#include <unistd.h>
#include <wx/button.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/cmndata.h>
#include <wx/convauto.h>
#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/radiobox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "input/file_names.h"
#include "input/regular_file.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/notifier.h"
#include "viewer/print_document.h"
#include "viewer/report_find.h"
#include "viewer/report_printing.h"

namespace grove {
namespace {

// The viewer is 456 pixels high as designed; on a short screen it can be this short.
constexpr int kShortestViewer = 380;

// Why the file cannot be shown; empty when it can be read. A pipe or a device is never opened:
// reading it could wait for ever.
wxString UnreadableReason(const wxString& fileName) {
  const std::string narrow = NarrowName(fileName);
  if (narrow.empty()) return _("its name cannot be written on this system");
  const std::string special = NonRegularFileReason(narrow, Folders::kRefused);
  if (!special.empty()) return wxString(special);
  if (access(narrow.c_str(), R_OK) != 0) return wxString(std::strerror(errno));
  return wxString();
}

}  // namespace

ResultsPage::ResultsPage(wxWindow* notebook, ReportField reportField)
    : wxScrolled<wxPanel>(notebook, ID_PANEL3, wxDefaultPosition, wxDefaultSize,
                          wxTAB_TRAVERSAL | wxHSCROLL | wxVSCROLL, "ID_PANEL3"),
      reportField_(std::move(reportField)) {
  SetScrollRate(10, 10);
  SetBackgroundColour(PageColour());
}

ResultsPage::~ResultsPage() = default;

void ResultsPage::Build() {
  if (built_) return;
  built_ = true;
  wxWindow* page = this;

  viewer_ =
      new wxTextCtrl(page, ID_TEXTCTRL_RESULTS, wxEmptyString, wxPoint(48, 64), wxSize(944, 456),
                     wxTE_MULTILINE, wxDefaultValidator, "ID_TEXTCTRL_RESULTS");
  // Reports are laid out in fixed-width columns.
  viewer_->SetFont(FixedPitchFont(PlainFont()));

  reportChoice_ =
      NewRadioBox(page, ID_RADIOBOX1, "ID_RADIOBOX1", _("REPORTS"),
                  Items({"YEAR 5 REPORT", "YEAR 10 REPORT", "YEAR 21 REPORT", "PREHARVEST REPORT"}),
                  4, wxPoint(232, 8), wxSize(552, 48));
  reportChoice_->SetToolTip(_("Choose which output file you would like to view"));

  printButton_ = NewButton(page, ID_BUTTON_PRINT, "ID_BUTTON_PRINT", _("PRINT"), wxPoint(72, 16),
                           wxSize(136, 40));
  printButton_->SetFont(PlainFont(10));
  printButton_->SetToolTip(
      _("Press this button to print the output file displayed below. You can adjust the "
        "margins in PAGE SETUP to adjust the print so that tables aren't split on 2 pages. "
        "***ALWAYS PRINT LANDSCAPE ***"));

  printFontSizeLabel_ = NewText(page, ID_STATICTEXT5, "ID_STATICTEXT5", _("PRINTER FONT SIZE"),
                                wxPoint(784, 24), wxDefaultSize);
  printFontSizeLabel_->SetFont(LabelFont(12));
  FitToText(printFontSizeLabel_);

  printFontSize_ = new wxTextCtrl(page, ID_TEXTCTRLFONTSIZE, _("10"), wxPoint(960, 24),
                                  wxSize(40, 21), 0, wxDefaultValidator, "ID_TEXTCTRLFONTSIZE");
  printFontSize_->SetFont(wxFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL,
                                 false, wxEmptyString, wxFONTENCODING_DEFAULT));
  // The designed 21 pixels are too low for the 12 point digits of this platform's field.
  GrowToText(printFontSize_);
  printFontSize_->SetToolTip(wxString::Format(
      _("Valid font sizes are whole numbers from %d to %d points; 10 fits every table on a "
        "landscape page. THIS IS FOR PRINTING ONLY: the viewer below keeps its own font."),
      kSmallestPrintFontSize, kLargestPrintFontSize));

  // PRINT and the font size stay in the margin above the REPORTS box.
  printFontSizeLabel_->Move(230, 24);
  printFontSize_->Move(420, 24);
  BuildSizer();

  Bind(wxEVT_RADIOBOX, &ResultsPage::OnReportChoice, this, ID_RADIOBOX1);
  Bind(wxEVT_BUTTON, &ResultsPage::OnPrintButtonClick, this, ID_BUTTON_PRINT);
}

void ResultsPage::BuildSizer() {
  wxBoxSizer* outer = new wxBoxSizer(wxHORIZONTAL);
  wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
  column->Add(reportChoice_, 0, wxEXPAND, 5);
  // The viewer grows with the window; it may be shorter than designed where the screen is.
  viewer_->SetMinSize(wxSize(viewer_->GetMinSize().x, kShortestViewer));
  column->Add(viewer_, 1, wxEXPAND, 0);
  outer->Add(column, 1, wxALL | wxEXPAND, 60);
  SetSizer(outer);
  // The page scrolls over all that its sizer needs, from now on: it need not wait for the next
  // change of the window's size, which a start at a remembered size never brings.
  FitInside();
  Layout();
}

void ResultsPage::ShowReportFile(const wxString& fileName) {
  const wxString reason = UnreadableReason(fileName);
  if (!reason.empty()) {
    wxLogError(_("The report file \"%s\" could not be shown: %s."), fileName, reason);
    return;
  }
  if (viewer_->LoadFile(fileName)) viewer_->ShowPosition(0);
}

wxString ResultsPage::EarlierPartMark() {
  return _("=== THE LAST RUN'S TABLES START HERE; THE PART ABOVE CAME FROM AN EARLIER RUN ===");
}

void ResultsPage::ShowAppendedReport(const wxString& fileName, long earlierBytes) {
  std::ifstream in(NarrowName(fileName), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();
  if (!in.good() && !in.eof()) {
    ShowReportFile(fileName);
    return;
  }
  const std::string earlier = text.substr(0, static_cast<size_t>(earlierBytes));
  const std::string thisRun = text.substr(static_cast<size_t>(earlierBytes));
  const auto decoded = [](const std::string& part) {
    return wxString(part.data(), wxConvAuto(), part.size());
  };
  const wxString note = wxString::Format(
      _("[The part of \"%s\" down to the line \"%s\" came from an earlier RUN. The stump "
        "sprout box is ticked and the last RUN had no tree plot file, so it appended its "
        "tables to what the file held.]\n"),
      fileName, EarlierPartMark());
  wxString earlierText = decoded(earlier);
  if (!earlierText.empty() && !earlierText.EndsWith("\n")) earlierText += "\n";
  viewer_->SetValue(note + earlierText + EarlierPartMark() + "\n" + decoded(thisRun));
  // The earlier part is greyed; the mark stands out.
  const long markStart = static_cast<long>(note.length() + earlierText.length());
  const long markEnd = markStart + static_cast<long>(EarlierPartMark().length());
  viewer_->SetStyle(0, markStart, wxTextAttr(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT)));
  wxTextAttr mark;
  mark.SetFontWeight(wxFONTWEIGHT_BOLD);
  viewer_->SetStyle(markStart, markEnd, mark);
  viewer_->DiscardEdits();
  viewer_->ShowPosition(markStart);
}

void ResultsPage::ShowReport(ReportChoice choice, const wxString& fileName) {
  shownReport_ = choice;
  shownFile_ = fileName;
  const LastRunReport& lastRun = lastRunReports_[choice];
  const bool lastRunsFile = lastRun.file == NarrowName(fileName);
  if (lastRunsFile && lastRun.notWritten.empty() && lastRun.earlierBytes > 0 &&
      FileSize(lastRun.file) == lastRun.sizeAfterRun) {
    ShowAppendedReport(fileName, lastRun.earlierBytes);
    return;
  }
  if (lastRunsFile && !lastRun.notWritten.empty()) {
    viewer_->SetValue(wxString::Format(
        _("\"%s\" was not written by the last RUN: %s.\nA file of that name on disk holds the "
          "results of an earlier run."),
        fileName, wxString(lastRun.notWritten.c_str(), *wxConvFileName)));
    return;
  }
  ShowReportFile(fileName);
}

void ResultsPage::ShowRunReports(const LastRunReports& reports, const wxString& preharvestFile,
                                 const wxString& year5File, const wxString& year10File,
                                 const wxString& year21File) {
  Build();
  lastRunReports_ = reports;
  const std::pair<const wxString*, ReportChoice> named[] = {
      {&preharvestFile, kPreharvestReport},
      {&year5File, kYear5Report},
      {&year10File, kYear10Report},
      {&year21File, kYear21Report},
  };
  // The viewer ends on the last report of this order that the run wrote; when it wrote none of
  // those named, on the last one named, which says why it was not written.
  int lastWritten = -1, lastNamed = -1;
  for (int i = 0; i < 4; ++i) {
    if (!IsFileGiven(NarrowName(*named[i].first))) continue;
    lastNamed = i;
    if (lastRunReports_[named[i].second].notWritten.empty()) lastWritten = i;
  }
  for (int i = 0; i < 4; ++i) {
    const auto& [name, choice] = named[i];
    if (!IsFileGiven(NarrowName(*name))) continue;
    const bool written = lastRunReports_[choice].notWritten.empty();
    if (!written && !(lastWritten < 0 && i == lastNamed)) continue;
    ShowReport(choice, *name);
    reportChoice_->SetSelection(choice);
  }
}

void ResultsPage::ShowStoppedRun(const LastRunReports& reports, const wxString& reason) {
  Build();
  lastRunReports_ = reports;
  shownFile_.clear();
  viewer_->SetValue(wxString::Format(_("The last RUN stopped: %s"), reason));
}

void ResultsPage::ForgetLastRun() {
  Build();
  lastRunReports_ = LastRunReports();
  viewer_->Clear();
}

void ResultsPage::OnReportChoice(wxCommandEvent&) {
  const int choice = reportChoice_->GetSelection();
  if (choice < 0 || choice >= kReportChoices) return;
  const wxString name = reportField_(ReportChoice(choice))->GetValue();
  if (name.empty()) {
    shownReport_ = ReportChoice(choice);
    shownFile_.clear();
    viewer_->Clear();
    viewer_->AppendText(_("AN OUTPUT FILE MUST BE SELECTED TO SEE RESULTS"));
    return;
  }
  ShowReport(ReportChoice(choice), name);
}

void ResultsPage::OnPrintButtonClick(wxCommandEvent&) {
  const wxString text = viewer_->GetValue();
  // A size the field does not accept is said, not replaced by another.
  const std::optional<int> fontSize = ReadPrintFontSize(printFontSize_->GetValue());
  if (!fontSize) {
    CurrentNotifier().Show(
        wxString::Format(_("The PRINTER FONT SIZE \"%s\" cannot be used: give a whole number "
                           "from %d to %d (10 suits every table). Nothing was printed."),
                         printFontSize_->GetValue(), kSmallestPrintFontSize,
                         kLargestPrintFontSize),
        _("GROVe: printing"), wxOK | wxICON_WARNING, wxGetTopLevelParent(this));
    return;
  }

  // A new print object each time, starting from the page setup the last PRINT chose. It is
  // named by the report, and so are the preview and the print job.
  wxString name = "GROVe - " + ShownReportName();
  if (!shownFile_.empty()) name += " - " + wxFileName(shownFile_).GetFullName();
  const PageMarks marks = ReportPageMarks(ShownReportName(), shownFile_,
                                          wxDateTime::Now().Format("%Y-%m-%d %H:%M"));
  auto printer = std::make_unique<ReportPrinting>(name, wxGetTopLevelParent(this), *fontSize,
                                                  text, marks, pageSetup_.get());
  if (!printer->SetUpPage()) return;  // Cancel in the page setup cancels the PRINT
  pageSetup_ = std::make_unique<wxPageSetupDialogData>(*printer->GetPageSetupData());
  printer->PreviewText(PrintDocument(text), wxEmptyString);
  printer_ = std::move(printer);
}

wxString ResultsPage::ShownReportName() const {
  switch (shownReport_) {
    case kYear5Report: return _("Year 5 report");
    case kYear10Report: return _("Year 10 report");
    case kYear21Report: return _("Year 21 report");
    case kPreharvestReport: return _("Preharvest report");
  }
  return wxString();
}

// A command of the page as its button gives it: with everything the button's handler does,
// and not while the button is disabled.
void ResultsPage::Print() {
  if (!printButton_ || !printButton_->IsEnabled()) return;
  wxCommandEvent click(wxEVT_BUTTON, printButton_->GetId());
  click.SetEventObject(printButton_);
  printButton_->ProcessWindowEvent(click);
}

void ResultsPage::FindInReport() {
  Build();
  if (!findDialog_) {
    findDialog_ = new ReportFindDialog(wxGetTopLevelParent(this), viewer_);
    // At the right of the report's top lines, where it hides the least of the report.
    const wxRect report = viewer_->GetScreenRect();
    findDialog_->Move(std::max(report.x, report.GetRight() - findDialog_->GetSize().x - 20),
                      report.y + 40);
  }
  findDialog_->Show();
  findDialog_->Raise();
}

void ResultsPage::FindInReportAgain(bool forward) {
  if (!findDialog_) {
    FindInReport();
    return;
  }
  findDialog_->FindAgain(forward);
}

}  // namespace grove
