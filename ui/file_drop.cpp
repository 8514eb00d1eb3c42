// Files dropped from the file manager onto any of the six file name fields: the field takes
// the first file's full name. When several are dropped, the status bar says which one it took.

#include <wx/dnd.h>
#include <wx/intl.h>
#include <wx/textctrl.h>

#include "ui/grove_frame.h"

namespace grove {
namespace {

class FieldDropTarget : public wxFileDropTarget {
 public:
  FieldDropTarget(wxFrame* frame, wxTextCtrl* field) : frame_(frame), field_(field) {}

  bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override {
    if (files.empty()) return false;
    // Setting the text tells the input page that a file name changed.
    field_->SetValue(files[0]);
    frame_->SetStatusText(
        files.size() == 1
            ? wxString()
            : wxString::Format(_("%zu files were dropped; the field takes the first: %s"),
                               files.size(), files[0]));
    return true;
  }

 private:
  wxFrame* frame_;
  wxTextCtrl* field_;
};

}  // namespace

void GroveFrame::TakeDroppedFiles() {
  for (wxTextCtrl* field : {treeFileField_, reproFileField_, preharvestFileField_,
                            year5FileField_, year10FileField_, year21FileField_})
    field->SetDropTarget(new FieldDropTarget(this, field));
}

}  // namespace grove
