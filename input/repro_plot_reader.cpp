// The advanced reproduction plot file: a header line, then ten numbers per tally line.

#include <cstdio>

#include "input/plot_file_reader.h"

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
        C{"plot size", &ReproRecord::plotSize, ValueRule::kGreaterThanZero},
        C{"column 6", &ReproRecord::column6},
        C{"column 7", &ReproRecord::column7},
        C{"species code", &ReproRecord::speciesCode},
        // The growth equations divide by it and take its logarithm.
        C{"column 9 (size value X)", &ReproRecord::column9, ValueRule::kGreaterThanZero},
        C{"column 10 (value Y)", &ReproRecord::column10},
    },
};

// Reading this file leaves an empty "error.log" in the working directory, as the user guide
// tells; the file is only a marker, so reading goes on when it cannot be made.
void EmptyErrorLog() {
  if (std::FILE* log = std::fopen(kErrorLogName, "w")) std::fclose(log);
}

}  // namespace

ReproPlotFile ReadReproPlotFile(const std::string& path) {
  EmptyErrorLog();
  return ReadPlotFile(path, kReproLayout);
}

ReproPlotFile ReadReproPlotFileOnly(const std::string& path, std::stop_token stop) {
  return ReadPlotFile(path, kReproLayout, stop);
}

}  // namespace grove
