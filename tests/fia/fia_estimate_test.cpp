// Population estimates of FIA runs: the post-stratified estimator on a worked example, the
// Rhode Island estimates against the figures of the R example (rFIA's customPSE over the same
// stands), domain groups that add up, and the errors that stop a run before it writes.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include "batch/run_batch.h"
#include "fia/fia_estimator.h"
#include "fia_fixtures.h"
#include "tests/support/sqlite_field.h"

namespace grove {
namespace {

using testing::FiaScratch;
using testing::kRhodeIsland;

// One estimation unit of 1000 acres and 100 phase-1 points in two strata of two plots each:
// 60 points (plots 0 and 1) and 40 points (plots 2 and 3).
FiaEvaluation TwoStrata() {
  FiaEvaluation evaluation;
  evaluation.evalid = 1;
  // The last figure, 4.0, is the unit's plot count. It matches the four plots below and is the
  // divisor 4 in the worked variance 1000^2 / 4.
  evaluation.units.push_back({1, 1, 1000.0, 100.0, 4.0});
  FiaStratum first, second;
  first.p1PointCount = 60.0;
  first.p2PointCount = 2.0;
  second.p1PointCount = 40.0;
  second.p2PointCount = 2.0;
  evaluation.strata = {first, second};
  // The second number is a position in strata, not a CN. Values passed to the estimator follow
  // this order, so y[2] belongs to plot 12 in the second stratum.
  evaluation.plots = {{10, 0}, {11, 0}, {12, 1}, {13, 1}};
  return evaluation;
}

// Worked by hand: stratum means 2 and 2, variances of the means 1 and 4;
//   total 1000 (0.6 * 2 + 0.4 * 2) = 2000,
//   variance 1000^2 / 4 (0.6*2*1 + 0.4*2*4 + 0.4*(2/4)*1 + 0.6*(2/4)*4) = 1,450,000.
// Over x = 1, 1, 1, 0: X = 800, var X = 68,750, cov = -275,000, so the ratio is 2.5 with the
// variance (1,450,000 + 2.5^2 * 68,750 + 2 * 2.5 * 275,000) / 800^2 = 5.08544921875.
TEST(FiaEstimator, WorkedTotalAndRatio) {
  const FiaEvaluation evaluation = TwoStrata();
  // Plots 1 and 3 give mean 2 and sample variance 2, so the mean's variance is 2 / 2 = 1. Plots 0
  // and 4 give mean 2 and sample variance 8, so 8 / 2 = 4. Equal means with unequal spread let the
  // variance check tell the strata apart.
  const std::vector<double> y = {1, 3, 0, 4};
  const PopulationEstimate total = EstimateTotal(evaluation, y);
  EXPECT_DOUBLE_EQ(total.estimate, 2000.0);
  EXPECT_DOUBLE_EQ(total.variance, 1450000.0);
  // plots counts the plots with a nonzero value (1, 3 and 4). plotsDomain has no denominator to go
  // by in a plain total, so all four plots count.
  EXPECT_EQ(total.plots, 3);
  EXPECT_EQ(total.plotsDomain, 4);
  EXPECT_NEAR(total.SamplingErrorPercent(), std::sqrt(1450000.0) / 2000.0 * 100.0, 1e-12);

  // The second stratum pairs y = 0, 4 with x = 1, 0, which makes the covariance negative. The
  // ratio variance subtracts twice the ratio times the covariance, so here that term adds to it.
  const PopulationEstimate ratio = EstimateRatio(evaluation, y, std::vector<double>{1, 1, 1, 0});
  EXPECT_DOUBLE_EQ(ratio.estimate, 2.5);
  EXPECT_DOUBLE_EQ(ratio.variance, 5.08544921875);
  // The two counts come from different vectors: plots from the nonzero y (plots 0, 1 and 3),
  // plotsDomain from the nonzero x (plots 0, 1 and 2). Plots nonzero in both would number two.
  EXPECT_EQ(ratio.plots, 3);
  EXPECT_EQ(ratio.plotsDomain, 3);
  // The bound is the normal 95 % interval and is not cut off at zero: 2.5 - 1.96 * 2.255 is about
  // -1.92.
  EXPECT_NEAR(ratio.IntervalLow(), 2.5 - 1.959963984540054 * std::sqrt(5.08544921875), 1e-12);

  // A domain without area has no ratio.
  EXPECT_TRUE(std::isnan(EstimateRatio(evaluation, y, std::vector<double>(4, 0.0)).estimate));
}

TEST(FiaEstimator, NonResponseAdjustmentFollowsTheShareBasis) {
  FiaStratum stratum;
  // The two factors differ, so returning the wrong one for a basis fails the test.
  stratum.adjustSubplot = 1.25;
  stratum.adjustMacroplot = 1.5;
  EXPECT_EQ(AreaAdjustment(stratum, "SUBP"), 1.25);
  EXPECT_EQ(AreaAdjustment(stratum, "MACR"), 1.5);
}

// The outcome of one in-process run: its exit status and what it wrote to its two streams. The
// status starts at -1, which differs from both statuses the tests expect, 0 and 1.
struct BatchRun {
  int status = -1;
  std::string out, err;
};

// Calls RunBatch directly with string streams in place of the console. The arguments are taken by
// value because --quiet is added to them. That option leaves the printed estimates table in place,
// as the Rhode Island test shows.
BatchRun Batch(std::vector<std::string> arguments) {
  arguments.push_back("--quiet");
  std::ostringstream out, err;
  BatchRun run;
  run.status = RunBatch(arguments, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// The estimate rows of a database, by domain, value, variable, year and origin.
using Key = std::tuple<std::string, std::string, std::string, std::string, std::string>;
// Each row's numbers keep the order of the SELECT: 0 estimate, 1 variance, 2 se_percent, 3
// n_plots, 4 n_plots_domain, 5 ci_low, 6 ci_high. The run_id is not part of the key, so this suits
// a database holding the estimates of one run; a second run's numbers would be appended behind the
// first's under the same key.
std::map<Key, std::vector<double>> Estimates(const std::string& database) {
  std::map<Key, std::vector<double>> rows;
  sqlite3* db = nullptr;
  // Opening read-only keeps a missing database from being created empty. The failure then shows
  // when the statement is prepared.
  sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  // Year and origin can be NULL, for which sqlite3_column_text returns a null pointer that
  // std::string cannot be built from. coalesce turns them into empty strings, so the area row has
  // the key {"", "", "area_acres", "", ""}.
  const char* sql =
      "SELECT domain, domain_value, variable, coalesce(year, ''), coalesce(origin, ''), "
      "estimate, variance, se_percent, n_plots, n_plots_domain, ci_low, ci_high FROM estimate";
  // A database without the table estimate ends here with a test failure and an empty map, so a
  // caller that expects no rows still requires the table to exist.
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sqlite3_errmsg(db);
    sqlite3_close(db);
    return rows;
  }
  while (sqlite3_step(statement) == SQLITE_ROW) {
    const auto text = [&](int c) {
      return std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)));
    };
    std::vector<double>& values = rows[{text(0), text(1), text(2), text(3), text(4)}];
    // sqlite3_column_double reads NULL as 0.0, which would pass for a real zero. NAN keeps an
    // absent number distinct.
    for (int c = 5; c < 12; ++c)
      values.push_back(sqlite3_column_type(statement, c) == SQLITE_NULL
                           ? NAN
                           : sqlite3_column_double(statement, c));
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

// Shared by all batch runs of these tests, so that their areas refer to the same choice of forest
// types.
const std::vector<std::string> kOakHickory = {"--forest-types", "501-520",
                                              "--default-site-index", "60"};

// Returns a new list and leaves both inputs alone, so calls can be nested: base options, then
// kOakHickory, then what one case adds.
std::vector<std::string> With(std::vector<std::string> arguments,
                              const std::vector<std::string>& more) {
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

// The figures of r/inst/examples/fia_ri_oak_stocking.R: the oak/hickory forest land of the
// latest evaluation (441801) and its area-weighted year-21 combined stocking.
TEST(FiaEstimates, RhodeIslandAgreesWithTheWorkedExample) {
  FiaScratch scratch;
  const std::string database = scratch.File("ri.sqlite");
  const std::string csv = scratch.File("estimates.csv");
  const BatchRun run = Batch(With({"--fia", kRhodeIsland.string(), "--database", database,
                              "--estimates", csv},
                             kOakHickory));
  ASSERT_EQ(run.status, 0) << run.err;
  const auto rows = Estimates(database);
  // An empty domain and value mean the whole population, and area carries neither year nor origin.
  // at() throws when the row is missing, which fails the test instead of comparing against an
  // empty row.
  const std::vector<double>& area = rows.at({"", "", "area_acres", "", ""});
  EXPECT_NEAR(area[0], 222933, 0.5);
  EXPECT_EQ(area[4], 225);  // every plot of the evaluation
  const std::vector<double>& stocking = rows.at({"", "", "stocking_percent", "21", "combined"});
  EXPECT_NEAR(stocking[0], 7.0676, 5e-5);
  EXPECT_NEAR(stocking[2], 14.18, 5e-3);
  // The stored lower bound must follow from the stored estimate and variance of the same row,
  // hence the tight tolerance.
  EXPECT_NEAR(stocking[5], stocking[0] - 1.959963984540054 * std::sqrt(stocking[1]), 1e-12);
  // The row is expected even when no area failed; its estimate is then exactly zero.
  EXPECT_EQ(rows.at({"", "", "area_failed_acres", "", ""})[0], 0.0);
  // The printed table and the CSV file say the same.
  EXPECT_NE(run.out.find("Population estimates, evaluation 441801:"), std::string::npos);
  EXPECT_NE(run.out.find("stocking_percent               21 combined             7.07    14.18"),
            std::string::npos)
      << run.out;
  const std::string text = testing::ReadText(csv);
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "run_id,evalid,domain,domain_value,variable,year,origin,estimate,variance,se_percent,"
            "n_plots,n_plots_domain,ci_low,ci_high");
  // The leading newline ties the match to the start of a line: run 1, the evaluation, then two
  // empty domain fields. The digits are cut off, not rounded: a value such as 7.06757 starts with
  // 7.0675 and still rounds to the 7.0676 checked above.
  EXPECT_NE(text.find("\n1,441801,,,stocking_percent,21,combined,7.0675"), std::string::npos);
}

// Group totals add up to the whole, and a group's per-acre value is its own domain's.
TEST(FiaEstimates, GroupsOfColumnsOfEachTableAddUpToTheWhole) {
  for (const std::vector<std::string>& by :
       {std::vector<std::string>{"--estimate-by", "COUNTYCD"},  // PLOT
        std::vector<std::string>{"--estimate-by", "owngrpcd"},  // COND
        std::vector<std::string>{"--estimate-by", "ECOSUBCD", "--estimate-by", "OWNGRPCD"}}) {
    SCOPED_TRACE(by[1]);
    FiaScratch scratch;
    const std::string database = scratch.File("ri.sqlite");
    const BatchRun run = Batch(With(With({"--fia", kRhodeIsland.string(), "--database", database,
                                     "--oak-goal", "10"},
                                    kOakHickory),
                               by));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto rows = Estimates(database);
    // Acres of separate groups can be summed. Percentages such as the stocking cannot, so they are
    // left out here.
    for (const char* total : {"area_acres", "oak_goal_area_acres"}) {
      // These two strings complete the key of the ungrouped row: area has no year or origin, while
      // the goal area is looked up for year 21, combined.
      const std::string year = std::string(total) == "area_acres" ? "" : "21";
      const std::string origin = year.empty() ? "" : "combined";
      double sum = 0.0;
      int groups = 0;
      std::string domain;
      for (const auto& [key, values] : rows) {
        // Skips the ungrouped row, which would double the sum. Year and origin are not tested, so
        // the sum matches the whole when a group has one row of the variable.
        if (std::get<0>(key).empty() || std::get<2>(key) != total) continue;
        domain = std::get<0>(key);
        sum += values[0];
        ++groups;
      }
      // With a single group the sum would equal the whole trivially and prove nothing.
      EXPECT_GT(groups, 1);
      // The tolerance is relative because the groups are added in another order than the whole,
      // which can change the last bits.
      EXPECT_NEAR(sum, rows.at({"", "", total, year, origin})[0], 1e-9 * sum) << total;
      // Two entries in by mean one option, four mean two. The domain is written in the table's
      // spelling, so owngrpcd comes back as OWNGRPCD, and two columns are joined by a comma in the
      // order they were given.
      EXPECT_EQ(domain, by.size() == 2 ? std::string(by[1] == "owngrpcd" ? "OWNGRPCD" : by[1])
                                       : "ECOSUBCD,OWNGRPCD");
    }
  }
}

// A copy of the example folder, to break.
std::filesystem::path CopyExample(const FiaScratch& scratch) {
  // The edits then touch the copy and leave the shared example folder as it is. copy_file throws
  // if the target exists, so a scratch folder takes one copy.
  const std::filesystem::path folder = scratch.path() / "tables";
  std::filesystem::create_directories(folder);
  for (const auto& entry : std::filesystem::directory_iterator(kRhodeIsland))
    if (entry.path().extension() == ".csv")
      std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
  return folder;
}

// The file of `table` in `folder`: TABLE.csv or XX_TABLE.csv.
std::filesystem::path TableFile(const std::filesystem::path& folder, const std::string& table) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // The 7 is the length of "XX_" plus ".csv": RI_PLOT.csv has 11 characters, 4 + 7. The exact
    // length keeps PLOT from matching RI_POP_PLOT_STRATUM_ASSGN.csv and ensures that name[2] and
    // substr(3) are within the name.
    if (name == table + ".csv" || (name.size() == table.size() + 7 && name[2] == '_' &&
                                   name.substr(3) == table + ".csv"))
      return entry.path();
  }
  ADD_FAILURE() << "no " << table << " in " << folder;
  return {};
}

