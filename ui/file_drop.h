#pragma once
// Files dropped from the file manager onto a file name field: the field takes the first file's
// full name. When several are dropped, the status bar says which one it took.

class wxFrame;
class wxTextCtrl;

namespace grove {

void TakeDroppedFiles(wxTextCtrl* field, wxFrame* statusFrame);

}  // namespace grove
