// One grove-batch run: the command line, the run, and its messages on standard error.

#include "batch/run_batch.h"

#include <ostream>

#include "batch/batch_command.h"
#include "batch/message_line.h"
#include "export/stand_report_pdf.h"
#include "export/workbook_writer.h"
#include "files/same_file.h"
#include "model/model.h"
#include "run/run_model.h"

namespace grove {
namespace {

// The option that names a file of the run.
const char* OptionOf(FileRole role) {
  switch (role) {
    case FileRole::kTreePlot: return "--trees";
    case FileRole::kReproPlot: return "--repro";
    case FileRole::kPreharvestReport: return "--preharvest";
    case FileRole::kYear5Report: return "--year5";
    case FileRole::kYear10Report: return "--year10";
    case FileRole::kYear21Report: return "--year21";
  }
  return "";
}

// Empty when the workbook and the stand report may be written; else why not: a name that is
// an inventory file, a report file or the other of the two would destroy what it names.
std::string ExportNameProblem(const BatchCommand& command) {
  std::vector<std::pair<std::string, std::string>> others;
  for (const NamedFile& file : command.settings.NamedFiles())
    others.emplace_back(file.name, OptionOf(file.role));
  const std::pair<const std::string*, const char*> exports[] = {
      {&command.exports.workbook, "--xlsx"}, {&command.exports.standReport, "--pdf"}};
  for (const auto& [path, option] : exports) {
    if (!IsFileGiven(*path)) continue;
    if (const std::string other = FirstSameFile(*path, others); !other.empty())
      return *path + ": " + option + " names the same file as " + other;
  }
  if (IsFileGiven(command.exports.workbook) && IsFileGiven(command.exports.standReport) &&
      SameFile(command.exports.workbook, command.exports.standReport))
    return command.exports.workbook + ": --xlsx and --pdf name the same file";
  return {};
}

// Writes the workbook and the stand report asked for; false when either could not be written
// (one line each on `err`).
bool WriteExports(const BatchExports& exports, const Model& model, const RunSettings& settings,
                  const RunOutcome& outcome, std::ostream& err) {
  const StandInputs inputs{settings.treeFile, settings.reproFile, outcome.warnings};
  const std::pair<const std::string*, StandExportWriter> files[] = {
      {&exports.workbook, &WriteWorkbook}, {&exports.standReport, &WriteStandReport}};
  bool written = true;
  for (const auto& [path, write] : files) {
    if (!IsFileGiven(*path)) continue;
    std::string reason;
    if (!write(*path, model, inputs, exports.oakGoal, reason)) {
      err << OneLine(*path + ": could not be written: " + reason) << '\n';
      written = false;
    }
  }
  return written;
}

}  // namespace

int RunBatch(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const BatchCommand command = ParseBatchCommand(arguments);
  if (!command.ok()) {
    err << OneLine(command.error) << '\n';
    return kBatchUsageError;
  }
  if (command.help) {
    out << BatchUsage();
    return kBatchCompleted;
  }

  if (command.stands) return RunStandsCommand(*command.stands, err, &out);

  if (const std::string problem = ExportNameProblem(command); !problem.empty()) {
    err << OneLine(problem) << '\n';
    return kBatchFailed;
  }
  Model model;
  const RunOutcome outcome = RunModel(model, command.settings);
  for (const std::string& warning : outcome.warnings) err << OneLine(warning) << '\n';
  if (!outcome.completed) {
    err << OneLine(outcome.error.empty() ? "grove-batch: the run stopped" : outcome.error) << '\n';
    return kBatchFailed;
  }
  for (const std::string& problem : outcome.ReportProblemLines()) err << OneLine(problem) << '\n';
  for (const std::string& line : outcome.AppendedReportLines()) err << OneLine(line) << '\n';
  const bool exported = WriteExports(command.exports, model, command.settings, outcome, err);
  return outcome.reportProblems.empty() && exported ? kBatchCompleted : kBatchFailed;
}

}  // namespace grove
