#pragma once
// The model's state: the records of the last inventory files read, the run totals and every
// result table. It outlives a run; each run replaces what its steps compute and leaves the rest
// as the last run that computed it left it. Every table knows the run that computed it.

#include <array>
#include <vector>

#include "input/records.h"
#include "model/record_facts.h"
#include "model/result_table.h"

namespace grove {

// Selection codes, as the option controls hand them to the model.
enum Grouping : int { kMaj = 0, kSpp = 1, kOak = 2 };
enum Metric : int { kStm = 0, kBas = 1, kStk = 2 };

enum class Period { Preharvest, Year5, Year10, Year21 };
enum class Origin { Stand, Sprout, Repro };  // Stand: the preharvest overstory

// Rows of each row set: row 0 holds the class midpoints, the last row is the total row.
inline constexpr int kMajRows = 15, kSppRows = 38, kOakRows = 8;
inline constexpr int kMajTotalRow = 14, kSppTotalRow = 37, kOakTotalRow = 7;
int RowCount(int grouping);  // 15, 38, 8; 0 for a grouping outside 0..2
int TotalRow(int grouping);  // 14, 37, 7; -1 outside 0..2

// Classes of a period: 25 for preharvest and year 5, 10 for years 10 and 21.
int ClassCount(Period period);

struct TableSlot {
  ResultTable table;
  int run = 0;  // number of the run that computed the table; 0: not computed yet
  bool computed() const { return run != 0; }
};

struct Model {
  int RunNumber = 0;  // the current (or last) run; runs are numbered from 1

  // Tree plot file of the last run that read one. The expansions are empty, or one per record
  // for an inventory that gives each record its own (PlotFile::expansions). A big file's
  // records are not kept (PlotFile::source): then only the facts tell of them.
  std::vector<TreeRecord> TreeRecords;
  RecordFacts TreeFacts;
  std::vector<double> TreeExpansions;
  int TreePlotCount = 0;
  double TotalPlotArea = 0.0;

  // Advanced reproduction plot file of the last run that read one.
  std::vector<ReproRecord> ReproRecords;
  RecordFacts ReproFacts;
  std::vector<double> ReproExpansions;
  double TotalReproPlotArea = 0.0;

  // Records per individual species row of the run's files together; SPP rows with 0 are not
  // reported. Entry 37 (the total row) is set to 1 so that the total row is always written.
  std::array<int, kSppRows> SpeciesRecordCount{};

  TableSlot PreStmMaj, PreStmSpp, PreStmOak;
  TableSlot PreBasMaj, PreBasSpp, PreBasOak;
  TableSlot PreStkMaj, PreStkSpp, PreStkOak;
  TableSlot Yr5SproutStmMaj, Yr5SproutStmSpp, Yr5SproutStmOak;

  TableSlot Yr10SproutStmMaj, Yr10SproutStmSpp, Yr10SproutStmOak;
  TableSlot Yr10SproutBasMaj, Yr10SproutBasSpp, Yr10SproutBasOak;
  TableSlot Yr10SproutStkMaj, Yr10SproutStkSpp, Yr10SproutStkOak;
  TableSlot Yr10ReproStmMaj, Yr10ReproStmSpp, Yr10ReproStmOak;
  TableSlot Yr10ReproBasMaj, Yr10ReproBasSpp, Yr10ReproBasOak;
  TableSlot Yr10ReproStkMaj, Yr10ReproStkSpp, Yr10ReproStkOak;
  TableSlot Yr10ReproFineMaj, Yr10ReproFineSpp;  // half-inch working tables for year 21

  TableSlot Yr21SproutStmMaj, Yr21SproutStmSpp, Yr21SproutStmOak;
  TableSlot Yr21SproutBasMaj, Yr21SproutBasSpp, Yr21SproutBasOak;
  TableSlot Yr21SproutStkMaj, Yr21SproutStkSpp, Yr21SproutStkOak;
  TableSlot Yr21ReproStmMaj, Yr21ReproStmSpp, Yr21ReproStmOak;
  TableSlot Yr21ReproBasMaj, Yr21ReproBasSpp, Yr21ReproBasOak;
  TableSlot Yr21ReproStkMaj, Yr21ReproStkSpp, Yr21ReproStkOak;
};

// The report table of a period, origin, metric and grouping; nullptr for combinations that
// have no table (year 5 basal area, a preharvest table of an origin, codes outside 0..2).
// Preharvest tables have Origin::Stand, year 5 tables Origin::Sprout and metric kStm.
const TableSlot* FindTable(const Model& model, Period period, Origin origin, int metric,
                           int grouping);
TableSlot* FindTable(Model& model, Period period, Origin origin, int metric, int grouping);

// True when the model's current run computed `slot`: a table of an earlier run is another
// stand's, and is never reported, charted or grown on.
inline bool ComputedByThisRun(const Model& model, const TableSlot& slot) {
  return slot.computed() && slot.run == model.RunNumber && !slot.table.empty();
}

// Moves every table that `from`'s current run computed (report and working tables) into the
// same slot of `into`; the other tables of `into` stay.
void MoveTablesOfRun(Model& from, Model& into);

// A fresh table for `slot`, zero-filled with the row count of the grouping, marked as computed
// by the model's current run.
ResultTable& StartTable(Model& model, TableSlot& slot, int rows);

// Combined tables (years 10 and 21) are the advanced reproduction table plus the stump sprout
// table of the same year, metric and grouping, but only when both come from the same run: a
// run without a tree plot file shows the advanced reproduction values alone.
bool CombinedIncludesSprout(const Model& model, Period period, int metric, int grouping);

// The combined table, cell by cell; row 0 holds the advanced reproduction table's midpoints.
// An empty table when the advanced reproduction table was never computed.
ResultTable CombinedTable(const Model& model, Period period, int metric, int grouping);

}  // namespace grove
