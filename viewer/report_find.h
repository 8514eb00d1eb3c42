#pragma once
// Find in the report viewer: the next or previous place of a text in the report, wrapping
// round at its end and start, and the small window that asks for the text.

#include <wx/dialog.h>
#include <wx/string.h>

#include <optional>

class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

namespace grove {

struct FoundText {
  long position = 0;     // of the first character found
  bool wrapped = false;  // found only after passing the end (or, going back, the start)
};

// Where `what` occurs in `text` next after `from` (searching forward: at `from` or later;
// backward: starting before `from`), round the end to the start when needed. Letter case
// counts only when `matchCase`. Nothing when `what` is empty or not in `text`.
std::optional<FoundText> FindInText(const wxString& text, const wxString& what, long from,
                                    bool forward, bool matchCase);

// The window of Ctrl+F: the text to find, "Match case", Next, Previous and a line that says
// what was found. It stays open beside the main window until closed.
class ReportFindDialog : public wxDialog {
 public:
  ReportFindDialog(wxWindow* parent, wxTextCtrl* viewer);

  // Selects the next (or previous) place of the text in the viewer and says so below.
  void FindAgain(bool forward);
  void SetSearchText(const wxString& text);
  wxString Said() const;

 private:
  wxTextCtrl* viewer_;
  wxTextCtrl* what_;
  wxCheckBox* matchCase_;
  wxStaticText* said_;
};

}  // namespace grove
