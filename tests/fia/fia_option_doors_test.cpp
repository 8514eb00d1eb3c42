// Every door to a run from FIA tables takes the same options: grove-batch's command line, and
// the engine's numbers and words (R and Python hand their values over these ways) refuse the
// same values with the same message, take the same good ones, and a run without options
// records the same defaults. The cases are shared with the R and Python tests.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <sstream>

#include "batch/batch_command.h"
#include "batch/stands_command.h"
#include "fia_fixtures.h"
#include "grove/engine.h"
#include "grove/engine_files.h"

namespace grove {
namespace {

using testing::FiaScratch;
using testing::kRhodeIsland;

struct OptionCase {
  std::string option, word, refusal;  // refusal empty: the value is taken
};

std::vector<OptionCase> OptionCases() {
  std::ifstream file(std::string(GROVE_TEST_DATA_DIR) + "/fia_option_cases.tsv");
  std::vector<OptionCase> cases;
  std::string line;
  std::getline(file, line);  // the header
  while (std::getline(file, line)) {
    OptionCase c;
    std::istringstream fields(line);
    std::getline(fields, c.option, '\t');
    std::getline(fields, c.word, '\t');
    std::getline(fields, c.refusal);
    cases.push_back(c);
  }
  return cases;
}

const engine::FiaOptionFacts& Facts(const std::string& name) {
  static const std::vector<engine::FiaOptionFacts> list = engine::FiaOptionList();
  for (const engine::FiaOptionFacts& facts : list)
    if (facts.name == name) return facts;
  ADD_FAILURE() << "no option " << name;
  return list.front();
}

std::optional<double> NumberOf(const std::string& word) {
  double number = 0.0;
  const auto [end, status] = std::from_chars(word.data(), word.data() + word.size(), number);
  if (status != std::errc{} || end != word.data() + word.size()) return std::nullopt;
  return number;
}

// What a C++ caller of the engine sets directly.
const std::map<std::string, std::function<void(engine::FiaOptions&, double)>> kTypedFields = {
    {"default_age", [](engine::FiaOptions& o, double v) { o.defaultAge = static_cast<int>(v); }},
    {"default_site_index",
     [](engine::FiaOptions& o, double v) { o.defaultSiteIndex = static_cast<int>(v); }},
    {"seedling_x", [](engine::FiaOptions& o, double v) { o.seedlingX = v; }},
    {"repro_k", [](engine::FiaOptions& o, double v) { o.reproK = static_cast<int>(v); }},
    {"repro_l", [](engine::FiaOptions& o, double v) { o.reproL = static_cast<int>(v); }},
    {"repro_y", [](engine::FiaOptions& o, double v) { o.reproY = v; }},
};

TEST(FiaOptionDoors, EveryDoorRefusesAndTakesTheSameValues) {
  const std::vector<OptionCase> cases = OptionCases();
  ASSERT_FALSE(cases.empty());
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(c.option + " " + c.word);
    const std::string flag = Facts(c.option).flag;
    const std::string said = c.refusal.empty() ? "" : " '" + c.word + "' " + c.refusal;

    const BatchCommand command =
        ParseBatchCommand({"--fia", kRhodeIsland.string(), "--database", "o.sqlite", flag, c.word});
    if (said.empty()) {
      EXPECT_TRUE(command.ok()) << command.error;
    } else {
      const std::string message = "grove-batch: " + flag + said;
      EXPECT_EQ(command.error.substr(0, message.size()), message);
    }

    engine::FiaOptions byWord;
    EXPECT_EQ(engine::SetFiaOption(byWord, c.option, c.word), said.empty() ? "" : c.option + said);
    const std::optional<double> number = NumberOf(c.word);
    if (!number) continue;
    engine::FiaOptions byNumber;
    EXPECT_EQ(engine::SetFiaOption(byNumber, c.option, *number),
              said.empty() ? "" : c.option + said);
    // Set directly, a whole number field cannot hold a fraction: those cases are the words'.
    if (c.word.find('.') != std::string::npos && flag != "--seedling-x") continue;
    engine::FiaOptions typed;
    kTypedFields.at(c.option)(typed, *number);
    const engine::Output run = engine::RunFiaFiles("/nonexistent", typed);
    if (said.empty()) EXPECT_EQ(run.error.find(c.option + " '"), std::string::npos) << run.error;
    else EXPECT_EQ(run.error, c.option + said);
  }
}

std::string WordOf(double value) {
  char word[32];
  const auto [end, status] = std::to_chars(word, word + sizeof word, value);
  return std::string(word, end);
}

// The run table's record of an option: its number as a word, empty when it has none.
std::string Recorded(const std::string& database, const std::string& name) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  std::string word = "?";
  if (sqlite3_prepare_v2(db, ("SELECT " + name + " FROM run").c_str(), -1, &statement,
                         nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW)
    word = sqlite3_column_type(statement, 0) == SQLITE_NULL
               ? ""
               : WordOf(sqlite3_column_double(statement, 0));
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return word;
}

std::string Recorded(const engine::Table& run, const std::string& name) {
  const engine::Column* column = run.Find(name);
  if (!column) {
    ADD_FAILURE() << "the run table has no column " << name;
    return "?";
  }
  if (column->IsMissing(0)) return "";
  const double value = column->kind == engine::ColumnKind::kInteger
                           ? static_cast<double>(column->integers[0])
                           : column->reals[0];
  return WordOf(value);
}

TEST(FiaOptionDoors, ARunWithoutOptionsRecordsTheDeclaredDefaultsInEveryDoor) {
  FiaScratch scratch;
  const std::string database = scratch.File("ri.sqlite");
  const BatchCommand command = ParseBatchCommand(
      {"--fia", kRhodeIsland.string(), "--database", database, "--forest-types", "503", "--quiet"});
  ASSERT_TRUE(command.ok() && command.stands) << command.error;
  std::ostringstream err;
  RunStandsCommand(*command.stands, err);

  engine::FiaOptions none;
  engine::RunOptions summary;
  summary.resultRows = false;
  const engine::Output fromEngine = engine::RunFiaFiles(kRhodeIsland.string(), none, summary);
  ASSERT_TRUE(fromEngine.ok()) << fromEngine.error;
  for (const char* name : {"default_age", "default_site_index", "seedling_x", "repro_k",
                           "repro_l", "repro_y"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Recorded(fromEngine.run, name), Facts(name).defaultValue);
    EXPECT_EQ(Recorded(database, name), Facts(name).defaultValue);
  }
}

// The user guide's table of the options: each row's default and values are the option's own.
TEST(FiaOptionDoors, TheGuideGivesEachOptionsDefaultAndValues) {
  std::ifstream file(std::string(GROVE_SOURCE_DIR) + "/assets/help/fia_tables.html");
  std::string page((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  for (char& c : page)
    if (c == '\n') c = ' ';
  for (const engine::FiaOptionFacts& option : engine::FiaOptionList()) {
    if (option.name == "states" || option.name == "counties" || option.name == "years" ||
        option.name == "forest_types" || option.name == "whole_plot")
      continue;  // the filters have a section of their own
    SCOPED_TRACE(option.flag);
    const std::size_t row = page.find("<tr><td><tt>" + option.flag + " ");
    ASSERT_NE(row, std::string::npos);
    const std::string cells = page.substr(row, page.find("</tr>", row) - row);
    const std::string fallback = option.defaultValue.empty() ? "none" : option.defaultValue;
    EXPECT_NE(cells.find("</tt></td><td>" + fallback + "</td><td>" + option.rule + "</td>"),
              std::string::npos)
        << cells;
  }
}

}  // namespace
}  // namespace grove
