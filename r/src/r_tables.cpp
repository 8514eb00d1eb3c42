/*
 * Converts between R's vectors and the engine's columns, one column at a time. On the way in,
 * TableFromDataFrame hands each list element to ColumnOf, which looks at the R class before the
 * storage type and copies the values. On the way out, VectorOf chooses the R type from the column
 * kind and, for integers, also from the name and the values. Missing values travel as per-row
 * flags beside the data, except in categories, where a negative code marks them. The outward
 * conversion uses the table up, so a table can be converted only once.
 */
#include "r_tables.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace grove_r {
namespace {

using grove::engine::Column;
using grove::engine::ColumnKind;
using grove::engine::Table;

bool Inherits(SEXP value, const char* name) { return Rf_inherits(value, name) != 0; }

// bit64's NA: the smallest 64-bit integer.
constexpr std::int64_t kInteger64Missing = std::numeric_limits<std::int64_t>::min();

void MarkMissing(Column& column, std::size_t row, std::size_t rows) {
  // The flags are allocated at the first missing value, so a column without one keeps `missing`
  // empty. `rows` has to be the full column length, since the vector is sized only this once.
  if (column.missing.empty()) column.missing.assign(rows, 0);
  column.missing[row] = 1;
}

Column ColumnOf(SEXP values, const std::string& name, const std::string& table) {
  Column column;
  column.name = name;
  const std::size_t rows = static_cast<std::size_t>(Rf_xlength(values));
  // Tested before the storage type because a factor is stored as integers, and the switch below
  // would return its codes as numbers. Codes count from 1, so code 2 reads levels[1]; NA is caught
  // before the subtraction.
  if (Inherits(values, "factor")) {
    column.kind = ColumnKind::kText;
    const Rcpp::CharacterVector levels(Rf_getAttrib(values, R_LevelsSymbol));
    const int* codes = INTEGER(values);
    column.texts.resize(rows);
    for (std::size_t row = 0; row < rows; ++row) {
      if (codes[row] == NA_INTEGER)
        MarkMissing(column, row, rows);
      else
        column.texts[row] = Rcpp::as<std::string>(levels[codes[row] - 1]);
    }
    return column;
  }
  switch (TYPEOF(values)) {
    case LGLSXP:
    case INTSXP: {
      column.kind = ColumnKind::kInteger;
      // R keeps logicals as ints with the same NA value as integers, so one loop serves both: TRUE
      // arrives as 1 and FALSE as 0.
      const int* data = TYPEOF(values) == LGLSXP ? LOGICAL(values) : INTEGER(values);
      column.integers.resize(rows);
      for (std::size_t row = 0; row < rows; ++row) {
        if (data[row] == NA_INTEGER)
          MarkMissing(column, row, rows);
        else
          column.integers[row] = data[row];
      }
      return column;
    }
    case REALSXP: {
      const double* data = REAL(values);
      if (Inherits(values, "integer64")) {
        column.kind = ColumnKind::kInteger;
        column.integers.resize(rows);
        for (std::size_t row = 0; row < rows; ++row) {
          std::int64_t whole;
          // Copies the bits, since a cast would convert the double's numeric value: the integer64
          // 1 has the bits of a double near 4.9e-324, which would become 0.
          std::memcpy(&whole, &data[row], sizeof whole);
          if (whole == kInteger64Missing)
            MarkMissing(column, row, rows);
          else
            column.integers[row] = whole;
        }
        return column;
      }
      column.kind = ColumnKind::kReal;
      column.reals.assign(data, data + rows);
      // ISNAN holds for NA and NaN alike, so a NaN goes back to R as NA. Infinities stay ordinary
      // values.
      for (std::size_t row = 0; row < rows; ++row)
        if (ISNAN(data[row])) MarkMissing(column, row, rows);
      return column;
    }
    case STRSXP: {
      column.kind = ColumnKind::kText;
      column.texts.resize(rows);
      for (std::size_t row = 0; row < rows; ++row) {
        const SEXP text = STRING_ELT(values, row);
        // NA_STRING is one particular object, so comparing pointers tells a missing value from the
        // text "NA".
        if (text == NA_STRING)
          MarkMissing(column, row, rows);
        else
          column.texts[row] = Rf_translateCharUTF8(text);
      }
      return column;
    }
    default:
      Rcpp::stop(table + ": column " + name + " is a " + Rf_type2char(TYPEOF(values)) +
                 ", not numbers or text");
  }
}

// The engine's 64-bit keys: FIA control numbers exceed 2^53, past which a double drops digits.
bool IsKey(const std::string& name) {
  // The length test comes first because size() - 3 would wrap around for shorter names. A name
  // that is just _CN is no key, and case counts: PLT_CN is a key, plt_cn is not.
  return name == "CN" || (name.size() > 3 && name.compare(name.size() - 3, 3, "_CN") == 0);
}

SEXP VectorOf(const Column& column) {
  const std::size_t rows = column.size();
  const auto missing = [&](std::size_t row) { return column.IsMissing(row); };
  switch (column.kind) {
    case ColumnKind::kInteger: {
      // The smallest int is R's NA_INTEGER, so the usable range starts one above it. A single
      // 2147483648 turns the whole column into doubles, while 2147483647 leaves it integer.
      // Missing rows are passed over, so an empty or all-missing column becomes integer unless it
      // is a key.
      bool fits = !IsKey(column.name);
      for (std::size_t row = 0; fits && row < rows; ++row)
        fits = missing(row) || (column.integers[row] > std::numeric_limits<int>::min() &&
                                column.integers[row] <= std::numeric_limits<int>::max());
      if (fits) {
        Rcpp::IntegerVector values(rows);
        for (std::size_t row = 0; row < rows; ++row)
          values[row] = missing(row) ? NA_INTEGER : static_cast<int>(column.integers[row]);
        return values;
      }
      // A key becomes text even when its values are small, so its R type depends on the name and
      // not on the data.
      if (IsKey(column.name)) {
        Rcpp::CharacterVector values(rows);
        for (std::size_t row = 0; row < rows; ++row)
          values[row] = missing(row) ? NA_STRING : Rf_mkChar(std::to_string(column.integers[row]).c_str());
        return values;
      }
      // Counts past R's integers: a double, exact up to 2^53.
      Rcpp::NumericVector values(rows);
      for (std::size_t row = 0; row < rows; ++row)
        values[row] = missing(row) ? NA_REAL : static_cast<double>(column.integers[row]);
      return values;
    }
    case ColumnKind::kReal: {
      Rcpp::NumericVector values(rows);
      for (std::size_t row = 0; row < rows; ++row)
        values[row] = missing(row) ? NA_REAL : column.reals[row];
      return values;
    }
    case ColumnKind::kText: {
      Rcpp::CharacterVector values(rows);
      // The long tables repeat a text over runs of rows (the stand, the origin, a row's
      // label): the previous row's string is taken again rather than looked up.
      SEXP previous = NA_STRING;
      for (std::size_t row = 0; row < rows; ++row) {
        if (missing(row)) {
          values[row] = NA_STRING;
          continue;
        }
        const std::string& text = column.texts[row];
        // The test of the row before matters: after "oak" and a missing row whose text is blank,
        // an empty string would match that blank and wrongly take "oak" again. A string taken
        // again is already held by `values`, which keeps it from R's garbage collector.
        if (previous == NA_STRING || row == 0 || missing(row - 1) || column.texts[row - 1] != text)
          previous = Rf_mkCharLenCE(text.data(), static_cast<int>(text.size()), CE_UTF8);
        values[row] = previous;
      }
      return values;
    }
    case ColumnKind::kCategory: {
      // A factor: codes from 1, levels as they are.
      Rcpp::IntegerVector values(rows);
      for (std::size_t row = 0; row < rows; ++row)
        values[row] = column.codes[row] < 0 ? NA_INTEGER : column.codes[row] + 1;
      Rcpp::CharacterVector levels(column.levels.size());
      for (std::size_t level = 0; level < column.levels.size(); ++level) {
        const std::string& text = column.levels[level];
        levels[level] = Rf_mkCharLenCE(text.data(), static_cast<int>(text.size()), CE_UTF8);
      }
      values.attr("levels") = levels;
      values.attr("class") = "factor";
      return values;
    }
  }
  // The four cases all return, so only some other kind value gets here.
  return R_NilValue;
}

}  // namespace

