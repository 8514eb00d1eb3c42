// File ▸ "Export workbook..." and "Save stand report (PDF)...": the last completed run written
// to a workbook or a PDF stand report, each in a file that the user names.

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include "export/stand_report_pdf.h"
#include "export/workbook_writer.h"
#include "files/same_file.h"
#include "run/run_settings.h"
#include "ui/grove_frame.h"
#include "ui/notifier.h"
#include "ui/outlook_page.h"

namespace grove {
namespace {

// The name proposed for the file: the tree plot file's (or else the reproduction file's) name
// with the new extension.
wxString ProposedName(const StandInputs& inputs, const wxString& extension) {
  // With neither file given, this still refers to the reproduction entry, which is why the given
  // check is repeated before the name is used. GetName() drops folder and extension: a tree file
  // "/data/oak.txt" and the extension ".pdf" give "oak.pdf", and no file at all gives "stand.pdf".
  const std::string& source = IsFileGiven(inputs.treeFile) ? inputs.treeFile : inputs.reproFile;
  wxString name = wxFileName(wxString(source.c_str(), *wxConvFileName)).GetName();
  if (!IsFileGiven(source) || name.empty()) name = "stand";
  return name + extension;
}

// The path chosen in a save dialog, or empty. The dialog asked before replacing the file it
// names; the extension it may lack is added only where that replaces nothing.
wxString ChooseSavePath(wxWindow* parent, const wxString& title, const wxString& proposed,
                        const wxString& wildcard, const wxString& extension) {
  wxFileDialog dialog(parent, title, wxEmptyString, proposed, wildcard,
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (dialog.ShowModal() != wxID_OK) return wxEmptyString;
  wxString path = dialog.GetPath();
  // Only the path is lowered for the comparison, so callers must pass the extension in lower case.
  // "Oak.XLSX" stays as it is and "oak" becomes "oak.xlsx"; if "oak.xlsx" already exists, the path
  // stays "oak", the name the dialog asked about.
  if (!path.Lower().EndsWith(extension) && !wxFileExists(path + extension)) path += extension;
  return path;
}

// An empty result means that the name has no narrow form; WriteFile relies on this to refuse the
// path before anything is opened.
std::string NarrowPath(const wxString& path) {
  const wxCharBuffer narrow = path.fn_str();
  return narrow.data() ? std::string(narrow.data()) : std::string();
}

// The checks run in order, and the writer is called only when the path is convertible and matches
// none of `runFiles`. Each failing branch leaves its explanation in `reason` and falls through to
// the one message at the end, so a false result has already been reported to the user.
bool WriteFile(wxWindow* parent, StandExportWriter write, const wxString& path,
               const Model& model, const StandInputs& inputs, std::optional<double> goal,
               const wxString& caption,
               const std::vector<std::pair<std::string, std::string>>& runFiles) {
  const std::string narrow = NarrowPath(path);
  std::string reason;
  if (narrow.empty()) {
    reason = "the name cannot be written in this system's encoding";
  } else if (const std::string same = FirstSameFile(narrow, runFiles); !same.empty()) {
    // Replacing an inventory or report file would destroy it.
    reason = "it is " + same + "; choose another name";
  } else if (write(narrow, model, inputs, goal, reason)) {
    return true;
  }
  CurrentNotifier().Show(
      path + ": " + _("could not be written: ") + wxString(reason.c_str(), wxConvLibc), caption,
      wxOK | wxICON_ERROR, parent);
  return false;
}

}  // namespace

// Pairs each file name with words that complete the refusal in WriteFile, as in "it is the tree
// plot file of the run; choose another name".
std::vector<std::pair<std::string, std::string>> GroveFrame::RunFiles() const {
  std::vector<std::pair<std::string, std::string>> files;
  if (lastRun_) {
    if (IsFileGiven(lastRun_->treeFile))
      files.emplace_back(lastRun_->treeFile, "the tree plot file of the run");
    if (IsFileGiven(lastRun_->reproFile))
      files.emplace_back(lastRun_->reproFile, "the advanced reproduction plot file of the run");
  }
  // The settings are read at the time of the export, so files chosen now are protected along with
  // those the last run used.
  for (const NamedFile& file : ChosenRunSettings().NamedFiles())
    files.emplace_back(file.name, std::string("the ") + RoleWords(file.role) + " file");
  return files;
}

// A completed run wins: the message about a stopped run appears only when `lastRun_` is empty.
// Callers may dereference `lastRun_` only after this returns true.
bool GroveFrame::CanExport() {
  if (lastRun_) return true;
  if (!stoppedRun_.empty()) {
    CurrentNotifier().Show(
        wxString::Format(_("The last RUN stopped, so there is nothing of it to write: %s"),
                         stoppedRun_),
        _("GROVe: the last RUN stopped"), wxOK | wxICON_INFORMATION, this);
    return false;
  }
  CurrentNotifier().Show(_("There is nothing to write yet: RUN the model first."),
                         _("GROVe: no run yet"), wxOK | wxICON_INFORMATION, this);
  return false;
}

bool GroveFrame::WriteLastRun(StandExportWriter write, const wxString& path,
                              const wxString& failedCaption, const wxString& written) {
  // Checked here as well as in the menu handlers, because ExportWorkbook and SaveStandReport can
  // be called with a path directly and `*lastRun_` is read below.
  if (!CanExport()) return false;
  // Must precede the use of `outlookPage_`, which supplies the goal for the export.
  BuildPages();
  if (!WriteFile(this, write, path, model_, *lastRun_, outlookPage_->Goal(), failedCaption,
                 RunFiles()))
    return false;
  SetStatusText(written + path);
  return true;
}

bool GroveFrame::ExportWorkbook(const wxString& path) {
  return WriteLastRun(WriteWorkbook, path, _("GROVe: the workbook was not written"),
                      _("Workbook written: "));
}

bool GroveFrame::SaveStandReport(const wxString& path) {
  return WriteLastRun(WriteStandReport, path, _("GROVe: the stand report was not written"),
                      _("Stand report written: "));
}

void GroveFrame::OnExportWorkbook(wxCommandEvent&) {
  // Asked before the dialog opens, so that nobody picks a name in vain, and because the proposed
  // name is taken from `*lastRun_`.
  if (!CanExport()) return;
  const wxString path =
      ChooseSavePath(this, _("Save the workbook as"), ProposedName(*lastRun_, ".xlsx"),
                     _("Workbooks (*.xlsx)|*.xlsx"), ".xlsx");
  // An empty path means the dialog was cancelled, which ends the command without a message.
  if (!path.empty()) ExportWorkbook(path);
}

void GroveFrame::OnSaveStandReport(wxCommandEvent&) {
  if (!CanExport()) return;
  const wxString path =
      ChooseSavePath(this, _("Save the stand report (PDF) as"), ProposedName(*lastRun_, ".pdf"),
                     _("PDF files (*.pdf)|*.pdf"), ".pdf");
  if (!path.empty()) SaveStandReport(path);
}

}  // namespace grove
