#pragma once
// The model driver: one RUN, from the inventory files to the report files.

#include "model/model.h"
#include "model/run_settings.h"

namespace grove {

// Reads the named inventory files, runs the sprouting model and the four projections on
// `model`, and writes the named report files. A reader error stops the run before any report
// file is opened and leaves `model` as it was; so does a report file named like an input
// file or like another report file.
RunOutcome RunModel(Model& model, const RunSettings& settings);

}  // namespace grove
