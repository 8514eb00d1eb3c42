#include "ui/grove_frame.h"

#include <wx/button.h>
#include <wx/cshelp.h>
#include <wx/display.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>
#include <wx/html/htmprint.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <initializer_list>

#include "graphs/graph_page.h"
#include "ui/data_files.h"
#include "ui/file_drop.h"
#include "ui/help_window.h"
#include "ui/input_page.h"
#include "ui/notifier.h"
#include "ui/outlook_page.h"
#include "ui/output_page.h"
#include "ui/result_graphs_page.h"
#include "ui/results_page.h"
#include "ui/welcome_page.h"

namespace grove {

GroveFrame::GroveFrame(wxWindow* parent, wxWindowID id) {
  (void)id;  // the frame itself always takes a new id
  Create(parent, wxID_ANY, _("GROVe Version 3.0"), wxDefaultPosition, wxDefaultSize,
         wxDEFAULT_FRAME_STYLE, "wxID_ANY");
  SetClientSize(wxSize(1072, 593));
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INACTIVEBORDER));

  notebook_ =
      new wxNotebook(this, ID_NOTEBOOK1, wxDefaultPosition, wxSize(1312, 800), 0, "ID_NOTEBOOK1");
  welcomePage_ = new WelcomePage(notebook_);
  inputPage_ = new InputPage(notebook_, chooserFolders_);
  outputPage_ = new OutputPage(notebook_, chooserFolders_);
  resultsPage_ = new ResultsPage(notebook_, [this](ReportChoice choice) -> const wxTextCtrl* {
    const auto fields = outputPage_->ReportFields();
    switch (choice) {
      case kPreharvestReport: return fields[0];
      case kYear5Report: return fields[1];
      case kYear10Report: return fields[2];
      case kYear21Report: return fields[3];
    }
    return fields[0];
  });
  graphPage_ = new ResultGraphsPage(notebook_, model_);
  notebook_->AddPage(welcomePage_, _("WELCOME TO GROVe"), false);
  notebook_->AddPage(inputPage_, _("GROVE INPUT"), false);
  notebook_->AddPage(outputPage_, _("GROVE OUTPUT"), false);
  notebook_->AddPage(resultsPage_, _("GROVE RESULTS"), false);
  notebook_->AddPage(graphPage_, _("RESULT GRAPHS"), false);
  outlookPage_ = new OutlookPage(notebook_);
  notebook_->AddPage(outlookPage_, _("STAND OUTLOOK"), false);

  BuildMenuBar();
  BindHandlers();

  static bool archivesReadable = false;
  if (!archivesReadable) {
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    archivesReadable = true;
  }
  SetUpHelp();
  RegisterChartColours();
  // Long paths lose their middle, not the file name at their end.
  CreateStatusBar(1, (wxSTB_DEFAULT_STYLE & ~wxSTB_ELLIPSIZE_END) | wxSTB_ELLIPSIZE_MIDDLE, 0,
                  "status_line");
  Centre(wxBOTH);
  RestoreWindowPlace();

  // The four pages behind the welcome page are filled once the window is on screen, so that it
  // appears without waiting for them; anything that needs them earlier fills them at once.
  welcomePage_->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
    welcomePainted_ = true;
    event.Skip();
  });
  Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
    if (welcomePainted_ && IsShownOnScreen()) BuildPages();
    event.Skip();
  });
  // The commands of making the window itself (its menus, its notebook) need no pages.
  constructed_ = true;
}

void GroveFrame::BuildPages() {
  if (pagesBuilt_) return;
  pagesBuilt_ = true;
  wxWindowUpdateLocker quiet(this);
  inputPage_->Build();
  outputPage_->Build();
  resultsPage_->Build();
  graphPage_->Build();
  outlookPage_->Build();
  for (wxTextCtrl* field : {inputPage_->treeFileField(), inputPage_->reproFileField()})
    TakeDroppedFiles(field, this);
  for (wxTextCtrl* field : outputPage_->ReportFields()) TakeDroppedFiles(field, this);
  ListPagesInViewMenu();
  if (FitClientSizeToPages()) Centre(wxBOTH);
  RestoreRememberedState();
}

