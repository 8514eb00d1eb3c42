#pragma once
// How one result table is laid out in a report file: the two-block and one-line text layouts
// and the transposed CSV layout. The separators after a table differ from table to table and
// are written by the callers.

#include <string>
#include <vector>

#include "model/model.h"
#include "model/result_table.h"
#include "report/report_file.h"

namespace grove {

// True for a grouping or metric code of the option controls (0..2); any other code selects no
// table.
inline bool IsSelectionCode(int value) { return value >= 0 && value <= 2; }

// Rows of a table of the grouping that go into a report: every row of MAJ and OAK tables; of
// SPP tables row 0, the total row and the species rows that have records in this run.
std::vector<int> WrittenRows(const Model& model, int grouping);

// The 19-character label of a row of the grouping's row set.
const char* RowLabel(int grouping, int row);

// Preharvest and year 5: columns 1..13, then "\n\n", then columns 14..n+1 of the same rows,
// each field "%6.2f " (" TOTAL" in row 0 of the total column), labels without a tab.
void WriteTwoBlockTable(ReportFile& file, const std::string& title, const ResultTable& table,
                        const Model& model, int grouping, int classes);

// Years 10 and 21: one line per row, "%s\t" label and " %7.2f" fields, "   TOTAL" in row 0 of
// the total column.
void WriteOneLineTable(ReportFile& file, const std::string& title, const ResultTable& table,
                       const Model& model, int grouping, int classes);

// The table transposed: a label line, one line per class, a total line. Row 0's fields use
// `headerFormat`, every other row's `memberFormat`; each format ends in a comma.
struct CsvFormats {
  const char* memberFormat;
  const char* headerFormat;
};
void WriteCsvTable(ReportFile& file, const std::string& title, const ResultTable& table,
                   const Model& model, int grouping, int classes, CsvFormats formats);

}  // namespace grove
