#pragma once
// Zero-filled tables of doubles in which every result is accumulated, and the share of a
// normal distribution between two standardised bounds.

#include <cstddef>
#include <vector>

namespace grove {

// rows x cols doubles. Row 0 holds the class midpoints, the last row is the total row,
// column n+1 (n classes) the row total.
class ResultTable {
 public:
  ResultTable() = default;
  ResultTable(int rows, int cols)
      : rows_(rows > 0 ? rows : 0), cols_(cols > 0 ? cols : 0),
        cells_(static_cast<std::size_t>(rows_) * cols_, 0.0) {}

  int rows() const { return rows_; }
  int cols() const { return cols_; }
  bool empty() const { return rows_ == 0; }

  double& operator()(int row, int col) { return cells_[static_cast<std::size_t>(row) * cols_ + col]; }
  double operator()(int row, int col) const {
    return cells_[static_cast<std::size_t>(row) * cols_ + col];
  }

 private:
  int rows_ = 0;
  int cols_ = 0;
  std::vector<double> cells_;
};

inline constexpr int kTableColumns = 100;

// Adds v to the totals of cell (row, column): the total row's cell, the row total and the
// grand total, in that order (the printed digits depend on the order of the additions).
inline void AddToTotals(ResultTable& table, int totalRow, int totalColumn, int row, int column,
                        double v) {
  table(totalRow, column) += v;
  table(row, totalColumn) += v;
  table(totalRow, totalColumn) += v;
}

// Adds v to cell (row, column), then to its totals.
inline void AddWithTotals(ResultTable& table, int totalRow, int totalColumn, int row, int column,
                          double v) {
  table(row, column) += v;
  AddToTotals(table, totalRow, totalColumn, row, column, v);
}

// A table of `rows` rows of `cols` zeros.
inline ResultTable NewTable(int rows, int cols) { return ResultTable(rows, cols); }

// Share of a standard normal distribution between the standardised bounds a and b, read from
// the four-decimal normal table by truncation, capped at 3 standard deviations. Not clipped:
// a > b gives a negative share.
double ClassProbability(double a, double b);

// Area under the standard normal density from 0 to z, as the table gives it (signed, capped).
double NormalTableArea(double z);

}  // namespace grove
