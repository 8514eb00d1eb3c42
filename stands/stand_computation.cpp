/*
 * Takes one stand from its inventories to its result rows, then writes its reports and exports
 * when they are asked for. Trees and reproduction may come from files, from indexed table lines or
 * from records in memory; all end up in one Inventory, which is projected on a Model local to the
 * call. Each step that fails before the rows are accepted returns early with ok false and a
 * message. Problems in writing reports or exports come after that point, so they are listed in the
 * result without making the stand fail. The public entry point adds a guard against memory running
 * out.
 */
#include "stands/stand_computation.h"

#include <cmath>
#include <filesystem>
#include <new>
#include <system_error>

#include "export/stand_report_pdf.h"
#include "export/stand_tables.h"
#include "export/workbook_writer.h"
#include "input/regular_file.h"
#include "model/model.h"
#include "report/report_writer.h"
#include "run/file_name_checks.h"
#include "run/inventory.h"
#include "run/run_model.h"
#include "run/run_settings.h"

namespace grove {
namespace {

// Records in memory come before a table; a source with neither gives nullopt. A failure is not
// thrown: it travels in the `error` of the returned PlotFile, which the caller has to check.
template <class Record>
std::optional<PlotFile<Record>> ReadSource(
    const InventorySource<Record>& source,
    PlotFile<Record> (*readLines)(const std::string&, std::string_view, std::int64_t)) {
  // A copy, because the shared records are const and the inventory is later moved into the
  // projection.
  if (source.records) return *source.records;
  if (!source.table) return std::nullopt;
  const StandTableEntry& entry = source.table->stands[source.tableEntry];
  std::string lines;
  PlotFile<Record> file;
  if (!ReadEntryLines(*source.table, entry, lines, file.error)) return file;
  // The entry's first line goes along, since `lines` alone does not tell where in the table it
  // starts.
  return readLines(source.path, lines, entry.firstLine);
}

// Puts a line break between lines and none at the end: "a" and "b" give a, a break, b. An empty
// line at the start adds nothing, because the text joined so far is still empty.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) {
    if (!joined.empty()) joined += '\n';
    joined += line;
  }
  return joined;
}

}  // namespace

ReportRequests StandReportRequests(const StandReports& reports, const std::string& stand) {
  ReportRequests requests = reports.requests;
  const std::string extension = FactsOf(requests.format).extension;
  const std::filesystem::path folder = std::filesystem::path(reports.folder) / stand;
  // Set whatever tables are chosen, unlike the three later reports. With folder "out", stand "A7"
  // and extension ".txt" the file is out/A7/preharvest.txt.
  requests.preharvest.file = (folder / ("preharvest" + extension)).string();
  // A report that holds no chosen table would be an empty file: it is not written.
  const auto fileOf = [&](const ReportRequest& request, const char* name) {
    const bool table = request.sprout || request.repro || request.combined;
    return table ? (folder / (name + extension)).string() : std::string(kNoFile);
  };
  requests.year5.file = fileOf(requests.year5, "year5");
  requests.year10.file = fileOf(requests.year10, "year10");
  requests.year21.file = fileOf(requests.year21, "year21");
  return requests;
}

