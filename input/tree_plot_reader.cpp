// The tree plot file: a header line, then seven numbers per tree.

#include "input/plot_file_reader.h"
#include "input/stand_table_reader.h"
#include "input/streamed_records.h"

namespace grove {
namespace {

using C = Column<TreeRecord>;
// Entries follow the order of the numbers on a line, so moving one changes which field a number
// lands in. Plot size and dbh must be greater than zero; the other five columns carry no rule
// here.
constexpr RecordLayout<TreeRecord, 7> kTreeLayout = {
    "a tree record",
    "tree records",
    {
        C{"column 1", &TreeRecord::column1},
        C{"column 2", &TreeRecord::column2},
        C{"column 3", &TreeRecord::column3},
        C{"plot number", &TreeRecord::plotNumber},
        C{"plot size", kPlotSize, ValueRule::kGreaterThanZero},
        C{"species code", &TreeRecord::speciesCode},
        C{"dbh", &TreeRecord::dbh, ValueRule::kGreaterThanZero},
    },
};

}  // namespace

TreePlotFile ReadTreePlotFile(const std::string& path, std::stop_token stop) {
  return ReadTreePlotFile(path, stop, ReadSplit{});
}

// A file that holds no tree records is to be treated as an error, which NoRecords::kError asks
// for.
TreePlotFile ReadTreePlotFile(const std::string& path, std::stop_token stop, ReadSplit split) {
  return ReadPlotFile(path, kTreeLayout, NoRecords::kError, stop, split);
}

// Shares kTreeLayout with the whole-file reader, so both apply the same columns and rules.
TreePlotFile ReadTreeLines(const std::string& path, std::string_view lines, std::int64_t firstLine) {
  return ReadPlotLines(path, lines, firstLine, kTreeLayout);
}

}  // namespace grove
