#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "report/report_writer.h"
#include "report_fixtures.h"

namespace grove {
namespace {

using testing::AfterLastLineStarting;
using testing::FilledModel;
using testing::Lines;
using testing::ReadFile;
using testing::ScratchFolder;
using testing::WriteFile;

struct Written {
  ReportProblems reportProblems;
  AppendedReports appended;
};

// The report writers after a run that read the files given: the side of a file that the run
// did not read keeps the tables of an earlier run.
Written WriteTextReports(Model model, const RunSettings& settings, bool trees = true,
                         bool repro = true) {
  if (!trees || !repro) {
    ++model.RunNumber;
    testing::FillTables(model, trees, repro);
  }
  Written written;
  WriteReports(model, settings.reports, written.reportProblems, &written.appended);
  return written;
}

class TextReports : public ::testing::Test {
 protected:
  RunSettings Named() const {
    RunSettings settings;
    settings.reports.preharvest.file = folder.File("pre.txt");
    settings.reports.year5.file = folder.File("y5.txt");
    settings.reports.year10.file = folder.File("y10.txt");
    settings.reports.year21.file = folder.File("y21.txt");
    settings.reports.year5.sprout = 1;
    return settings;
  }
  std::string Read(const std::string& name) const { return ReadFile(folder.File(name)); }

  ScratchFolder folder;
  Model model = FilledModel();
};

TEST_F(TextReports, TwoBlockLayoutOfTheYear5MajorSpeciesTable) {
  const RunSettings settings = Named();
  EXPECT_TRUE(WriteTextReports(model, settings).reportProblems.empty());
  const std::vector<std::string> lines = Lines(Read("y5.txt"));
  ASSERT_EQ(lines.size(), 1u + 15 + 2 + 15 + 3);
  EXPECT_EQ(lines[0], "YEAR 5 STEM DENSITY BY HEIGHT CLASS (ft.) FOR MAJOR SPECIES");
  EXPECT_EQ(lines[1],
            "CLASS MIDPOINT       0.50   1.50   2.50   3.50   4.50   5.50   6.50   7.50   8.50"
            "   9.50  10.50  11.50  12.50 ");
  EXPECT_EQ(lines[7],
            "WHITE OAK            6.01   6.02   6.03   6.04   6.05   6.06   6.07   6.08   6.09"
            "   6.10   6.11   6.12   6.13 ");
  EXPECT_EQ(lines[15].substr(0, 26), "TOTAL ALL GROUPS    14.01 ");
  EXPECT_EQ(lines[16], "");
  EXPECT_EQ(lines[17], "");
  EXPECT_EQ(lines[18],
            "CLASS MIDPOINT      13.50  14.50  15.50  16.50  17.50  18.50  19.50  20.50  21.50"
            "  22.50  23.50  24.50  TOTAL");
  EXPECT_EQ(lines[32],
            "TOTAL ALL GROUPS    14.14  14.15  14.16  14.17  14.18  14.19  14.20  14.21  14.22"
            "  14.23  14.24  14.25  14.26 ");
}

TEST_F(TextReports, OneLineLayoutAndWideValues) {
  model.Yr10SproutStmMaj.table(6, 2) = 12345.678;
  RunSettings settings = Named();
  settings.reports.year10.sprout = 1;
  WriteTextReports(model, settings);
  const std::vector<std::string> lines = Lines(Read("y10.txt"));
  ASSERT_EQ(lines.size(), 1u + 15 + 3);
  EXPECT_EQ(lines[0], "YEAR 10 STUMP SPROUT STEM DENSITY BY DIAMETER CLASS (in.) FOR MAJOR SPECIES");
  EXPECT_EQ(lines[1],
            "CLASS MIDPOINT     \t    0.50    1.50    2.50    3.50    4.50    5.50    6.50"
            "    7.50    8.50    9.50   TOTAL");
  // A value of 10000 and more pushes the rest of its line to the right.
  EXPECT_EQ(lines[7],
            "WHITE OAK          \t    6.01 12345.68    6.03    6.04    6.05    6.06    6.07"
            "    6.08    6.09    6.10    6.11");
  EXPECT_EQ(lines[15].substr(0, 29), "TOTAL ALL GROUPS   \t   14.01 ");
}

TEST_F(TextReports, IndividualSpeciesRowsOnlyForSpeciesWithRecords) {
  RunSettings settings = Named();
  settings.reports.preharvest.grouping = kSpp;
  settings.reports.year10.grouping = kSpp;
  settings.reports.year10.sprout = 1;
  WriteTextReports(model, settings);
  const std::vector<std::string> labels = {"CLASS MIDPOINT     ", "WHITE OAK          ",
                                           "BLACK OAK          ", "DOGWOOD            ",
                                           "TOTAL ALL SPECIES  "};
  const std::vector<std::string> pre = Lines(Read("pre.txt"));
  ASSERT_EQ(pre.size(), 1u + 5 + 2 + 5 + 1);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(pre[1 + i].substr(0, 19), labels[i]);
    EXPECT_EQ(pre[8 + i].substr(0, 19), labels[i]);
  }
  const std::vector<std::string> year10 = Lines(Read("y10.txt"));
  ASSERT_EQ(year10.size(), 1u + 5 + 3);
  for (std::size_t i = 0; i < labels.size(); ++i)
    EXPECT_EQ(year10[1 + i].substr(0, 20), labels[i] + "\t");

