#pragma once
// One report file open for writing. Every failure (the file cannot be created, a write or the
// final flush fails) is recorded in the run's report problems, and the file keeps its old content with the system's reason, so that a file
// that was not written is never taken for a report.

#include <cstdio>
#include <string>

#include "report/report_set.h"

namespace grove {

class ReportFile {
 public:
  // Opens `path` in `reports` with the stdio `mode` ("w+" empties the file, "a+" appends to
  // it); a path of "EMPTY" opens nothing.
  ReportFile(const std::string& path, const char* mode, ReportSet& reports);
  ~ReportFile();
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;

  // False for "EMPTY", for a file that could not be opened, and after Close.
  bool is_open() const { return file_ != nullptr; }

  // Writes nothing once a write has failed: the file is already reported.
  void Write(const char* text);
  void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Number(const char* format, double value);

  // How many bytes the file holds so far; 0 when it is not open.
  long Size();

  // Flushes and closes; a failure here is a failure to write the file.
  void Close();

 private:
  void Fail();

  std::string path_;
  ReportSet& reports_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

}  // namespace grove
