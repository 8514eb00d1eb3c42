// The engine run from tables in memory: the same tables as from the files, and the readers'
// refusals, naming the record and the field.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "grove/engine.h"
#include "grove/engine_files.h"

namespace grove::engine {
namespace {

// Loads a sample stand into tables of reals, runs it through the engine's entry points and checks
// the tables and error texts that come back. Most tests start from a fresh SampleTrees or
// SampleRepro, change a column, a cell or an option, and run again, so their column indices rest
// on the order of the sample files. Refusals show up in two places: the output's own error for bad
// options, stand ids or FIA tables, and a row of the stand table for a stand whose records are
// refused. Difference compares outputs exactly, without tolerance.
const std::string kExamples = std::string(GROVE_SOURCE_DIR) + "/examples/";

// A whitespace-separated inventory file as a table of real columns, the header line skipped.
Table TableOfFile(const std::string& path, const char* const* names, std::size_t count,
                  const std::string& name) {
  Table table;
  table.name = name;
  // The columns must exist before the reading loop, which indexes them. Their kind stays as a new
  // Column has it, and the values go into reals.
  for (std::size_t i = 0; i < count; ++i) {
    Column& column = table.columns.emplace_back();
    column.name = names[i];
  }
  std::ifstream in(path);
  std::string line;
  // The header has to go first: the extraction below stops at the first word that is not a number,
  // so the table would stay empty.
  std::getline(in, line);
  double value = 0;
  // Values are dealt to the columns in turn, without regard to line ends: with 7 columns the
  // eighth number becomes row 2 of the first. A line short of a field would therefore shift all
  // values after it, and a file that cannot be opened gives columns without rows.
  for (std::size_t i = 0; in >> value; i = (i + 1) % count) table.columns[i].reals.push_back(value);
  return table;
}

Table SampleTrees() {
  return TableOfFile(kExamples + "oak_hickory_trees.txt", kTreeColumns, 7, "trees");
}
Table SampleRepro() {
  return TableOfFile(kExamples + "oak_hickory_repro.txt", kReproColumns, 10, "repro");
}

// Every cell of two tables, bit for bit; "" when they agree, else the first difference.
std::string Difference(const Table& a, const Table& b, const char* skipColumn = nullptr) {
  // Column and row counts are settled first, because the loops below index b by the bounds of a.
  if (a.columns.size() != b.columns.size()) return a.name + ": other columns";
  if (a.rows() != b.rows())
    return a.name + ": " + std::to_string(a.rows()) + " rows vs " + std::to_string(b.rows());
  for (std::size_t c = 0; c < a.columns.size(); ++c) {
    const Column& x = a.columns[c];
    const Column& y = b.columns[c];
    // The kinds must agree before cells are compared, since the kind of x decides which vector is
    // read in both columns. This check also covers the column named by skipColumn; only its cells
    // are passed over.
    if (x.name != y.name || x.kind != y.kind) return a.name + ": column " + x.name;
    if (skipColumn && x.name == skipColumn) continue;
    for (std::size_t r = 0; r < x.size(); ++r) {
      // Two missing cells agree whatever is stored beneath them. Reals are compared by their
      // bytes, so 0.0 and -0.0 differ, while a NaN equals a NaN of the same bits, which == would
      // deny.
      const bool same =
          x.IsMissing(r) == y.IsMissing(r) &&
          (x.IsMissing(r) ||
           (x.kind == ColumnKind::kInteger ? x.integers[r] == y.integers[r]
            : x.kind == ColumnKind::kReal  ? std::memcmp(&x.reals[r], &y.reals[r], sizeof(double)) == 0
                                           : x.Text(r) == y.Text(r)));
      if (!same) return a.name + ": column " + x.name + ", row " + std::to_string(r + 1);
    }
  }
  return "";
}

TEST(EngineTest, StandFromTablesEqualsTheStandFromItsFiles) {
  StandInput input;
  input.trees = SampleTrees();
  // The tables carry the paths of their files as names, so that a text quoting the name cannot
  // make the two runs differ.
  input.trees->name = kExamples + "oak_hickory_trees.txt";
  input.repro = SampleRepro();
  input.repro->name = kExamples + "oak_hickory_repro.txt";
  const Output memory = RunStand(input);
  const Output files = RunStandFiles("stand", kExamples + "oak_hickory_trees.txt",
                                     kExamples + "oak_hickory_repro.txt");
  ASSERT_TRUE(memory.ok()) << memory.error;
  ASSERT_TRUE(files.ok()) << files.error;
  // Without a floor on the row count, two empty results would pass as equal.
  ASSERT_GT(memory.result.rows(), 1000u);
  EXPECT_EQ(Difference(memory.result, files.result), "");
  EXPECT_EQ(Difference(memory.summary, files.summary), "");
  EXPECT_EQ(Difference(memory.stand, files.stand), "");
}

TEST(EngineTest, TablesAreTakenByNameInAnyOrderOrByPosition) {
  Table reordered = SampleTrees();
  // The names move with their columns, so a reader going by position would take diameters for tree
  // numbers and the results would change.
  std::swap(reordered.columns[0], reordered.columns[6]);
  Table unnamed = SampleTrees();
  // The prefix makes the names unknown while the order stays that of the file, which leaves
  // position as the only way to place the columns.
  for (Column& column : unnamed.columns) column.name = "V" + column.name;
  StandInput base;
  base.trees = SampleTrees();
  const Output expected = RunStand(base);
  for (const Table& table : {reordered, unnamed}) {
    StandInput input;
    input.trees = table;
    const Output output = RunStand(input);
    ASSERT_TRUE(output.ok()) << output.error;
    EXPECT_EQ(Difference(output.result, expected.result), "");
  }
}

// A tree the model cannot take (a dbh from 50 inches up, beyond its diameter classes) is left
// out of the stand, counted as left out and warned about with what it held; a dbh just below
// is taken. The stand's results are those of the stand without it.
TEST(EngineTest, ATreeBeyondTheModelIsLeftOutCountedAndWarnedAbout) {
  StandInput base;
  base.trees = SampleTrees();
  const Output expected = RunStand(base);
  // Counted before the extra tree is added. With the sample's 95 records, the 1000-inch case
  // expects 96 records, 1 left out and 95 used; the 49.9-inch case expects all 96 used.
  const std::size_t records = base.trees->rows();
  struct Case {
    double dbh;
    int leftOut;
  };
  for (const Case c : {Case{1000.0, 1}, Case{50.0, 1}, Case{49.9, 0}}) {
    SCOPED_TRACE(c.dbh);
    StandInput input = base;
    // One more tree on the last plot: the plots and their area stay.
    for (Column& column : input.trees->columns) column.reals.push_back(column.reals.back());
    input.trees->columns[6].reals.back() = c.dbh;  // dbh
    const Output output = RunStand(input);
    ASSERT_TRUE(output.ok()) << output.error;
    const Table& stand = output.stand;
    EXPECT_EQ(stand.Find("tree_records")->integers[0], static_cast<std::int64_t>(records + 1));
    EXPECT_EQ(stand.Find("tree_records_left_out")->integers[0], c.leftOut);
    EXPECT_EQ(stand.Find("tree_records_used")->integers[0],
              static_cast<std::int64_t>(records + 1 - c.leftOut));
    const Column* kinds = output.warning.Find("kind");
    const auto beyond = std::find(kinds->texts.begin(), kinds->texts.end(), "trees_beyond_the_model");
    if (c.leftOut == 0) {
      EXPECT_EQ(beyond, kinds->texts.end());
      // A tree that is taken may change the results, so the comparison with the stand without it
      // applies only to the cases left out.
      continue;
    }
    ASSERT_NE(beyond, kinds->texts.end());
    // The columns of the warning table run in parallel, so the position found in kind picks the
    // same warning in the others.
    const std::size_t row = beyond - kinds->texts.begin();
    const double area = 0.1 * expected.stand.Find("plots")->integers[0];  // plots of 0.1 acres
    EXPECT_EQ(output.warning.Find("records")->integers[row], 1);
    // 0.005454 times the square of a dbh in inches is a tree's basal area in square feet: 13.635
    // for 50 inches, then divided by the plots' total acres. The tolerance grows with the same
    // square, so it stays relative to the size of the value.
    EXPECT_NEAR(output.warning.Find("basal_area_per_acre")->reals[row],
                0.005454 * c.dbh * c.dbh / area, 1e-9 * c.dbh * c.dbh);
    EXPECT_EQ(output.warning.Find("message")->texts[row],
              "trees: 1 record with a dbh of 50 inches or more was left out: the model's diameter "
              "classes end at 50 inches");
    EXPECT_EQ(Difference(output.result, expected.result), "");
  }
}

TEST(EngineTest, SummaryOnlyHasNoResultRows) {
  StandInput input;
  input.trees = SampleTrees();
  input.repro = SampleRepro();
  RunOptions options;
  options.resultRows = false;
  const Output summary = RunStand(input, options);
  const Output all = RunStand(input);
  EXPECT_EQ(summary.result.rows(), 0u);
  // Guards the comparison below, which two empty summaries would also satisfy.
  EXPECT_GT(summary.summary.rows(), 0u);
  EXPECT_EQ(Difference(summary.summary, all.summary), "");
}

TEST(EngineTest, CellFilterKeepsTheResultRowsOfItsWordsOnly) {
  StandInput input;
  input.trees = SampleTrees();
  input.repro = SampleRepro();
  const Output all = RunStand(input);
  // Counts the rows of one year and origin by adding up booleans; an empty origin matches every
  // origin.
  const auto count = [](const Table& result, int year, const char* origin) {
    std::size_t rows = 0;
    const Column& years = *result.Find("year");
    const Column& origins = *result.Find("origin");
    for (std::size_t r = 0; r < result.rows(); ++r)
      rows += years.integers[r] == year && (!*origin || origins.Text(r) == origin);
    return rows;
  };
  RunOptions options;
  options.cells.years = {21};
  options.cells.origins = {"combined"};
  const Output some = RunStand(input, options);
  ASSERT_TRUE(some.ok()) << some.error;
  EXPECT_GT(some.result.rows(), 0u);
  // This check and the next work together: the first shows that no matching row was lost, the
  // second that no other row came through.
  EXPECT_EQ(some.result.rows(), count(all.result, 21, "combined"));
  EXPECT_EQ(count(some.result, 21, "combined"), some.result.rows());
  EXPECT_EQ(some.summary.rows(), all.summary.rows());  // the summary is whole

  // The filter is cleared before each bad word, so that the error can only come from the word set
  // next.
  options.cells = {};
  options.cells.metrics = {"stems"};
  EXPECT_EQ(RunStand(input, options).error, "cells: metric \"stems\" is none of stm, bas, stk");
  options.cells = {};
  options.cells.years = {20};
  EXPECT_EQ(RunStand(input, options).error, "cells: year 20 is none of 0, 5, 10, 21");
}

// One unacceptable cell and the message it must give. Column and row count from 0 while the
// messages count from 1: column 6, row 2 of the trees is the dbh of record 3.
struct BadValueCase {
  bool repro;
  std::size_t column;  // in the file's order
  std::size_t row;
  Column replacement;  // replaces that column, filled with the sample's values elsewhere
  const char* message;
};

// The name stays empty because the test gives the replacement the name of the column it displaces.
Column Reals(std::vector<double> values) { return {"", ColumnKind::kReal, {}, values, {}, {}, {}, {}}; }

TEST(EngineTest, ValuesTheReadersRefuseFailTheStandNamingRecordAndField) {
  // Whole numbers held as reals are accepted, as the sample's species codes are, yet the text
  // "316.0" is refused for the way it is written. The text "-2e1" does read as a number, -20, and
  // is refused for its sign. 3e9 is a whole number but lies above 2147483647.
  const BadValueCase cases[] = {
      {false, 6, 2, Reals({0.0}), "trees: record 3: dbh: 0 is not greater than 0"},
      {false, 4, 0, Reals({-0.1}), "trees: record 1: plot size: -0.1 is not greater than 0"},
      {false, 5, 1, Reals({802.5}), "trees: record 2: species code: 802.5 is not a whole number"},
      {false, 6, 4, Reals({NAN}), "trees: record 5: dbh: is missing"},
      {false, 3, 0, Reals({3e9}), "trees: record 1: plot number: 3e+09 is outside the range of whole numbers, -2147483648 to 2147483647"},
      {true, 8, 1, Reals({-1.0}), "repro: record 2: column 9 (size value X): -1 is less than 0"},
      {true, 7, 0, {"", ColumnKind::kText, {}, {}, {"oak"}, {}, {}, {}}, "repro: record 1: species code: \"oak\" is not a number"},
      // Text reads as the file readers read a field.
      {true, 7, 0, {"", ColumnKind::kText, {}, {}, {"316.0"}, {}, {}, {}}, "repro: record 1: species code: \"316.0\" is not written as a whole number"},
      {false, 6, 0, {"", ColumnKind::kText, {}, {}, {"-2e1"}, {}, {}, {}}, "trees: record 1: dbh: \"-2e1\" is not greater than 0"},
  };
  for (const BadValueCase& c : cases) {
    Table table = c.repro ? SampleRepro() : SampleTrees();
    Column& column = table.columns[c.column];
    Column bad = c.replacement;
    bad.name = column.name;
    const std::size_t rows = table.rows();
    // A column has one kind, so a text cell turns the whole column into text and every other row
    // needs a filler. The text cases put their bad cell in row 0, ahead of the fillers.
    if (bad.kind == ColumnKind::kText) {
      bad.texts.assign(rows, "1");
      bad.texts[c.row] = c.replacement.texts[0];
    } else {
      std::vector<double> values = column.reals;
      values[c.row] = c.replacement.reals[0];
      bad.reals = values;
    }
    column = bad;
    StandInput input;
    (c.repro ? input.repro : input.trees) = table;
    const Output output = RunStand(input);
    // A refused record fails its stand, not the run: the output is ok, and the error stands in the
    // stand's own row.
    ASSERT_TRUE(output.ok()) << output.error;
    ASSERT_EQ(output.stand.rows(), 1u);
    EXPECT_EQ(output.stand.Find("status")->texts[0], "error") << c.message;
    EXPECT_EQ(output.stand.Find("message")->texts[0], c.message);
    EXPECT_EQ(output.result.rows(), 0u);
  }
}

TEST(EngineTest, TablesOfTheWrongShapeFailTheirStand) {
  // Only dbh loses a value, so the other columns still give the table 95 rows against its 94.
  Table shortColumn = SampleTrees();
  shortColumn.columns[6].reals.pop_back();
  Table missingColumn = SampleTrees();
  missingColumn.columns.pop_back();
  // The columns and their names remain, so it is the lack of records that is refused, not the
  // shape.
  Table empty = SampleTrees();
  for (Column& column : empty.columns) column.reals.clear();
  const std::pair<Table, const char*> cases[] = {
      {shortColumn, "trees: column \"dbh\" has 94 values where the table has 95 rows"},
      {missingColumn,
       "trees: no column dbh (or DBH); the names known are tree, stand_age, site_index, plot, "
       "plot_size, species, dbh (or the sample file's TREE, AGE, SI, PLOT, ACRES, SPCD, DBH), in "
       "any letter case"},
      {empty, "trees: holds no tree records"},
  };
  for (const auto& [table, message] : cases) {
    StandInput input;
    input.trees = table;
    const Output output = RunStand(input);
    ASSERT_EQ(output.stand.rows(), 1u);
    EXPECT_EQ(output.stand.Find("message")->texts[0], message);
  }
}

TEST(EngineTest, StandIdsMustBeGivenOnce) {
  StandInput a;
  a.id = "a";
  a.trees = SampleTrees();
  // Faults in the ids stop the whole run and are reported in the output's error, unlike a stand's
  // bad records.
  EXPECT_EQ(RunStands({a, a}).error, "stand id a is given twice");
  a.id = "";
  EXPECT_EQ(RunStands({a}).error, "a stand has no id");
}

// Builds a table of integer columns only; even LAT, LON and DIA are passed as integers here.
Table FiaTable(const char* name, std::vector<std::pair<const char*, std::vector<std::int64_t>>> columns) {
  Table table;
  table.name = name;
  for (auto& [column, values] : columns)
    table.columns.push_back({column, ColumnKind::kInteger, values, {}, {}, {}, {}, {}});
  return table;
}

TEST(EngineTest, FiaRowsThatDoNotJoinStopTheRunNamingTableRowAndColumn) {
  FiaInput input;
  input.plot = FiaTable("PLOT", {{"CN", {11}}, {"STATECD", {44}}, {"COUNTYCD", {1}},
                                 {"PLOT", {5}}, {"INVYR", {2015}}, {"LAT", {41}}, {"LON", {-71}}});
  input.cond = FiaTable("COND", {{"CN", {21}}, {"PLT_CN", {11}}, {"CONDID", {1}},
                                 {"COND_STATUS_CD", {1}}, {"CONDPROP_UNADJ", {1}},
                                 {"FORTYPCD", {503}}, {"OWNGRPCD", {40}}, {"STDAGE", {60}},
                                 {"SICOND", {65}}, {"SIBASE", {50}}, {"SISP", {833}}});
  // The second tree refers to plot 12, while PLOT holds only CN 11, so row 2 is the one that fails
  // to join.
  input.tree = FiaTable("TREE", {{"PLT_CN", {11, 12}}, {"CONDID", {1, 1}}, {"SUBP", {1, 1}},
                                 {"TREE", {1, 2}}, {"STATUSCD", {1, 1}}, {"SPCD", {833, 833}},
                                 {"DIA", {12, 10}}, {"TPA_UNADJ", {6, 6}}});
  input.seedling = FiaTable("SEEDLING", {{"PLT_CN", {}}, {"CONDID", {}}, {"SUBP", {}},
                                         {"SPCD", {}}, {"TREECOUNT_CALC", {}}, {"TPA_UNADJ", {}}});
  EXPECT_EQ(RunFia(input, {}).error, "TREE row 2, column PLT_CN: no plot in PLOT with this CN");

  // Now both trees join plot 11 and its condition 1, which makes one stand with two tree records.
  input.tree.columns[0].integers[1] = 11;
  input.tree.columns[3].integers[1] = 3;
  const Output output = RunFia(input, {});
  ASSERT_TRUE(output.ok()) << output.error;
  ASSERT_EQ(output.stand.rows(), 1u);
  // The id is put together from state 44, county 1, plot 5, inventory year 2015 and condition 1.
  EXPECT_EQ(output.stand.Find("stand")->texts[0], "44-1-5-2015-1");
  EXPECT_EQ(output.stand.Find("status")->texts[0], "ok");
  EXPECT_EQ(output.stand.Find("tree_records")->integers[0], 2);

  // Index 6 is DIA. The same input has just run without error, so the refusal can only come from
  // the missing column.
  input.tree.columns.erase(input.tree.columns.begin() + 6);
  EXPECT_EQ(RunFia(input, {}).error, "TREE: no column DIA");
}

}  // namespace
}  // namespace grove::engine
