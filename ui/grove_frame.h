#pragma once
// The main window of GROVe: a notebook of six pages (welcome, input, output, results, result
// graphs, stand outlook), the menu bar, the status bar and the help controller. Every command of the window is
// a member of the frame.

#include <wx/frame.h>
#include <wx/string.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "export/stand_export.h"
#include "model/model.h"
#include "report/stand_inputs.h"
#include "run/run_settings.h"
#include "stands/stand_list_job.h"
#include "ui/remembered_state.h"
#include "viewer/last_run_reports.h"

class wxButton;
class wxCheckBox;
class wxCommandEvent;
class wxCloseEvent;
class wxBookCtrlEvent;
class wxHtmlEasyPrinting;
class wxHtmlHelpController;
class wxMenu;
class wxMenuItem;
class wxNotebook;
class wxPanel;
class wxRadioBox;
class wxStaticBitmap;
class wxStaticLine;
class wxStaticText;
class wxTextCtrl;

namespace grove {
class BackgroundSummary;
class ReportFindDialog;
}

namespace grove {

class OutlookPage;

class GroveFrame : public wxFrame {
 public:
  GroveFrame(wxWindow* parent, wxWindowID id);
  ~GroveFrame() override;

  // Window ids, one per control and menu command, allocated once at program start. Each
  // control's window name is the name of its id.
  static const long ID_NOTEBOOK1;
  static const long ID_PANEL4, ID_TEXTCTRL5, ID_STATICBITMAP1, ID_STATICBITMAP2;
  static const long ID_PANEL1, ID_INPUT_TREE_FILE_BUTTON, ID_INPUT_REPRO_FILE_BUTTON,
      ID_TEXT_TREEFILE, ID_TEXT_REPRO_FILE, ID_Tree_File_Label, ID_STATICTEXT1, ID_STATICTEXT22;
  static const long ID_PANEL2, ID_RADIOBOX_YEAR5, ID_RADIOBOX_YEAR10, ID_RADIOBOX_Year21,
      ID_RUN_BUTTON, ID_BUTTON_OUTPUT_YEAR5, ID_TEXTCTRL1, ID_CHECKBOX3, ID_CHECKBOX8, ID_CHECKBOX9,
      ID_CHECKBOX10, ID_CHECKBOX13, ID_CHECKBOX14, ID_CHECKBOX15, ID_BUTTON_OUTPUT_YEAR10,
      ID_BUTTON_OUTPUT_YEAR21, ID_TEXTCTRL2, ID_TEXTCTRL3, ID_STATICTEXT2, ID_STATICTEXT3,
      ID_STATICTEXT4, ID_STATICTEXT9, ID_STATICLINE1, ID_STATICTEXT10, ID_STATICTEXT12,
      ID_STATICTEXT13, ID_STATICTEXT11, ID_STATICTEXT8, ID_STATICTEXT14, ID_STATICLINE2,
      ID_STATICTEXT15, ID_STATICTEXT16, ID_RADIOBOX_PRE_METRIC, ID_RADIOBOX_YR10_METRIC,
      ID_RADIOBOX_YR21_NETRIC, ID_STATICLINE3, ID_STATICTEXT17, ID_STATICTEXT18, ID_STATICTEXT19,
      ID_STATICTEXT20, ID_BUTTON_PREHARVEST, ID_TEXTCTRL4, ID_RADIOBOX_PREHARVEST, ID_RADIOBOX2;
  static const long ID_STATICTEXT24, ID_STATICTEXT25, ID_STATICTEXT26, ID_STATICTEXT27,
      ID_STATICTEXT28, ID_STATICTEXT29, ID_STATICTEXT30, ID_STATICTEXT32, ID_STATICTEXT33,
      ID_STATICTEXT35, ID_STATICTEXT39, ID_STATICTEXT40, ID_STATICTEXT42, ID_STATICTEXT44,
      ID_STATICTEXT36, ID_STATICTEXT41, ID_STATICTEXT45, ID_STATICTEXT46;
  static const long ID_PANEL3, ID_TEXTCTRL_RESULTS, ID_RADIOBOX1, ID_BUTTON_PRINT, ID_STATICTEXT5,
      ID_TEXTCTRLFONTSIZE;
  static const long ID_PANEL5, ID_RADIOBOXYEAR, ID_RADIOBOXSPECIES, ID_RADIOBOXMETRICS,
      ID_RADIOBOXORIGIN, ID_STATICTEXT_TITLE, ID_STATICTEXT_X_AXIS;
  static const long ID_MENU_QUIT, ID_MENU_ABOUT, ID_MENU_AUTHORS, ID_MENU_DOCUMENTATION;
  static const long ID_MENU_EXPORT_WORKBOOK, ID_MENU_SAVE_STAND_REPORT;
  // The chart host window of the RESULT GRAPHS page is found again by this fixed id.
  static const long ID_CHART_WINDOW;

