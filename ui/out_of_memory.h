#pragma once
// Memory that runs out in a command of the window (a huge report in the viewer, a chart) is
// told in a box, and the program goes on: a RUN handles its own case, this is for the rest.

class wxWindow;

namespace grove {

// Called while an exception that escaped an event handler is handled: for std::bad_alloc,
// shows the box over `parent` and returns true (the program goes on); for anything else
// returns false and shows nothing.
bool TellAboutOutOfMemory(wxWindow* parent);

}  // namespace grove
