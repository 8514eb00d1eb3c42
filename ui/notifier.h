#pragma once
// Every message box of the program goes through the current notifier, so that the commands can
// be driven without a modal box waiting for a click.

#include <wx/string.h>

#include <memory>

#include "graphs/core/stand_map_figure.h"

class wxWindow;

namespace grove {

class Notifier {
 public:
  virtual ~Notifier() = default;
  // Shows `message` under `caption`; `style` takes the toolkit's message box flags
  // (wxOK, wxICON_ERROR, ...).
  virtual void Show(const wxString& message, const wxString& caption, long style,
                    wxWindow* parent) = 0;
  // `message` above `details`, which may be long (one line each, in a list that scrolls), and,
  // when `folder` is not empty, a button that opens that folder. Without a window of its own
  // the notifier shows both in one message.
  virtual void ShowDetails(const wxString& message, const wxString& details,
                           const wxString& caption, long style, wxWindow* parent,
                           const wxString& folder) {
    (void)folder;
    Show(details.empty() ? message : message + "\n\n" + details, caption, style, parent);
  }
  // Asks `question` with a button `yes` that goes ahead and a Cancel button, Cancel the
  // default; true for `yes`. A notifier that cannot ask answers no: nothing that asks first
  // happens without an answer.
  virtual bool Ask(const wxString& question, const wxString& caption, const wxString& yes,
                   wxWindow* parent) {
    (void)question, (void)caption, (void)yes, (void)parent;
    return false;
  }
  // A run's summary as ShowDetails shows it, with the map of the run's stands beside it when
  // any stand has a place; without a window of its own the notifier leaves the map out.
  virtual void ShowRunSummary(const wxString& message, const wxString& details,
                              const wxString& caption, long style, wxWindow* parent,
                              const wxString& folder, const StandMap& map) {
    (void)map;
    ShowDetails(message, details, caption, style, parent, folder);
  }
};

// Opens `folder` in the desktop's file manager through `opener` (a program given the folder as
// its one argument; a test gives another). Where no file manager opens it (the opener cannot
// start, or ends with a failure), the current notifier says so and names the folder, so that
// the user can go there by hand.
void OpenFolder(const wxString& folder, const wxString& opener = "xdg-open");

// The notifier in use: the toolkit's modal message box unless one was installed.
Notifier& CurrentNotifier();

// Installs `notifier` and returns the one it replaces; nullptr restores the message box.
std::unique_ptr<Notifier> InstallNotifier(std::unique_ptr<Notifier> notifier);

}  // namespace grove
