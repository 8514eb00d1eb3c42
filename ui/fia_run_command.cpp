// File > "Run FIA tables...": the tables, the database and the FIA options are chosen in one
// dialog, then every stand runs as a stand list does, with the progress dialog and the box at
// the end, which maps the plots.

#include <wx/intl.h>
#include <wx/menu.h>

#include "ui/fia_run_dialog.h"
#include "ui/grove_frame.h"

namespace grove {
namespace {

const long kRunFiaTablesId = wxNewId();

}  // namespace

void GroveFrame::AddFiaRunItem(wxMenu* fileMenu) {
  fileMenu->Append(kRunFiaTablesId, _("Run FIA tables..."),
                   _("Make a stand of every forested condition of forest inventory (FIA) tables "
                     "and write the results into one database"));
  Bind(wxEVT_MENU, &GroveFrame::OnRunFiaTables, this, kRunFiaTablesId);
}

void GroveFrame::OnRunFiaTables(wxCommandEvent&) {
  FiaRunDialog dialog(this);
  if (dialog.ShowModal() != wxID_OK) return;
  StandListJob job;
  std::string problem;
  if (!dialog.TakeJob(job, problem)) return;  // OK closes the dialog only on a good run
  job.commandLine = "Run FIA tables: " + (IsFileGiven(job.fiaFolder) ? job.fiaFolder : job.fiaDatabase) +
                    " into " + job.database;
  RunStandList(job);
}

}  // namespace grove