// The first data line of `table` holding `text`.
std::string LineWith(const std::filesystem::path& folder, const std::string& table,
                     const std::string& text) {
  std::istringstream lines(testing::ReadText(TableFile(folder, table)));
  std::string line;
  // Drops the header, so the text is sought in data lines alone and a search for "," yields the
  // first row.
  std::getline(lines, line);
  while (std::getline(lines, line))
    if (line.find(text) != std::string::npos) return line;
  ADD_FAILURE() << "no line of " << table << " holds " << text;
  return {};
}

// Rewrites the whole file with the line at its end. The file must already end in a newline, or the
// new line would run on from the last row.
void Append(const std::filesystem::path& folder, const std::string& table, const std::string& line) {
  const std::filesystem::path file = TableFile(folder, table);
  testing::WriteText(file, testing::ReadText(file) + line + "\n");
}

// The line with its first field (the CN) replaced.
std::string WithCn(const std::string& line, const std::string& cn) {
  return cn + line.substr(line.find(','));
}

// One way to spoil the example: edit changes the copied folder, options are added to the command
// line, and message is a part of the expected error text. edit is a plain function pointer, so its
// lambdas cannot capture anything.
struct Broken {
  const char* name;
  void (*edit)(const std::filesystem::path& folder);
  std::vector<std::string> options;
  const char* message;
};

