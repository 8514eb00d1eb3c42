#pragma once
// The application object: the command line, image handlers, the splash picture, then the main
// window.

#include <wx/app.h>

namespace grove {

class GroveApp : public wxApp {
 public:
  GroveApp();
  bool OnInit() override;
  // Memory that runs out in a command is told in a box and the program goes on.
  bool OnExceptionInMainLoop() override;
};

}  // namespace grove
