#pragma once
// Small hand-built inventories for the projection tests: records carry their rows and values
// directly, as the readers and the sprouting model would have left them.

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "input/records.h"
#include "model/model.h"
#include "model/result_table.h"

namespace grove::testing {

inline TreeRecord Tree(int majRow, int sppRow, int oakRow, double stumpDiameter) {
  TreeRecord tree;
  tree.majRow = majRow;
  tree.sppRow = sppRow;
  tree.oakRow = oakRow;
  tree.stumpDiameter = stumpDiameter;
  return tree;
}

// A model of run 1 after reading `trees` from plots of `totalPlotArea` acres in all.
inline Model StandOf(std::vector<TreeRecord> trees, double totalPlotArea) {
  Model model;
  model.RunNumber = 1;
  model.TreeRecords = std::move(trees);
  model.TotalPlotArea = totalPlotArea;
  return model;
}

// A model of run 1 after reading `records` from plots of `totalReproPlotArea` acres in all.
inline Model TallyOf(std::vector<ReproRecord> records, double totalReproPlotArea) {
  Model model;
  model.RunNumber = 1;
  model.ReproRecords = std::move(records);
  model.TotalReproPlotArea = totalReproPlotArea;
  return model;
}

struct ReproValues {
  double x = 1.0;   // column 9
  double y = 0.0;   // column 10
  int column6 = 0;  // K
  int column7 = 0;  // L
  int column2 = 0;  // K when column 6 is negative
  int column3 = 0;  // L when column 7 is negative
};

inline ReproRecord Repro(int majRow, int sppRow, int oakRow, ReproValues values = {}) {
  ReproRecord record;
  record.majRow = majRow;
  record.sppRow = sppRow;
  record.oakRow = oakRow;
  record.column9 = values.x;
  record.column10 = values.y;
  record.column6 = values.column6;
  record.column7 = values.column7;
  record.column2 = values.column2;
  record.column3 = values.column3;
  return record;
}

// Sum of the member cells of columns 1..classes.
inline double MemberSum(const ResultTable& table, int classes) {
  double sum = 0.0;
  for (int r = 1; r < table.rows() - 1; ++r)
    for (int c = 1; c <= classes; ++c) sum += table(r, c);
  return sum;
}

// Every total row cell and total column cell is the sum of what it totals.
inline void ExpectTotalsAreSums(const ResultTable& table, int classes, const char* name) {
  const int total = table.rows() - 1;
  for (int c = 1; c <= classes; ++c) {
    double column = 0.0;
    for (int r = 1; r < total; ++r) column += table(r, c);
    EXPECT_NEAR(table(total, c), column, 1e-12) << name << " column " << c;
  }
  for (int r = 1; r <= total; ++r) {
    double row = 0.0;
    for (int c = 1; c <= classes; ++c) row += table(r, c);
    EXPECT_NEAR(table(r, classes + 1), row, 1e-12) << name << " row " << r;
  }
  EXPECT_NEAR(table(total, classes + 1), MemberSum(table, classes), 1e-12) << name;
}

}  // namespace grove::testing
