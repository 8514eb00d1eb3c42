/*
 * Sorts the exception being handled by throwing it again and catching it by type.
 */
#include "ui/out_of_memory.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <new>

#include "ui/notifier.h"

namespace grove {

bool TellAboutOutOfMemory(wxWindow* parent) {
  try {
    // A bare throw needs an exception that is being handled; without one it ends the program
    // through std::terminate.
    throw;
  } catch (const std::bad_alloc&) {
    CurrentNotifier().Show(_("There is not enough memory to finish what was asked, so it was "
                             "stopped. GROVe goes on: save your work and close other programs "
                             "before you try it again."),
                           _("GROVe: not enough memory"), wxOK | wxICON_ERROR, parent);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace grove