  // Fills the input, output, results and graph pages; the window does this by itself once it is
  // on screen, or before the first command that reaches it. Does nothing when they are filled
  // already.
  void BuildPages();
  bool PagesBuilt() const { return pagesBuilt_; }

  // Report viewer.
  void ShowReportFile(const wxString& fileName);
  void ShowRunReports(const wxString& preharvestFile, const wxString& year5File,
                      const wxString& year10File, const wxString& year21File);

  // What RUN would do now: the file names and options of the input and output pages.
  RunSettings ChosenRunSettings() const;

  // Rebuilds the RESULT GRAPHS page from the current selections and result tables.
  void RefreshGraph();

  // The workbook and the stand report of the last completed run, written to `path`; false
  // (after a box that names the file and the system's reason) when there is no run yet or the
  // file cannot be written.
  bool ExportWorkbook(const wxString& path);
  bool SaveStandReport(const wxString& path);

  // Whether the help book was found and can be read; opens it the first time.
  bool HasHelpBook();

  // Remembered state: saves the file names, options, page, window place, chooser folders and
  // recent stands now (at each RUN and when the window closes); once the pages are filled.
  void RememberState();
  // Whether a summary line under an inventory field still waits for its file to be read.
  bool ReadingSummaries() const;

  // File > Start afresh: forgets the remembered state and shows the fields and options as a
  // first start does.
  void StartAfresh();

  // File > Run a stand list...: runs `job` with a progress dialog whose Cancel leaves no
  // database, then tells how it went in one box (stand_list_command.cpp). `afterUpdate` is
  // called each time the dialog has shown the progress.
  StandListJobEnd RunStandList(const StandListJob& job,
                               const std::function<void(wxWindow* progress)>& afterUpdate = {});

 protected:
  bool TryBefore(wxEvent& event) override;

 private:
  // Construction, one function per page, each creating its controls in tab order.
  void CreatePages();
  void BuildWelcomePage();
  void BuildInputPage();
  void BuildOutputPage();
  void BuildResultsPage();
  void BuildGraphPage();
  void BuildMenuBar();
  void BindHandlers();
  void SetUpHelp();
  void CreateChartWindow();
  void BuildInputSizer();
  void BuildOutputSizer();
  void BuildResultsSizer();
  void KeepLabelsReadable(wxWindow* page);
  bool FitClientSizeToPages();

