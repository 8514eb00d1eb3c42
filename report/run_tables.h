#pragma once
// Every report table of the model's current run, in report order: each period's stand or stump
// sprout tables, then its advanced reproduction tables, then the combined ones (whenever the
// run has advanced reproduction; without a tree plot file they are the advanced reproduction
// alone), metric by metric and grouping by grouping.

#include <string>
#include <vector>

#include "model/model.h"
#include "model/report_titles.h"

namespace grove {

struct RunTable {
  Period period = Period::Preharvest;
  ReportOrigin origin = ReportOrigin::Stand;
  int metric = kStm;
  int grouping = kMaj;
  std::string name;   // the catalogue's name: "PreStmMaj", "Yr10CombinedStkOak", ...
  std::string title;  // the text report's title, without its newline
  const ResultTable* table = nullptr;  // the model's table, or `combined`
  ResultTable combined;                // a combined table's cells

  const ResultTable& cells() const { return table ? *table : combined; }
};

std::vector<RunTable> ThisRunsReportTables(const Model& model);

}  // namespace grove
