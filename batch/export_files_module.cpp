// The module grove-export-files.so: the workbook and stand report writers behind one entry,
// for grove-batch to open when a run asks for one of them.

#include "batch/export_files.h"
#include "export/stand_report_pdf.h"
#include "export/workbook_writer.h"

extern "C" __attribute__((visibility("default"))) const grove::ExportFiles* GroveExportFiles() {
  static const grove::ExportFiles files{grove::kExportFilesVersion, &grove::WriteWorkbook,
                                        &grove::WriteStandReport};
  return &files;
}
