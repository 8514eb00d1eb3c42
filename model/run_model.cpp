// The order of a run: all reads first, then the stump sprout side and the advanced
// reproduction side interleaved by year, each projection followed by the writer of its text
// tables, and the CSV writer last.

#include "model/run_model.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "input/readers.h"
#include "model/projections.h"
#include "report/csv_reports.h"
#include "report/text_reports.h"

namespace grove {
namespace {

// A longer name is refused rather than cut, which could name (and empty) another file.
std::string CheckFileNameLength(const std::string& name, const char* role) {
  if (name.size() <= kMaxFileNameBytes) return {};
  // The name is shown cut short, at the start of a character: half a UTF-8 character would
  // make the whole message unreadable.
  std::size_t shown = 60;
  while (shown > 0 && (static_cast<unsigned char>(name[shown]) & 0xC0) == 0x80) --shown;
  return name.substr(0, shown) + "...: the " + role + " file name is " +
         std::to_string(name.size()) + " bytes long; the longest name accepted is " +
         std::to_string(kMaxFileNameBytes) + " bytes";
}

// Two names of one file: the same file on disk, or, for files not made yet, the same path
// once "." and ".." and links are resolved. An empty name names no file.
bool NameTheSameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  if (a.empty() || b.empty()) return false;
  std::error_code error;
  if (fs::equivalent(a, b, error)) return true;
  std::error_code errorA, errorB;
  const fs::path pathA = fs::weakly_canonical(fs::absolute(a, errorA), errorA);
  const fs::path pathB = fs::weakly_canonical(fs::absolute(b, errorB), errorB);
  return !errorA && !errorB && pathA == pathB;
}

std::string CheckFileNames(const RunSettings& s) {
  const std::pair<const std::string*, const char*> names[] = {
      {&s.treeFile, "tree plot"},          {&s.reproFile, "advanced reproduction plot"},
      {&s.preharvestFile, "preharvest report"}, {&s.year5File, "year 5 report"},
      {&s.year10File, "year 10 report"},   {&s.year21File, "year 21 report"},
  };
  for (const auto& [name, role] : names) {
    std::string problem = CheckFileNameLength(*name, role);
    if (!problem.empty()) return problem;
  }
  // A report opened for writing empties its file: on an inventory file it would destroy the
  // inventory, and two reports in one file write over each other.
  constexpr std::size_t kFirstReport = 2;
  for (std::size_t report = kFirstReport; report < std::size(names); ++report) {
    const auto& [reportName, reportRole] = names[report];
    if (!IsFileGiven(*reportName)) continue;
    for (std::size_t other = 0; other < report; ++other) {
      const auto& [otherName, otherRole] = names[other];
      if (!IsFileGiven(*otherName) || !NameTheSameFile(*reportName, *otherName)) continue;
      return *reportName + ": named as both the " + otherRole + " file and the " +
             reportRole + " file; " +
             (other < kFirstReport ? "the report would replace the inventory"
                                   : "each report needs a file of its own");
    }
  }
  // Reading an advanced reproduction plot file empties "error.log" in the working directory.
  if (IsFileGiven(s.reproFile)) {
    for (std::size_t input = 0; input < kFirstReport; ++input) {
      const auto& [name, role] = names[input];
      if (IsFileGiven(*name) && NameTheSameFile(*name, kErrorLogName))
        return *name + ": the " + role + " file is the \"" + kErrorLogName +
               "\" that reading the advanced reproduction plot file empties; rename the "
               "inventory file or start the program in another folder";
    }
  }
  return {};
}

template <class Record>
void CountSpeciesRecords(const std::vector<Record>& records, Model& model) {
  for (const Record& record : records) ++model.SpeciesRecordCount[record.sppRow];
}

template <class Record>
void WarnAboutUnknownSpecies(const std::string& path, const PlotFile<Record>& file,
                             RunOutcome& outcome) {
  std::string warning = UnknownSpeciesWarning(path, file.unknownRecordCount, file.unknownCodes);
  if (!warning.empty()) outcome.warnings.push_back(std::move(warning));
}

}  // namespace

RunOutcome RunModel(Model& model, const RunSettings& settings) {
  RunOutcome outcome;
  outcome.error = CheckFileNames(settings);
  if (!outcome.error.empty()) return outcome;

  const bool treeGiven = IsFileGiven(settings.treeFile);
  const bool reproGiven = IsFileGiven(settings.reproFile);

  // Both files are read before anything changes, so that a bad file leaves the last run's
  // results as they were.
  TreePlotFile trees;
  if (treeGiven) {
    trees = ReadTreePlotFile(settings.treeFile);
    if (!trees.ok()) {
      outcome.error = trees.error;
      return outcome;
    }
  }
  ReproPlotFile repro;
  if (reproGiven) {
    repro = ReadReproPlotFile(settings.reproFile);
    if (!repro.ok()) {
      outcome.error = repro.error;
      return outcome;
    }
  }

  ++model.runNumber;
  model.SpeciesRecordCount.fill(0);
  if (treeGiven) {
    WarnAboutUnknownSpecies(settings.treeFile, trees, outcome);
    model.treeRecords = std::move(trees.records);
    model.TotalPlotArea = trees.totalPlotArea;
    CountSpeciesRecords(model.treeRecords, model);
  }
  if (reproGiven) {
    WarnAboutUnknownSpecies(settings.reproFile, repro, outcome);
    model.reproRecords = std::move(repro.records);
    model.TotalReproPlotArea = repro.totalPlotArea;
    CountSpeciesRecords(model.reproRecords, model);
  }
  // The total row of SPP tables is always written.
  model.SpeciesRecordCount[kSppTotalRow] = 1;

  if (treeGiven) {
    ComputeStumpDiameters(model.treeRecords);
    ComputeSproutProbabilities(model.treeRecords);
    ProjectPreharvestAndYear5(model);
    WritePreharvestAndYear5Reports(model, settings, outcome);
    ProjectYear10StumpSprouts(model);
    WriteYear10SproutReport(model, settings, outcome);
  }
  if (reproGiven) {
    ProjectYear10AdvancedRepro(model);
    WriteYear10ReproReport(model, settings, outcome);
  }
  if (treeGiven) {
    ProjectYear21StumpSprouts(model);
    WriteYear21SproutReport(model, settings, outcome);
  }
  if (reproGiven) {
    ProjectYear21AdvancedRepro(model);
    WriteYear21ReproReport(model, settings, outcome);
  }
  if (settings.outputFormat == kCsv) WriteCsvReports(model, settings, outcome);

  outcome.completed = true;
  return outcome;
}

}  // namespace grove
