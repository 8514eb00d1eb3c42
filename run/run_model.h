#pragma once
// The model driver: one RUN, from the inventory files to the report files.

#include <string>

#include "model/model.h"
#include "run/report_lock.h"
#include "run/run_outcome.h"
#include "run/run_settings.h"

namespace grove {

// Checks the file names, reads the named inventory files, projects every table they allow on
// `model`, then writes the requested report files. A bad name, a reader error, or (with
// FailWhenBusy) report files that another run is writing stop the run before any report file
// is opened and leave `model` as it was. With Wait, a run waits for another run on the same
// report files to finish. A run that would put a value that is not a finite number into a
// table stops after projecting (no report is opened, `model` stays as it was); so does a run
// that runs out of memory. Messages show control characters of file names escaped (\x1B).
RunOutcome RunModel(Model& model, const RunSettings& settings,
                    ReportLocking locking = ReportLocking::Wait);

// The error of a run that ran out of memory while computing or while writing.
std::string NotEnoughMemoryError(bool writing);

}  // namespace grove
