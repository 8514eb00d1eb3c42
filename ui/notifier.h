#pragma once
// Every message box of the program goes through the current notifier, so that the commands can
// be driven without a modal box waiting for a click.

#include <wx/string.h>

#include <memory>

class wxWindow;

namespace grove {

class Notifier {
 public:
  virtual ~Notifier() = default;
  // Shows `message` under `caption`; `style` takes the toolkit's message box flags
  // (wxOK, wxICON_ERROR, ...).
  virtual void Show(const wxString& message, const wxString& caption, long style,
                    wxWindow* parent) = 0;
};

// The notifier in use: the toolkit's modal message box unless one was installed.
Notifier& CurrentNotifier();

// Installs `notifier` and returns the one it replaces; nullptr restores the message box.
std::unique_ptr<Notifier> InstallNotifier(std::unique_ptr<Notifier> notifier);

}  // namespace grove
