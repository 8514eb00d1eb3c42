#pragma once
// The WELCOME TO GROVe page: what the program does, the map of the region and the logo. It is
// made with the window, since it is the page the window opens on.

#include <wx/scrolwin.h>

class wxStaticBitmap;
class wxTextCtrl;

namespace grove {

class WelcomePage : public wxScrolled<wxPanel> {
 public:
  // Window ids of the page; each control's window name is the name of its id.
  enum Id {
    ID_PANEL4 = 6000,
    ID_TEXTCTRL5,
    ID_STATICBITMAP1,
    ID_STATICBITMAP2,
  };

  explicit WelcomePage(wxWindow* notebook);

 private:
  void Build();

  wxTextCtrl* welcomeText_ = nullptr;
  wxStaticBitmap* mapPicture_ = nullptr;
  wxStaticBitmap* logoPicture_ = nullptr;
};

}  // namespace grove
