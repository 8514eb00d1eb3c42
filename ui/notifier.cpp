#include "ui/notifier.h"

#include <wx/msgdlg.h>

namespace grove {
namespace {

class MessageBoxNotifier : public Notifier {
 public:
  void Show(const wxString& message, const wxString& caption, long style,
            wxWindow* parent) override {
    wxMessageBox(message, caption, style, parent);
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
