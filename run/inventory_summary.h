#pragma once
// What an inventory file holds, in one line, before any run: "95 trees on 8 plots (0.80
// acres), 18 species, 2 codes unknown", "122 stems on 8 plots (0.08 acres), 14 species", or
// the first problem that a RUN would report about that file, in the same words.

#include <stop_token>
#include <string>

namespace grove {

// A reader asked to stop by `stop` gives up early and the summary is kStoppedReading. A name
// that is not a plain file or folder (a pipe, a device) is not opened: it could keep the
// reader waiting for ever.
std::string SummarizeTreePlotFile(const std::string& path, std::stop_token stop = {});
// Leaves "error.log" as it is, which a RUN would empty.
std::string SummarizeReproPlotFile(const std::string& path, std::stop_token stop = {});

}  // namespace grove
