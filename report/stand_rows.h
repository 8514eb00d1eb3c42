#pragma once
// One stand's results in long form, as the stand database, its CSV tables and the library
// hand them out: the result cells, the summary, the warnings and what the run used. Made from
// the stand's finished model and what reading the stand saw; no file, no display.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/readers.h"
#include "input/stand_note.h"
#include "model/model.h"

namespace grove {

enum class ResultOrigin : std::uint8_t { Overstory, Sprout, Repro, Combined };

// One cell of a result table. Only cells that are not 0 are made, and each table's grand
// total (the total row's TOTAL column) even when it is 0: a cell that is not there is 0.
struct ResultCell {
  Period period;
  ResultOrigin origin;
  std::uint8_t metric;       // kStm, kBas, kStk
  std::uint8_t grouping;     // kMaj, kSpp, kOak
  std::uint8_t row;          // the model table's row: 1 the first member row, last the total
  std::uint8_t classNumber;  // 1..n; n+1 the TOTAL column
  bool isTotalRow;
  bool isTotalClass;
  int spcd;                  // species code of an individual species row; 0: none
  double midpoint;           // NaN for the TOTAL column
  double value;
};

// One row of the stand's summary: the OAK table totals of a year and origin.
struct SummaryRow {
  Period period;
  ResultOrigin origin;
  double stemsPerAcre;
  double basalAreaPerAcre;   // NaN for year 5, which has no basal area
  double stockingPercent;    // NaN for year 5
  // White oak and red oak groups' stocking over all stocking, in percent; NaN without stocking.
  double oakSharePercent;
  // Of the stand's preharvest basal area, the percent left out with species the species table
  // lacks; the same on every row of a stand, NaN without trees.
  double basalAreaLeftOutPercent;
};

// One row of the warning table, one per kind and species code:
//   trees_not_in_species_table, repro_not_in_species_table: records of a code the species
//     table lacks, left out (records, stems and basal area per acre they stood for);
//   trees_not_projected, repro_not_projected: a species of the table without equations of its
//     own (MIXED SPECIES): counted before the harvest, 0 at years 10 and 21;
//   no_repro_stems: an advanced reproduction plot file without stems;
//   default_stand_age, default_site_index, trees_left_out, seedlings_left_out,
//   site_index_species_not_oak: from forest inventory tables.
struct WarningRow {
  std::string kind;
  int code = -1;             // -1: none
  long long records = -1;    // -1: none
  double stemsPerAcre = NAN;
  double basalAreaPerAcre = NAN;
  std::string message;
};

// What the run used for the stand.
struct InputsUsed {
  bool hasTrees = false;  // the stand's tree records were read and projected
  bool hasRepro = false;  // its advanced reproduction records were
  int treeRecords = -1, reproRecords = -1;                // records read; -1: not read
  int treeRecordsUsed = -1, reproRecordsUsed = -1;
  int treeRecordsLeftOut = -1, reproRecordsLeftOut = -1;
  int plots = -1, reproPlots = -1;
  double plotAreaAcres = NAN, reproPlotAreaAcres = NAN;  // NaN: per-record expansion
  std::optional<int> standAge, siteIndex;  // none: unknown, or not one value for the stand
  bool standAgeDefault = false, siteIndexDefault = false;
  std::optional<int> siteIndexSpecies;     // the species the site index was measured on
};

struct StandRows {
  InputsUsed inputs;
  std::vector<ResultCell> cells;
  std::vector<SummaryRow> summary;
  std::vector<WarningRow> warnings;
};

// What reading one inventory of the stand saw, beyond the records the model holds.
struct InventoryFacts {
  std::string path;  // names the inventory in messages
  int records = -1;  // read, known species and left out; -1: not read
  int plots = -1;
  double plotAreaAcres = NAN;
  std::vector<LeftOutSpecies> leftOutSpecies;
  // Trees the run left out for a dbh the model cannot take (code -1; records 0: none).
  LeftOutSpecies beyondTheModel{-1};
};

template <class Record>
InventoryFacts FactsOf(const std::string& path, const PlotFile<Record>& file) {
  return {path, static_cast<int>(file.recordCount()) + file.unknownRecordCount, file.plotCount,
          file.totalPlotArea, file.leftOutSpecies};
}

struct StandFacts {
  InventoryFacts trees, repro;
  std::vector<StandNote> notes;
  // Given by the stand's maker (forest inventory tables); none: read from the tree records.
  std::optional<int> standAge, siteIndex;
  bool standAgeDefault = false, siteIndexDefault = false;
  std::optional<int> siteIndexSpecies;
};

// kAll: the cells that are not 0 and each table's grand total; kDense: every cell of every
// row and class, zeros too (for libraries whose users sum or average a table's cells);
// kNone: no cell.
enum class CellsWanted { kAll, kDense, kNone };

// The long form of the stand that `model`'s current run computed.
StandRows MakeStandRows(const Model& model, const StandFacts& facts,
                        CellsWanted cells = CellsWanted::kAll);

// Names as the database writes them.
int YearOf(Period period);                       // 0, 5, 10, 21
const char* OriginName(ResultOrigin origin);     // overstory, sprout, repro, combined
const char* MetricName(int metric);              // stm, bas, stk
const char* GroupingName(int grouping);          // maj, spp, oak
const char* ClassUnit(Period period);            // ft for the year-5 height classes, else in
// Each metric's unit, as the stand database's unit table and the libraries' results give it.
struct MetricUnit {
  const char* metric;
  const char* unit;
  const char* meaning;
};
inline constexpr MetricUnit kMetricUnits[] = {
    {"stm", "trees/acre", "stem density: trees per acre"},
    {"bas", "sq ft/acre", "basal area: square feet per acre"},
    {"stk", "percent", "stocking: percent of full stocking"},
};
// The row's label as the reports print it, without the padding.
const char* TrimmedRowLabel(int grouping, int row);
// The species code of an individual species row; 0 for a row without one species.
int SpeciesCodeOfRow(int sppRow);
// An attribute's text as a number (value_number): the whole text a finite decimal number,
// else none (also for an empty text).
std::optional<double> AttributeNumber(std::string_view text);

}  // namespace grove
