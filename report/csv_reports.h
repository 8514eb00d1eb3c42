#pragma once
// CSV report files, written at the end of a run in CSV format: each selected table transposed,
// one line per size class. A table that this run did not compute is left out.

#include "model/model.h"
#include "model/run_settings.h"

namespace grove {

void WriteCsvReports(const Model& model, const RunSettings& settings, RunOutcome& outcome);

}  // namespace grove