  // A stand whose species all lack an individual row: the header and total rows only.
  model.SpeciesRecordCount = {};
  model.SpeciesRecordCount[0] = 4;
  model.SpeciesRecordCount[kSppTotalRow] = 1;
  WriteTextReports(model, settings);
  const std::vector<std::string> bare = Lines(Read("y10.txt"));
  ASSERT_EQ(bare.size(), 1u + 2 + 3);
  EXPECT_EQ(bare[2].substr(0, 20), "TOTAL ALL SPECIES  \t");
}

// What comes before the title and after the last row, table by table.
struct SeparatorCase {
  const char* what;
  const char* file;
  Metric preharvestMetric;
  Grouping grouping;
  const char* before;
  const char* after;
};

const SeparatorCase kSeparators[] = {
    {"year 5 MAJ", "y5.txt", kStm, kMaj, "", "\n\n\n"},
    {"year 5 SPP", "y5.txt", kStm, kSpp, "", ""},
    {"year 5 OAK", "y5.txt", kStm, kOak, "", "\n"},
    {"preharvest STM MAJ", "pre.txt", kStm, kMaj, "", "\n\n"},
    {"preharvest STM SPP", "pre.txt", kStm, kSpp, "", "\n"},
    {"preharvest STM OAK", "pre.txt", kStm, kOak, "\n", "\n"},
    {"preharvest BAS MAJ", "pre.txt", kBas, kMaj, "", "\n\n"},
    {"preharvest BAS SPP", "pre.txt", kBas, kSpp, "", "\n"},
    {"preharvest BAS OAK", "pre.txt", kBas, kOak, "\n", "\n"},
    {"preharvest STK MAJ", "pre.txt", kStk, kMaj, "", "\n\n"},
    {"preharvest STK SPP", "pre.txt", kStk, kSpp, "", ""},
    {"preharvest STK OAK", "pre.txt", kStk, kOak, "", "\n"},
};

TEST_F(TextReports, SeparatorsOfThePreharvestAndYear5Tables) {
  for (const SeparatorCase& c : kSeparators) {
    RunSettings settings = Named();
    settings.reports.year5.grouping = c.grouping;
    settings.reports.preharvest.grouping = c.grouping;
    settings.reports.preharvest.metric = c.preharvestMetric;
    WriteTextReports(model, settings);
    const std::string text = Read(c.file);
    const char* title = c.file == std::string("y5.txt") ? "YEAR 5 " : "PREHARVEST ";
    EXPECT_EQ(text.substr(0, text.find(title)), c.before) << c.what;
    const char* total = c.grouping == kSpp ? "TOTAL ALL SPECIES" : "TOTAL ALL GROUPS";
    EXPECT_EQ(AfterLastLineStarting(text, total), c.after) << c.what;
  }
}

TEST_F(TextReports, PreharvestGroupingOutsideTheCodes) {
  // Stem density and basal area keep their leading blank line; nothing else is written.
  for (int metric : {0, 1, 2, 3}) {
    RunSettings settings = Named();
    settings.reports.preharvest.grouping = Grouping(3);
    settings.reports.preharvest.metric = Metric(metric);
    WriteTextReports(model, settings);
    EXPECT_EQ(Read("pre.txt"), metric == kStm || metric == kBas ? "\n" : "") << metric;
  }
}

TEST_F(TextReports, Year10FileHoldsSproutThenReproThenCombined) {
  for (Metric metric : {kStm, kBas, kStk}) {
    RunSettings settings = Named();
    settings.reports.year10.metric = settings.reports.year21.metric = Metric(metric);
    settings.reports.year10.sprout = settings.reports.year10.repro = settings.reports.year10.combined = 1;
    settings.reports.year21.sprout = settings.reports.year21.repro = settings.reports.year21.combined = 1;
    WriteTextReports(model, settings);
    for (const char* year : {"y10.txt", "y21.txt"}) {
      const std::string text = Read(year);
      const std::size_t sprout = text.find(" STUMP SPROUT ");
      const std::size_t repro = text.find(" ADVANCED REPRODUCTION ");
      const std::size_t combined = text.find(" COMBINED ");
      EXPECT_EQ(sprout, 7u);  // the first table
      EXPECT_LT(sprout, repro);
      EXPECT_LT(repro, combined);
      EXPECT_NE(combined, std::string::npos);
      // Every table but the year-10 combined stocking table and the year-21 combined tables
      // is followed by three blank lines.
      const bool endsBare = std::string(year) == "y21.txt" || metric == kStk;
      const std::string tail = AfterLastLineStarting(text, "TOTAL ALL GROUPS");
      EXPECT_EQ(tail, endsBare ? "" : "\n\n\n") << year << " metric " << metric;
      EXPECT_NE(text.find("\n\n\n\nYEAR"), std::string::npos);
    }
  }
}

TEST_F(TextReports, CombinedTableAddsTheStumpSproutsOfTheSameRunOnly) {
  RunSettings settings = Named();
  settings.reports.year10.combined = 1;
  WriteTextReports(model, settings);
  std::string text = Read("y10.txt");
  // Row 0 keeps the midpoints, member cells are the sum of both tables.
  EXPECT_NE(text.find("CLASS MIDPOINT     \t    0.50    1.50"), std::string::npos);
  EXPECT_NE(text.find("WHITE OAK          \t   12.02   12.04"), std::string::npos);

  // A later run read only an advanced reproduction file: its combined table shows the
  // advanced reproduction alone, not the earlier run's stump sprouts.
  model.RunNumber = 2;
  testing::FillTables(model, false, true);
  WriteTextReports(model, settings, false, true);
  text = Read("y10.txt");
  EXPECT_NE(text.find("WHITE OAK          \t    6.01    6.02"), std::string::npos) << text;
}

TEST_F(TextReports, StumpSproutBoxTickedWithoutTreeFileAppends) {
  RunSettings settings = Named();
  settings.reports.year10.repro = 1;
  settings.reports.year10.sprout = 1;
  WriteFile(folder.File("y10.txt"), "EARLIER RUN\n");
  WriteTextReports(model, settings, false, true);
  const std::string appended = Read("y10.txt");
  EXPECT_EQ(appended.rfind("EARLIER RUN\nYEAR 10 ADVANCED REPRODUCTION STEM DENSITY", 0), 0u)
      << appended;

  // With the box clear the file is emptied first.
  settings.reports.year10.sprout = 0;
  WriteFile(folder.File("y10.txt"), "EARLIER RUN\n");
  WriteTextReports(model, settings, false, true);
  EXPECT_EQ(Read("y10.txt").rfind("YEAR 10 ADVANCED REPRODUCTION STEM DENSITY", 0), 0u);

  // With a tree plot file the stump sprout writer empties the file before the append.
  settings.reports.year10.sprout = 1;
  WriteFile(folder.File("y10.txt"), "EARLIER RUN\n");
  WriteTextReports(model, settings, true, true);
  EXPECT_EQ(Read("y10.txt").rfind("YEAR 10 STUMP SPROUT STEM DENSITY", 0), 0u);
}

// A file that a run appends to what it held before keeps those bytes as they were, and the
// writers say where this run's part starts, so that it is never shown as this run's.
TEST_F(TextReports, AnAppendToAnEarlierRunsFileSaysWhereThisRunsPartStarts) {
  struct Case {
    const char* what;
    const char* file;  // the year-10 or year-21 file
    bool trees;
    bool sprout;
    std::string before;  // the file's content before the run; "" for no file
    OutputFormat format;
    bool appended;  // an earlier part is kept and named
  };
  const Case cases[] = {
      {"year 10, box ticked, no tree file", "y10.txt", false, true, "EARLIER STAND\n",
       OutputFormat::Text, true},
      {"year 21, box ticked, no tree file", "y21.txt", false, true, "EARLIER STAND\n",
       OutputFormat::Text, true},
      {"box ticked, with a tree file", "y10.txt", true, true, "EARLIER STAND\n",
       OutputFormat::Text, false},
      {"box clear, no tree file", "y10.txt", false, false, "EARLIER STAND\n",
       OutputFormat::Text, false},
      {"no earlier file", "y10.txt", false, true, "", OutputFormat::Text, false},
      {"CSV", "y10.txt", false, true, "EARLIER STAND\n", OutputFormat::Csv, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunSettings settings = Named();
    for (ReportRequest* request : {&settings.reports.year10, &settings.reports.year21}) {
      request->sprout = c.sprout;
      request->repro = 1;
      request->combined = 1;
    }
    settings.reports.format = c.format;
    for (const char* name : {"y10.txt", "y21.txt"}) {
      std::filesystem::remove(folder.File(name));
      if (!c.before.empty()) WriteFile(folder.File(name), c.before);
    }
    const Written written = WriteTextReports(model, settings, c.trees, true);
    const std::string text = Read(c.file);
    if (!c.appended) {
      EXPECT_TRUE(written.appended.empty());
      if (!c.before.empty()) EXPECT_NE(text.rfind(c.before, 0), 0u) << text;
      continue;
    }
    const AppendedReport expected{folder.File(c.file), long(c.before.size())};
    EXPECT_NE(std::find(written.appended.begin(), written.appended.end(), expected),
              written.appended.end());
    EXPECT_EQ(written.appended.size(), 2u);  // both the year-10 and the year-21 file
    // The bytes are the earlier content, then this run's tables, as they always were.
    EXPECT_EQ(text.rfind(c.before + "YEAR ", 0), 0u) << text;
    EXPECT_NE(text.find("ADVANCED REPRODUCTION"), std::string::npos) << text;
  }
}

TEST_F(TextReports, NamedFilesAreEmptiedWhenNothingIsWrittenIntoThem) {
  for (OutputFormat format : {OutputFormat::Text, OutputFormat::Csv}) {
    RunSettings settings = Named();
    settings.reports.format = format;
    settings.reports.year5.sprout = 0;  // year 5 box clear; in TEXT the other files get tables
    for (const char* name : {"pre.txt", "y5.txt", "y10.txt", "y21.txt"})
      WriteFile(folder.File(name), "EARLIER RUN\n");
    EXPECT_TRUE(WriteTextReports(model, settings).reportProblems.empty());
    EXPECT_EQ(Read("y5.txt"), "");
    EXPECT_EQ(Read("y10.txt"), "");  // no year-10 box ticked
    if (format == OutputFormat::Csv) {
      EXPECT_EQ(Read("y21.txt"), "");
    }
    EXPECT_EQ(Read("pre.txt").rfind("PREHARVEST STEM DENSITY", 0), 0u);
  }
}

TEST_F(TextReports, FileThatCannotBeWrittenIsReportedAndTheOthersAreWritten) {
  RunSettings settings = Named();
  settings.reports.year5.file = folder.File("no such folder/y5.txt");
  settings.reports.year10.sprout = 1;
  if (std::filesystem::exists("/dev/full")) settings.reports.year10.file = "/dev/full";
  const Written outcome = WriteTextReports(model, settings);
  ASSERT_GE(outcome.reportProblems.size(), 1u);
  EXPECT_EQ(outcome.reportProblems[0].path, settings.reports.year5.file);
  EXPECT_EQ(outcome.reportProblems[0].reason, "the folder \"" + folder.File("no such folder") + "\" does not exist");
  if (settings.reports.year10.file == "/dev/full") {
    ASSERT_EQ(outcome.reportProblems.size(), 2u);
    EXPECT_EQ(outcome.reportProblems[1].path, "/dev/full");
    EXPECT_EQ(outcome.reportProblems[1].reason, "No space left on device");
  }
  EXPECT_EQ(Read("pre.txt").rfind("PREHARVEST STEM DENSITY", 0), 0u);
}

}  // namespace
}  // namespace grove