Table TableFromDataFrame(SEXP frame, const std::string& name) {
  if (!Rf_isNewList(frame)) Rcpp::stop(name + " is not a data frame");
  Table table;
  table.name = name;
  const SEXP names = Rf_getAttrib(frame, R_NamesSymbol);
  const R_xlen_t count = Rf_xlength(frame);
  for (R_xlen_t i = 0; i < count; ++i) {
    // A list without names still gets usable ones, counted from 1 as in R: "column 1", "column 2".
    const std::string column =
        names == R_NilValue ? "column " + std::to_string(i + 1) : Rf_translateCharUTF8(STRING_ELT(names, i));
    table.columns.push_back(ColumnOf(VECTOR_ELT(frame, i), column, name));
  }
  return table;
}

Rcpp::List DataFrameFromTable(Table& table) {
  // Taken before the loop, which empties the columns that the row count describes.
  const int rows = static_cast<int>(table.rows());
  Rcpp::List frame(table.columns.size());
  Rcpp::CharacterVector names(table.columns.size());
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    frame[i] = VectorOf(table.columns[i]);
    names[i] = table.columns[i].name;
    table.columns[i] = Column();  // its memory back before the next column's is taken
  }
  frame.attr("names") = names;
  frame.attr("class") = "data.frame";
  // The compact form of row names 1..n.
  frame.attr("row.names") = Rcpp::IntegerVector::create(NA_INTEGER, -rows);
  return frame;
}

}  // namespace grove_r
