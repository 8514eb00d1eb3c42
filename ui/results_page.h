#pragma once
// The GROVE RESULTS page: the report viewer with its REPORTS choice, PRINT with the printer
// font size, and finding a text in the report. The viewer shows one report file at a time,
// re-read from disk at every display, and never an older file as if the last RUN had written it.

#include <wx/scrolwin.h>

#include <functional>
#include <memory>

#include "viewer/last_run_reports.h"

class wxButton;
class wxPageSetupDialogData;
class wxRadioBox;
class wxStaticText;
class wxTextCtrl;

namespace grove {

class ReportFindDialog;
class ReportPrinting;

class ResultsPage : public wxScrolled<wxPanel> {
 public:
  // Window ids of the page; each control's window name is the name of its id.
  enum Id {
    ID_PANEL3 = 6400,
    ID_TEXTCTRL_RESULTS,
    ID_RADIOBOX1,
    ID_BUTTON_PRINT,
    ID_STATICTEXT5,
    ID_TEXTCTRLFONTSIZE,
  };

  // The file name field of a REPORTS choice, as the output page holds it.
  using ReportField = std::function<const wxTextCtrl*(ReportChoice choice)>;

  // The page as a notebook page; its controls are made by Build().
  ResultsPage(wxWindow* notebook, ReportField reportField);
  ~ResultsPage() override;

  // Makes the controls and the sizer; does nothing the second time.
  void Build();

  // Replaces the viewer's text with the named file's; a file that cannot be read is named in
  // an error message and the viewer keeps its text.
  void ShowReportFile(const wxString& fileName);
  // After a completed RUN: what it did with each report file, then the last report of the
  // order preharvest, year 5, year 10, year 21 that it wrote (names as the fields held them).
  void ShowRunReports(const LastRunReports& reports, const wxString& preharvestFile,
                      const wxString& year5File, const wxString& year10File,
                      const wxString& year21File);

  // After a RUN that stopped on `reason`: the viewer says so in one line, and no report file is
  // shown as the last RUN's.
  void ShowStoppedRun(const LastRunReports& reports, const wxString& reason);
  // After Start afresh: the viewer empty, as before the first RUN, and no report remembered as
  // the last RUN's.
  void ForgetLastRun();

  // The line that marks where the last RUN's part of a file that it appended to starts.
  static wxString EarlierPartMark();

  // PRINT, as its button gives it.
  void Print();
  // Ctrl+F: the find window beside the report; F3 and Shift+F3: the text found again.
  void FindInReport();
  void FindInReportAgain(bool forward);

  wxTextCtrl* viewer() const { return viewer_; }
  wxButton* printButton() const { return printButton_; }

 private:
  void BuildSizer();
  // Shows report `choice` from `fileName`, or says that the last RUN did not write it.
  void ShowReport(ReportChoice choice, const wxString& fileName);
  // Shows a file whose first `earlierBytes` bytes an earlier run wrote, with the mark between
  // the two parts.
  void ShowAppendedReport(const wxString& fileName, long earlierBytes);
  void OnReportChoice(wxCommandEvent& event);
  void OnPrintButtonClick(wxCommandEvent& event);
  // The name of the report the viewer shows, as "Year 21 report".
  wxString ShownReportName() const;

  ReportField reportField_;
  bool built_ = false;
  // The report files of the last completed RUN and why it did not write any of them.
  LastRunReports lastRunReports_;
  // The report the viewer shows and the file it was read from (empty when it shows none).
  ReportChoice shownReport_ = kYear5Report;
  wxString shownFile_;

  wxTextCtrl* viewer_ = nullptr;
  wxRadioBox* reportChoice_ = nullptr;
  wxButton* printButton_ = nullptr;
  wxStaticText* printFontSizeLabel_ = nullptr;
  wxTextCtrl* printFontSize_ = nullptr;

  std::unique_ptr<ReportPrinting> printer_;
  // The paper, orientation and margins the last PRINT was set up with, while the program runs.
  std::unique_ptr<wxPageSetupDialogData> pageSetup_;
  ReportFindDialog* findDialog_ = nullptr;
};

}  // namespace grove
