#pragma once
// Waiting in window tests: for a condition (the window shown, the page drawn, the file
// written), never for a length of time.

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/time.h>

#include <memory>

namespace grove::testing {

// Handles every event that is pending, then the idle handlers, until neither has work left.
inline void HandlePendingEvents() {
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  std::unique_ptr<wxEventLoopBase> own;
  if (!loop) {
    own = std::make_unique<wxEventLoop>();
    loop = own.get();
  }
  wxEventLoopActivator activate(loop);
  for (int round = 0; round < 100; ++round) {
    bool busy = false;
    while (loop->Pending()) {
      loop->Dispatch();
      busy = true;
    }
    wxTheApp->ProcessPendingEvents();
    if (wxTheApp->ProcessIdle()) busy = true;
    if (!busy) return;
  }
}

// Handles events until `done()` holds: each turn handles what is pending and then sleeps
// until the next event arrives (a paint, a resize, a reply of the X server). The bound of
// `seconds` is only reached by a test that fails.
template <class Predicate>
bool WaitFor(Predicate done, int seconds = 30) {
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  std::unique_ptr<wxEventLoopBase> own;
  if (!loop) {
    own = std::make_unique<wxEventLoop>();
    loop = own.get();
  }
  wxEventLoopActivator activate(loop);
  const wxLongLong end = wxGetLocalTimeMillis() + seconds * 1000;
  while (!done()) {
    if (wxGetLocalTimeMillis() > end) return false;
    HandlePendingEvents();
    if (done()) return true;
    // Wakes with the next event; the limit lets conditions that no event announces (a file
    // written by another process) be looked at again.
    loop->DispatchTimeout(50);
  }
  return true;
}

}  // namespace grove::testing
