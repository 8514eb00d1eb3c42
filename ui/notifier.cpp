#include "ui/notifier.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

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
    return dialog.ShowModal() == wxID_YES;
  }

  void ShowDetails(const wxString& message, const wxString& details, const wxString& caption,
                   long style, wxWindow* parent, const wxString& folder) override {
    wxDialog dialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize,
                    wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "details_box");
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(&dialog, wxID_ANY, message), 0, wxALL, 12);
    if (!details.empty()) {
      auto* list = new wxTextCtrl(&dialog, wxID_ANY, details, wxDefaultPosition, wxSize(640, 220),
                                  wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL, wxDefaultValidator,
                                  "details_list");
      column->Add(list, 1, wxEXPAND | wxLEFT | wxRIGHT, 12);
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    if (!folder.empty()) {
      auto* open = new wxButton(&dialog, wxID_ANY, _("Open the database folder"));
      open->Bind(wxEVT_BUTTON,
                 [folder](wxCommandEvent&) { wxLaunchDefaultApplication(folder); });
      buttons->Add(open, 0, wxRIGHT, 8);
    }
    buttons->Add(new wxButton(&dialog, wxID_OK, _("OK")));
    column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 12);
    (void)style;
    dialog.SetSizerAndFit(column);
    dialog.CentreOnParent();
    dialog.ShowModal();
  }
};

std::unique_ptr<Notifier>& Installed() {
  static std::unique_ptr<Notifier> notifier;
  return notifier;
}

}  // namespace

Notifier& CurrentNotifier() {
  static MessageBoxNotifier messageBox;
  if (Installed()) return *Installed();
  return messageBox;
}

std::unique_ptr<Notifier> InstallNotifier(std::unique_ptr<Notifier> notifier) {
  std::unique_ptr<Notifier> previous = std::move(Installed());
  Installed() = std::move(notifier);
  return previous;
}

}  // namespace grove
