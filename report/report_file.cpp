/*
 * Wraps one stdio stream of a ReportSet and reports its first failure there. After a failure the
 * writing methods do nothing, and Close does the last flush, where errors of buffered writes can
 * first appear.
 */
#include "report/report_file.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>

#include "report/write_failure.h"

namespace grove {

ReportFile::ReportFile(const std::string& path, const char* mode, ReportSet& reports)
    : path_(path), reports_(reports) {
  if (!IsFileGiven(path)) return;
  // Cleared so that an older error is not reported as the reason.
  errno = 0;
  file_ = reports.Open(path, mode);
  if (!file_) Fail();
}

ReportFile::~ReportFile() { Close(); }

long ReportFile::Size() {
  if (!file_) return 0;
  if (std::fseek(file_, 0, SEEK_END) != 0) return 0;
  const long size = std::ftell(file_);
  return size < 0 ? 0 : size;
}

void ReportFile::Fail() {
  failed_ = true;
  const int error = errno;
  reports_.Fail(path_, WhyNotWritten(path_, error));
}

void ReportFile::Write(const char* text) {
  if (!file_ || failed_) return;
  errno = 0;
  if (std::fputs(text, file_) == EOF) Fail();
}

void ReportFile::Print(const char* format, ...) {
  if (!file_ || failed_) return;
  errno = 0;
  va_list arguments;
  va_start(arguments, format);
  const int written = std::vfprintf(file_, format, arguments);
  va_end(arguments);
  if (written < 0) Fail();
}

void ReportFile::Number(const char* format, double value) {
  if (!file_ || failed_) return;
  errno = 0;
  if (std::fprintf(file_, format, value) < 0) Fail();
}

void ReportFile::Close() {
  if (!file_) return;
  std::FILE* file = file_;
  // Cleared first, so that the destructor's Close after an explicit one does nothing.
  file_ = nullptr;
  errno = 0;
  const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
  // failed_ keeps a file that already failed from being reported again.
  if (!flushed && !failed_) Fail();
  errno = 0;
  if (std::fclose(file) != 0 && !failed_) Fail();
}

}  // namespace grove
