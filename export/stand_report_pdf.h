#pragma once
// The stand report in PDF: landscape letter pages with the stand's inputs in brief, the outlook
// table, the outlook chart and the year-21 combined chart by species group, the goal line when a
// goal is set, and the program version and date in every footer. The charts are drawn by the
// chart layer, as vectors; nothing needs a display.

#include <optional>
#include <string>

#include "export/stand_export.h"
#include "model/model.h"
#include "report/stand_inputs.h"

namespace grove {

// Writes the report to `path` (beside it first, renamed at the end). False, with the system's
// reason, when it cannot be written; a file of that name is then left as it was.
bool WriteStandReport(const std::string& path, const Model& model, const StandInputs& inputs,
                      std::optional<double> goalPercent, std::string& reason);

}  // namespace grove
