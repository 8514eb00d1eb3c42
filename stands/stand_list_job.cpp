#include "stands/stand_list_job.h"

#include <filesystem>
#include <memory>
#include <optional>

#include "export/pending_output.h"
#include "export/replaced_file.h"
#include "export/stand_csv_tables.h"
#include "export/stand_database.h"
#include "export/stand_database_target.h"
#include "export/stand_map_gpkg.h"
#include "files/file_names.h"
#include "files/file_state.h"
#include "files/leftovers.h"
#include "files/same_file.h"
#include "stands/fia_stand_list.h"
#include "stands/freed_later.h"
#include "stands/stand_list.h"
#include "stands/stand_outputs.h"

namespace grove {
namespace {

StandListJobOutcome Ended(StandListJobEnd end, std::string error = {}) {
  StandListJobOutcome outcome;
  outcome.end = end;
  outcome.error = std::move(error);
  return outcome;
}

// Holds the folders of the database and of the CSV folder: a second run on either waits for
// this one (or is told that it is running) instead of both writing and the later one winning.
std::string HoldOutputFolders(const StandListJob& job, const StandListJobCalls& calls,
                              std::optional<ReportFolderLock>& lock) {
  const std::vector<std::string> outputs = {job.database, job.csvFolder, job.mapFile};
  lock.emplace();
  std::string busy = lock->Acquire(outputs, ReportLocking::FailWhenBusy);
  if (busy.empty() || calls.locking == ReportLocking::FailWhenBusy) return busy;
  if (calls.waiting)
    calls.waiting(lock->busyFile() +
                  ": another GROVe run is writing in this folder; waiting for it to finish");
  lock.emplace();  // the folders this one got are let go before waiting for all
  return lock->Acquire(outputs, ReportLocking::Wait);
}

}  // namespace

std::string ReportOptionsText(const ReportRequests& requests) {
  std::string text;
  const auto word = [&text](const std::string& part) { text += (text.empty() ? "" : " ") + part; };
  const std::pair<std::string, const ReportRequest*> years[] = {
      {"preharvest", &requests.preharvest}, {"year5", &requests.year5},
      {"year10", &requests.year10}, {"year21", &requests.year21}};
  for (const auto& [year, request] : years) {
    word("--" + year + "-grouping " + GroupingName(request->grouping));
    if (year == "year5") {
      if (request->sprout) word("--year5-height");
      continue;
    }
    word("--" + year + "-metric " + MetricName(request->metric));
    if (year == "preharvest") continue;
    if (request->sprout) word("--" + year + "-sprout");
    if (request->repro) word("--" + year + "-repro");
    if (request->combined) word("--" + year + "-combined");
  }
  word(std::string("--format ") + FactsOf(requests.format).word);
  return text;
}

namespace {

// The target of the database, and every file the run reads that it must not replace.
DatabaseTargetCheck CheckDatabaseTarget(const StandListJob& job) {
  const std::pair<const std::string*, const char*> inputs[] = {
      {&job.fiaDatabase, "the FIA database this run reads (--fia-db)"},
      {&job.standList, "the stand list this run reads (--stands)"},
      {&job.standTrees, "the tree stand table this run reads (--stand-trees)"},
      {&job.standRepro, "the reproduction stand table this run reads (--stand-repro)"}};
  for (const auto& [input, what] : inputs)
    if (IsFileGiven(*input) && SameFile(job.database, *input))
      return {job.database + ": is " + what + "; it is left as it is (name a new file for the "
              "stand database)"};
  return CheckStandDatabaseTarget(job.database, job.append ? DatabaseTargetUse::kAppend
                                                           : DatabaseTargetUse::kReplace);
}

// An output put in place before the database, and what it is called in messages.
struct SideOutput {
  const char* what;  // "the CSV folder"
  PendingOutput* output;
};

// Every output on disk first, then put in place one right after the other: the CSV folder and
// the map (which hold this run alone) before the database (which --append builds on), so that
// a run cut short between them is mended by running it again, never added twice. The message
// of a failure says what was put in place and what was not.

std::string PutOutputsInPlace(PendingOutput& database, const std::vector<SideOutput>& sides) {
  if (std::string failed = database.Ready(); !failed.empty()) return failed;
  for (const SideOutput& side : sides)
    if (std::string failed = side.output->Ready(); !failed.empty())
      return failed + "; " + database.target() + " is left as it was";
  std::string placed;  // the side outputs already put in place, for the messages
  for (const SideOutput& side : sides) {
    if (std::string failed = side.output->PutInPlace(); !failed.empty())
      return failed + (placed.empty() ? "" : "; " + placed + " holds this run") + "; " +
             database.target() + " is left as it was";
    placed += (placed.empty() ? "" : " and ") + std::string(side.what) + " " + side.output->target();
  }
  if (std::string failed = database.PutInPlace(); !failed.empty()) {
    if (!placed.empty())
      failed += "; " + placed + (sides.size() > 1 ? " hold" : " holds") +
                " this run: run again to put the database in place too";
    return failed;
  }
  return {};
}

}  // namespace

StandListJobOutcome RunStandListJob(const StandListJob& job, const StandListJobCalls& calls) {
  if (std::string clash = OutputsClash(job); !clash.empty())
    return Ended(StandListJobEnd::kOutputsClash, std::move(clash));
  if (std::string clash = InputsInsideOutputs(job); !clash.empty())
    return Ended(StandListJobEnd::kOutputsClash, std::move(clash));
  std::optional<ReportFolderLock> lock;
  if (std::string busy = HoldOutputFolders(job, calls, lock); !busy.empty())
    return Ended(StandListJobEnd::kNotWritten, std::move(busy));

  // The outputs are put in place only over what is checked now; a target that must not be
  // replaced is refused before the stands are read.
  const FileState databaseChecked = StateOf(ResolveLinks(job.database));
  const FileState csvFolderChecked = StateOf(ResolveLinks(job.csvFolder));
  const FileState mapChecked = StateOf(ResolveLinks(job.mapFile));
  const DatabaseTargetCheck target = CheckDatabaseTarget(job);
  if (!target.problem.empty()) return Ended(StandListJobEnd::kNotWritten, target.problem);

  // Outputs are written beside their targets and put in place at the end. Their temporaries
  // (and the watchers that remove them after a kill) are made before the stands are read:
  // forking a program that holds millions of stands takes a good part of a second.
  PendingOutput database = PendingOutput::File(job.database, databaseChecked);
  if (std::string problem = database.Prepare(); !problem.empty())
    return Ended(StandListJobEnd::kNotWritten, std::move(problem));
  std::optional<PendingOutput> csvFolder;
  if (!job.csvFolder.empty()) {
    csvFolder.emplace(PendingOutput::Folder(job.csvFolder, StandCsvFileNames(), csvFolderChecked));
    if (std::string problem = csvFolder->Prepare(); !problem.empty())
      return Ended(StandListJobEnd::kNotWritten, std::move(problem));
  }
  std::optional<PendingOutput> mapFile;
  if (!job.mapFile.empty()) {
    mapFile.emplace(PendingOutput::File(job.mapFile, mapChecked));
    if (std::string problem = mapFile->Prepare(); !problem.empty())
      return Ended(StandListJobEnd::kNotWritten, std::move(problem));
  }
  const std::atomic<bool>* cancel = calls.cancel;
  StandList read;
  if (!job.stands)
    read = IsFileGiven(job.fiaFolder)
          ? ReadFiaStandList(job.fiaFolder, FiaForm::kCsvFolder, job.fia, cancel)
      : IsFileGiven(job.fiaDatabase)
          ? ReadFiaStandList(job.fiaDatabase, FiaForm::kDatabase, job.fia, cancel)
      : IsFileGiven(job.standList) ? ReadStandList(job.standList, cancel)
                                   : ReadStandTables(job.standTrees, job.standRepro, cancel);
  const StandList& list = job.stands ? *job.stands : read;
  if (cancel && cancel->load()) {
    FreeLater(std::move(read));
    return Ended(StandListJobEnd::kCancelled);
  }
  if (!list.ok())
    return Ended(list.estimationError ? StandListJobEnd::kNotWritten
                                      : StandListJobEnd::kListUnreadable,
                 list.error);
  if (std::string clash = InputsInsideOutputs(job, &list, cancel); !clash.empty())
    return Ended(StandListJobEnd::kOutputsClash, std::move(clash));
  if (cancel && cancel->load()) {
    FreeLater(std::move(read));
    return Ended(StandListJobEnd::kCancelled);
  }
  if (list.size() == 0)
    return Ended(StandListJobEnd::kNotWritten, list.input + ": no stand matched; nothing was written");

  std::optional<StandReports> reports;
  if (!job.reportsFolder.empty()) {
    std::error_code error;
    std::filesystem::create_directories(job.reportsFolder, error);
    if (error)
      return Ended(StandListJobEnd::kNotWritten,
                   job.reportsFolder + ": the reports folder could not be made: " + error.message());
    reports = StandReports{job.reportsFolder, EveryTableWhenNoneChosen(job.reports)};
  }
  for (const std::string* folder : {&job.exports.workbookFolder, &job.exports.standReportFolder}) {
    if (folder->empty()) continue;
    std::error_code error;
    std::filesystem::create_directories(*folder, error);
    if (error)
      return Ended(StandListJobEnd::kNotWritten,
                   *folder + ": the folder could not be made: " + error.message());
  }
  // What a killed run left in the folders of per-stand files goes before the first stand;
  // the stands' own files need not look again.
  const SweptFolders swept({job.exports.workbookFolder, job.exports.standReportFolder});

  // Adding to a database starts from a copy of it; a target that is gone, empty or holds no
  // tables gets a new database.
  std::string problem;
  std::unique_ptr<StandDatabase> databaseWriter = StandDatabase::Create(
      database.temporaryPath(), problem, job.append && target.exists ? job.database : "");
  if (!databaseWriter) return Ended(StandListJobEnd::kNotWritten, problem);
  std::vector<StandWriter*> writers = {databaseWriter.get()};
  std::unique_ptr<StandCsvTables> csvWriter;
  if (csvFolder) {
    csvWriter = StandCsvTables::Create(csvFolder->temporaryPath(), problem, databaseWriter->runId());
    if (!csvWriter) return Ended(StandListJobEnd::kNotWritten, problem);
    writers.push_back(csvWriter.get());
  }
  std::unique_ptr<StandMapGeoPackage> mapWriter;
  if (mapFile) {
    mapWriter = StandMapGeoPackage::Create(mapFile->temporaryPath(), problem);
    if (!mapWriter) return Ended(StandListJobEnd::kNotWritten, problem);
    writers.push_back(mapWriter.get());
  }
  writers.insert(writers.end(), calls.writers.begin(), calls.writers.end());
  if (calls.runStarts) calls.runStarts(databaseWriter->runId());

  StandRunOptions options;
  options.jobs = job.jobs;
  options.reports = reports ? &*reports : nullptr;
  options.exports = job.exports.any() ? &job.exports : nullptr;
  options.cancel = calls.cancel;
  options.progress = calls.progress;
  options.standProblem = calls.standProblem;
  options.results = job.results;
  options.commandLine = job.commandLine;
  options.label = job.label;
  if (options.commandLine.empty()) {
    // The window's choices: File > "Run a stand list...".
    options.commandLine = "Run a stand list: " + list.input + " into " + job.database +
                          (reports ? ", reports in " + job.reportsFolder : std::string());
  }
  if (reports) options.reportOptions = ReportOptionsText(reports->requests);
  StandListJobOutcome outcome;
  outcome.summary = RunStands(list, options, writers);
  const long long runId = databaseWriter->runId();
  // The writers close their files before they are put in place (or thrown away).
  databaseWriter.reset();
  csvWriter.reset();
  mapWriter.reset();
  if (outcome.summary.cancelled) {
    FreeLater(std::move(read));
    outcome.end = StandListJobEnd::kCancelled;
    return outcome;
  }
  if (!outcome.summary.writeError.empty()) {
    outcome.end = StandListJobEnd::kNotWritten;
    outcome.error = outcome.summary.writeError + "; " + job.database + " is left as it was";
    return outcome;
  }
  std::vector<SideOutput> sides;
  if (csvFolder) sides.push_back({"the CSV folder", &*csvFolder});
  if (mapFile) sides.push_back({"the map", &*mapFile});
  if (std::string failed = PutOutputsInPlace(database, sides); !failed.empty()) {
    outcome.end = StandListJobEnd::kNotWritten;
    outcome.error = std::move(failed);
    return outcome;
  }
  if (IsFileGiven(job.estimatesFile)) {
    ReplacedFile file(job.estimatesFile);
    const std::string text =
        EstimateCsv(outcome.summary.estimates ? *outcome.summary.estimates : EstimateRows{}, runId);
    if (!file.Write(text.data(), text.size()) || !file.Commit()) {
      outcome.end = StandListJobEnd::kNotWritten;
      outcome.error = job.estimatesFile + ": the estimates could not be written: " + file.reason();
      return outcome;
    }
  }
  outcome.end = outcome.summary.failed > 0 || outcome.summary.reportsFailed > 0
                    ? StandListJobEnd::kStandsFailed
                    : StandListJobEnd::kCompleted;
  return outcome;
}

}  // namespace grove
