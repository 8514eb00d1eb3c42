#pragma once
// The many-stand form of grove-batch: a stand list (or a pair of stand tables) in, one
// database out, optionally the same tables as CSV files and each stand's report files.

#include <atomic>
#include <iosfwd>
#include <optional>
#include <string>

#include "fia/fia_stands.h"
#include "input/file_names.h"
#include "export/stand_result.h"
#include "report/report_request.h"

namespace grove {

struct StandsCommand {
  std::string standList = kNoFile;   // --stands
  std::string standTrees = kNoFile;  // --stand-trees
  std::string standRepro = kNoFile;  // --stand-repro
  std::string fiaFolder = kNoFile;   // --fia: a folder of FIA DataMart CSV files
  std::string fiaDatabase = kNoFile; // --fia-db: the DataMart's SQLite database
  FiaStandOptions fia;               // --state, --county, ..., --repro-y
  std::string database;              // --database
  std::string csvFolder;             // --csv-dir; empty: none
  std::string reportsFolder;         // --reports; empty: none
  ReportRequests reports;            // the report options, for --reports
  std::string workbookFolder;        // --xlsx-dir: one workbook per stand; empty: none
  std::string standReportFolder;     // --pdf-dir: one stand report per stand; empty: none
  std::optional<double> oakGoal;     // --oak-goal, for the workbooks and stand reports
  int jobs = 0;                      // --jobs; 0: one per core
  bool quiet = false;                // --quiet: no progress line
  bool append = false;               // --append: add the run to the database
  ResultsWritten results = ResultsWritten::kAll;  // --results all|summary
  std::string commandLine;           // the whole command line, for the run table
};

// Exit status of a run stopped by Ctrl-C (or another signal that ends the program).
inline constexpr int kBatchInterrupted = 130;

// Set by the signal handlers of grove-batch; the run stops and cleans up when it turns true.
std::atomic<bool>& BatchInterrupted();
// Ctrl-C, a hang-up and a terminate request set BatchInterrupted instead of ending the program.
void CatchInterrupts();

// Runs the stands: error lines (and the progress line, on a terminal) to `err`. Returns the
// exit status: 0 every stand ran and every file was written, 1 a stand failed or a file could
// not be written, 2 the stand list could not be read, kBatchInterrupted.
int RunStandsCommand(const StandsCommand& command, std::ostream& err);

}  // namespace grove
