#pragma once
// CSV report files, written at the end of a run in CSV format: each selected table transposed,
// one line per size class. A table that this run did not compute is left out.

#include "model/model.h"
#include "report/report_request.h"
#include "report/report_set.h"

namespace grove {

// Opens "w+" each named file that this run can fill and writes the selected tables into it; a
// report the run cannot fill (the preharvest report of a run without a tree plot file) is not
// opened and keeps what it held, as in text format.
void WriteCsvReports(const Model& model, const ReportRequests& requests,
                     ReportSet& reports);

}  // namespace grove
