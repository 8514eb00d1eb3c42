#pragma once
// The writers of the workbook and of the stand report in PDF, as one table: what the module
// grove-export-files.so hands to a program that loads it only when a run asks for one of them
// (grove-batch: a run without --xlsx or --pdf never loads cairo, X11, fontconfig and
// libxlsxwriter).

#include <optional>
#include <string>

#include "model/model.h"
#include "report/stand_inputs.h"

namespace grove {

using StandFileWriter = bool (*)(const std::string& path, const Model& model,
                                 const StandInputs& inputs, std::optional<double> goalPercent,
                                 std::string& reason);

struct ExportFiles {
  int version;  // kExportFilesVersion: the program and the module were built together
  StandFileWriter writeWorkbook;
  StandFileWriter writeStandReport;
};

inline constexpr int kExportFilesVersion = 1;
inline constexpr const char* kExportFilesModule = "grove-export-files.so";
inline constexpr const char* kExportFilesEntry = "GroveExportFiles";

}  // namespace grove
