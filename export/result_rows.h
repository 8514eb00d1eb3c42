#pragma once
// A stand's results as rows of one long table: every cell of every table the stand's files
// allowed, all groupings and metrics. A cell that is 0 has no row, except the cells of the
// total row and of the TOTAL column, which always have one: most cells of a small stand are 0.

#include <cmath>
#include <cstdint>
#include <vector>

#include "model/model.h"

namespace grove {

enum class ResultOrigin : std::uint8_t { Overstory, Sprout, Repro, Combined };

struct ResultRow {
  Period period;
  ResultOrigin origin;
  std::uint8_t metric;       // kStm, kBas, kStk
  std::uint8_t grouping;     // kMaj, kSpp, kOak
  std::uint8_t row;          // the model table's row: 1 the first member row, last the total
  std::uint8_t classNumber;  // 1..n; n+1 the TOTAL column
  double midpoint;           // NaN for the TOTAL column
  double value;

  bool IsTotalColumn() const { return std::isnan(midpoint); }
};

// The rows of the tables that the model's current run computed, table by table in the order
// preharvest, year 5, 10, 21; within a year stump sprouts, advanced reproduction, combined;
// within an origin metrics stm, bas, stk and groupings maj, spp, oak; within a table row by
// row, class by class. Appends to `rows`.
void AppendResultRows(const Model& model, std::vector<ResultRow>& rows);

// Names as the database writes them.
int YearOf(Period period);                       // 0, 5, 10, 21
const char* OriginName(ResultOrigin origin);     // overstory, sprout, repro, combined
const char* MetricName(int metric);              // stm, bas, stk
const char* GroupingName(int grouping);          // maj, spp, oak
const char* ClassUnit(Period period);            // ft for the year-5 height classes, else in
// The row's label as the reports print it, without the padding.
const char* TrimmedRowLabel(int grouping, int row);

}  // namespace grove
