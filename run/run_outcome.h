#pragma once
// What came of one RUN.

#include <string>
#include <vector>

#include "input/readers.h"
#include "report/report_request.h"

namespace grove {

struct RunOutcome {
  bool completed = false;  // false: the run stopped on `error` before any report was opened
  std::string error;       // names the file, the line and what was wrong
  std::vector<std::string> warnings;  // the run went on (unknown species codes, ...)
  ReportProblems reportProblems;      // report files not written; the run went on
  AppendedReports appendedReports;    // report files whose start is an earlier run's
  UnfilledReports unfilledReports;    // named report files this run could not fill, not opened
  // Tree records left out for a dbh the model cannot take (code -1; records 0: none).
  LeftOutSpecies treesBeyondTheModel{-1};
  bool treesRead = false;             // the run read a tree plot file
  bool reproRead = false;             // the run read an advanced reproduction plot file

  // One line per problem: "PATH: could not be written: REASON".
  std::vector<std::string> ReportProblemLines() const;
  // One line per report file that begins with an earlier run's tables.
  std::vector<std::string> AppendedReportLines() const;
};

}  // namespace grove
