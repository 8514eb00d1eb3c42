#pragma once
// Reads an inventory file in the background and hands its one-line summary to the window,
// without holding up typing. A newer file name stops the older reads, whose results never show.

#include <wx/event.h>
#include <wx/string.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace grove {

class BackgroundSummary : public wxEvtHandler {
 public:
  // `summarize` runs on a reading thread; `show` on the window's thread, with the summary of
  // the newest file name only.
  using Summarize = std::function<std::string(const std::string& path, std::stop_token stop)>;
  BackgroundSummary(Summarize summarize, std::function<void(const wxString&)> show);
  // Stops every read and waits for it to end.
  ~BackgroundSummary() override;

  // Starts reading `path`.
  void Read(const std::string& path);
  // No file: shows an empty summary at once.
  void Clear();
  // Whether the newest read has not been shown yet.
  bool Reading() const { return shownGeneration_ != generation_; }

 private:
  struct Reader {
    std::jthread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };

  // A new generation for the newest request; the reads of older ones are asked to stop.
  unsigned StopOlderReads();

  Summarize summarize_;
  std::function<void(const wxString&)> show_;
  std::vector<Reader> readers_;
  unsigned generation_ = 0;
  unsigned shownGeneration_ = 0;
};

}  // namespace grove
