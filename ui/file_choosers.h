#pragma once
// The file choosers of the input and output pages: each writes the chosen path into its file
// name field and nothing else, and opens in the folder it was last used in.

#include <wx/string.h>

#include <map>

class wxTextCtrl;
class wxWindow;

namespace grove {

// The folder each chooser was last used in, by the window name of its field; remembered from
// one start to the next.
using ChooserFolders = std::map<wxString, wxString>;

// An inventory file to open, written into `field`.
void ChooseInputFile(wxWindow* parent, const wxString& message, wxTextCtrl* field,
                     ChooserFolders& folders);
// A report file, usually new, written into `field`.
void ChooseOutputFile(wxWindow* parent, const wxString& message, wxTextCtrl* field,
                      ChooserFolders& folders);

}  // namespace grove
