// The keys of the menus: Ctrl+R runs from any page, Ctrl+P prints from the results page,
// Ctrl+F finds in the report viewer (F3 and Shift+F3 find again), and Ctrl+1, Ctrl+2, ... show
// the notebook's pages in their order.

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <array>

#include "ui/grove_frame.h"
#include "viewer/report_find.h"

namespace grove {
namespace {

const long kRunId = wxNewId();
const long kPrintId = wxNewId();
const long kFindId = wxNewId();
const long kFindNextId = wxNewId();
const long kFindPreviousId = wxNewId();
// Ctrl+1 to Ctrl+9, one for each page there is.
const std::array<long, 9> kPageIds = [] {
  std::array<long, 9> ids{};
  for (long& id : ids) id = wxNewId();
  return ids;
}();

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
  fileMenu->Append(kRunId, _("Run\tCtrl+R"), _("Run the model, as the RUN button does"));
  printItem_ = fileMenu->Append(kPrintId, _("Print\tCtrl+P"),
                                _("Print the report shown on the results page"));
  printItem_->Enable(false);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { RunFromAnyPage(); }, kRunId);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { PrintFromResultsPage(); }, kPrintId);
}

wxMenu* GroveFrame::NewViewMenu() {
  viewMenu_ = new wxMenu();
  viewMenu_->AppendSeparator();
  viewMenu_->Append(kFindId, _("Find in report...\tCtrl+F"),
                    _("Find a text in the report shown on the results page"));
  viewMenu_->Append(kFindNextId, _("Find next\tF3"), _("Find the text again, further down"));
  viewMenu_->Append(kFindPreviousId, _("Find previous\tShift+F3"),
                    _("Find the text again, further up"));
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { FindInReport(); }, kFindId);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { FindInReportAgain(true); }, kFindNextId);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { FindInReportAgain(false); }, kFindPreviousId);
  for (size_t page = 0; page < kPageIds.size(); ++page) {
    Bind(
        wxEVT_MENU,
        [this, page](wxCommandEvent&) {
          if (page < notebook_->GetPageCount()) notebook_->SetSelection(page);
        },
        kPageIds[page]);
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
  for (long id : kPageIds)
    if (viewMenu_->FindItem(id)) viewMenu_->Destroy(id);
  const size_t pages = std::min(notebook_->GetPageCount(), kPageIds.size());
  for (size_t page = 0; page < pages; ++page) {
    const wxString title = notebook_->GetPageText(page);
    viewMenu_->Insert(page, kPageIds[page],
                      wxString::Format("%s\tCtrl+%zu", title, page + 1),
                      wxString::Format(_("Show the %s page"), title));
  }
}

void GroveFrame::RunFromAnyPage() {
  Press(runButton_);
}

void GroveFrame::PrintFromResultsPage() {
  if (!pagesBuilt_ || notebook_->GetCurrentPage() != resultsPage_) return;
  Press(printButton_);
}

void GroveFrame::FindInReport() {
  if (notebook_->GetCurrentPage() != resultsPage_)
    notebook_->SetSelection(static_cast<size_t>(notebook_->FindPage(resultsPage_)));
  if (!findDialog_) {
    findDialog_ = new ReportFindDialog(this, viewer_);
    // At the right of the report's top lines, where it hides the least of the report.
    const wxRect report = viewer_->GetScreenRect();
    findDialog_->Move(std::max(report.x, report.GetRight() - findDialog_->GetSize().x - 20),
                      report.y + 40);
  }
  findDialog_->Show();
  findDialog_->Raise();
}

void GroveFrame::FindInReportAgain(bool forward) {
  if (!findDialog_) {
    FindInReport();
    return;
  }
  if (notebook_->GetCurrentPage() != resultsPage_)
    notebook_->SetSelection(static_cast<size_t>(notebook_->FindPage(resultsPage_)));
  findDialog_->FindAgain(forward);
}

}  // namespace grove
