#pragma once
// What one RUN is asked to do: the two inventory files and the four report requests.

#include <string>

#include "input/file_names.h"
#include "report/report_request.h"

namespace grove {

struct RunSettings {
  std::string treeFile = kNoFile;
  std::string reproFile = kNoFile;
  ReportRequests reports;
  bool operator==(const RunSettings&) const = default;
};

}  // namespace grove
