#pragma once
// One stand of a many-stand run, from its inventories to its result rows: read, projected on
// a Model of its own (so that stands can run side by side), and its reports written when
// asked.

#include <optional>
#include <stop_token>
#include <string>

#include "export/stand_result.h"
#include "report/report_request.h"
#include "stands/stand.h"

namespace grove {

// Each stand's four reports, as a single-stand run with `requests` would write them, in
// `folder`/<stand>/preharvest.txt, year5.txt, year10.txt and year21.txt (.csv in CSV format).
struct StandReports {
  std::string folder;
  ReportRequests requests;
};

// Each stand's workbook and stand report, `workbookFolder`/<stand>.xlsx and
// `standReportFolder`/<stand>.pdf; an empty folder: none.
struct StandExports {
  std::string workbookFolder;
  std::string standReportFolder;
  std::optional<double> oakGoal;  // percent of oak stocking at year 21
  bool any() const { return !workbookFolder.empty() || !standReportFolder.empty(); }
};

// The report requests of one stand: `reports.requests` with the stand's file names; a year-5,
// year-10 or year-21 report that holds no chosen table gets none and is not written.
ReportRequests StandReportRequests(const StandReports& reports, const std::string& stand);

// Never fails as a whole: a stand whose inventory is missing or malformed comes back with
// ok false and the message that a single-stand run would print.
// A workbook or stand report that cannot be written is a report problem of the stand.
// `stop` ends the reading of the stand's files early: the run is being cancelled. `cells`
// kNone: the stand's result cells are not made (a run that writes summaries only).
StandResult ComputeStand(const Stand& stand, const StandReports* reports,
                         const StandExports* exports = nullptr, std::stop_token stop = {},
                         CellsWanted cells = CellsWanted::kAll);

}  // namespace grove
