#pragma once
// Data frames to the engine's tables and back. Keys stay exact: an integer64 column (bit64's
// class, a 64-bit integer in a double's bits) is read as the integer it holds, and the
// 64-bit keys the engine gives back (PLT_CN and every other column named CN or ending in _CN)
// become character columns of their decimal digits.

#include <Rcpp.h>

#include <string>

#include "grove/engine.h"

namespace grove_r {

// `frame` as a table named `name`; a column that is not logical, integer, double, integer64,
// character or factor is an R error naming the table and the column.
grove::engine::Table TableFromDataFrame(SEXP frame, const std::string& name);

// The table as a data frame: integers as R integers (keys as text, counts past R's integers as
// doubles), reals as doubles, texts as characters, categories as factors, missing values as
// NA. Each column of `table` is emptied once it is converted.
Rcpp::List DataFrameFromTable(grove::engine::Table& table);

}  // namespace grove_r
