#pragma once
// A whole many-stand run as the command line and the window start it: the stands read from a
// list, a pair of stand tables or forest inventory tables, the database (and the CSV tables) written beside their
// targets and put in place only when the run completes, each stand's reports when asked.

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "fia/fia_stands.h"
#include "input/file_names.h"
#include "report/report_request.h"
#include "run/report_lock.h"
#include "stands/stand_computation.h"
#include "stands/stand_run.h"

namespace grove {

struct StandListJob {
  const StandList* stands = nullptr;  // stands made already (the libraries' runs), or
  std::string standList = kNoFile;   // a stand list, or
  std::string standTrees = kNoFile;  // stand tables (either may be kNoFile, not both)
  std::string standRepro = kNoFile;
  std::string fiaFolder = kNoFile;    // or a folder of FIA DataMart CSV files, or
  std::string fiaDatabase = kNoFile;  // the DataMart's SQLite database,
  FiaStandOptions fia;                // with the choices of its stands
  std::string database;
  std::string csvFolder;      // empty: none
  std::string estimatesFile = kNoFile;  // the population estimates as CSV; kNoFile: none
  std::string mapFile;        // the stands as points of a GeoPackage; empty: none
  std::string reportsFolder;  // empty: none
  ReportRequests reports;     // for reportsFolder; every table when none is chosen
  StandExports exports;       // each stand's workbook and stand report; empty folders: none
  int jobs = 0;               // 0: one per core
  bool append = false;        // add the run to the stand database in `database`
  ResultsWritten results = ResultsWritten::kAll;
  std::string commandLine;    // the command line, or the window's choices, for the run table
  std::string label;          // the run's label in the run table; empty: none
};

// The report options of `requests` as the words of grove-batch, e.g. "--preharvest-grouping
// maj --preharvest-metric stm ... --format text".
std::string ReportOptionsText(const ReportRequests& requests);

enum class StandListJobEnd {
  kCompleted,       // every stand ran and every file was written
  kStandsFailed,    // written, but a stand failed or a report file could not be written
  kNotWritten,      // a file could not be written: nothing was put in place
  kListUnreadable,  // the stand list (stand tables, FIA tables) could not be read: nothing ran
  kCancelled,       // cancelled: nothing was put in place
  kOutputsClash,    // two outputs are one, or one lies inside another: nothing ran
};

struct StandListJobOutcome {
  StandListJobEnd end = StandListJobEnd::kNotWritten;
  std::string error;  // for kNotWritten, kListUnreadable and kOutputsClash, one message
  StandRunSummary summary;
};

struct StandListJobCalls {
  const std::atomic<bool>* cancel = nullptr;
  std::function<void(const StandRunProgress&)> progress;
  // For each stand that failed or has report files that could not be written.
  std::function<void(const StandResult&)> standProblem;
  // When another run is writing in the folder of the database or of the CSV folder: fail at
  // once (kNotWritten), or wait for it, telling `waiting` first.
  ReportLocking locking = ReportLocking::FailWhenBusy;
  std::function<void(const std::string&)> waiting;
  // Writers of the run beside the database's and the CSV folder's (the libraries keep the
  // run's other tables in memory), and what they learn before the first stand: the run's key
  // in the database.
  std::vector<StandWriter*> writers;
  std::function<void(long long runId)> runStarts;
};

StandListJobOutcome RunStandListJob(const StandListJob& job, const StandListJobCalls& calls);

}  // namespace grove
