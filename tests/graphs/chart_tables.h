#pragma once
// Hand-built result tables, shared by the chart data tests, the graph page tests and the graph
// benchmark. No window.

#include <functional>

#include "model/model.h"

namespace grove::testing {

inline void FillMidpoints(ResultTable& table, Period period) {
  const double first = period == Period::Preharvest ? 1.0 : 0.5;
  const double width = period == Period::Preharvest ? 2.0 : 1.0;
  for (int c = 1; c < table.cols(); ++c) table(0, c) = first + (c - 1) * width;
}

// Fills a table of the current run with value(row, class) for member rows and classes, and the
// row totals, total row and grand total as the projections keep them.
inline TableSlot& FillTable(Model& model, Period period, Origin origin, int metric, int grouping,
                            const std::function<double(int row, int column)>& value) {
  TableSlot& slot = *FindTable(model, period, origin, metric, grouping);
  ResultTable& table = StartTable(model, slot, RowCount(grouping));
  FillMidpoints(table, period);
  const int n = ClassCount(period);
  const int total = TotalRow(grouping);
  for (int r = 1; r < total; ++r) {
    for (int c = 1; c <= n; ++c) {
      const double v = value(r, c);
      table(r, c) += v;
      table(total, c) += v;
      table(r, n + 1) += v;
      table(total, n + 1) += v;
    }
  }
  return slot;
}

// Every report table of one run, each cell a distinct value so that a misplaced cell shows.
inline void FillAllTables(Model& model) {
  const Period periods[] = {Period::Preharvest, Period::Year5, Period::Year10, Period::Year21};
  for (Period period : periods) {
    for (int metric = 0; metric < 3; ++metric) {
      for (int grouping = 0; grouping < 3; ++grouping) {
        for (Origin origin : {Origin::Stand, Origin::Sprout, Origin::Repro}) {
          if (!FindTable(model, period, origin, metric, grouping)) continue;
          const double base = 1 + metric + 10 * int(origin);
          FillTable(model, period, origin, metric, grouping,
                    [base](int r, int c) { return base + r * 0.01 + c * 0.0001; });
        }
      }
    }
  }
}

}  // namespace grove::testing
