#include "batch/stands_command.h"

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "batch/progress_line.h"
#include "export/pending_output.h"
#include "export/stand_csv_tables.h"
#include "export/stand_database.h"
#include "input/tokenizer.h"
#include "stands/fia_stand_list.h"
#include "stands/stand_list.h"
#include "stands/stand_run.h"

namespace grove {
namespace {

// Messages are printed one per line.
std::string OneLine(std::string text) {
  for (char& ch : text)
    if (ch == '\n' || ch == '\r') ch = ' ';
  // A file name may hold control characters: none reaches the terminal raw.
  return ShownText(text);
}

void OnSignal(int) { BatchInterrupted().store(true); }

}  // namespace

std::atomic<bool>& BatchInterrupted() {
  static std::atomic<bool> interrupted{false};
  return interrupted;
}

void CatchInterrupts() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

int RunStandsCommand(const StandsCommand& command, std::ostream& err) {
  const StandList list =
      IsFileGiven(command.fiaFolder)     ? ReadFiaStandList(command.fiaFolder, FiaForm::kCsvFolder, command.fia)
      : IsFileGiven(command.fiaDatabase) ? ReadFiaStandList(command.fiaDatabase, FiaForm::kDatabase, command.fia)
      : IsFileGiven(command.standList)   ? ReadStandList(command.standList)
                                         : ReadStandTables(command.standTrees, command.standRepro);
  if (!list.ok()) {
    err << OneLine(list.error) << '\n';
    return 2;
  }

  // Outputs are written beside their targets and put in place at the end.
  PendingOutput database = PendingOutput::File(command.database);
  if (const std::string problem = database.Prepare(); !problem.empty()) {
    err << OneLine(problem) << '\n';
    return 1;
  }
  std::optional<PendingOutput> csvFolder;
  if (!command.csvFolder.empty()) {
    csvFolder.emplace(PendingOutput::Folder(command.csvFolder, StandCsvFileNames()));
    if (const std::string problem = csvFolder->Prepare(); !problem.empty()) {
      err << OneLine(problem) << '\n';
      return 1;
    }
  }
  std::optional<StandReports> reports;
  if (!command.reportsFolder.empty()) {
    std::error_code error;
    std::filesystem::create_directories(command.reportsFolder, error);
    if (error) {
      err << OneLine(command.reportsFolder + ": the reports folder could not be made: " +
                     error.message())
          << '\n';
      return 1;
    }
    reports = StandReports{command.reportsFolder, command.reports};
  }
  const StandExports exports{command.workbookFolder, command.standReportFolder, command.oakGoal};
  for (const std::string* folder : {&exports.workbookFolder, &exports.standReportFolder}) {
    if (folder->empty()) continue;
    std::error_code error;
    std::filesystem::create_directories(*folder, error);
    if (error) {
      err << OneLine(*folder + ": the folder could not be made: " + error.message()) << '\n';
      return 1;
    }
  }

  std::string problem;
  std::unique_ptr<StandDatabase> databaseWriter =
      StandDatabase::Create(database.temporaryPath(), problem);
  if (!databaseWriter) {
    err << OneLine(problem) << '\n';
    return 1;
  }
  std::vector<StandWriter*> writers = {databaseWriter.get()};
  std::unique_ptr<StandCsvTables> csvWriter;
  if (csvFolder) {
    csvWriter = StandCsvTables::Create(csvFolder->temporaryPath(), problem);
    if (!csvWriter) {
      err << OneLine(problem) << '\n';
      return 1;
    }
    writers.push_back(csvWriter.get());
  }

  const bool terminal = &err == &std::cerr && ::isatty(STDERR_FILENO) == 1;
  ProgressLine progress(err, terminal && !command.quiet);
  StandRunOptions options;
  options.jobs = command.jobs;
  options.reports = reports ? &*reports : nullptr;
  options.exports = exports.any() ? &exports : nullptr;
  options.cancel = &BatchInterrupted();
  options.progress = [&](const StandRunProgress& state) { progress.Show(state); };
  // One line per failed stand, and one per report file that could not be written, each
  // starting with the stand id; a stand's warnings go to the database only.
  options.standProblem = [&](const StandResult& stand) {
    progress.Clear();
    if (!stand.ok) err << OneLine(stand.stand + ": " + stand.message) << '\n';
    for (const std::string& line : stand.reportProblems)
      err << OneLine(stand.stand + ": " + line) << '\n';
  };
  const StandRunSummary summary = RunStands(list, options, writers);
  progress.Finish();

  if (summary.cancelled) {
    database.Discard();
    if (csvFolder) csvFolder->Discard();
    err << "grove-batch: interrupted after " << summary.done << " of " << summary.stands
        << " stands; " << command.database << " is left as it was\n";
    return kBatchInterrupted;
  }
  if (!summary.writeError.empty()) {
    err << OneLine(summary.writeError) << "; " << command.database << " is left as it was\n";
    return 1;
  }
  databaseWriter.reset();
  csvWriter.reset();
  if (std::string failed = database.Commit(); !failed.empty()) {
    err << OneLine(failed) << '\n';
    return 1;
  }
  if (csvFolder) {
    if (std::string failed = csvFolder->Commit(); !failed.empty()) {
      err << OneLine(failed) << '\n';
      return 1;
    }
  }
  return summary.failed > 0 || summary.reportsFailed > 0 ? 1 : 0;
}

}  // namespace grove
