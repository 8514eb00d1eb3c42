#pragma once
// The report files of a run, written from the finished model: only tables that the model's
// current run computed are written.

#include "model/model.h"
#include "report/report_request.h"

namespace grove {

void WriteReports(const Model& model, const ReportRequests& requests, ReportProblems& problems);

}  // namespace grove
