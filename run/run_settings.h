#pragma once
// What one RUN is asked to do: the two inventory files and the four report requests.

#include <string>
#include <vector>

#include "input/file_names.h"
#include "report/report_request.h"

namespace grove {

// What a file named for a run is to the run.
enum class FileRole {
  kTreePlot,
  kReproPlot,
  kPreharvestReport,
  kYear5Report,
  kYear10Report,
  kYear21Report,
};

inline bool IsReport(FileRole role) { return role >= FileRole::kPreharvestReport; }

// The role in words, as in "the tree plot file": "tree plot", "year 5 report", ...
const char* RoleWords(FileRole role);

struct NamedFile {
  std::string name;
  FileRole role;
};

struct RunSettings {
  std::string treeFile = kNoFile;
  std::string reproFile = kNoFile;
  ReportRequests reports;
  bool operator==(const RunSettings&) const = default;

  // The files this run names (kNoFile left out) with their roles: the inventory files first,
  // then the reports in the order preharvest, year 5, year 10, year 21.
  std::vector<NamedFile> NamedFiles() const;
};

}  // namespace grove
