#pragma once
// What a many-stand run hands its writers: one stand's outcome and result rows, in list
// order, and at the end the run itself.

#include <cmath>
#include <string>
#include <vector>

#include "export/estimate_rows.h"
#include "report/stand_inputs.h"
#include "report/stand_rows.h"

namespace grove {

struct StandResult {
  std::string stand;
  std::string treesFile;  // kNoFile: none
  std::string reproFile;
  bool ok = false;
  std::string message;  // the error, or the warnings, one per line; empty when none
  std::vector<StandAttribute> attributes;
  // The long form of the stand; of a failed stand only the counts of the files that were read.
  StandRows rows;
  // The stand's report files that could not be written, one line each (also in `message`).
  std::vector<std::string> reportProblems;
};

// The values a run from forest inventory (FIA) tables put in for what the tables do not
// record; not `given` in other runs, whose run row leaves them empty.
struct InventoryDefaults {
  bool given = false;
  double seedlingX = NAN;  // size value X of every seedling
  int reproK = 0, reproL = 0;
  double reproY = NAN;
  int defaultAge = -1, defaultSiteIndex = -1;  // -1: none given
};

// Whether a run writes every result cell or only each stand's summary.
enum class ResultsWritten { kAll, kSummary };

struct RunRecord {
  std::string programVersion;
  std::string startedUtc, finishedUtc;  // ISO 8601, e.g. "2026-12-21T01:02:03Z"
  std::string input;
  std::string commandLine;    // the whole command line, or the window's choices
  std::string reportOptions;  // what each stand's report files show; empty: none written
  ResultsWritten results = ResultsWritten::kAll;
  int jobs = 0;
  std::string label;  // the run's label (--run-label); empty: none
  long long stands = 0;
  long long standsFailed = 0;
  InventoryDefaults defaults;
  // The population estimates of a run from FIA tables with their design; none in others.
  std::shared_ptr<const EstimateRows> estimates;
};

// A writer of the run's tables. Write is called once per stand in list order, then Finish
// once; each returns false with error() set when its file could not be written.
class StandWriter {
 public:
  virtual ~StandWriter() = default;
  virtual bool Write(const StandResult& stand) = 0;
  virtual bool Finish(const RunRecord& run) = 0;
  virtual const std::string& error() const = 0;
};

}  // namespace grove