GroveFrame::~GroveFrame() {
  // The help provider of the application refers to this window's help controller.
  wxHelpControllerHelpProvider* provider =
      dynamic_cast<wxHelpControllerHelpProvider*>(wxHelpProvider::Get());
  if (provider && provider->GetHelpController() == help_.get()) delete wxHelpProvider::Set(nullptr);
}

void GroveFrame::BuildMenuBar() {
  wxMenuBar* menuBar = new wxMenuBar();
  wxMenu* fileMenu = new wxMenu();
  AddRunMenuItems(fileMenu);
  fileMenu->AppendSeparator();
  AddStandMenuItems(fileMenu);
  AddStandListItem(fileMenu);
  AddFiaRunItem(fileMenu);
  fileMenu->AppendSeparator();
  fileMenu->Append(ID_MENU_EXPORT_WORKBOOK, _("Export workbook..."),
                   _("Write the outlook and every table of the last run into one workbook"));
  fileMenu->Append(ID_MENU_SAVE_STAND_REPORT, _("Save stand report (PDF)..."),
                   _("Write the inputs, the outlook and its charts into a PDF file"));
  fileMenu->AppendSeparator();
  // Ctrl+Q quits; the window manager's Alt+F4 closes the window, which quits as well.
  fileMenu->Append(new wxMenuItem(fileMenu, ID_MENU_QUIT, _("Quit\tCtrl+Q"),
                                  _("Quit the application"), wxITEM_NORMAL));
  menuBar->Append(fileMenu, _("&File"));
  menuBar->Append(NewViewMenu(), _("&View"));
  wxMenu* helpMenu = new wxMenu();
  helpMenu->Append(new wxMenuItem(helpMenu, ID_MENU_ABOUT, _("About"),
                                  _("Show info about this application"), wxITEM_NORMAL));
  authorsItem_ =
      new wxMenuItem(helpMenu, ID_MENU_AUTHORS, _("Authors"), wxEmptyString, wxITEM_NORMAL);
  helpMenu->Append(authorsItem_);
  // F1 opens the user guide, as it does in other programs.
  documentationItem_ = new wxMenuItem(helpMenu, ID_MENU_DOCUMENTATION, _("Documentation\tF1"),
                                      wxEmptyString, wxITEM_NORMAL);
  helpMenu->Append(documentationItem_);
  menuBar->Append(helpMenu, _("&Help"));
  SetMenuBar(menuBar);
}

// The pages bind their own controls; the frame binds RUN, the notebook and the menus.
void GroveFrame::BindHandlers() {
  Bind(wxEVT_BUTTON, &GroveFrame::OnRunButtonClick, this, OutputPage::ID_RUN_BUTTON);
  Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &GroveFrame::OnNotebookPageChanged, this, ID_NOTEBOOK1);
  Bind(wxEVT_MENU, &GroveFrame::OnQuit, this, ID_MENU_QUIT);
  Bind(wxEVT_MENU, &GroveFrame::OnAbout, this, ID_MENU_ABOUT);
  Bind(wxEVT_CLOSE_WINDOW, &GroveFrame::OnClose, this, wxID_ANY);
  Bind(wxEVT_MENU, &GroveFrame::OnAuthors, this, ID_MENU_AUTHORS);
  Bind(wxEVT_MENU, &GroveFrame::OnDocumentation, this, ID_MENU_DOCUMENTATION);
  Bind(wxEVT_MENU, &GroveFrame::OnExportWorkbook, this, ID_MENU_EXPORT_WORKBOOK);
  Bind(wxEVT_MENU, &GroveFrame::OnSaveStandReport, this, ID_MENU_SAVE_STAND_REPORT);
}