  // Shell commands.
  void OnQuit(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnAbout(wxCommandEvent& event);
  void OnAuthors(wxCommandEvent& event);
  void OnDocumentation(wxCommandEvent& event);
  void OnNotebookPageChanged(wxBookCtrlEvent& event);

  // File choosers.
  void OnInputTreeFileButton(wxCommandEvent& event);
  void OnInputReproFileButton(wxCommandEvent& event);
  void OnPreharvestOutputButton(wxCommandEvent& event);
  void OnOutputYear5Button(wxCommandEvent& event);
  void OnOutputYear10Button(wxCommandEvent& event);
  void OnOutputYear21Button(wxCommandEvent& event);
  void ChooseInputFile(const wxString& message, wxTextCtrl* field);
  void ChooseOutputFile(const wxString& message, wxTextCtrl* field);

  // RUN, the report viewer, PRINT and the graph page.
  void OnRunButtonClick(wxCommandEvent& event);
  // Shows report `choice` (a ReportChoice) from `fileName`, or says that the last RUN did not
  // write it.
  void ShowReport(int choice, const wxString& fileName);
  void OnReportChoice(wxCommandEvent& event);
  void OnPrintButtonClick(wxCommandEvent& event);
  void OnGraphChoice(wxCommandEvent& event);

  // The summary lines under the inventory fields (summary_lines.cpp).
  void BuildSummaryLines();
  // Files dropped onto the file name fields (file_drop.cpp).
  void TakeDroppedFiles();

  // The keys of the menus (keys.cpp).
  void AddRunMenuItems(wxMenu* fileMenu);
  wxMenu* NewViewMenu();
  void ListPagesInViewMenu();
  void RunFromAnyPage();
  void PrintFromResultsPage();
  void FindInReport();
  void FindInReportAgain(bool forward);

  // Remembered state (remembered_window.cpp).
  void RestoreWindowPlace();
  void RestoreRememberedState();
  RememberedState CaptureState() const;
  void ApplyControls(const std::map<wxString, wxString>& values);
  void AddStandMenuItems(wxMenu* fileMenu);
  void AddStandListItem(wxMenu* fileMenu);
  void OnRunStandList(wxCommandEvent& event);
  void FillRecentStandsMenu();
  void NoteRecentStand(const wxString& treeFile, const wxString& reproFile);
  void OnRecentStand(wxCommandEvent& event);
  void OnStartAfresh(wxCommandEvent& event);
  wxString ChooserFolder(const wxTextCtrl* field) const;
  void NoteChooserFolder(const wxTextCtrl* field, const wxString& folder);

  // The workbook and the stand report.
  void OnExportWorkbook(wxCommandEvent& event);
  void OnSaveStandReport(wxCommandEvent& event);
  bool CanExport();
  // `write` given the last completed run and `path`; the status bar then says `written` and
  // the path. False, after a box captioned `failedCaption`, when the file was not written.
  bool WriteLastRun(StandExportWriter write, const wxString& path, const wxString& failedCaption,
                    const wxString& written);
  // The files of the last run and the fields' files, by what they are: never replaced by the
  // workbook or the stand report.
  std::vector<std::pair<std::string, std::string>> RunFiles() const;

  // The records of the last files read and every result table, as the last runs left them.
  Model model_;
  // The files and warnings of the last completed run, for the workbook and the stand report.
  std::optional<StandInputs> lastRun_;
  // The report files of the last completed RUN and why it did not write any of them.
  LastRunReports lastRunReports_;
  bool welcomePainted_ = false;
  bool pagesBuilt_ = false;
  bool constructed_ = false;

  wxNotebook* notebook_ = nullptr;

  // Welcome page.
  wxPanel* welcomePage_ = nullptr;
  wxTextCtrl* welcomeText_ = nullptr;
  wxStaticBitmap* mapPicture_ = nullptr;
  wxStaticBitmap* logoPicture_ = nullptr;

  // Input page.
  wxPanel* inputPage_ = nullptr;
  wxButton* treeFileButton_ = nullptr;
  wxButton* reproFileButton_ = nullptr;
  wxTextCtrl* treeFileField_ = nullptr;
  wxTextCtrl* reproFileField_ = nullptr;
  wxStaticText* treeFileLabel_ = nullptr;
  wxStaticText* reproFileLabel_ = nullptr;
  wxStaticText* reproFileLabel2_ = nullptr;
  wxStaticText* treeFileSummary_ = nullptr;
  wxStaticText* reproFileSummary_ = nullptr;
  std::unique_ptr<BackgroundSummary> treeSummaryReader_;
  std::unique_ptr<BackgroundSummary> reproSummaryReader_;

  // Output page, in creation order.
  wxPanel* outputPage_ = nullptr;
  wxRadioBox* year5Grouping_ = nullptr;
  wxRadioBox* year10Grouping_ = nullptr;
  wxRadioBox* year21Grouping_ = nullptr;
  wxButton* runButton_ = nullptr;
  wxButton* year5FileButton_ = nullptr;
  wxTextCtrl* year5FileField_ = nullptr;
  wxCheckBox* year5Sprout_ = nullptr;
  wxCheckBox* year10Sprout_ = nullptr;
  wxCheckBox* year10Repro_ = nullptr;
  wxCheckBox* year10Combined_ = nullptr;
  wxCheckBox* year21Sprout_ = nullptr;
  wxCheckBox* year21Repro_ = nullptr;
  wxCheckBox* year21Combined_ = nullptr;
  wxButton* year10FileButton_ = nullptr;
  wxButton* year21FileButton_ = nullptr;
  wxTextCtrl* year10FileField_ = nullptr;
  wxTextCtrl* year21FileField_ = nullptr;
  wxStaticText* stumpSproutHeading_ = nullptr;
  wxStaticText* advancedReproHeading_ = nullptr;
  wxStaticText* combinedHeading_ = nullptr;
  wxStaticText* selectFilesHeading_ = nullptr;
  wxStaticLine* tablesRule_ = nullptr;
  wxStaticText* tablesHeading_ = nullptr;
  wxStaticText* majorSpeciesHeading_ = nullptr;
  wxStaticText* allSpeciesHeading_ = nullptr;
  wxStaticText* oakGroupHeading_ = nullptr;
  wxStaticText* basalAreaHeading_ = nullptr;
  wxStaticText* stockingHeading_ = nullptr;
  wxStaticLine* summarizeRule_ = nullptr;
  wxStaticText* summarizeHeading_ = nullptr;
  wxStaticText* stemDensityHeading_ = nullptr;
  wxRadioBox* preharvestMetric_ = nullptr;
  wxRadioBox* year10Metric_ = nullptr;
  wxRadioBox* year21Metric_ = nullptr;
  wxStaticLine* metricsRule_ = nullptr;
  wxStaticText* metricsHeading_ = nullptr;
  wxStaticText* stemDensityNote_ = nullptr;
  wxStaticText* basalAreaNote_ = nullptr;
  wxStaticText* stockingNote_ = nullptr;
  wxButton* preharvestFileButton_ = nullptr;
  wxTextCtrl* preharvestFileField_ = nullptr;
  wxRadioBox* preharvestGrouping_ = nullptr;
  wxRadioBox* outputFormat_ = nullptr;
  // The eighteen empty spacer texts of the output grid, in creation order.
  std::array<wxStaticText*, 18> spacers_{};

  // Results page.
  wxPanel* resultsPage_ = nullptr;
  wxTextCtrl* viewer_ = nullptr;
  wxRadioBox* reportChoice_ = nullptr;
  wxButton* printButton_ = nullptr;
  wxStaticText* printFontSizeLabel_ = nullptr;
  wxTextCtrl* printFontSize_ = nullptr;

  // Result graphs page.
  wxPanel* graphPage_ = nullptr;
  wxRadioBox* graphYear_ = nullptr;
  wxRadioBox* graphSpecies_ = nullptr;
  wxRadioBox* graphMetric_ = nullptr;
  wxRadioBox* graphOrigin_ = nullptr;
  wxStaticText* graphTitle_ = nullptr;
  wxStaticText* graphCaption_ = nullptr;

  // Stand outlook page.
  OutlookPage* outlookPage_ = nullptr;

  wxMenuItem* authorsItem_ = nullptr;
  wxMenuItem* documentationItem_ = nullptr;

  std::unique_ptr<wxHtmlHelpController> help_;
  wxString helpBook_;  // where the book was found; empty when it was not
  bool helpBookOpened_ = false;
  bool helpBookLoaded_ = false;
  std::unique_ptr<wxHtmlEasyPrinting> printer_;

  // Remembered state: the file it lives in, what was read from it at start until the pages
  // take it, the controls as a first start shows them, and the frame's place while it is
  // neither maximized nor iconized.
  wxString stateFile_;
  std::optional<RememberedState> restored_;
  std::map<wxString, wxString> initialControls_;
  std::map<wxString, wxString> chooserFolders_;
  std::vector<StandFiles> recentStands_;
  wxRect normalPlace_;
  wxMenu* recentStandsMenu_ = nullptr;
  wxMenuItem* printItem_ = nullptr;
  wxMenu* viewMenu_ = nullptr;
  ReportFindDialog* findDialog_ = nullptr;
  wxMenuItem* recentStandsItem_ = nullptr;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace grove
