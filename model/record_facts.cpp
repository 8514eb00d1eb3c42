/*
 * Takes all the facts in one pass over the pieces, through a template that serves both record
 * types. The previous plot number and the index of species codes outlive each piece, so a plot or
 * species split between two pieces is not counted twice. The result depends on the pieces arriving
 * in file order.
 */
#include "model/record_facts.h"

#include <algorithm>
#include <unordered_map>

#include "model/model.h"
#include "model/per_acre.h"

namespace grove {
namespace {

template <class Record>
RecordFacts Gather(RecordPieces<Record>& pieces, double area) {
  RecordFacts facts;
  // The header writes this size as a plain 38; if kSppRows changes, the build stops here.
  static_assert(std::tuple_size_v<decltype(facts.sppRecords)> == kSppRows);
  std::unordered_map<int, std::size_t> notProjectedIndex;
  int previousPlot = 0;
  const auto add = [area](NotProjectedSpecies& species, const Record& record, double expansion) {
    ++species.records;
    species.stemsPerAcre += PerAcre(1.0, expansion, area);
    // A record type without dbh leaves the basal area at 0. A 10-inch tree without its own
    // expansion, on 0.5 acre in all, adds 0.5454 / 0.5 = 1.0908.
    if constexpr (requires { record.dbh; })
      species.basalAreaPerAcre += PerAcre(0.005454 * (record.dbh * record.dbh), expansion, area);
  };
  const auto walk = [&](const Record& record, double expansion) {
    // Plots start wherever the plot number changes from the record before, as the readers
    // count them for the plot areas.
    if (facts.records == 0 || record.plotNumber != previousPlot) ++facts.plots;
    // Plot numbers 1, 1, 2, 1 make 3 plots: a number that returns counts again.
    previousPlot = record.plotNumber;
    // Seeds the bounds from the first record, as the initial 0 would otherwise remain the low of
    // positive values. This must come before the count goes up.
    if (facts.records == 0) {
      facts.column2Low = facts.column2High = record.column2;
      facts.column3Low = facts.column3High = record.column3;
    }
    facts.column2Low = std::min(facts.column2Low, record.column2);
    facts.column2High = std::max(facts.column2High, record.column2);
    facts.column3Low = std::min(facts.column3Low, record.column3);
    facts.column3High = std::max(facts.column3High, record.column3);
    ++facts.records;
    facts.ownExpansions = facts.ownExpansions || expansion > 0.0;
    ++facts.sppRecords[record.sppRow];
    if (record.majRow != kMixedSpeciesRow) return;
    // The size before the push is the position a new code will take; a known code keeps its old
    // one.
    const auto [found, added] =
        notProjectedIndex.try_emplace(record.speciesCode, facts.notProjected.size());
    if (added) facts.notProjected.push_back({record.speciesCode});
    add(facts.notProjected[found->second], record, expansion);
  };
  ForEachPiece(pieces, [&](const RecordPiece<Record>& piece) {
    // Without expansions, 0.0 makes PerAcre divide by the area.
    const bool expanded = !piece.expansions.empty();
    for (std::size_t i = 0; i < piece.records.size(); ++i)
      walk(piece.records[i], expanded ? piece.expansions[i] : 0.0);
    // Records left out have no expansion of their own: they come from a file.
    for (const Record& record : piece.leftOut) add(facts.leftOut, record, 0.0);
  });
  return facts;
}

}  // namespace

RecordFacts GatherRecordFacts(RecordPieces<TreeRecord>& pieces, double area) {
  return Gather(pieces, area);
}

RecordFacts GatherRecordFacts(RecordPieces<ReproRecord>& pieces, double area) {
  return Gather(pieces, area);
}

}  // namespace grove
