// The advanced reproduction plot file: a header line, then ten numbers per tally line.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "input/plot_file_reader.h"
#include "input/stand_table_reader.h"
#include "input/streamed_records.h"

namespace grove {
namespace {

using C = Column<ReproRecord>;
constexpr RecordLayout<ReproRecord, 10> kReproLayout = {
    "an advanced reproduction record",
    "advanced reproduction records",
    {
        C{"column 1", &ReproRecord::column1},
        C{"column 2", &ReproRecord::column2},
        C{"column 3", &ReproRecord::column3},
        C{"plot number", &ReproRecord::plotNumber},
        C{"plot size", kPlotSize, ValueRule::kGreaterThanZero},
        C{"column 6", &ReproRecord::column6},
        C{"column 7", &ReproRecord::column7},
        C{"species code", &ReproRecord::speciesCode},
        // 0 is a seedling too small to measure: the growth equations take their limits there.
        C{"column 9 (size value X)", &ReproRecord::column9, ValueRule::kNotNegative},
        C{"column 10 (value Y)", &ReproRecord::column10},
    },
};

// Reading this file leaves an empty "error.log" in the working directory, as the user guide
// tells; the file is only a marker, so reading goes on when it cannot be made. It is never
// emptied through a link, which would empty the file the link leads to: a symbolic link (not
// followed) or a second name of a file (a hard link) stops the read instead. Only a regular
// file is emptied, and opening never waits (a FIFO without a reader).
}  // namespace

std::string EmptyErrorLog() {
  const int log = open(kErrorLogName, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK |
                                          O_CLOEXEC, 0666);
  if (log < 0) {
    if (errno == ELOOP) return ErrorLogLinkError("a link to another file");
    return {};
  }
  std::string error;
  struct stat status {};
  if (fstat(log, &status) == 0 && S_ISREG(status.st_mode)) {
    if (status.st_nlink > 1) {
      error = ErrorLogLinkError("a second name (a hard link) of another file");
    } else if (status.st_size > 0) {
      [[maybe_unused]] const int ignored = ftruncate(log, 0);
    }
  }
  close(log);
  return error;
}

std::string ErrorLogLinkError(const char* what) {
  return std::string(kErrorLogName) + ": is " + what +
         "; reading the advanced reproduction plot file empties \"" + kErrorLogName +
         "\" in the working folder, so the run stops rather than empty that file: remove the "
         "link or start the program in another folder";
}

std::string NoStemsWarning(const std::string& path) {
  return path + " holds no stems (the first line is always skipped as a header): every "
         "advanced reproduction table of this run is 0";
}

ReproPlotFile ReadReproPlotFile(const std::string& path, std::stop_token stop) {
  return ReadReproPlotFile(path, stop, ReadSplit{});
}

ReproPlotFile ReadReproPlotFile(const std::string& path, std::stop_token stop, ReadSplit split) {
  std::string logError = EmptyErrorLog();
  if (!logError.empty()) {
    ReproPlotFile file;
    file.error = std::move(logError);
    return file;
  }
  // A stand without advanced reproduction is a real finding of a cruise: its tables are 0.
  return ReadPlotFile(path, kReproLayout, NoRecords::kAccepted, stop, split);
}

ReproPlotFile ReadReproPlotFileOnly(const std::string& path, std::stop_token stop) {
  return ReadReproPlotFileOnly(path, stop, ReadSplit{});
}

ReproPlotFile ReadReproPlotFileOnly(const std::string& path, std::stop_token stop, ReadSplit split) {
  return ReadPlotFile(path, kReproLayout, NoRecords::kAccepted, stop, split);
}

ReproPlotFile ReadReproLines(const std::string& path, std::string_view lines, std::int64_t firstLine) {
  return ReadPlotLines(path, lines, firstLine, kReproLayout);
}

}  // namespace grove
