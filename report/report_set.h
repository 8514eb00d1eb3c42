#pragma once
// The report files of one run, written beside their names and put in place together when the
// run has written them all. A run that is killed or fails partway leaves every report as it was;
// a file that could not be written keeps its old content while the others are put in place.

#include <cstdio>
#include <map>
#include <string>

#include "files/replacement.h"
#include "report/report_request.h"

namespace grove {

// The folder in which the report named `path` is written (beside the file its name stands
// for), and which a run holds while it writes there.
std::string ReportFolder(const std::string& path);

class ReportSet {
 public:
  explicit ReportSet(ReportProblems& problems) : problems_(problems) {}
  ReportSet(const ReportSet&) = delete;
  ReportSet& operator=(const ReportSet&) = delete;

  // A stream for `path` that behaves like std::fopen(path, mode) with mode "w+" (empties the
  // file) or "a+" (appends to what it holds), but writes a temporary file beside it. A second
  // open of the same path continues this run's file. A path that names a device or a pipe is
  // written itself. nullptr with errno set when the file cannot be made.
  std::FILE* Open(const std::string& path, const char* mode);

  // The file of `path` could not be written: its old content stays.
  void Fail(const std::string& path, const std::string& reason);

  // Puts every file that was written without a failure in place of its name: all are put on
  // disk first, then renamed one right after another in the order of the names. The system has
  // no way of replacing several files at once, so a kill in these microseconds leaves the first
  // files new and the others old.
  void Commit();

  ReportProblems& problems() { return problems_; }

 private:
  struct Pending {
    Replacement file;
    bool failed = false;
  };

  ReportProblems& problems_;
  std::map<std::string, Pending> pending_;  // by the path as named
};

}  // namespace grove
