#pragma once
// Text report files, written from a finished model in the order in which their tables were
// computed: preharvest and year 5, year-10 stump sprouts, year-10 advanced reproduction,
// year-21 stump sprouts, year-21 advanced reproduction. A writer runs only for the side of the
// stand that this run read; it opens its files "w+" (emptying them) or, for the advanced
// reproduction part of a year-10 or year-21 file whose stump sprout box is ticked, "a+".

#include "model/model.h"
#include "report/report_request.h"
#include "report/report_set.h"

namespace grove {

// Each file that this run appended to an earlier run's content is added to `appended`.
void WriteTextReports(const Model& model, const ReportRequests& requests, ReportSet& reports,
                      AppendedReports* appended = nullptr);

}  // namespace grove
