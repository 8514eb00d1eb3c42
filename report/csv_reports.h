#pragma once
// CSV report files, written at the end of a run in CSV format: each selected table transposed,
// one line per size class. A table that this run did not compute is left out.

#include "model/model.h"
#include "report/report_request.h"
#include "report/report_set.h"

namespace grove {

// Opens all four named files "w+" and writes the selected tables.
void WriteCsvReports(const Model& model, const ReportRequests& requests,
                     ReportSet& reports);

}  // namespace grove
