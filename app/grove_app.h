#pragma once
// The application object: image handlers, the splash picture, then the main window.

#include <wx/app.h>

namespace grove {

class GroveFrame;

class GroveApp : public wxApp {
 public:
  bool OnInit() override;

 protected:
  GroveFrame* frame() const { return frame_; }

 private:
  GroveFrame* frame_ = nullptr;
};

}  // namespace grove