const Broken kBroken[] = {
    {"an evaluation plot that PLOT lacks",
     [](const std::filesystem::path& folder) {
       // The commas on both sides make 441801 match as a whole field and not as part of a longer
       // number.
       std::string line = LineWith(folder, "POP_PLOT_STRATUM_ASSGN", ",441801,");
       const std::size_t plot = line.find(',', line.find(',') + 1);  // after CN, STRATUM_CN
       // Replaces the third field and keeps the rest: "5,6,7,8" becomes "5,6,99999,8". The
       // original row stays in the file, so the evaluation gains a plot and loses none.
       line = line.substr(0, plot + 1) + "99999" + line.substr(line.find(',', plot + 1));
       Append(folder, "POP_PLOT_STRATUM_ASSGN", line);
     },
     {},
     "plot PLT_CN 99999 of evaluation 441801 is not in"},
    {"an evaluation plot without conditions",
     [](const std::filesystem::path& folder) {
       // A plot of PLOT, assigned to a stratum of the evaluation, without a COND row.
       const std::string plot = LineWith(folder, "PLOT", ",");
       // The new plot must exist in PLOT; otherwise the run would stop with the error of the case
       // above before the missing condition mattered.
       Append(folder, "PLOT", WithCn(plot, "88888"));
       std::string line = LineWith(folder, "POP_PLOT_STRATUM_ASSGN", ",441801,");
       const std::size_t at = line.find(',', line.find(',') + 1);  // after CN, STRATUM_CN
       line = line.substr(0, at + 1) + "88888" + line.substr(line.find(',', at + 1));
       Append(folder, "POP_PLOT_STRATUM_ASSGN", line);
     },
     {},
     "plot PLT_CN 88888 of evaluation 441801 has no condition in"},
    {"a stratum without plots",
     [](const std::filesystem::path& folder) {
       // The copied stratum belongs to the evaluation, but the assignment rows still name the
       // original stratum's CN, which leaves 77 without plots.
       Append(folder, "POP_STRATUM", WithCn(LineWith(folder, "POP_STRATUM", ",441801,"), "77"));
     },
     {},
     "stratum CN 77 of evaluation 441801 has no plots"},
    {"population tables missing while estimates are asked for",
     [](const std::filesystem::path& folder) {
       std::filesystem::remove(TableFile(folder, "POP_STRATUM"));
     },
     {"--estimates", "e.csv"},
     "no POP_STRATUM table"},
    {"an evaluation the tables lack",
     [](const std::filesystem::path&) {},
     {"--evalid", "441899"},
     "no evaluation with EVALID 441899"},
    {"a domain column no table has",
     [](const std::filesystem::path&) {},
     {"--estimate-by", "NOSUCHCD"},
     "--estimate-by NOSUCHCD: no column NOSUCHCD in"},
};

