#include "ui/file_summary.h"

#include <wx/strconv.h>

#include <utility>

namespace grove {

BackgroundSummary::BackgroundSummary(Summarize summarize, std::function<void(const wxString&)> show)
    : summarize_(std::move(summarize)), show_(std::move(show)) {}

BackgroundSummary::~BackgroundSummary() {
  // Once every thread has ended no more results can be queued; the toolkit drops those that
  // are queued with this handler.
  for (Reader& reader : readers_) reader.thread.request_stop();
  readers_.clear();
}

unsigned BackgroundSummary::StopOlderReads() {
  for (Reader& reader : readers_) reader.thread.request_stop();
  // Readers that have ended are let go; the others end soon after their stop.
  std::erase_if(readers_, [](const Reader& reader) { return reader.finished->load(); });
  return ++generation_;
}

void BackgroundSummary::Clear() {
  shownGeneration_ = StopOlderReads();
  show_(wxString());
}

void BackgroundSummary::Read(const std::string& path) {
  const unsigned generation = StopOlderReads();
  auto finished = std::make_shared<std::atomic<bool>>(false);
  std::jthread thread([this, path, generation, finished](std::stop_token stop) {
    const std::string summary = summarize_(path, stop);
    if (!stop.stop_requested()) {
      CallAfter([this, generation, summary] {
        if (generation != generation_) return;
        shownGeneration_ = generation;
        show_(wxString(summary.c_str(), *wxConvFileName));
      });
    }
    finished->store(true);
  });
  readers_.push_back(Reader{std::move(thread), std::move(finished)});
}

}  // namespace grove
