#pragma once
// The main window of GROVe: a notebook of six pages (welcome, input, output, results, result
// graphs, stand outlook), the menu bar, the status bar, the help controller and RUN. Each page
// is a class of its own that owns its controls and their handlers; the frame holds the
// notebook, the menus and the run, which reads the input and output pages and hands its
// results to the other pages.

#include <wx/frame.h>
#include <wx/string.h>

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
#include "ui/file_choosers.h"
#include "ui/remembered_state.h"

class wxCommandEvent;
class wxCloseEvent;
class wxBookCtrlEvent;
class wxHtmlHelpController;
class wxMenu;
class wxMenuItem;
class wxNotebook;

namespace grove {

class InputPage;
class OutlookPage;
class OutputPage;
class ResultGraphsPage;
class ResultsPage;
class WelcomePage;

class GroveFrame : public wxFrame {
 public:
  GroveFrame(wxWindow* parent, wxWindowID id);
  ~GroveFrame() override;

  // Window ids of the frame itself: the notebook and every menu command. The pages have their
  // own.
  enum Id {
    ID_NOTEBOOK1 = 6050,
    ID_MENU_QUIT = 6900,
    ID_MENU_ABOUT,
    ID_MENU_AUTHORS,
    ID_MENU_DOCUMENTATION,
    ID_MENU_EXPORT_WORKBOOK,
    ID_MENU_SAVE_STAND_REPORT,
    ID_MENU_RUN,
    ID_MENU_PRINT,
    ID_MENU_FIND,
    ID_MENU_FIND_NEXT,
    ID_MENU_FIND_PREVIOUS,
    ID_MENU_START_AFRESH,
    // View > one item per page, Ctrl+1 to Ctrl+9.
    ID_MENU_FIRST_PAGE,
    ID_MENU_LAST_PAGE = ID_MENU_FIRST_PAGE + 8,
    // File > Recent stands, newest first.
    ID_MENU_FIRST_RECENT_STAND,
    ID_MENU_LAST_RECENT_STAND = ID_MENU_FIRST_RECENT_STAND + int(kRecentStandCount) - 1,
  };

  // Fills the input, output, results and graph pages; the window does this by itself once it is
  // on screen, or before the first command that reaches it. Does nothing when they are filled
  // already.
  void BuildPages();
  bool PagesBuilt() const { return pagesBuilt_; }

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
  void BuildMenuBar();
  void BindHandlers();
  void SetUpHelp();
  bool FitClientSizeToPages();

  // Shell commands.
  void OnQuit(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnAbout(wxCommandEvent& event);
  void OnAuthors(wxCommandEvent& event);
  void OnDocumentation(wxCommandEvent& event);
  void OnNotebookPageChanged(wxBookCtrlEvent& event);

  // RUN (run_command.cpp).
  void OnRunButtonClick(wxCommandEvent& event);
  // A RUN that stopped on `reason`: every page says so instead of showing earlier numbers.
  void ShowStoppedRun(const RunSettings& settings, const wxString& reason);

  // The keys of the menus (keys.cpp).
  void AddRunMenuItems(wxMenu* fileMenu);
  wxMenu* NewViewMenu();
  void ListPagesInViewMenu();
  void RunFromAnyPage();
  void PrintFromResultsPage();
  void ShowResultsPage();

  // Remembered state (remembered_window.cpp).
  void RestoreWindowPlace();
  void RestoreRememberedState();
  RememberedState CaptureState() const;
  void ApplyControls(const std::map<wxString, wxString>& values);
  void AddStandMenuItems(wxMenu* fileMenu);
  void AddStandListItem(wxMenu* fileMenu);
  void OnRunStandList(wxCommandEvent& event);
  void AddFiaRunItem(wxMenu* fileMenu);
  void OnRunFiaTables(wxCommandEvent& event);
  void FillRecentStandsMenu();
  void NoteRecentStand(const wxString& treeFile, const wxString& reproFile);
  void OnRecentStand(wxCommandEvent& event);
  void OnStartAfresh(wxCommandEvent& event);

  // The workbook and the stand report (export_commands.cpp).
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
  // Why the last RUN stopped; empty when it completed (or there was none).
  wxString stoppedRun_;
  bool welcomePainted_ = false;
  bool pagesBuilt_ = false;
  bool constructed_ = false;

  wxNotebook* notebook_ = nullptr;
  WelcomePage* welcomePage_ = nullptr;
  InputPage* inputPage_ = nullptr;
  OutputPage* outputPage_ = nullptr;
  ResultsPage* resultsPage_ = nullptr;
  ResultGraphsPage* graphPage_ = nullptr;
  OutlookPage* outlookPage_ = nullptr;

  wxMenuItem* authorsItem_ = nullptr;
  wxMenuItem* documentationItem_ = nullptr;

  std::unique_ptr<wxHtmlHelpController> help_;
  wxString helpBook_;  // where the book was found; empty when it was not
  bool helpBookOpened_ = false;
  bool helpBookLoaded_ = false;

  // Remembered state: the file it lives in, what was read from it at start until the pages
  // take it, the controls as a first start shows them, and the frame's place while it is
  // neither maximized nor iconized.
  wxString stateFile_;
  std::optional<RememberedState> restored_;
  std::map<wxString, wxString> initialControls_;
  ChooserFolders chooserFolders_;
  std::vector<StandFiles> recentStands_;
  wxRect normalPlace_;
  wxMenu* recentStandsMenu_ = nullptr;
  wxMenuItem* printItem_ = nullptr;
  wxMenu* viewMenu_ = nullptr;
  wxMenuItem* recentStandsItem_ = nullptr;
};

}  // namespace grove
