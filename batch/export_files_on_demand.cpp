// WriteWorkbook and WriteStandReport for a program that loads their libraries only when a run
// asks for a workbook or a stand report: from grove-export-files.so, beside the program or in
// its installed place, opened on the first call. Linked into such a program in the place of
// the writers themselves.

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <mutex>
#include <string>

#include "batch/export_files.h"
#include "export/stand_report_pdf.h"
#include "export/workbook_writer.h"

namespace grove {
namespace {

std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  const std::string program(path, static_cast<std::size_t>(length));
  const std::size_t slash = program.rfind('/');
  return slash == std::string::npos ? "." : program.substr(0, slash);
}

struct Loaded {
  const ExportFiles* files = nullptr;
  std::string error;
};

Loaded Load() {
  const std::string folder = ProgramFolder();
  std::string error;
  for (const std::string& path : {folder + "/" + kExportFilesModule,
                                  folder + "/" + GROVE_EXPORT_FILES_FROM_PROGRAM + "/" +
                                      kExportFilesModule}) {
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      if (error.empty()) error = ::dlerror();
      continue;
    }
    using Entry = const ExportFiles* (*)();
    const auto entry = reinterpret_cast<Entry>(::dlsym(module, kExportFilesEntry));
    const ExportFiles* files = entry ? entry() : nullptr;
    if (files && files->version == kExportFilesVersion) return {files, {}};
    error = path + ": not the module of this program";
  }
  return {nullptr, std::string(kExportFilesModule) + " cannot be loaded (" + error +
                       "); it is installed with grove-batch"};
}

const Loaded& ExportFilesModule() {
  static const Loaded loaded = Load();
  return loaded;
}

bool Write(StandFileWriter ExportFiles::*writer, const std::string& path, const Model& model,
           const StandInputs& inputs, std::optional<double> goalPercent, std::string& reason) {
  const Loaded& loaded = ExportFilesModule();
  if (!loaded.files) {
    reason = loaded.error;
    return false;
  }
  return (loaded.files->*writer)(path, model, inputs, goalPercent, reason);
}

}  // namespace

bool WriteWorkbook(const std::string& path, const Model& model, const StandInputs& inputs,
                   std::optional<double> goalPercent, std::string& reason) {
  return Write(&ExportFiles::writeWorkbook, path, model, inputs, goalPercent, reason);
}

bool WriteStandReport(const std::string& path, const Model& model, const StandInputs& inputs,
                      std::optional<double> goalPercent, std::string& reason) {
  return Write(&ExportFiles::writeStandReport, path, model, inputs, goalPercent, reason);
}

}  // namespace grove
