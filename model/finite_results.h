#pragma once
// A rule of every run: no result that is not a finite number (NaN or an infinity) reaches a
// table that a report, the database or a chart shows. Inputs are checked one by one, yet a
// value that is finite alone may still overflow on its way through the equations (a diameter
// of 1e200 squared): the tables of the run are checked once they are computed, and a run that
// holds such a value stops before anything is written or shown.

#include <optional>
#include <string>

#include "model/model.h"

namespace grove {

// The first cell of the current run's tables (combined tables included) that is not finite.
struct NonFiniteResult {
  Period period;
  Origin origin;
  bool combined = false;  // the combined table of the year: `origin` is Origin::Repro
  int metric = 0;
  int grouping = 0;
  int row = 0;
  int column = 0;
};

std::optional<NonFiniteResult> FindNonFiniteResult(const Model& model);

// The run's error, naming the inventory file the table comes from (both for a combined table),
// e.g. "trees.txt: the year 10 stump sprout basal area table by major species holds a value
// that is not a finite number (row 6, column 3): ...".
std::string NonFiniteResultError(const NonFiniteResult& result, const std::string& treeFile,
                                 const std::string& reproFile);

}  // namespace grove
