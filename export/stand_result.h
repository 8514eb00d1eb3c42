#pragma once
// What a many-stand run hands its writers: one stand's outcome and result rows, in list
// order, and at the end the run itself.

#include <cmath>
#include <string>
#include <vector>

#include "export/result_rows.h"
#include "report/stand_inputs.h"

namespace grove {

struct StandResult {
  std::string stand;
  std::string treesFile;  // kNoFile: none
  std::string reproFile;
  bool ok = false;
  std::string message;  // the error, or the warnings, one per line; empty when none
  // Known when the stand's files were read; -1 and NaN when not.
  int treeRecords = -1, reproRecords = -1, plots = -1, reproPlots = -1;
  double plotAreaAcres = NAN, reproPlotAreaAcres = NAN;
  std::vector<StandAttribute> attributes;
  std::vector<ResultRow> rows;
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

struct RunRecord {
  std::string programVersion;
  std::string startedUtc, finishedUtc;  // ISO 8601, e.g. "2026-12-21T01:02:03Z"
  std::string input;
  int jobs = 0;
  long long stands = 0;
  long long standsFailed = 0;
  InventoryDefaults defaults;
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
