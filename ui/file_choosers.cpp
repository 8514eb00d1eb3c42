// The six file choosers: each writes the chosen path into its file name field and nothing else.

#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/textctrl.h>

#include "ui/grove_frame.h"

namespace grove {
namespace {

// The file chooser of the desktop matches patterns in the letter case they are written in; each
// pattern is given again in a form that matches any case ("*.[tT][xX][tT]"). The pattern as
// written stays first in its filter: the save dialog takes a filter's first pattern for the
// extension it puts on a name.
wxString AnyCasePattern(const wxString& pattern) {
  wxString anyCase;
  for (wxUniChar c : pattern) {
    const wxString lower = wxString(c).Lower(), upper = wxString(c).Upper();
    anyCase += lower == upper ? lower : "[" + lower + upper + "]";
  }
  return anyCase;
}

// The program's own filter first, matching in any letter case, then every file.
wxString Wildcard(const wxString& description, std::initializer_list<const char*> patterns) {
  wxString list;
  for (const char* pattern : patterns) list += (list.empty() ? "" : ";") + wxString(pattern);
  for (const char* pattern : patterns) list += ";" + AnyCasePattern(pattern);
  return description + "|" + list + "|" + _("All files (*)") + "|*";
}

wxString InputWildcard() { return Wildcard(_("Data files (*.txt;*.DAT)"), {"*.txt", "*.DAT"}); }
wxString OutputWildcard() { return Wildcard(_("Data files (*.txt;*.csv)"), {"*.txt", "*.csv"}); }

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
  NoteChooserFolder(field, Choose(this, message, InputWildcard(), wxFD_OPEN,
                                 ChooserFolder(field), field));
}

// A report file usually does not exist yet, so the save dialog, which takes a new name, serves
// the output choosers. The report writers replace an existing file without asking, as the
// open dialog always did.
void GroveFrame::ChooseOutputFile(const wxString& message, wxTextCtrl* field) {
  NoteChooserFolder(field, Choose(this, message, OutputWildcard(), wxFD_SAVE,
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