TEST(FiaEstimates, ADesignThatDoesNotHoldStopsTheRunBeforeItWrites) {
  for (const Broken& broken : kBroken) {
    SCOPED_TRACE(broken.name);
    FiaScratch scratch;
    const std::filesystem::path folder = CopyExample(scratch);
    broken.edit(folder);
    const std::string database = scratch.File("ri.sqlite");
    std::vector<std::string> options = broken.options;
    // kBroken is fixed before a scratch folder exists, so its bare file name is placed in the
    // folder here. That way the check for e.csv below looks where the run would write it.
    if (!options.empty() && options[0] == "--estimates") options[1] = scratch.File(options[1]);
    const BatchRun run = Batch(With(With({"--fia", folder.string(), "--database", database},
                                    kOakHickory),
                               options));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(broken.message), std::string::npos) << run.err;
    // The design must be checked before output is opened: a failed run leaves neither a database
    // nor a CSV file, and prints no table.
    EXPECT_FALSE(std::filesystem::exists(database));
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "e.csv"));
    EXPECT_EQ(run.out, "");
  }
}

// Every table of a folder in an SQLite database, as the DataMart's database holds them.
void WriteFolderAsDatabase(const std::filesystem::path& folder, const std::string& path) {
  sqlite3* db = nullptr;
  // An ASSERT leaves this helper but not the test that called it, which then goes on with an
  // incomplete database and fails there as well.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // One transaction for all tables spares a separate commit for each inserted row.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".csv") continue;
    // Assumes a three-character prefix on each CSV file; a name without one would lose its first
    // letters.
    const std::string table = entry.path().stem().string().substr(3);  // RI_POP_EVAL: POP_EVAL
    std::istringstream lines(testing::ReadText(entry.path()));
    std::string line;
    std::getline(lines, line);
    const std::vector<std::string> names = testing::SplitComma(line);
    // The columns are declared without a type, so SQLite applies no conversion and a value keeps
    // the type it was bound with.
    std::string create = "CREATE TABLE " + table + " (", insert = "INSERT INTO " + table + " VALUES (";
    for (std::size_t i = 0; i < names.size(); ++i) {
      create += (i ? ", " : "") + names[i];
      insert += i ? ", ?" : "?";
    }
    ASSERT_EQ(sqlite3_exec(db, (create + ")").c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, (insert + ")").c_str(), -1, &statement, nullptr), SQLITE_OK);
    while (std::getline(lines, line)) {
      // Fields as written; a quoted one (text, which may hold commas) is text.
      std::vector<std::string> fields(1);
      std::vector<bool> quoted(1, false);
      bool inside = false;
      for (const char c : line) {
        // Quotes toggle the state and are dropped, so a comma between them stays in the field.
        // quoted grows along with fields, which lets a number in quotes still be bound as text.
        if (c == '"') {
          inside = !inside;
          quoted.back() = true;
        } else if (c == ',' && !inside) {
          fields.emplace_back();
          quoted.push_back(false);
        } else if (c != '\r') {
          fields.back() += c;
        }
      }
      // Runs over the header's names, not the line's fields, so a short line has its missing
      // fields treated as empty. SQLITE_TRANSIENT makes SQLite copy the string, which is gone
      // after this pass.
      for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string text = i < fields.size() ? fields[i] : "";
        if (i < quoted.size() && quoted[i])
          sqlite3_bind_text(statement, static_cast<int>(i) + 1, text.c_str(), -1, SQLITE_TRANSIENT);
        else
          test_support::BindTypedField(statement, static_cast<int>(i) + 1, text);
      }
      ASSERT_EQ(sqlite3_step(statement), SQLITE_DONE);
      // Reset readies the statement for the next row but keeps the old bindings. That does no harm
      // because the loop above binds all parameters again.
      sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// The DataMart's SQLite database gives the estimates of its CSV files, to the last bit.
TEST(FiaEstimates, TheDatabaseOfTheTablesGivesTheEstimatesOfTheFolder) {
  FiaScratch scratch;
  const std::string tables = scratch.File("FIADB_RI.db");
  WriteFolderAsDatabase(kRhodeIsland, tables);
  std::map<Key, std::vector<double>> estimates[2];
  int form = 0;
  for (const char* option : {"--fia", "--fia-db"}) {
    // The option is part of the name, giving ri--fia.sqlite and ri--fia-db.sqlite, so the second
    // run does not meet the first one's output.
    const std::string database = scratch.File(std::string("ri") + option + ".sqlite");
    const BatchRun run = Batch(With({option, form == 0 ? kRhodeIsland.string() : tables,
                                     "--database", database, "--estimate-by", "ECOSUBCD",
                                     "--oak-goal", "10"},
                                    kOakHickory));
    ASSERT_EQ(run.status, 0) << run.err;
    estimates[form++] = Estimates(database);
  }
  // Guards against two nearly empty results that would agree without showing much.
  EXPECT_GT(estimates[0].size(), 100u);
  // With equal sizes, finding each key of the first map in the second proves that both hold the
  // same keys.
  ASSERT_EQ(estimates[0].size(), estimates[1].size());
  for (const auto& [key, values] : estimates[0]) {
    const auto other = estimates[1].find(key);
    ASSERT_NE(other, estimates[1].end()) << std::get<1>(key) << " " << std::get<2>(key);
    // Compares with == and no tolerance. NAN stands for a NULL column and is unequal to itself, so
    // a pair of them is accepted separately.
    for (std::size_t i = 0; i < values.size(); ++i)
      EXPECT_TRUE(values[i] == other->second[i] || (std::isnan(values[i]) && std::isnan(other->second[i])))
          << std::get<2>(key) << " column " << i;
  }
}

// A run added to a database adds its estimates under its own run_id, also to a database
// written before the table estimate existed.
TEST(FiaEstimates, AnAddedRunAddsItsEstimates) {
  FiaScratch scratch;
  const std::string database = scratch.File("ri.sqlite");
  ASSERT_EQ(Batch(With({"--fia", kRhodeIsland.string(), "--database", database}, kOakHickory)).status, 0);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
  // Puts the database in the state of one written before the table existed, with run 1 still
  // recorded in the other tables.
  ASSERT_EQ(sqlite3_exec(db, "DROP TABLE estimate", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  // The first pass has to create the missing table, the second has to add to the one it finds.
  for (int run = 0; run < 2; ++run) {
    const BatchRun added = Batch(With({"--fia", kRhodeIsland.string(), "--database", database,
                                       "--append", "--whole-plot"},
                                      kOakHickory));
    ASSERT_EQ(added.status, 0) << added.err;
  }
  std::map<long long, double> area;
  sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT run_id, estimate FROM estimate WHERE domain = '' AND "
                               "variable = 'area_acres'", -1, &statement, nullptr), SQLITE_OK);
  while (sqlite3_step(statement) == SQLITE_ROW)
    area[sqlite3_column_int64(statement, 0)] = sqlite3_column_double(statement, 1);
  sqlite3_finalize(statement);
  sqlite3_close(db);
  ASSERT_EQ(area.size(), 2u);  // runs 2 and 3; run 1's went with the dropped table
  // Runs 2 and 3 had the same input and options, so their areas must match exactly.
  EXPECT_EQ(area.at(2), area.at(3));
  EXPECT_LT(area.at(2), 222933);  // whole plots only: a smaller domain
}

// Without population tables a run writes its stands as before, and no estimates.
TEST(FiaEstimates, TablesWithoutTheirDesignRunWithoutEstimates) {
  FiaScratch scratch;
  const std::filesystem::path folder = CopyExample(scratch);
  std::filesystem::remove(TableFile(folder, "POP_EVAL"));
  const std::string database = scratch.File("ri.sqlite");
  const BatchRun run = Batch(With({"--fia", folder.string(), "--database", database}, kOakHickory));
  ASSERT_EQ(run.status, 0) << run.err;
  // Reading must succeed too: the run is expected to create the table estimate and leave it
  // without rows.
  EXPECT_TRUE(Estimates(database).empty());
  // No estimates were asked for, so the missing table is neither an error nor a reason to print
  // anything.
  EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace grove
