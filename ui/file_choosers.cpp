// The six file choosers: each writes the chosen path into its file name field and nothing else.

#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/textctrl.h>

#include "ui/grove_frame.h"

namespace grove {
namespace {

const char kInputWildcard[] = "Data files (*.txt;*.DAT)|*.txt;*.DAT";
const char kOutputWildcard[] = "Data files (*.txt;*.csv)|*.txt;*.csv";

// Each chooser opens in the folder it was last used in; the folder is what it returns.
wxString Choose(wxWindow* parent, const wxString& message, const wxString& wildcard, long style,
                const wxString& folder, wxTextCtrl* field) {
  wxFileDialog dialog(parent, message, folder, wxEmptyString, wildcard, style, wxDefaultPosition,
                      wxDefaultSize, "filedlg");
  if (dialog.ShowModal() != wxID_OK) return wxString();
  field->SetValue(dialog.GetPath());
  return dialog.GetDirectory();
}

}  // namespace

void GroveFrame::ChooseInputFile(const wxString& message, wxTextCtrl* field) {
  NoteChooserFolder(field, Choose(this, message, _(kInputWildcard), wxFD_OPEN,
                                 ChooserFolder(field), field));
}

// A report file usually does not exist yet, so the save dialog, which takes a new name, serves
// the output choosers. The report writers replace an existing file without asking, as the
// open dialog always did.
void GroveFrame::ChooseOutputFile(const wxString& message, wxTextCtrl* field) {
  NoteChooserFolder(field, Choose(this, message, _(kOutputWildcard), wxFD_SAVE,
                                 ChooserFolder(field), field));
}

void GroveFrame::OnInputTreeFileButton(wxCommandEvent&) {
  ChooseInputFile(_("Choose a tree plot file to open"), treeFileField_);
}

void GroveFrame::OnInputReproFileButton(wxCommandEvent&) {
  ChooseInputFile(_("Choose an advanced reproduction plot file to open"), reproFileField_);
}

void GroveFrame::OnPreharvestOutputButton(wxCommandEvent&) {
  ChooseOutputFile(_("Choose a pre-harvest output file to open"), preharvestFileField_);
}

void GroveFrame::OnOutputYear5Button(wxCommandEvent&) {
  ChooseOutputFile(_("Choose output file for year 5 results"), year5FileField_);
}

void GroveFrame::OnOutputYear10Button(wxCommandEvent&) {
  ChooseOutputFile(_("Choose output file for year 10 results"), year10FileField_);
}

void GroveFrame::OnOutputYear21Button(wxCommandEvent&) {
  ChooseOutputFile(_("Choose output file for year 21 results"), year21FileField_);
}

}  // namespace grove
