/*
 * Searches the tables of the current run for the first infinity or NaN and words the error that
 * reports it. FindNonFiniteResult walks period, origin, metric and grouping in a fixed order and
 * returns the place of the cell. NonFiniteResultError turns that place into a message naming the
 * input file or files, the table, the row and the class.
 */
#include "model/finite_results.h"

#include <algorithm>
#include <cmath>

#include "input/species_table.h"

namespace grove {
namespace {

constexpr Period kPeriods[] = {Period::Preharvest, Period::Year5, Period::Year10, Period::Year21};
// The sprout tables come before the reproduction tables, so a sprout table of this run has already
// been checked by itself when the combined sums are formed.
constexpr Origin kOrigins[] = {Origin::Stand, Origin::Sprout, Origin::Repro};
constexpr int kMetrics[] = {kStm, kBas, kStk};
constexpr int kGroupings[] = {kMaj, kSpp, kOak};

// The first cell of `table` (plus `added` cell by cell, rows 1 on, as the combined table is
// made) that is not finite, as (row, column). Only the columns that reports and charts show are
// looked at: the classes and the total column (the rest is never written).
bool FindNonFiniteCell(const ResultTable& table, const ResultTable* added, int shownColumns,
                       int& row, int& column) {
  const int columns = std::min(table.cols(), shownColumns);
  // Row 0 holds the class midpoints, which are checked in a single table but must not be summed in
  // a combined one.
  for (int r = added ? 1 : 0; r < table.rows(); ++r) {
    for (int c = 0; c < columns; ++c) {
      // `added` is read at the same row and column, so it must be at least as large as the part of
      // `table` looked at. Two cells of 1e308 are finite, but their sum is an infinity.
      const double value = added ? table(r, c) + (*added)(r, c) : table(r, c);
      if (!std::isfinite(value)) {
        row = r;
        column = c;
        return true;
      }
    }
  }
  return false;
}

const char* PeriodWords(Period period) {
  switch (period) {
    case Period::Preharvest: return "preharvest";
    case Period::Year5: return "year 5";
    case Period::Year10: return "year 10";
    case Period::Year21: return "year 21";
  }
  return "";
}

// The words carry their own leading space, so the empty text for the stand leaves no double blank:
// "year 10 basal area" against "year 10 stump sprout basal area". `combined` wins over the origin.
const char* OriginWords(Origin origin, bool combined) {
  if (combined) return " combined";
  switch (origin) {
    case Origin::Stand: return "";
    case Origin::Sprout: return " stump sprout";
    case Origin::Repro: return " advanced reproduction";
  }
  return "";
}

const char* MetricWords(int metric) {
  switch (metric) {
    case kStm: return "stem density";
    case kBas: return "basal area";
    case kStk: return "stocking";
    default: return "";
  }
}

const char* GroupingWords(int grouping) {
  switch (grouping) {
    case kMaj: return "major species";
    case kSpp: return "individual species";
    case kOak: return "species groups";
    default: return "";
  }
}

// Where the cell is, as a reader of the report finds it: the row label and the class.
std::string CellWords(const NonFiniteResult& result) {
  std::string row = "the class midpoints";
  if (result.row > 0 && result.row < kRowLabelCount) {
    const RowLabels& labels = RowLabelTable(result.row);
    // A copy, so that the blanks at the end of the label can be cut before the closing quote is
    // added.
    std::string label = result.grouping == kMaj   ? labels.MajorLabel
                        : result.grouping == kSpp ? labels.SpeciesLabel
                                                  : labels.GroupLabel;
    while (!label.empty() && label.back() == ' ') label.pop_back();
    row = "row \"" + label + "\"";
  }
  // With ten classes, column 10 reads "class 10", column 11 "total" and column 0 "column 0".
  const int classes = ClassCount(result.period);
  const std::string column = result.column >= 1 && result.column <= classes
                                 ? "class " + std::to_string(result.column)
                             : result.column == classes + 1 ? std::string("total")
                                                            : "column " + std::to_string(result.column);
  return row + ", " + column;
}

}  // namespace

std::optional<NonFiniteResult> FindNonFiniteResult(const Model& model) {
  NonFiniteResult found{};
  for (Period period : kPeriods) {
    for (Origin origin : kOrigins) {
      for (int metric : kMetrics) {
        for (int grouping : kGroupings) {
          const TableSlot* slot = FindTable(model, period, origin, metric, grouping);
          // Passes over a combination that has no table and a table that this run did not compute,
          // whose values would say nothing about the present files.
          if (!slot || !ComputedByThisRun(model, *slot)) continue;
          // Assigned whole for each table, which also clears the combined flag that an earlier
          // reproduction table may have set.
          found = {period, origin, false, metric, grouping, 0, 0};
          const int shown = ClassCount(period) + 2;  // column 0, the classes, the total
          if (FindNonFiniteCell(slot->table, nullptr, shown, found.row, found.column)) return found;
          // Two finite tables may still add up to an infinity in the combined table.
          if (origin == Origin::Repro && CombinedIncludesSprout(model, period, metric, grouping)) {
            // Relies on CombinedIncludesSprout being true only where a sprout table exists, as the
            // pointer is not tested.
            const ResultTable& sprout =
                FindTable(model, period, Origin::Sprout, metric, grouping)->table;
            found.combined = true;
            if (FindNonFiniteCell(slot->table, &sprout, shown, found.row, found.column))
              return found;
          }
        }
      }
    }
  }
  return std::nullopt;
}

std::string NonFiniteResultError(const NonFiniteResult& result, const std::string& treeFile,
                                 const std::string& reproFile) {
  std::string files;
  // Tested first because a combined result also has the origin Repro and would otherwise name the
  // reproduction file alone. Stand and sprout results both name the tree file.
  if (result.combined) files = treeFile + " and " + reproFile;
  else if (result.origin == Origin::Repro) files = reproFile;
  else files = treeFile;
  const std::string table = std::string(PeriodWords(result.period)) +
                            OriginWords(result.origin, result.combined) + " " +
                            MetricWords(result.metric) + " table by " +
                            GroupingWords(result.grouping);
  return files + ": the " + table + " holds a value that is not a finite number (" +
         CellWords(result) + "): some value of the file is too large or too small to compute with, so the run "
         "stopped and no report was written";
}

}  // namespace grove
