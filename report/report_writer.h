#pragma once
// The report files of a run, written from the finished model: only tables that the model's
// current run computed are written, and a report that the run cannot fill is not opened. Each file is written beside its name and put in place when
// all of them are written, so that a run that stops partway leaves the earlier set whole.

#include "model/model.h"
#include "report/report_request.h"

namespace grove {

// A text file that the run appended to an earlier run's content is added to `appended`, with
// where this run's part starts.
void WriteReports(const Model& model, const ReportRequests& requests, ReportProblems& problems,
                  AppendedReports* appended = nullptr);

}  // namespace grove
