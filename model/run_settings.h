#pragma once
// What one RUN is asked to do: the two inventory files, the four report files and the options
// of the output page, and what came of it.

#include <cstddef>
#include <string>
#include <vector>

namespace grove {

// A file name that stands for no file (a blank field). The comparison is exact.
inline constexpr const char* kNoFile = "EMPTY";
inline bool IsFileGiven(const std::string& name) { return name != kNoFile; }

// The longest file name the model accepts, in bytes.
inline constexpr std::size_t kMaxFileNameBytes = 1023;

struct RunSettings {
  std::string treeFile = kNoFile;
  std::string reproFile = kNoFile;
  std::string year5File = kNoFile;
  std::string year10File = kNoFile;
  std::string year21File = kNoFile;
  int year5Grouping = 0;   // 0 MAJ, 1 SPP, 2 OAK
  int year10Grouping = 0;
  int year21Grouping = 0;
  int year5SproutWanted = 0;  // 1 when the box is ticked
  int year10SproutWanted = 0;
  int year10ReproWanted = 0;
  int year10CombinedWanted = 0;
  int year21SproutWanted = 0;
  int year21ReproWanted = 0;
  int year21CombinedWanted = 0;
  int year10Metric = 0;  // 0 STM, 1 BAS, 2 STK
  int year21Metric = 0;
  std::string preharvestFile = kNoFile;
  int preharvestGrouping = 0;
  int preharvestMetric = 0;
  int outputFormat = 0;  // 0 TEXT, 1 CSV
};

// A report file that could not be created or written, with the system's reason.
struct ReportFileProblem {
  std::string path;
  std::string reason;
};

struct RunOutcome {
  bool completed = false;  // false: the run stopped on `error` before any report was opened
  std::string error;       // names the file, the line and what was wrong
  std::vector<std::string> warnings;           // the run went on (unknown species codes, ...)
  std::vector<ReportFileProblem> reportProblems;  // report files not written; the run went on

  // One line per problem: "PATH: could not be written: REASON".
  std::vector<std::string> ReportProblemLines() const;
};

// Records that a report file could not be created or written; a file is named once per run.
void NoteReportProblem(RunOutcome& outcome, const std::string& path, const std::string& reason);

}  // namespace grove
