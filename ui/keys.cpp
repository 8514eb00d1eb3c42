// The keys of the menus: Ctrl+R runs from any page, Ctrl+P prints from the results page,
// Ctrl+F finds in the report viewer (F3 and Shift+F3 find again), and Ctrl+1, Ctrl+2, ... show
// the notebook's pages in their order.

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/notebook.h>

#include <algorithm>

#include "ui/grove_frame.h"
#include "ui/output_page.h"
#include "ui/results_page.h"

namespace grove {
namespace {

// A command of the window as its button gives it: with everything the button's handler does,
// and not while the button is disabled.
void Press(wxButton* button) {
  if (!button || !button->IsEnabled()) return;
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->ProcessWindowEvent(click);
}

}  // namespace

void GroveFrame::AddRunMenuItems(wxMenu* fileMenu) {
  fileMenu->Append(ID_MENU_RUN, _("Run\tCtrl+R"), _("Run the model, as the RUN button does"));
  printItem_ = fileMenu->Append(ID_MENU_PRINT, _("Print\tCtrl+P"),
                                _("Print the report shown on the results page"));
  printItem_->Enable(false);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { RunFromAnyPage(); }, ID_MENU_RUN);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { PrintFromResultsPage(); }, ID_MENU_PRINT);
}

wxMenu* GroveFrame::NewViewMenu() {
  viewMenu_ = new wxMenu();
  viewMenu_->AppendSeparator();
  viewMenu_->Append(ID_MENU_FIND, _("Find in report...\tCtrl+F"),
                    _("Find a text in the report shown on the results page"));
  viewMenu_->Append(ID_MENU_FIND_NEXT, _("Find next\tF3"), _("Find the text again, further down"));
  viewMenu_->Append(ID_MENU_FIND_PREVIOUS, _("Find previous\tShift+F3"),
                    _("Find the text again, further up"));
  Bind(
      wxEVT_MENU,
      [this](wxCommandEvent&) {
        ShowResultsPage();
        resultsPage_->FindInReport();
      },
      ID_MENU_FIND);
  Bind(
      wxEVT_MENU,
      [this](wxCommandEvent&) {
        ShowResultsPage();
        resultsPage_->FindInReportAgain(true);
      },
      ID_MENU_FIND_NEXT);
  Bind(
      wxEVT_MENU,
      [this](wxCommandEvent&) {
        ShowResultsPage();
        resultsPage_->FindInReportAgain(false);
      },
      ID_MENU_FIND_PREVIOUS);
  for (int id = ID_MENU_FIRST_PAGE; id <= ID_MENU_LAST_PAGE; ++id) {
    const size_t page = static_cast<size_t>(id - ID_MENU_FIRST_PAGE);
    Bind(
        wxEVT_MENU,
        [this, page](wxCommandEvent&) {
          if (page < notebook_->GetPageCount()) notebook_->SetSelection(page);
        },
        id);
  }
  ListPagesInViewMenu();

  // Print is for the results page only.
  notebook_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
    if (printItem_) printItem_->Enable(notebook_->GetCurrentPage() == resultsPage_);
    event.Skip();
  });
  return viewMenu_;
}

// One item for each page the notebook has, by its title, above the find items.
void GroveFrame::ListPagesInViewMenu() {
  if (!viewMenu_) return;
  constexpr size_t kPageItems = ID_MENU_LAST_PAGE - ID_MENU_FIRST_PAGE + 1;
  for (int id = ID_MENU_FIRST_PAGE; id <= ID_MENU_LAST_PAGE; ++id)
    if (viewMenu_->FindItem(id)) viewMenu_->Destroy(id);
  const size_t pages = std::min(notebook_->GetPageCount(), kPageItems);
  for (size_t page = 0; page < pages; ++page) {
    const wxString title = notebook_->GetPageText(page);
    viewMenu_->Insert(page, ID_MENU_FIRST_PAGE + int(page),
                      wxString::Format("%s\tCtrl+%zu", title, page + 1),
                      wxString::Format(_("Show the %s page"), title));
  }
}

void GroveFrame::RunFromAnyPage() {
  BuildPages();
  Press(outputPage_->runButton());
}

void GroveFrame::PrintFromResultsPage() {
  if (!pagesBuilt_ || notebook_->GetCurrentPage() != resultsPage_) return;
  resultsPage_->Print();
}

void GroveFrame::ShowResultsPage() {
  if (notebook_->GetCurrentPage() != resultsPage_)
    notebook_->SetSelection(static_cast<size_t>(notebook_->FindPage(resultsPage_)));
}

}  // namespace grove
