#pragma once
// The user guide's window: the toolkit's HTML help, opened centred over the main window at a
// size that shows a page beside the contents, with every chapter of the contents unfolded.

#include <wx/html/helpctrl.h>

namespace grove {

class GuideHelpController : public wxHtmlHelpController {
 public:
  explicit GuideHelpController(wxWindow* mainWindow);

  // Shows the contents page; a window opened now is centred over the main window.
  bool DisplayContents() override;

 protected:
  wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override;
};

}  // namespace grove
