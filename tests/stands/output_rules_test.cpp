// Every kind of output follows the same rules, in a single-stand run and in a stand run on one
// and on eight threads: a name that is a link stays a link and the file (or folder) it points to
// is replaced; a new file gets 0666 less the umask, a replaced one keeps its permissions; and
// the umask is the same after the run as before it.

#include <sys/stat.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "export/stand_report_pdf.h"
#include "export/workbook_writer.h"
#include "model/model.h"
#include "run/run_model.h"
#include "stands/stand_list_job.h"
#include "tests/stands/test_folder.h"

namespace grove {
namespace {

namespace fs = std::filesystem;

const std::string kExamples = GROVE_SOURCE_DIR "/examples";
const std::string kTrees = kExamples + "/oak_hickory_trees.txt";
const std::string kRepro = kExamples + "/oak_hickory_repro.txt";

constexpr mode_t kTestUmask = 027;
constexpr mode_t kNewFileMode = 0666 & ~kTestUmask;
constexpr mode_t kNewFolderMode = 0777 & ~kTestUmask;
// Permissions no program would give a file of its own: kept, they were kept on purpose.
constexpr mode_t kOldFileMode = 0604;
constexpr mode_t kOldFolderMode = 0705;

enum class Output {
  kTextReport,
  kCsvReport,
  kWorkbook,
  kStandReport,
  kDatabase,
  kCsvFolder,
  kStandTextReports,  // --reports: one folder per stand
  kStandWorkbooks,    // --xlsx-dir
  kStandReportPdfs,   // --pdf-dir
};

struct OutputCase {
  const char* name;
  Output output;
  int jobs;  // 0: a single-stand run
};

// The process's umask, read without changing it.
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
  return 07777;
}

mode_t ModeOf(const fs::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 07777;
}

std::string Content(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

bool IsStandRun(Output output) { return output >= Output::kDatabase; }
bool IsFolder(Output output) { return output >= Output::kCsvFolder; }

// The one file (or folder) that the case's output names, by its name in the run.
std::string OutputName(Output output) {
  switch (output) {
    case Output::kTextReport: return "year10.txt";
    case Output::kCsvReport: return "year10.csv";
    case Output::kWorkbook: return "stand.xlsx";
    case Output::kStandReport: return "stand.pdf";
    case Output::kDatabase: return "stands.sqlite";
    case Output::kCsvFolder: return "csv";
    case Output::kStandTextReports: return "reports";
    case Output::kStandWorkbooks: return "workbooks";
    case Output::kStandReportPdfs: return "pdfs";
  }
  return {};
}

// In a folder of per-stand files, the file of the first stand that a link may name.
std::string FirstStandFile(Output output) {
  switch (output) {
    case Output::kStandTextReports: return "s0/year10.txt";
    case Output::kStandWorkbooks: return "s0.xlsx";
    case Output::kStandReportPdfs: return "s0.pdf";
    default: return {};
  }
}

std::string WriteStandList(const TestFolder& folder, int stands) {
  std::string text = "stand,trees,repro\n";
  for (int i = 0; i < stands; ++i) text += "s" + std::to_string(i) + "," + kTrees + "," + kRepro + "\n";
  return folder.Write("list/stands.csv", text);
}

// Runs the case's output into `name`; true when the run says it wrote everything.
bool RunInto(const TestFolder& folder, const OutputCase& c, const std::string& name) {
  if (!IsStandRun(c.output)) {
    RunSettings settings;
    settings.treeFile = kTrees;
    settings.reproFile = kRepro;
    Model model;
    if (c.output == Output::kTextReport || c.output == Output::kCsvReport) {
      settings.reports.format =
          c.output == Output::kCsvReport ? OutputFormat::Csv : OutputFormat::Text;
      settings.reports.year10 = {name, kMaj, kStk, true, true, true};
      const RunOutcome outcome = RunModel(model, settings);
      return outcome.completed && outcome.reportProblems.empty();
    }
    if (!RunModel(model, settings).completed) return false;
    const StandInputs inputs{kTrees, kRepro, {}};
    std::string reason;
    const bool written = c.output == Output::kWorkbook
                             ? WriteWorkbook(name, model, inputs, std::nullopt, reason)
                             : WriteStandReport(name, model, inputs, std::nullopt, reason);
    EXPECT_TRUE(written) << reason;
    return written;
  }
  StandListJob job;
  job.standList = WriteStandList(folder, c.jobs > 1 ? 40 : 3);
  job.jobs = c.jobs;
  job.database = c.output == Output::kDatabase ? name : folder.File("list/stands.sqlite");
  if (c.output == Output::kCsvFolder) job.csvFolder = name;
  if (c.output == Output::kStandTextReports) {
    job.reportsFolder = name;
    job.reports.year10 = {kNoFile, kMaj, kStk, true, true, true};
  }
  if (c.output == Output::kStandWorkbooks) job.exports.workbookFolder = name;
  if (c.output == Output::kStandReportPdfs) job.exports.standReportFolder = name;
  const StandListJobOutcome outcome = RunStandListJob(job, {});
  EXPECT_EQ(outcome.error, "");
  return outcome.end == StandListJobEnd::kCompleted;
}

// Every file the output made, with its folders: the new ones all take the umask.
void ExpectNewModes(const fs::path& path) {
  if (fs::is_directory(path)) {
    EXPECT_EQ(ModeOf(path), kNewFolderMode) << path;
    for (const auto& entry : fs::recursive_directory_iterator(path))
      EXPECT_EQ(ModeOf(entry.path()), entry.is_directory() ? kNewFolderMode : kNewFileMode)
          << entry.path();
  } else {
    EXPECT_EQ(ModeOf(path), kNewFileMode) << path;
  }
}

class OutputRules : public ::testing::TestWithParam<OutputCase> {
 protected:
  void SetUp() override {
    folder_.Enter();  // error.log
    previousUmask_ = ::umask(kTestUmask);
  }
  void TearDown() override { ::umask(previousUmask_); }
  TestFolder folder_;
  mode_t previousUmask_ = 0;
};

TEST_P(OutputRules, ANewOutputTakesTheUmask) {
  const OutputCase& c = GetParam();
  fs::create_directories(folder_.path() / "new");
  const fs::path target = folder_.path() / "new" / OutputName(c.output);
  ASSERT_TRUE(RunInto(folder_, c, target.string()));
  ExpectNewModes(target);
  EXPECT_EQ(Names(folder_.path() / "new"), std::vector<std::string>{OutputName(c.output)})
      << "no temporary is left beside the output";
  EXPECT_EQ(CurrentUmask(), kTestUmask);
}

TEST_P(OutputRules, ALinkStaysAndWhatItPointsToIsReplacedWithItsPermissions) {
  const OutputCase& c = GetParam();
  const fs::path real = folder_.path() / "real" / OutputName(c.output);
  const fs::path link = folder_.path() / "linked" / OutputName(c.output);
  fs::create_directories(link.parent_path());
  // What the link leads to: the file of the earlier run, or the folder of its files (where a
  // stand's file is itself a link to a file elsewhere).
  fs::path old = real;
  // An earlier database may be empty: anything else but an SQLite file is refused.
  const std::string earlier = c.output == Output::kDatabase ? "" : "EARLIER RUN\n";
  if (!IsFolder(c.output)) {
    folder_.Write("real/" + OutputName(c.output), earlier);
  } else {
    fs::create_directories(real);
    if (c.output == Output::kCsvFolder) {
      // A table of the earlier run keeps its permissions too.
      folder_.Write("real/" + OutputName(c.output) + "/stand.csv", earlier);
      ::chmod((real / "stand.csv").c_str(), kOldFileMode);
    } else {
      old = folder_.path() / "elsewhere" / fs::path(FirstStandFile(c.output)).filename();
      folder_.Write("elsewhere/" + old.filename().string(), earlier);
      fs::create_directories((real / FirstStandFile(c.output)).parent_path());
      fs::create_symlink(old, real / FirstStandFile(c.output));
    }
  }
  ::chmod(old.c_str(), IsFolder(c.output) && old == real ? kOldFolderMode : kOldFileMode);
  fs::create_symlink(real, link);

  ASSERT_TRUE(RunInto(folder_, c, link.string()));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Names(link.parent_path()), std::vector<std::string>{OutputName(c.output)});
  EXPECT_EQ(Names(real.parent_path()), std::vector<std::string>{OutputName(c.output)})
      << "no temporary is left beside the output";
  if (old == real && IsFolder(c.output)) {
    EXPECT_EQ(ModeOf(real), kOldFolderMode);
    EXPECT_FALSE(Names(real).empty());
    if (c.output == Output::kCsvFolder) {
      EXPECT_NE(Content(real / "stand.csv"), earlier);
      EXPECT_EQ(ModeOf(real / "stand.csv"), kOldFileMode);
    }
  } else {
    const std::string written = Content(old);
    EXPECT_NE(written, earlier);
    EXPECT_FALSE(written.empty());
    EXPECT_EQ(ModeOf(old), kOldFileMode);
  }
  if (old != real) {
    EXPECT_TRUE(fs::is_symlink(real / FirstStandFile(c.output)));
    EXPECT_EQ(Names(old.parent_path()), std::vector<std::string>{old.filename()});
  }
  EXPECT_EQ(CurrentUmask(), kTestUmask);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OutputRules,
    ::testing::Values(OutputCase{"TextReport", Output::kTextReport, 0},
                      OutputCase{"CsvReport", Output::kCsvReport, 0},
                      OutputCase{"Workbook", Output::kWorkbook, 0},
                      OutputCase{"StandReport", Output::kStandReport, 0},
                      OutputCase{"DatabaseOneJob", Output::kDatabase, 1},
                      OutputCase{"DatabaseEightJobs", Output::kDatabase, 8},
                      OutputCase{"CsvFolderOneJob", Output::kCsvFolder, 1},
                      OutputCase{"CsvFolderEightJobs", Output::kCsvFolder, 8},
                      OutputCase{"StandReportsOneJob", Output::kStandTextReports, 1},
                      OutputCase{"StandReportsEightJobs", Output::kStandTextReports, 8},
                      OutputCase{"StandWorkbooksOneJob", Output::kStandWorkbooks, 1},
                      OutputCase{"StandWorkbooksEightJobs", Output::kStandWorkbooks, 8},
                      OutputCase{"StandPdfsOneJob", Output::kStandReportPdfs, 1},
                      OutputCase{"StandPdfsEightJobs", Output::kStandReportPdfs, 8}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace grove
