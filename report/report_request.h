#pragma once
// What a run asks of its report files: one request per file (the file, the grouping, the
// metric and the tables wanted) and the format of all four.

#include <string>
#include <vector>

#include "input/file_names.h"
#include "model/model.h"
#include "model/output_format.h"

namespace grove {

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

// The requests of a stand list's per-stand reports: as chosen, or every table when none is
// chosen (reports that name no table would be empty files).
ReportRequests EveryTableWhenNoneChosen(ReportRequests requests);

// Why a run that read the tree plot file (`treesRead`) and the advanced reproduction plot file
// (`reproRead`) as said cannot fill `request`, the report of `period`; empty when it can. The
// preharvest and year-5 reports come from the tree plot file. A year-10 or year-21 report comes
// from either file, and when tables are ticked, from a file that one of them needs: the stump
// sprout table the tree plot file, the advanced reproduction and combined tables the advanced
// reproduction plot file. A report the run cannot fill is not opened, in either format: its
// file keeps what it held.
std::string UnfillableReportReason(const ReportRequest& request, Period period, bool treesRead,
                                   bool reproRead);

// `requests` without the file names of the reports that the run cannot fill.
ReportRequests WithoutUnfilledReports(ReportRequests requests, bool treesRead, bool reproRead);

// A named report file that the run did not open because it could not fill it.
struct UnfilledReport {
  std::string path;
  std::string reason;  // as UnfillableReportReason gives it
  bool existed = false;  // the file was there, and keeps every byte it held
  bool operator==(const UnfilledReport&) const = default;
};
using UnfilledReports = std::vector<UnfilledReport>;

// The reports of `requests` that are named and that the run cannot fill, in the order
// preharvest, year 5, year 10, year 21.
UnfilledReports FindUnfilledReports(const ReportRequests& requests, bool treesRead,
                                    bool reproRead);

// Records that a report file could not be created or written; a file is named once per run.
void NoteReportProblem(ReportProblems& problems, const std::string& path,
                       const std::string& reason);

}  // namespace grove
