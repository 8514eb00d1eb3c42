#include "app/grove_app.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/splash.h>
#include <wx/utils.h>

#include "ui/data_files.h"
#include "ui/grove_frame.h"
#include "ui/out_of_memory.h"
#include "ui/remembered_goal.h"
#include "ui/remembered_state.h"

namespace grove {

GroveApp::GroveApp() {
  // A page that scrolls shows its scroll bars: the desktop's overlay bars, shown only while the
  // pointer is over them, hide that a page holds more than is seen. Set before the toolkit
  // starts; a user's own setting is kept.
  if (!wxGetEnv("GTK_OVERLAY_SCROLLING", nullptr)) wxSetEnv("GTK_OVERLAY_SCROLLING", "0");
}

bool GroveApp::OnInit() {
  // `grove --reset` forgets the remembered files, options and window place and starts as the
  // program did on its first day.
  for (int i = 1; i < argc; ++i)
    if (argv[i] == "--reset") {
      ForgetRememberedState(RememberedStateFile());
      ForgetRememberedState(RememberedGoalFile());
    }

  wxInitAllImageHandlers();

  // The splash picture is optional: without it the program starts silently without a splash.
  const wxBitmap splash = LoadDataPicture("OAKTREE3.png");
  if (splash.IsOk()) {
    // The splash screen closes and destroys itself when its time is up.
    new wxSplashScreen(splash, wxSPLASH_CENTRE_ON_PARENT | wxSPLASH_TIMEOUT, 3000, nullptr, -1,
                       wxDefaultPosition, wxDefaultSize, wxSIMPLE_BORDER | wxSTAY_ON_TOP);
  }
  wxYield();

  GroveFrame* frame = new GroveFrame(nullptr, wxID_ANY);
  frame->Show(true);
  SetTopWindow(frame);
  return true;
}

bool GroveApp::OnExceptionInMainLoop() {
  return TellAboutOutOfMemory(GetTopWindow()) || wxApp::OnExceptionInMainLoop();
}

}  // namespace grove
