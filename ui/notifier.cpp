/*
 * Shows the program's messages in modal boxes and opens folders through an external program. A
 * message goes through CurrentNotifier, which picks the installed notifier or falls back to the
 * built-in boxes. The folder button in a details box leads to OpenFolder, and a failure there
 * comes back through CurrentNotifier as another message, so an installed notifier receives it too.
 */
#include "ui/notifier.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/process.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "ui/stand_map_panel.h"

namespace grove {
namespace {

class MessageBoxNotifier : public Notifier {
 public:
  void Show(const wxString& message, const wxString& caption, long style,
            wxWindow* parent) override {
    wxMessageBox(message, caption, style, parent);
  }

  bool Ask(const wxString& question, const wxString& caption, const wxString& yes,
           wxWindow* parent) override {
    wxMessageDialog dialog(parent, question, caption,
                           wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
    dialog.SetYesNoLabels(yes, _("Cancel"));
    // The No button carries the Cancel label, so any result other than wxID_YES counts as a
    // refusal.
    return dialog.ShowModal() == wxID_YES;
  }

  void ShowDetails(const wxString& message, const wxString& details, const wxString& caption,
                   long style, wxWindow* parent, const wxString& folder) override {
    ShowBox(message, details, caption, style, parent, folder, nullptr);
  }

  void ShowRunSummary(const wxString& message, const wxString& details, const wxString& caption,
                      long style, wxWindow* parent, const wxString& folder,
                      const StandMap& map) override {
    ShowBox(message, details, caption, style, parent, folder, map.points.empty() ? nullptr : &map);
  }

 private:
  static void ShowBox(const wxString& message, const wxString& details, const wxString& caption,
                      long style, wxWindow* parent, const wxString& folder, const StandMap* map) {
    // The dialog lives on the stack and owns the controls made with new below; they go when it
    // does, after ShowModal returns.
    wxDialog dialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize,
                    wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "details_box");
    auto* column = new wxBoxSizer(wxVERTICAL);
    // The map goes beside the counts and the list, which keep the width they need.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* text = new wxBoxSizer(wxVERTICAL);
    text->Add(new wxStaticText(&dialog, wxID_ANY, message), 0, wxALL, 12);
    if (!details.empty()) {
      auto* list = new wxTextCtrl(&dialog, wxID_ANY, details, wxDefaultPosition, wxSize(640, 220),
                                  wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL, wxDefaultValidator,
                                  "details_list");
      text->Add(list, 1, wxEXPAND | wxLEFT | wxRIGHT, 12);
    }
    row->Add(text, 1, wxEXPAND);
    // The map takes two parts of the row to the text's one where the minimum widths allow: a row
    // 2100 wide gives 700 and 1400.
    if (map) row->Add(new StandMapPanel(&dialog, *map), 2, wxEXPAND | wxTOP | wxRIGHT, 12);
    column->Add(row, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    if (!folder.empty()) {
      auto* open = new wxButton(&dialog, wxID_ANY, _("Open the database folder"));
      // The handler keeps its own copy of the folder, and the box stays open after the click.
      open->Bind(wxEVT_BUTTON,
                 [folder](wxCommandEvent&) { OpenFolder(folder); });
      buttons->Add(open, 0, wxRIGHT, 8);
    }
    buttons->Add(new wxButton(&dialog, wxID_OK, _("OK")));
    column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 12);
    (void)style;
    // Fitting needs the finished sizer tree, and centring needs the fitted size.
    dialog.SetSizerAndFit(column);
    dialog.CentreOnParent();
    dialog.ShowModal();
  }
};

// An empty pointer here means that the built-in message box is in use.
std::unique_ptr<Notifier>& Installed() {
  static std::unique_ptr<Notifier> notifier;
  return notifier;
}

}  // namespace

namespace {

void SayFolderNotOpened(const wxString& folder) {
  CurrentNotifier().Show(
      wxString::Format(_("No file manager could open the folder. It is:\n%s"), folder),
      _("GROVe: open the folder"), wxOK | wxICON_INFORMATION, nullptr);
}

// The opener runs on its own; how it ended is known only when it does.
class FolderOpening : public wxProcess {
 public:
  explicit FolderOpening(const wxString& folder) : folder_(folder) {}
  // The object frees itself, so the delete comes last: the message still reads folder_.
  void OnTerminate(int, int status) override {
    if (status != 0) SayFolderNotOpened(folder_);
    delete this;
  }

 private:
  wxString folder_;
};

}  // namespace

void OpenFolder(const wxString& folder, const wxString& opener) {
  // The folder is one argument of the opener: no shell reads it.
  const wxString program = opener, path = folder;
  const wchar_t* argv[] = {program.wc_str(), path.wc_str(), nullptr};
  auto* opening = new FolderOpening(folder);
  // Zero means that nothing was started, so the object is freed here; once started, OnTerminate
  // frees it instead.
  if (wxExecute(argv, wxEXEC_ASYNC, opening) == 0) {
    // The opener could not start; the process object is not called.
    delete opening;
    SayFolderNotOpened(folder);
  }
}

// The reference holds only while that notifier stays alive, so ask again for each message rather
// than keep it.
Notifier& CurrentNotifier() {
  static MessageBoxNotifier messageBox;
  if (Installed()) return *Installed();
  return messageBox;
}

std::unique_ptr<Notifier> InstallNotifier(std::unique_ptr<Notifier> notifier) {
  // The old notifier is moved out first, since assigning over it would destroy it; the caller can
  // install it again later.
  std::unique_ptr<Notifier> previous = std::move(Installed());
  Installed() = std::move(notifier);
  return previous;
}

}  // namespace grove
