// Whole runs on the sample stand, compared byte for byte with the report files checked in
// under tests/data/golden/<case>/. Every named report file holds "EARLIER RUN\n" before the
// run, so that the files show what is emptied and what is appended to.
//
// To regenerate deliberately after a change of the reports (and after checking the change):
//   GROVE_REGENERATE_GOLDEN=1 build/bin/grove_model_tests --gtest_filter='GoldenReports*'

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/model.h"
#include "run/run_model.h"
#include "report_fixtures.h"

namespace grove {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::ScratchFolder;
using testing::WriteFile;

// Both inputs and the golden folder must resolve to absolute paths, because each case changes the
// current folder before its run.
const std::string kTrees = std::string(GROVE_SOURCE_DIR) + "/examples/oak_hickory_trees.txt";
const std::string kRepro = std::string(GROVE_SOURCE_DIR) + "/examples/oak_hickory_repro.txt";
const fs::path kGolden = fs::path(GROVE_TEST_DATA_DIR) / "golden";

// Report names are bare, so they land in the current folder, which InFolder makes the scratch
// folder. Boxes, grouping and metric keep the RunSettings defaults, and text_maj_stm relies on the
// default grouping and metric.
RunSettings BothFiles(const char* extension, OutputFormat format) {
  RunSettings s;
  s.treeFile = kTrees;
  s.reproFile = kRepro;
  s.reports.preharvest.file = std::string("pre.") + extension;
  s.reports.year5.file = std::string("y5.") + extension;
  s.reports.year10.file = std::string("y10.") + extension;
  s.reports.year21.file = std::string("y21.") + extension;
  s.reports.format = format;
  return s;
}

void AllBoxes(RunSettings& s) {
  s.reports.year5.sprout = 1;
  s.reports.year10.sprout = s.reports.year10.repro = s.reports.year10.combined = 1;
  s.reports.year21.sprout = s.reports.year21.repro = s.reports.year21.combined = 1;
}

void Groupings(RunSettings& s, Grouping grouping) {
  for (ReportRequest* request :
       {&s.reports.preharvest, &s.reports.year5, &s.reports.year10, &s.reports.year21})
    request->grouping = grouping;
}

// Year 5 is left out: its table is stem density whatever metric is asked for, as OutlookTest also
// expects.
void Metrics(RunSettings& s, Metric metric) {
  for (ReportRequest* request : {&s.reports.preharvest, &s.reports.year10, &s.reports.year21})
    request->metric = metric;
}

// The name is also the folder under tests/data/golden, so names must be unique, and renaming a
// case means renaming its folder.
struct GoldenCase {
  const char* name;
  std::function<RunSettings()> settings;
  std::function<RunSettings()> earlierRun;  // a run before, on the same model; may be empty
};

const GoldenCase kCases[] = {
    {"text_maj_stm",
     [] {
       RunSettings s = BothFiles("txt", OutputFormat::Text);
       AllBoxes(s);
       return s;
     },
     {}},
    {"text_spp_bas",
     [] {
       RunSettings s = BothFiles("txt", OutputFormat::Text);
       AllBoxes(s);
       Groupings(s, kSpp);
       Metrics(s, kBas);
       return s;
     },
     {}},
    {"text_oak_stk",
     [] {
       RunSettings s = BothFiles("txt", OutputFormat::Text);
       AllBoxes(s);
       Groupings(s, kOak);
       Metrics(s, kStk);
       return s;
     },
     {}},
    {"csv_maj_stk",
     [] {
       RunSettings s = BothFiles("csv", OutputFormat::Csv);
       AllBoxes(s);
       Metrics(s, kStk);
       return s;
     },
     {}},
    {"csv_spp_stm",
     [] {
       RunSettings s = BothFiles("csv", OutputFormat::Csv);
       AllBoxes(s);
       Groupings(s, kSpp);
       return s;
     },
     {}},
    {"csv_oak_bas_some_boxes",
     [] {
       RunSettings s = BothFiles("csv", OutputFormat::Csv);
       Groupings(s, kOak);
       Metrics(s, kBas);
       s.reports.year10.sprout = s.reports.year10.combined = 1;
       s.reports.year21.sprout = s.reports.year21.repro = 1;
       // Has to follow Metrics, which would overwrite it. Preharvest and year 10 are then in kBas
       // and year 21 in kStk.
       s.reports.year21.metric = kStk;
       return s;
     },
     {}},
    {"text_trees_only",
     [] {
       RunSettings s = BothFiles("txt", OutputFormat::Text);
       // AllBoxes still ticks the reproduction and combined boxes, so this case also fixes what
       // ticked boxes give when their input was not read.
       s.reproFile = kNoFile;
       AllBoxes(s);
       s.reports.year10.grouping = kSpp;
       s.reports.year10.metric = kStk;
       s.reports.year21.grouping = kOak;
       s.reports.year21.metric = kBas;
       return s;
     },
     {}},
    {"csv_repro_only_stk",
     [] {
       RunSettings s = BothFiles("csv", OutputFormat::Csv);
       s.treeFile = kNoFile;
       AllBoxes(s);
       Metrics(s, kStk);
       s.reports.year10.grouping = kSpp;
       return s;
     },
     {}},
    {"text_repro_only_appends",
     [] {
       RunSettings s = BothFiles("txt", OutputFormat::Text);
       s.treeFile = kNoFile;
       // Without a tree file the ticked sprout box leaves the file unemptied, so the reproduction
       // tables follow "EARLIER RUN".
       s.reports.year10.sprout = s.reports.year10.repro = 1;  // the year-10 file is appended to
       s.reports.year21.repro = s.reports.year21.combined = 1;  // the year-21 file is emptied first
       s.reports.year21.grouping = kSpp;
       return s;
     },
     {}},
    {"text_empty_names",
     [] {
       RunSettings s = BothFiles("txt", OutputFormat::Text);
       AllBoxes(s);
       // IsFileGiven decides whether such a name counts as a file, and the comparison of file
       // names shows what was really created.
       s.reports.year5.file = "EMPTY";
       s.reports.preharvest.file = kNoFile;
       s.reports.year10.file = "EMPTY.txt";
       s.reports.year21.grouping = kOak;
       return s;
     },
     {}},
    {"csv_second_run_repro_only",
     [] {
       RunSettings s = BothFiles("csv", OutputFormat::Csv);
       s.treeFile = kNoFile;
       AllBoxes(s);
       Groupings(s, kSpp);
       return s;
     },
     [] {
       // Fills the model's stump sprout tables, which the second run must not add to its combined
       // tables.
       RunSettings s = BothFiles("csv", OutputFormat::Csv);
       AllBoxes(s);
       Groupings(s, kSpp);
       return s;
     }},
};

// Changes the current folder of the whole process for one scope. Declared after the ScratchFolder,
// it is destroyed first, so the process has left the folder before the scratch object goes.
class InFolder {
 public:
  explicit InFolder(const fs::path& folder) : previous_(fs::current_path()) {
    fs::current_path(folder);
  }
  ~InFolder() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

// A set makes the comparison independent of the unspecified order of directory_iterator.
// Subfolders are not entered, and a missing folder gives an empty set instead of an exception.
std::set<std::string> FilesIn(const fs::path& folder) {
  std::set<std::string> names;
  if (!fs::exists(folder)) return names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) names.insert(entry.path().filename().string());
  return names;
}

TEST(GoldenReports, SampleStandRuns) {
  // Only the presence of the variable counts, so even GROVE_REGENERATE_GOLDEN=0 regenerates.
  const bool regenerate = std::getenv("GROVE_REGENERATE_GOLDEN") != nullptr;
  for (const GoldenCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ScratchFolder scratch;
    const fs::path folder = scratch.File("");
    InFolder in(folder);

    Model model;
    if (c.earlierRun) {
      ASSERT_TRUE(RunModel(model, c.earlierRun()).completed);
    }
    const RunSettings settings = c.settings();
    // Written after any earlier run, replacing that run's reports of the same names, so it can
    // affect the result only through the model.
    for (const std::string* name : {&settings.reports.preharvest.file, &settings.reports.year5.file,
                                    &settings.reports.year10.file, &settings.reports.year21.file})
      if (IsFileGiven(*name)) WriteFile(folder / *name, "EARLIER RUN\n");

    const RunOutcome outcome = RunModel(model, settings);
    // A failed ASSERT leaves the whole test, so later cases do not run; a failed EXPECT lets them
    // go on.
    ASSERT_TRUE(outcome.completed) << outcome.error;
    EXPECT_TRUE(outcome.reportProblems.empty());
    // The log is not part of the golden set; left here, it would fail the comparison of names or
    // be copied on regeneration. Removing a file that does not exist is no error.
    fs::remove(folder / "error.log");

    const fs::path expected = kGolden / c.name;
    if (regenerate) {
      // Clears reports that the case no longer produces; copy_file would also throw on a file
      // already there.
      fs::remove_all(expected);
      fs::create_directories(expected);
      for (const std::string& name : FilesIn(folder)) fs::copy_file(folder / name, expected / name);
      // Nothing is compared when regenerating, so a pass then says only that the runs completed
      // without report problems.
      continue;
    }
    ASSERT_TRUE(fs::exists(expected)) << expected;
    // Needed besides the contents: ReadFile gives "" for a missing file, which would equal an
    // empty golden file.
    EXPECT_EQ(FilesIn(folder), FilesIn(expected));
    for (const std::string& name : FilesIn(expected)) {
      // Comparing inside EXPECT_TRUE keeps whole reports out of the failure message, which names
      // the two files instead.
      EXPECT_TRUE(ReadFile(folder / name) == ReadFile(expected / name))
          << name << " differs from " << (expected / name);
    }
  }
}

}  // namespace
}  // namespace grove
