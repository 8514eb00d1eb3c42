#pragma once
// The model driver: one RUN, from the inventory files to the report files.

#include "model/model.h"
#include "run/run_outcome.h"
#include "run/run_settings.h"

namespace grove {

// Checks the file names, reads the named inventory files, projects every table they allow on
// `model`, then writes the requested report files. A bad name or a reader error stops the run
// before any report file is opened and leaves `model` as it was.
RunOutcome RunModel(Model& model, const RunSettings& settings);

}  // namespace grove
