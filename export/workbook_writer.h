#pragma once
// The workbook of a run: a sheet "Outlook", one sheet per report table of the current run
// (named as the model names the table: "PreStmMaj", "Yr21CombinedStkOak"), and a sheet
// "Inputs" with the files, their counts and plot areas, the warnings, the program version and
// the date. Numbers are stored at full precision and shown with two decimals.

#include <optional>
#include <string>

#include "export/stand_export.h"
#include "model/model.h"
#include "report/stand_inputs.h"

namespace grove {

// Writes the workbook to `path` (beside it first, renamed at the end). False, with the
// system's reason, when it cannot be written; a file of that name is then left as it was.
bool WriteWorkbook(const std::string& path, const Model& model, const StandInputs& inputs,
                   std::optional<double> goalPercent, std::string& reason);

}  // namespace grove
