// A file the run reads is never one of its output folders nor inside one: the run is a wrong
// command line (exit 2), writes nothing, and the file is left as it was.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/stands/test_folder.h"

namespace grove {
namespace {

namespace fs = std::filesystem;

const std::string kExamples = GROVE_SOURCE_DIR "/examples";

std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

struct InsideCase {
  const char* name;
  const char* input;      // the input file the case makes, inside an output
  const char* arguments;  // the run's, in the scratch folder
  const char* said;       // a part of the message
};

// A stand list of one stand, "s0", whose tree file is `trees`.
std::string OneStandList(const std::string& trees) {
  return "stand,trees,repro\ns0," + trees + ",\n";
}

const InsideCase kInsideCases[] = {
    {"StandListInTheCsvFolder", "out/stand.csv", "--stands out/stand.csv --csv-dir out",
     "the stand list this run reads (--stands) lies inside the CSV folder out"},
    {"StandTableInTheCsvFolder", "out/result.csv",
     "--stand-trees out/result.csv --database d.sqlite --csv-dir out",
     "the tree stand table this run reads (--stand-trees) lies inside the CSV folder"},
    {"ReproStandTableInTheReportsFolder", "rep/r.txt",
     "--stand-trees trees.txt --stand-repro rep/r.txt --reports rep",
     "the reproduction stand table this run reads (--stand-repro) lies inside the reports folder"},
    {"TreeFileNamedLikeAStandsWorkbook", "x/s0.xlsx", "--stands list_x.csv --xlsx-dir x",
     "the tree plot file of stand \"s0\" lies inside the workbook folder x"},
    {"TreeFileInTheStandReportFolder", "p/t.txt", "--stands list_p.csv --pdf-dir p",
     "the tree plot file of stand \"s0\" lies inside the stand report folder p"},
    {"StandListWhereAStandsReportsGo", "rep/s0/preharvest.txt",
     "--stands rep/s0/preharvest.txt --reports rep",
     "the stand list this run reads (--stands) lies inside the reports folder rep"},
    {"FiaDatabaseInTheCsvFolder", "out/stand.csv", "--fia-db out/stand.csv --csv-dir out",
     "the FIA database this run reads (--fia-db) lies inside the CSV folder out"},
    {"FiaFolderIsTheWorkbookFolder", "fia/PLOT.csv", "--fia fia --xlsx-dir fia",
     "the FIA folder this run reads (--fia) is the workbook folder fia"},
};

void PrintTo(const InsideCase& test, std::ostream* out) { *out << test.name; }

class InputInsideAnOutput : public ::testing::TestWithParam<InsideCase> {};

TEST_P(InputInsideAnOutput, IsAWrongCommandLineAndNothingIsWritten) {
  const InsideCase& test = GetParam();
  const TestFolder folder;
  const std::string trees = ReadText(kExamples + "/stands/stand_trees.txt");
  const std::string tree = ReadText(kExamples + "/oak_hickory_trees.txt");
  folder.Write("trees.txt", trees);
  folder.Write("list_x.csv", OneStandList("x/s0.xlsx"));
  folder.Write("list_p.csv", OneStandList("p/t.txt"));
  // The input holds what its kind of file holds, so that only the place is wrong.
  const std::string input = test.input;
  const std::string content = input.find("s0.xlsx") != std::string::npos ||
                                      input.find("t.txt") != std::string::npos
                                  ? tree
                              : input.find("result.csv") != std::string::npos ? trees
                              : input.find("PLOT") != std::string::npos
                                  ? ReadText(kExamples + "/fia_ri/PLOT.csv")
                                  : OneStandList(kExamples + "/oak_hickory_trees.txt");
  folder.Write(input, content);
  const std::string command = "cd '" + folder.File("") + "' && '" GROVE_BATCH_EXE "' " +
                              test.arguments +
                              (std::string(test.arguments).find("--database") == std::string::npos
                                   ? " --database d.sqlite"
                                   : "") +
                              " 2> stderr";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  const std::string err = ReadText(folder / "stderr");
  EXPECT_EQ(WEXITSTATUS(raw), 2) << err;
  EXPECT_NE(err.find(test.said), std::string::npos) << err;
  EXPECT_EQ(ReadText(folder / input), content);
  EXPECT_FALSE(fs::exists(folder / "d.sqlite"));
}

INSTANTIATE_TEST_SUITE_P(Inputs, InputInsideAnOutput, ::testing::ValuesIn(kInsideCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace grove