namespace {

// The order matters: names are checked before files are opened, facts are taken before the
// inventory is moved away, and reports are written only once the rows are known to be finite.
StandResult ComputeStandSteps(const Stand& stand, const StandReports* reports,
                              const StandExports* exports, std::stop_token stop,
                              CellsWanted cells) {
  StandResult result;
  result.stand = stand.id;
  result.treesFile = stand.trees.path;
  result.reproFile = stand.repro.path;
  result.attributes = stand.attributes;

  // Files of their own are read as a single-stand run reads them, with its checks and
  // messages; the stand's lines of a stand table and records already read come as they are.
  RunOutcome outcome;
  Inventory inventory;
  // Also true for a stand without a tree inventory; its path is then kNoFile and goes through the
  // settings as such.
  const bool treeFile = !stand.trees.records && !stand.trees.table;
  const bool reproFile = !stand.repro.records && !stand.repro.table;
  RunSettings settings;
  settings.treeFile = treeFile ? stand.trees.path : kNoFile;
  settings.reproFile = reproFile ? stand.repro.path : kNoFile;
  if (reports) settings.reports = StandReportRequests(*reports, stand.id);
  // The report file names are already in the settings, so that the check sees them together with
  // the inputs.
  if (std::string problem = CheckFileNames(settings); !problem.empty()) {
    result.message = std::move(problem);
    return result;
  }
  // A pipe would block the worker for good and a device never ends: neither is opened.
  for (const std::string* file : {&settings.treeFile, &settings.reproFile}) {
    if (!IsFileGiven(*file)) continue;
    if (const std::string reason = NonRegularFileReason(*file); !reason.empty()) {
      result.message = *file + ": " + reason + "; a stand's files are read from regular files";
      return result;
    }
  }
  if (!ReadInventory(settings.treeFile, settings.reproFile, inventory, outcome, stop)) {
    result.message = outcome.error;
    return result;
  }
  // ReadInventory was given kNoFile for a side that is not a file of its own, so that side is
  // filled in here, after it.
  if (!treeFile) {
    inventory.treeFile = stand.trees.path;
    inventory.trees = ReadSource(stand.trees, &ReadTreeLines);
  }
  if (!reproFile) {
    inventory.reproFile = stand.repro.path;
    inventory.repro = ReadSource(stand.repro, &ReadReproLines);
  }
  // Records made elsewhere can carry their failure as an error too, so both sides are checked
  // before anything is counted or projected.
  for (const auto* error : {inventory.trees ? &inventory.trees->error : nullptr,
                            inventory.repro ? &inventory.repro->error : nullptr}) {
    if (error && !error->empty()) {
      result.message = *error;
      return result;
    }
  }

  StandFacts facts;
  // Filled before the projection, so that a stand whose projection fails still comes back with its
  // counts. The reference stays valid when `result.rows` is assigned below, and from then on shows
  // the inputs of the new rows.
  InputsUsed& counts = result.rows.inputs;
  if (inventory.trees) {
    facts.trees = FactsOf(inventory.treeFile, *inventory.trees);
    counts.treeRecords = facts.trees.records;
    counts.plots = facts.trees.plots;
    counts.plotAreaAcres = facts.trees.plotAreaAcres;
  }
  if (inventory.repro) {
    facts.repro = FactsOf(inventory.reproFile, *inventory.repro);
    counts.reproRecords = facts.repro.records;
    counts.reproPlots = facts.repro.plots;
    counts.reproPlotAreaAcres = facts.repro.plotAreaAcres;
  }
  facts.notes = stand.notes;
  facts.standAge = stand.standAge;
  facts.siteIndex = stand.siteIndex;
  facts.standAgeDefault = stand.standAgeDefault;
  facts.siteIndexDefault = stand.siteIndexDefault;
  facts.siteIndexSpecies = stand.siteIndexSpecies;

  Model model;
  // The inventory is moved from here on; later steps use `facts` and `model` instead.
  if (!ProjectInventory(model, std::move(inventory), outcome)) {
    result.message = outcome.error;  // a table would hold a value that is not a number
    return result;
  }
  // Known only after the projection, and needed in `facts` before the rows are made from it.
  facts.trees.beyondTheModel = outcome.treesBeyondTheModel;
  result.rows = MakeStandRows(model, facts, cells);
  if (const std::string field = InfiniteRowValue(result); !field.empty()) {
    const std::string& file = IsFileGiven(facts.trees.path) ? facts.trees.path : facts.repro.path;
    result.message = file + ": the " + field + " is not a finite number: some value of the " +
                     "stand's records is too large or too small to compute with (a plot size " +
                     "near 0, or an expansion near the largest number)";
    // The inputs stay to show what was read, while the other parts of the rows are emptied. An
    // infinite plot area becomes NaN, so that it does not go on as an infinity; a finite one is
    // kept.
    result.rows = StandRows{result.rows.inputs, {}, {}, {}};
    for (double* area : {&result.rows.inputs.plotAreaAcres, &result.rows.inputs.reproPlotAreaAcres})
      if (std::isinf(*area)) *area = NAN;
    return result;
  }
  // From here the stand counts as computed: a report or export that cannot be written goes to
  // `reportProblems` and leaves ok true.
  result.ok = true;

  // The message is built in order: notes from making the stand, warnings of the run, report
  // problems, then export problems.
  std::vector<std::string> lines;
  for (const StandNote& note : stand.notes) lines.push_back(note.message);
  lines.insert(lines.end(), outcome.warnings.begin(), outcome.warnings.end());
  if (reports) {
    // A folder that cannot be made shows as report files that cannot be written.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(reports->folder) / stand.id, ignored);
    ReportProblems problems;
    WriteReports(model, settings.reports, problems);
    for (const ReportFileProblem& problem : problems)
      result.reportProblems.push_back(problem.path + ": could not be written: " + problem.reason);
    lines.insert(lines.end(), result.reportProblems.begin(), result.reportProblems.end());
  }
  if (exports && exports->any()) {
    const StandInputs inputs{stand.trees.path,   stand.repro.path, lines,
                             counts.treeRecords, counts.plots,     counts.reproRecords,
                             counts.reproPlots,  stand.id,         stand.attributes};
    // Each folder is paired with its file extension and writer; an empty folder skips that pair,
    // and a failed workbook does not keep the stand report from being tried.
    const std::pair<const std::string*, std::pair<const char*, StandExportWriter>> files[] = {
        {&exports->workbookFolder, {".xlsx", &WriteWorkbook}},
        {&exports->standReportFolder, {".pdf", &WriteStandReport}}};
    for (const auto& [folder, kind] : files) {
      if (folder->empty()) continue;
      // Stand ids are safe file names.
      const std::string path = (std::filesystem::path(*folder) / (stand.id + kind.first)).string();
      std::string reason;
      if (!kind.second(path, model, inputs, exports->oakGoal, reason)) {
        result.reportProblems.push_back(path + ": could not be written: " + reason);
        lines.push_back(result.reportProblems.back());
      }
    }
  }
  // Not a sign of failure by itself: a stand with ok true may carry warnings here.
  result.message = JoinLines(lines);
  return result;
}

}  // namespace

// Memory that runs out for one stand (a file far larger than any stand) is that stand's
// problem: the other stands go on, and no thread ends the program.
StandResult ComputeStand(const Stand& stand, const StandReports* reports,
                         const StandExports* exports, std::stop_token stop,
                              CellsWanted cells) {
  try {
    return ComputeStandSteps(stand, reports, exports, stop, cells);
  } catch (const std::bad_alloc&) {
    // The partial result was lost when the exception left the steps, so the fields that identify
    // the stand are set again from `stand`.
    StandResult result;
    result.stand = stand.id;
    result.treesFile = stand.trees.path;
    result.reproFile = stand.repro.path;
    result.attributes = stand.attributes;
    result.message = NotEnoughMemoryError(false);
    return result;
  }
}

}  // namespace grove
