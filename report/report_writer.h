#pragma once
// The report files of a run, written from the finished model: only tables that the model's
// current run computed are written. Each file is written beside its name and put in place when
// all of them are written, so that a run that stops partway leaves the earlier set whole.

#include "model/model.h"
#include "report/report_request.h"

namespace grove {

void WriteReports(const Model& model, const ReportRequests& requests, ReportProblems& problems);

}  // namespace grove
