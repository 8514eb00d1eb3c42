#include "ui/help_window.h"

#include <wx/display.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/treectrl.h>

#include <algorithm>

namespace grove {
namespace {

const wxSize kGuideSize(1000, 700);

}  // namespace

GuideHelpController::GuideHelpController(wxWindow* mainWindow)
    : wxHtmlHelpController(wxHF_DEFAULT_STYLE, mainWindow) {
  // Closing the main window ends the program even while the guide is open.
  SetShouldPreventAppExit(false);
}

wxHtmlHelpFrame* GuideHelpController::CreateHelpFrame(wxHtmlHelpData* data) {
  wxHtmlHelpFrame* frame = wxHtmlHelpController::CreateHelpFrame(data);
  // Placed before it is shown, so that a window manager takes the place as given; the size
  // stays as the user makes it while the window is open. On a small screen it leaves room for
  // the window's title bar.
  wxWindow* parent = frame->GetParent();
  const int display = parent ? wxDisplay::GetFromWindow(parent) : wxNOT_FOUND;
  const wxRect screen =
      wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
  frame->SetSize(wxSize(std::min(kGuideSize.x, screen.width * 9 / 10),
                        std::min(kGuideSize.y, screen.height * 9 / 10)));
  frame->CentreOnParent();
  return frame;
}

bool GuideHelpController::DisplayContents() {
  const bool shown = wxHtmlHelpController::DisplayContents();
  if (wxHtmlHelpWindow* window = GetHelpWindow())
    if (wxTreeCtrl* contents = window->GetTreeCtrl()) contents->ExpandAll();
  return shown;
}

}  // namespace grove