void GroveFrame::SetUpHelp() {
  help_ = std::make_unique<GuideHelpController>(this);
  delete wxHelpProvider::Set(new wxHelpControllerHelpProvider(help_.get()));
  // The toolkit's HTML help reads a zipped HTML book. It is found now and opened when the guide
  // is first asked for, which keeps its reading out of the start-up. A missing book is silent:
  // Documentation then shows nothing.
  helpBook_ = FindDataFile("GROVe Users Guide 30.htb");
}

bool GroveFrame::HasHelpBook() {
  if (!helpBookOpened_ && !helpBook_.empty()) {
    helpBookOpened_ = true;
    helpBookLoaded_ = help_->Initialize(helpBook_);
  }
  return helpBookLoaded_;
}

void GroveFrame::OnQuit(wxCommandEvent&) { Close(false); }

void GroveFrame::OnClose(wxCloseEvent&) {
  RememberState();
  Destroy();
}

void GroveFrame::OnAbout(wxCommandEvent&) {
  CurrentNotifier().Show("GROVe Version 3.0", _("Welcome to..."), wxOK | wxCENTRE, nullptr);
}

void GroveFrame::OnAuthors(wxCommandEvent&) {
  CurrentNotifier().Show("Authors: the GROVe model team\nProgramming: the GROVe developers",
                         _("Authors:  "), wxOK | wxCENTRE, nullptr);
}

void GroveFrame::OnDocumentation(wxCommandEvent&) {
  if (HasHelpBook()) help_->DisplayContents();
}

void GroveFrame::OnNotebookPageChanged(wxBookCtrlEvent&) { outputPage_->SetRunLabel(_("RUN")); }

// The one gate to the lazily built pages: every command that reaches the window (a page change,
// a menu item, a key, a click) finds them built, whatever it is. The toolkit's own notices that
// travel as commands (a window made or destroyed, menu state updates) are not commands of the
// user: building the pages for them would put all pages before the first drawing of the window.
bool GroveFrame::TryBefore(wxEvent& event) {
  const wxEventType type = event.GetEventType();
  const bool toolkitNotice =
      type == wxEVT_CREATE || type == wxEVT_DESTROY || type == wxEVT_UPDATE_UI;
  if (!pagesBuilt_ && constructed_ && event.IsCommandEvent() && !toolkitNotice) BuildPages();
  return wxFrame::TryBefore(event);
}

void GroveFrame::RefreshGraph() { graphPage_->RefreshGraph(); }

bool GroveFrame::ReadingSummaries() const { return inputPage_->ReadingSummaries(); }

}  // namespace grove

namespace grove {

// The window opens at its designed size, or larger where the pages need more room on this
// platform, but never larger than the screen. It can be made smaller down to the size at which
// every page shows all its controls whole; only where the screen is smaller than that do the
// pages scroll (the graph page, placed by position around its chart, never does).
bool GroveFrame::FitClientSizeToPages() {
  wxSize pages = graphPage_->NeededSize();
  for (wxWindow* page : std::initializer_list<wxWindow*>{inputPage_, outputPage_, resultsPage_}) {
    const wxSize needed = page->GetSizer()->GetMinSize();
    pages.x = std::max(pages.x, needed.x);
    pages.y = std::max(pages.y, needed.y);
  }
  const wxSize decorations = GetSize() - GetClientSize();
  const int display = wxDisplay::GetFromWindow(this);
  const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
  const wxSize notebook = notebook_->CalcSizeFromPage(pages);
  const wxSize graphPage = ClientToWindowSize(notebook_->CalcSizeFromPage(graphPage_->NeededSize()));
  wxSize smallest = ClientToWindowSize(notebook);
  smallest.x = std::max(graphPage.x, std::min(smallest.x, screen.width));
  smallest.y = std::max(graphPage.y, std::min(smallest.y, screen.height));
  SetMinSize(smallest);

  const wxSize client = GetClientSize();
  wxSize wanted(std::max(client.x, notebook.x), std::max(client.y, notebook.y));
  wanted.x = std::min(wanted.x, screen.width - decorations.x);
  wanted.y = std::min(wanted.y, screen.height - decorations.y);
  if (wanted == client) return false;
  SetClientSize(wanted);
  return true;
}

}  // namespace grove
