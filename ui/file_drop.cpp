/*
 * Attaches a drop handler to a text field; a drop replaces the field's text and then updates the
 * frame's status bar.
 */
#include "ui/file_drop.h"

#include <wx/dnd.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/textctrl.h>

namespace grove {
namespace {

class FieldDropTarget : public wxFileDropTarget {
 public:
  FieldDropTarget(wxFrame* frame, wxTextCtrl* field) : frame_(frame), field_(field) {}

  bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override {
    if (files.empty()) return false;
    // Setting the text tells the input page that a file name changed.
    field_->SetValue(files[0]);
    // A single file clears the status text, so a message about an earlier drop of several does not
    // linger.
    frame_->SetStatusText(
        files.size() == 1
            ? wxString()
            : wxString::Format(_("%zu files were dropped; the field takes the first: %s"),
                               files.size(), files[0]));
    return true;
  }

 private:
  // Neither pointer is owned; both windows must outlive their use here.
  wxFrame* frame_;
  wxTextCtrl* field_;
};

}  // namespace

void TakeDroppedFiles(wxTextCtrl* field, wxFrame* statusFrame) {
  // The field takes ownership of the target and deletes it.
  field->SetDropTarget(new FieldDropTarget(statusFrame, field));
}

}  // namespace grove
