#pragma once
// What a run asks of its report files: one request per file (the file, the grouping, the
// metric and the tables wanted) and the format of all four.

#include <string>
#include <vector>

#include "input/file_names.h"
#include "model/model.h"

namespace grove {

enum class OutputFormat { Text, Csv };

struct ReportRequest {
  std::string file = kNoFile;
  Grouping grouping = kMaj;
  Metric metric = kStm;   // preharvest, years 10 and 21
  bool sprout = false;    // the stump sprout table; at year 5 the height table
  bool repro = false;     // years 10 and 21
  bool combined = false;  // years 10 and 21
  bool operator==(const ReportRequest&) const = default;
};

struct ReportRequests {
  ReportRequest preharvest;
  ReportRequest year5;
  ReportRequest year10;
  ReportRequest year21;
  OutputFormat format = OutputFormat::Text;
  bool operator==(const ReportRequests&) const = default;
};

// A report file that could not be created or written, with the system's reason.
struct ReportFileProblem {
  std::string path;
  std::string reason;
};

// The report files of a run that were not written.
using ReportProblems = std::vector<ReportFileProblem>;

// A text report file whose tables this run appended to what the file held before (its stump
// sprout box is ticked and the run had no tree plot file): the file's first `earlierBytes`
// bytes are an earlier run's, this run's part starts after them.
struct AppendedReport {
  std::string path;
  long earlierBytes = 0;
  bool operator==(const AppendedReport&) const = default;
};
using AppendedReports = std::vector<AppendedReport>;

// Records that a report file could not be created or written; a file is named once per run.
void NoteReportProblem(ReportProblems& problems, const std::string& path,
                       const std::string& reason);

}  // namespace grove
