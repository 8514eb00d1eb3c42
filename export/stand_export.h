#pragma once
// The writers of one stand's own files besides its reports, the workbook and the stand report,
// share one signature, so that a caller can hold either and write it in a loop.

#include <optional>
#include <string>

#include "model/model.h"
#include "report/stand_inputs.h"

namespace grove {

// Writes the stand's file to `path`; false, with the system's reason, when it cannot be written.
using StandExportWriter = bool (*)(const std::string& path, const Model& model,
                                   const StandInputs& inputs, std::optional<double> goalPercent,
                                   std::string& reason);

}  // namespace grove
