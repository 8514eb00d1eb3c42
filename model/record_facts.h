#pragma once
// What a run tells of its records besides the tables: how many the model took, on how many
// plots, the values of the trees' columns 2 and 3, the records of species the model has no
// equations for, and the records it left out. Gathered while the projections walk the records, so that a big file's
// records need not stay in memory for the reports.

#include <array>
#include <cstddef>
#include <vector>

#include "input/record_pieces.h"
#include "input/records.h"

namespace grove {

inline constexpr int kMixedSpeciesRow = 1;  // the major species row without equations of its own

// The records of one species code whose major species row has no equations: counted before
// the harvest, 0 at years 10 and 21. Per acre, each record added in file order.
struct NotProjectedSpecies {
  int code = 0;
  int records = 0;
  double stemsPerAcre = 0.0;
  double basalAreaPerAcre = 0.0;  // trees only
  bool operator==(const NotProjectedSpecies&) const = default;
};

struct RecordFacts {
  std::size_t records = 0;  // known species
  int plots = 0;            // runs of one plot number among those records
  bool ownExpansions = false;  // some record carries its own expansion (PlotFile::expansions)
  // The lowest and highest column 2 and column 3 (trees: stand age and site index).
  int column2Low = 0, column2High = 0, column3Low = 0, column3High = 0;
  std::array<int, 38> sppRecords{};  // records per individual species row
  std::vector<NotProjectedSpecies> notProjected;  // in order of first appearance
  // The records a walk left out (RecordPiece::leftOut; code -1), per acre in file order.
  NotProjectedSpecies leftOut{-1};
  bool operator==(const RecordFacts&) const = default;
};

// The facts of every record of `pieces`, a file of total plot area `area`.
RecordFacts GatherRecordFacts(RecordPieces<TreeRecord>& pieces, double area);
RecordFacts GatherRecordFacts(RecordPieces<ReproRecord>& pieces, double area);

}  // namespace grove
