// The in-memory runs: each stand's records checked as the readers check a file, then run by
// the many-stand run that grove-batch uses, its tables kept by an in-memory writer.

#include "grove/engine.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <unordered_set>

#include "engine/src/engine_run.h"
#include "engine/src/fia_memory_source.h"
#include "engine/src/inventory_tables.h"
#include "fia/fia_options.h"
#include "stands/fia_stand_list.h"

namespace grove::engine {
namespace {

// Turns one side's table into records already read, the form a file's reader gives, so the
// many-stand run needs no path to open. Trees and reproduction share it through the conversion
// function passed in.
template <class Record>
void SetSource(InventorySource<Record>& source, const std::optional<Table>& table,
               const char* defaultName,
               PlotFile<Record> (*recordsOf)(const Table&, const std::string&)) {
  if (!table) return;  // no such side: kNoFile
  // The path is only a label here. It is also handed to the conversion, so it must be set first.
  source.path = table->name.empty() ? defaultName : table->name;
  // A table that cannot be read fails its own stand only, as a malformed file does.
  source.records = std::make_shared<const PlotFile<Record>>(recordsOf(*table, source.path));
}

// Builds the run's stand from the caller's records. It does not fail itself: a problem with a
// table travels inside that side's records.
Stand StandOf(const StandInput& input) {
  Stand stand;
  stand.id = input.id;
  for (const auto& [name, value] : input.attributes) stand.attributes.push_back({name, value});
  SetSource(stand.trees, input.trees, "trees", &TreeRecordsOf);
  SetSource(stand.repro, input.repro, "repro", &ReproRecordsOf);
  // A stand of neither inventory fails on its own; the others run.
  if (!input.trees && !input.repro) {
    // An empty tree file carrying an error stands in for the missing inventories, so the stand
    // fails the way one with an unreadable file does, without a special case in the run.
    PlotFile<TreeRecord> nothing;
    nothing.error = "stand " + input.id + ": neither trees nor repro was given";
    stand.trees.path = "trees";
    stand.trees.records = std::make_shared<const PlotFile<TreeRecord>>(std::move(nothing));
  }
  return stand;
}

}  // namespace

// Ids are checked for the whole list before anything runs. An empty or repeated id refuses the
// entire run, unlike a bad table, which costs only its own stand, because the id is what tells the
// stands apart in the output tables.
Output RunStands(const std::vector<StandInput>& stands, const RunOptions& options) {
  StandList list;
  list.input = "stands given in memory";
  std::unordered_set<std::string> ids;
  for (const StandInput& input : stands) {
    if (input.id.empty()) {
      Output failed;
      failed.error = "a stand has no id";
      return failed;
    }
    // insert gives false in `second` when the id is already in the set, so one call both tests and
    // records it.
    if (!ids.insert(input.id).second) {
      Output failed;
      failed.error = "stand id " + input.id + " is given twice";
      return failed;
    }
    list.stands.push_back(StandOf(input));
  }
  // Each table taken by position, said once however many stands have one.
  std::vector<std::string> notes;
  // Empty text means there is nothing to say about the table. The linear search keeps the notes in
  // order of first appearance; the list stays short because equal texts are dropped.
  const auto note = [&notes](std::string text) {
    if (!text.empty() && std::find(notes.begin(), notes.end(), text) == notes.end())
      notes.push_back(std::move(text));
  };
  for (const StandInput& input : stands) {
    if (input.trees)
      note(TreePositionNote(*input.trees, input.trees->name.empty() ? "trees" : input.trees->name));
    if (input.repro)
      note(ReproPositionNote(*input.repro, input.repro->name.empty() ? "repro" : input.repro->name));
  }
  Output output = RunStandList(list, options);
  // Set after the run because RunStandList returns a fresh Output. The notes are therefore there
  // even when that Output carries an error.
  output.notes = std::move(notes);
  return output;
}

// One stand gives further threads nothing to share, so the caller's `jobs` is overridden in a
// copy; the other options pass through unchanged.
Output RunStand(const StandInput& stand, const RunOptions& options) {
  RunOptions one = options;
  one.jobs = 1;
  return RunStands({stand}, one);
}

// Translates the public options into the program's own. Also used by RunFiaFiles, so tables in
// memory and tables in files select stands by the same rules; a new field of FiaOptions has to be
// carried over here to have an effect on either.
FiaStandOptions FiaStandOptionsOf(const FiaOptions& fia) {
  FiaStandOptions options;
  options.filters.states = fia.states;
  options.filters.counties = fia.counties;
  if (fia.years) options.filters.years = grove::FiaRange{fia.years->from, fia.years->to};
  for (const FiaRange& range : fia.forestTypes)
    options.filters.forestTypes.push_back({range.from, range.to});
  options.filters.wholePlot = fia.wholePlot;
  options.defaultAge = fia.defaultAge;
  options.defaultSiteIndex = fia.defaultSiteIndex;
  // These four are copied only when set, so that an unset one keeps the default FiaStandOptions
  // starts with. The default age and site index above are passed on even when unset, since having
  // none is a meaning of its own there.
  if (fia.seedlingX) options.seedlingX = *fia.seedlingX;
  if (fia.reproK) options.reproK = *fia.reproK;
  if (fia.reproL) options.reproL = *fia.reproL;
  if (fia.reproY) options.reproY = *fia.reproY;
  options.estimates.evalids = fia.evalids;
  options.estimates.by = fia.estimateBy;
  options.estimates.oakGoal = fia.oakGoal;
  // Naming an evaluation or a grouping asks for estimates outright, so they are no longer left to
  // whether the design's tables are present.
  if (!fia.evalids.empty() || !fia.estimateBy.empty())
    options.estimates.when = FiaEstimateOptions::When::kAlways;
  return options;
}

// The options are checked before any table is looked at, so a value out of its rule is reported
// first, whatever state the tables are in.
Output RunFia(const FiaInput& tables, const FiaOptions& fia, const RunOptions& options) {
  const FiaStandOptions standOptions = FiaStandOptionsOf(fia);
  if (std::string problem = FiaOptionsProblem(standOptions); !problem.empty()) {
    Output failed;
    failed.error = std::move(problem);
    return failed;
  }
  // Held in this scope so that the source outlives both the building of the list and the run.
  std::unique_ptr<FiaSource> source = FiaMemorySource(tables);
  StandList list = FiaStandList(*source, "FIA tables given in memory", standOptions);
  return RunStandList(list, options);
}

std::vector<FiaOptionFacts> FiaOptionList() {
  std::vector<FiaOptionFacts> list;
  for (const grove::FiaOption& option : FiaOptionTable())
    list.push_back({option.argument, option.flag, FiaOptionDefault(option), FiaOptionRule(option),
                    option.meaning});
  return list;
}

// The value is parsed and checked by grove-batch's own code on a converted copy, then copied back.
// On a problem the function returns before the copying, so `options` is left as it was.
std::string SetFiaOption(FiaOptions& options, std::string_view name, std::string_view word) {
  const grove::FiaOption* option = FindFiaOption(name);
  // An option without `held` is refused with the same message as an unknown name.
  if (!option || !option->held)
    return "there is no FIA option " + std::string(name) + " that takes a number";
  FiaStandOptions taken = FiaStandOptionsOf(options);
  if (std::string problem = TakeFiaOption(*option, name, word, taken); !problem.empty())
    return problem;
  // Only the fields that take a number come back; the filters and the estimate choices in
  // `options` are not touched.
  options.defaultAge = taken.defaultAge;
  options.defaultSiteIndex = taken.defaultSiteIndex;
  options.seedlingX = taken.seedlingX;
  options.reproK = taken.reproK;
  options.reproL = taken.reproL;
  options.reproY = taken.reproY;
  return {};
}

std::string SetFiaOption(FiaOptions& options, std::string_view name, double number) {
  // The number's shortest word: the message repeats what was given, as for a typed word.
  char word[32];
  // Without a precision to_chars writes the shortest text that reads back as the same double: 40.0
  // becomes "40" and 0.5 becomes "0.5". The longest such text fits in 32 characters; were it to
  // fail, the word would be empty.
  const auto [end, status] = std::to_chars(word, word + sizeof word, number);
  return SetFiaOption(options, name, std::string_view(word, status == std::errc{} ? end - word : 0));
}

}  // namespace grove::engine
