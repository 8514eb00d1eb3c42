/*
 * Prints a result table as text in two blocks, as text with one line per row, or as CSV with rows
 * and columns exchanged. All three take their rows from WrittenRows and their labels from
 * RowLabel, so they show the same rows. Row 0 supplies the class headings, and the column after
 * the last class is the total.
 */
#include "report/table_layouts.h"

#include "input/species_table.h"

namespace grove {

// The heading and total rows are kept whatever the counts. A species row is dropped by its record
// count in the model, not by its cells, so a species with records still shows when its values are
// all 0.
std::vector<int> WrittenRows(const Model& model, int grouping) {
  std::vector<int> rows;
  const int total = TotalRow(grouping);
  for (int row = 0; row <= total; ++row) {
    const bool member = row != 0 && row != total;
    if (grouping == kSpp && member && model.SpeciesRecordCount[row] <= 0) continue;
    rows.push_back(row);
  }
  return rows;
}

const char* RowLabel(int grouping, int row) {
  const RowLabels& labels = RowLabelTable(row);
  switch (grouping) {
    case kMaj: return labels.MajorLabel;
    case kSpp: return labels.SpeciesLabel;
    default: return labels.GroupLabel;
  }
}

namespace {

constexpr int kFirstBlockColumns = 13;

// Both column limits are included. Labels are repeated in each block, and the heading of the total
// column is a word because no class midpoint belongs there.
void WriteBlock(ReportFile& file, const ResultTable& table, const std::vector<int>& rows,
                int grouping, int firstColumn, int lastColumn, int totalColumn) {
  for (int row : rows) {
    file.Write(RowLabel(grouping, row));
    for (int column = firstColumn; column <= lastColumn; ++column) {
      if (row == 0 && column == totalColumn)
        file.Write(" TOTAL");
      else
        file.Number("%6.2f ", table(row, column));
    }
    file.Write("\n");
  }
}

}  // namespace

void WriteTwoBlockTable(ReportFile& file, const std::string& title, const ResultTable& table,
                        const Model& model, int grouping, int classes) {
  const std::vector<int> rows = WrittenRows(model, grouping);
  const int totalColumn = classes + 1;
  file.Write(title.c_str());
  WriteBlock(file, table, rows, grouping, 1, kFirstBlockColumns, totalColumn);
  file.Write("\n\n");
  // With 20 classes the first block holds columns 1 to 13 and this one 14 to 21, where 21 is the
  // total.
  WriteBlock(file, table, rows, grouping, kFirstBlockColumns + 1, totalColumn, totalColumn);
}

void WriteOneLineTable(ReportFile& file, const std::string& title, const ResultTable& table,
                       const Model& model, int grouping, int classes) {
  const int totalColumn = classes + 1;
  file.Write(title.c_str());
  for (int row : WrittenRows(model, grouping)) {
    file.Print("%s\t", RowLabel(grouping, row));
    for (int column = 1; column <= totalColumn; ++column) {
      if (row == 0 && column == totalColumn)
        file.Write("   TOTAL");
      else
        file.Number(" %7.2f", table(row, column));
    }
    file.Write("\n");
  }
}

void WriteCsvTable(ReportFile& file, const std::string& title, const ResultTable& table,
                   const Model& model, int grouping, int classes, CsvFormats formats) {
  const std::vector<int> rows = WrittenRows(model, grouping);
  const int totalColumn = classes + 1;
  file.Write(title.c_str());
  // Table rows become CSV columns: this line lists their labels, and each later line is one class,
  // starting with its heading from row 0.
  for (int row : rows) file.Print("%s,", RowLabel(grouping, row));
  file.Write("\n");
  for (int column = 1; column <= totalColumn; ++column) {
    for (int row : rows) {
      if (row == 0 && column == totalColumn)
        file.Write("TOTAL,");
      else
        file.Number(row == 0 ? formats.headerFormat : formats.memberFormat, table(row, column));
    }
    file.Write("\n");
  }
}

}  // namespace grove
