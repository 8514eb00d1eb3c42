#include "ui/file_choosers.h"

#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/textctrl.h>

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

void Choose(wxWindow* parent, const wxString& message, const wxString& wildcard, long style,
            wxTextCtrl* field, ChooserFolders& folders) {
  const auto last = folders.find(field->GetName());
  wxFileDialog dialog(parent, message, last == folders.end() ? wxString() : last->second,
                      wxEmptyString, wildcard, style, wxDefaultPosition, wxDefaultSize,
                      "filedlg");
  if (dialog.ShowModal() != wxID_OK) return;
  field->SetValue(dialog.GetPath());
  if (!dialog.GetDirectory().empty()) folders[field->GetName()] = dialog.GetDirectory();
}

}  // namespace

void ChooseInputFile(wxWindow* parent, const wxString& message, wxTextCtrl* field,
                     ChooserFolders& folders) {
  Choose(parent, message, InputWildcard(), wxFD_OPEN, field, folders);
}

// A report file usually does not exist yet, so the save dialog, which takes a new name, serves
// the output choosers. The report writers replace an existing file without asking, as the
// open dialog always did.
void ChooseOutputFile(wxWindow* parent, const wxString& message, wxTextCtrl* field,
                      ChooserFolders& folders) {
  Choose(parent, message, OutputWildcard(), wxFD_SAVE, field, folders);
}

}  // namespace grove
