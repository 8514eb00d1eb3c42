/*
 * Turns a finished model run and the facts gathered while reading its stand into flat rows: inputs
 * used, result cells, summary and warnings. MakeStandRows drives it. One walk over the run's
 * tables, in a fixed order, feeds both the cells and the summary, and the summary depends on that
 * order. The warnings come from the reading facts and from the model's own record facts. The
 * remaining functions turn codes, rows and attribute text into names, labels and numbers; two of
 * them build a lookup table on first use and keep it for the life of the program.
 */
#include "report/stand_rows.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "input/species_table.h"
#include "model/model_limits.h"
#include "model/this_run_tables.h"

namespace grove {
namespace {

// The stem metric has to stay first: Summaries opens a row at the stm table and fills that same
// row from the bas and stk tables that follow.
constexpr int kMetrics[] = {kStm, kBas, kStk};
constexpr int kGroupings[] = {kMaj, kSpp, kOak};
// Row numbers within the OAK tables; their stocking together makes the numerator of the oak share.
constexpr int kWhiteOakGroupRow = 5, kRedOakGroupRow = 6;
// NaN marks a value that does not apply. It never compares equal to anything, itself included, so
// test for it with std::isnan.
const double kNone = std::numeric_limits<double>::quiet_NaN();

// Flattens one table into cells. Row 0 is not emitted as cells, because it holds the class
// midpoints, which are copied into each cell of their column instead. Column classes + 1 is the
// TOTAL column and has no midpoint.
void AppendCells(const ResultTable& table, Period period, ResultOrigin origin, int metric,
                 int grouping, bool zeros, std::vector<ResultCell>& cells) {
  const int classes = ClassCount(period);
  const int total = TotalRow(grouping);
  for (int row = 1; row <= total; ++row) {
    for (int k = 1; k <= classes + 1; ++k) {
      const double value = table(row, k);
      const bool totalRow = row == total;
      const bool totalClass = k == classes + 1;
      // Without `zeros`, a zero cell is dropped unless it is both in the total row and in the
      // TOTAL column. So an all-zero table still leaves exactly one cell, which tells it apart
      // from a table that was not computed.
      if (value == 0.0 && !zeros && !(totalRow && totalClass)) continue;
      // Row, class, metric and grouping are narrowed to 8 bits, so each has to stay below 256. The
      // species code is looked up for member rows of SPP tables only; in other groupings the same
      // row number means something else.
      cells.push_back({period, origin, static_cast<std::uint8_t>(metric),
                       static_cast<std::uint8_t>(grouping), static_cast<std::uint8_t>(row),
                       static_cast<std::uint8_t>(k), totalRow, totalClass,
                       grouping == kSpp && !totalRow ? SpeciesCodeOfRow(row) : 0,
                       totalClass ? kNone : table(0, k), value});
    }
  }
}

// Every table this run computed, in the order preharvest, year 5, 10, 21; within a year stump
// sprouts, advanced reproduction, combined; within an origin metrics stm, bas, stk and
// groupings maj, spp, oak. `visit` takes (table, period, origin, metric, grouping).
template <class Visit>
void ForEachTable(const Model& model, Visit visit) {
  // A null from ThisRunsTable means the run has no such table, and the visitor is simply not
  // called for it.
  for (const int metric : kMetrics)
    for (const int grouping : kGroupings)
      if (const ResultTable* table =
              ThisRunsTable(model, Period::Preharvest, Origin::Stand, metric, grouping))
        visit(*table, Period::Preharvest, ResultOrigin::Overstory, metric, grouping);
  // Year 5 is visited for stems alone, which is why its summary rows keep NaN for basal area,
  // stocking and oak share.
  for (const int grouping : kGroupings)
    if (const ResultTable* table = ThisRunsTable(model, Period::Year5, Origin::Sprout, kStm, grouping))
      visit(*table, Period::Year5, ResultOrigin::Sprout, kStm, grouping);

  for (const Period period : {Period::Year10, Period::Year21}) {
    // Pairs the model's origin, used to find the table, with the origin written to the rows.
    // Sprouts go before advanced reproduction, and the combined tables follow once both are done.
    for (const auto& [origin, resultOrigin] :
         {std::pair{Origin::Sprout, ResultOrigin::Sprout}, {Origin::Repro, ResultOrigin::Repro}}) {
      for (const int metric : kMetrics)
        for (const int grouping : kGroupings)
          if (const ResultTable* table = ThisRunsTable(model, period, origin, metric, grouping))
            visit(*table, period, resultOrigin, metric, grouping);
    }
    // Combined tables as every output shows them: advanced reproduction plus the stump sprouts
    // of the same run, the advanced reproduction alone when the run read no tree plot file;
    // none without advanced reproduction.
    for (const int metric : kMetrics)
      for (const int grouping : kGroupings)
        if (ThisRunsTable(model, period, Origin::Repro, metric, grouping))
          visit(CombinedTable(model, period, metric, grouping), period, ResultOrigin::Combined,
                metric, grouping);
  }
}

// The summary rows from the OAK tables' total row and TOTAL column.
std::vector<SummaryRow> Summaries(const Model& model, double basalAreaLeftOutPercent) {
  std::vector<SummaryRow> rows;
  ForEachTable(model, [&](const ResultTable& table, Period period, ResultOrigin origin,
                          int metric, int grouping) {
    // The total row is taken from the OAK tables alone, so each period and origin gives one
    // summary row rather than one per grouping.
    if (grouping != kOak) return;
    const int total = ClassCount(period) + 1;
    if (metric == kStm) {
      // The stm table opens the row, with NaN in the fields that later tables may fill.
      rows.push_back({period, origin, table(kOakTotalRow, total), kNone, kNone, kNone,
                      basalAreaLeftOutPercent});
      return;
    }
    // This is the row opened by the stm table of the same period and origin. It holds only while
    // that table is visited before the bas and stk ones; calling back() on an empty vector would
    // be undefined.
    SummaryRow& row = rows.back();
    if (metric == kBas) row.basalAreaPerAcre = table(kOakTotalRow, total);
    if (metric != kStk) return;
    row.stockingPercent = table(kOakTotalRow, total);
    // For example, group stockings of 30 and 15 in a total of 60 give 45 / 60 * 100 = 75 percent.
    // A total of 0 gives NaN instead of a division by zero.
    const double oak = table(kWhiteOakGroupRow, total) + table(kRedOakGroupRow, total);
    // Divided first: the share of a stocking near the largest double stays finite.
    row.oakSharePercent = row.stockingPercent != 0.0 ? oak / row.stockingPercent * 100.0 : kNone;
  });
  return rows;
}

// Only a count of exactly 1 takes the singular: "1 record", but "0 records" and "2 records".
std::string Count(long long count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Brings its own leading blank and parentheses, so a code the table lacks adds nothing to the
// message and leaves no stray space.
std::string SpeciesName(int code) {
  const SpeciesEntry* species = LookupSpecies(code);
  return species ? std::string(" (") + species->name + ")" : std::string();
}

// Adds one warning per species code the reader left out. `trees` selects the warning kind and
// whether a basal area is given; for advanced reproduction it stays NaN.
void AddLeftOutSpecies(const InventoryFacts& facts, bool trees, std::vector<WarningRow>& rows) {
  for (const LeftOutSpecies& species : facts.leftOutSpecies) {
    WarningRow row;
    row.kind = trees ? "trees_not_in_species_table" : "repro_not_in_species_table";
    row.code = species.code;
    row.records = species.records;
    row.stemsPerAcre = species.stemsPerAcre;
    row.basalAreaPerAcre = trees ? species.basalAreaPerAcre : kNone;
    row.message = facts.path + ": " + Count(species.records, "record", "records") +
                  " of species code " + std::to_string(species.code) +
                  ", which is not in the species table, " + (species.records == 1 ? "was" : "were") +
                  " left out";
    rows.push_back(std::move(row));
  }
}

// Records of species that the table knows but the model has no equations for.
void AddNotProjected(const RecordFacts& facts, const std::string& path, bool trees,
                     std::vector<WarningRow>& rows) {
  // These records were kept by the reader, so they come from the model's record facts rather than
  // the inventory facts. Those facts are passed without a file name, hence the separate `path`.
  for (const NotProjectedSpecies& species : facts.notProjected) {
    WarningRow row;
    row.kind = trees ? "trees_not_projected" : "repro_not_projected";
    row.code = species.code;
    row.records = species.records;
    row.stemsPerAcre = species.stemsPerAcre;
    row.basalAreaPerAcre = trees ? species.basalAreaPerAcre : kNone;
    row.message = path + ": " + Count(row.records, "record", "records") + " of species code " +
                  std::to_string(species.code) + SpeciesName(species.code) +
                  ", which has no equations of its own (MIXED SPECIES): counted before the "
                  "harvest, 0 at years 10 and 21";
    rows.push_back(std::move(row));
  }
}

// The value of a column when every record has the same; none otherwise.
std::optional<int> CommonValue(const RecordFacts& facts, int low, int high) {
  // Bounds of 75 and 75 give 75, while 60 and 75 give none. With no records the bounds describe
  // nothing, so even equal ones are ignored.
  if (facts.records == 0 || low != high) return std::nullopt;
  return low;
}

// Sums the records the notes report for one side of the stand. Counts of zero or below are
// skipped, so a -1 that stands for "none" cannot lower the sum.
long long NotedRecords(const std::vector<StandNote>& notes, InventorySide side) {
  long long records = 0;
  for (const StandNote& note : notes)
    if (note.side == side && note.records > 0) records += note.records;
  return records;
}

// Adds up the basal area of trees beyond the model and of species missing from the table. A
// species with a NaN basal area is passed over, since adding it would turn the whole sum into NaN.
double LeftOutBasalArea(const InventoryFacts& trees) {
  double basal = trees.beyondTheModel.basalAreaPerAcre;
  for (const LeftOutSpecies& species : trees.leftOutSpecies)
    if (!std::isnan(species.basalAreaPerAcre)) basal += species.basalAreaPerAcre;
  return basal;
}

}  // namespace

// Fills the inputs first, because hasTrees and hasRepro decide which facts and warnings are used
// later. For a side the run did not read, the counts keep their -1 and the plot area its NaN.
StandRows MakeStandRows(const Model& model, const StandFacts& facts, CellsWanted cells) {
  StandRows rows;
  InputsUsed& inputs = rows.inputs;
  inputs.hasTrees = ThisRunReadTrees(model);
  inputs.hasRepro = ThisRunReadRepro(model);
  if (inputs.hasTrees) {
    inputs.treeRecords = facts.trees.records;
    inputs.treeRecordsUsed = static_cast<int>(model.TreeFacts.records);
    // Records read but not used, plus those the notes report. With 120 read, 115 used and 3 noted,
    // 120 - 115 + 3 = 8 were left out. A noted record must therefore not be part of the read count
    // as well, or it would count twice.
    inputs.treeRecordsLeftOut = static_cast<int>(
        facts.trees.records - inputs.treeRecordsUsed + NotedRecords(facts.notes, InventorySide::kTrees));
    inputs.plots = facts.trees.plots;
    inputs.plotAreaAcres = facts.trees.plotAreaAcres;
  }
  if (inputs.hasRepro) {
    inputs.reproRecords = facts.repro.records;
    inputs.reproRecordsUsed = static_cast<int>(model.ReproFacts.records);
    inputs.reproRecordsLeftOut = static_cast<int>(
        facts.repro.records - inputs.reproRecordsUsed + NotedRecords(facts.notes, InventorySide::kRepro));
    inputs.reproPlots = facts.repro.plots;
    inputs.reproPlotAreaAcres = facts.repro.plotAreaAcres;
  }
  inputs.standAge = facts.standAge;
  inputs.siteIndex = facts.siteIndex;
  // A value given in the facts wins. Only without one are the tree records asked, and they answer
  // only when they all agree.
  if (!facts.standAge && inputs.hasTrees)
    inputs.standAge = CommonValue(model.TreeFacts, model.TreeFacts.column2Low,
                                  model.TreeFacts.column2High);
  if (!facts.siteIndex && inputs.hasTrees)
    inputs.siteIndex = CommonValue(model.TreeFacts, model.TreeFacts.column3Low,
                                   model.TreeFacts.column3High);
  inputs.standAgeDefault = facts.standAgeDefault;
  inputs.siteIndexDefault = facts.siteIndexDefault;
  inputs.siteIndexSpecies = facts.siteIndexSpecies;

  // The summary and warnings below are made even when no cells are wanted.
  if (cells != CellsWanted::kNone) {
    ForEachTable(model, [&](const ResultTable& table, Period period, ResultOrigin origin,
                            int metric, int grouping) {
      AppendCells(table, period, origin, metric, grouping, cells == CellsWanted::kDense,
                  rows.cells);
    });
  }

  double leftOutPercent = kNone;
  if (inputs.hasTrees) {
    const double leftOut = LeftOutBasalArea(facts.trees);
    // The grand total of the preharvest basal area table by major group, which covers only what
    // the model kept.
    const double kept = model.PreBasMaj.table(kMajTotalRow, ClassCount(Period::Preharvest) + 1);
    // With 5 left out and 95 kept, 100 * 5 / (5 + 95) gives 5 percent. When both are 0 the answer
    // is 0 rather than the NaN of 0 / 0, so NaN keeps meaning that no trees were read.
    leftOutPercent = leftOut + kept > 0.0 ? 100.0 * leftOut / (leftOut + kept) : 0.0;
  }
  rows.summary = Summaries(model, leftOutPercent);

  // Notes come first and do not depend on which sides were read; the warnings after them do.
  for (const StandNote& note : facts.notes)
    rows.warnings.push_back({note.kind, note.code, note.records, kNone, kNone, note.message});
  if (inputs.hasTrees) {
    AddLeftOutSpecies(facts.trees, true, rows.warnings);
    // The code is -1 because this entry lumps trees by size, not by species. It is reported only
    // when it holds records.
    if (const LeftOutSpecies& beyond = facts.trees.beyondTheModel; beyond.records > 0)
      rows.warnings.push_back({"trees_beyond_the_model", -1, beyond.records, beyond.stemsPerAcre,
                               beyond.basalAreaPerAcre,
                               BeyondTheModelWarning(facts.trees.path, beyond.records)});
    AddNotProjected(model.TreeFacts, facts.trees.path, true, rows.warnings);
  }
  if (inputs.hasRepro) {
    // Only a plot count of exactly 0 warns; -1 means the count is not known.
    if (facts.repro.plots == 0)
      rows.warnings.push_back({"no_repro_stems", -1, 0, kNone, kNone, NoStemsWarning(facts.repro.path)});
    AddLeftOutSpecies(facts.repro, false, rows.warnings);
    AddNotProjected(model.ReproFacts, facts.repro.path, false, rows.warnings);
  }
  return rows;
}

// There is no default case, so compilers that check enum switches can point out a new period left
// without a year. The -1 is reached only by a value outside the enumerators.
int YearOf(Period period) {
  switch (period) {
    case Period::Preharvest: return 0;
    case Period::Year5: return 5;
    case Period::Year10: return 10;
    case Period::Year21: return 21;
  }
  return -1;
}

const char* OriginName(ResultOrigin origin) {
  switch (origin) {
    case ResultOrigin::Overstory: return "overstory";
    case ResultOrigin::Sprout: return "sprout";
    case ResultOrigin::Repro: return "repro";
    case ResultOrigin::Combined: return "combined";
  }
  return "";
}

const char* MetricName(int metric) {
  // Indexed by the metric code, so the order of the names has to follow the values of kStm, kBas
  // and kStk. A code outside 0..2 gives an empty string.
  static const char* const kNames[] = {"stm", "bas", "stk"};
  return metric >= 0 && metric < 3 ? kNames[metric] : "";
}

const char* GroupingName(int grouping) {
  static const char* const kNames[] = {"maj", "spp", "oak"};
  return grouping >= 0 && grouping < 3 ? kNames[grouping] : "";
}

const char* ClassUnit(Period period) { return period == Period::Year5 ? "ft" : "in"; }

// The returned pointer stays valid until the program ends, because it points into a static table
// that is never changed after it is built. Callers must not free it.
const char* TrimmedRowLabel(int grouping, int row) {
  // Made once: the labels of the three row sets without their padding.
  struct Labels {
    std::array<std::array<std::string, kRowLabelCount>, 3> text;
    Labels() {
      for (int s = 0; s < kRowLabelCount; ++s) {
        const RowLabels& labels = RowLabelTable(s);
        // The order here is the grouping code's: major, species, oak groups. The major and oak
        // sets have fewer rows than the label table, so rows past their end get an empty label.
        const char* byGrouping[3] = {s < kMajRows ? labels.MajorLabel : "",
                                     labels.SpeciesLabel, s < kOakRows ? labels.GroupLabel : ""};
        for (int g = 0; g < 3; ++g) {
          // A null label becomes an empty string, since building a std::string from a null pointer
          // is undefined.
          std::string label = byGrouping[g] ? byGrouping[g] : "";
          while (!label.empty() && label.back() == ' ') label.pop_back();
          text[g][s] = std::move(label);
        }
      }
    }
  };
  static const Labels kLabels;
  // Checked before indexing, so an unknown grouping or row gives an empty label instead of a read
  // outside the arrays.
  if (grouping < 0 || grouping > 2 || row < 0 || row >= kRowLabelCount) return "";
  return kLabels.text[grouping][row].c_str();
}

// Counts the species that map to each row and keeps the code only where the count is 1. A row
// shared by two species, or used by none, gives 0, as does a row number out of range.
int SpeciesCodeOfRow(int sppRow) {
  // Made once: rows with exactly one species of the table get its code.
  struct Codes {
    std::array<int, kSppRows> code{};
    std::array<int, kSppRows> species{};
    Codes() {
      for (const SpeciesEntry& entry : AllSpecies()) {
        // Entries without a valid row are skipped, as they would index outside the arrays or land
        // in row 0, which is no species row.
        if (entry.sppRow <= 0 || entry.sppRow >= kSppRows) continue;
        ++species[entry.sppRow];
        // Later species overwrite earlier ones in a shared row. That does no harm, because the
        // loop below clears every row whose count is not 1.
        code[entry.sppRow] = entry.code;
      }
      for (int row = 0; row < kSppRows; ++row)
        if (species[row] != 1) code[row] = 0;
    }
  };
  static const Codes kCodes;
  return sppRow > 0 && sppRow < kSppRows ? kCodes.code[sppRow] : 0;
}

// Blanks are not trimmed, so " 5" and "5 ft" both give none, while "1e3" gives 1000.
std::optional<double> AttributeNumber(std::string_view text) {
  // std::from_chars accepts a minus sign but no leading plus, so one plus is removed by hand. The
  // second check keeps "+-5" from being read as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Stopping before the end of the text means something other than a number follows. The finite
  // check is needed because from_chars also accepts "inf" and "nan".
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

}  // namespace grove
