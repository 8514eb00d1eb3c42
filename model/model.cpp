/*
 * Finds a model's report tables by period, origin, metric and grouping through one constant list
 * of member pointers, which serves both const and non-const models. The same list drives the move
 * of a run's tables from one model to another. A table gets its run number when it is started, so
 * RunNumber must be set before that. The stored number later decides whether a table is moved and
 * whether stump sprouts are added to a combined table.
 */
#include "model/model.h"

#include <utility>

namespace grove {
namespace {

// The member pointer names a slot without tying it to one model, so the list can be a compile-time
// constant and is applied to a given model with `model.*slot`.
struct CatalogueEntry {
  Period period;
  Origin origin;
  int metric;
  int grouping;
  TableSlot Model::*slot;
};

using P = Period;
using O = Origin;

// Every report table of the model, by period, origin, metric and grouping.
constexpr CatalogueEntry kCatalogue[] = {
    {P::Preharvest, O::Stand, kStm, kMaj, &Model::PreStmMaj},
    {P::Preharvest, O::Stand, kStm, kSpp, &Model::PreStmSpp},
    {P::Preharvest, O::Stand, kStm, kOak, &Model::PreStmOak},
    {P::Preharvest, O::Stand, kBas, kMaj, &Model::PreBasMaj},
    {P::Preharvest, O::Stand, kBas, kSpp, &Model::PreBasSpp},
    {P::Preharvest, O::Stand, kBas, kOak, &Model::PreBasOak},
    {P::Preharvest, O::Stand, kStk, kMaj, &Model::PreStkMaj},
    {P::Preharvest, O::Stand, kStk, kSpp, &Model::PreStkSpp},
    {P::Preharvest, O::Stand, kStk, kOak, &Model::PreStkOak},
    {P::Year5, O::Sprout, kStm, kMaj, &Model::Yr5SproutStmMaj},
    {P::Year5, O::Sprout, kStm, kSpp, &Model::Yr5SproutStmSpp},
    {P::Year5, O::Sprout, kStm, kOak, &Model::Yr5SproutStmOak},

    {P::Year10, O::Sprout, kStm, kMaj, &Model::Yr10SproutStmMaj},
    {P::Year10, O::Sprout, kStm, kSpp, &Model::Yr10SproutStmSpp},
    {P::Year10, O::Sprout, kStm, kOak, &Model::Yr10SproutStmOak},
    {P::Year10, O::Sprout, kBas, kMaj, &Model::Yr10SproutBasMaj},
    {P::Year10, O::Sprout, kBas, kSpp, &Model::Yr10SproutBasSpp},
    {P::Year10, O::Sprout, kBas, kOak, &Model::Yr10SproutBasOak},
    {P::Year10, O::Sprout, kStk, kMaj, &Model::Yr10SproutStkMaj},
    {P::Year10, O::Sprout, kStk, kSpp, &Model::Yr10SproutStkSpp},
    {P::Year10, O::Sprout, kStk, kOak, &Model::Yr10SproutStkOak},
    {P::Year10, O::Repro, kStm, kMaj, &Model::Yr10ReproStmMaj},
    {P::Year10, O::Repro, kStm, kSpp, &Model::Yr10ReproStmSpp},
    {P::Year10, O::Repro, kStm, kOak, &Model::Yr10ReproStmOak},
    {P::Year10, O::Repro, kBas, kMaj, &Model::Yr10ReproBasMaj},
    {P::Year10, O::Repro, kBas, kSpp, &Model::Yr10ReproBasSpp},
    {P::Year10, O::Repro, kBas, kOak, &Model::Yr10ReproBasOak},
    {P::Year10, O::Repro, kStk, kMaj, &Model::Yr10ReproStkMaj},
    {P::Year10, O::Repro, kStk, kSpp, &Model::Yr10ReproStkSpp},
    {P::Year10, O::Repro, kStk, kOak, &Model::Yr10ReproStkOak},

    {P::Year21, O::Sprout, kStm, kMaj, &Model::Yr21SproutStmMaj},
    {P::Year21, O::Sprout, kStm, kSpp, &Model::Yr21SproutStmSpp},
    {P::Year21, O::Sprout, kStm, kOak, &Model::Yr21SproutStmOak},
    {P::Year21, O::Sprout, kBas, kMaj, &Model::Yr21SproutBasMaj},
    {P::Year21, O::Sprout, kBas, kSpp, &Model::Yr21SproutBasSpp},
    {P::Year21, O::Sprout, kBas, kOak, &Model::Yr21SproutBasOak},
    {P::Year21, O::Sprout, kStk, kMaj, &Model::Yr21SproutStkMaj},
    {P::Year21, O::Sprout, kStk, kSpp, &Model::Yr21SproutStkSpp},
    {P::Year21, O::Sprout, kStk, kOak, &Model::Yr21SproutStkOak},
    {P::Year21, O::Repro, kStm, kMaj, &Model::Yr21ReproStmMaj},
    {P::Year21, O::Repro, kStm, kSpp, &Model::Yr21ReproStmSpp},
    {P::Year21, O::Repro, kStm, kOak, &Model::Yr21ReproStmOak},
    {P::Year21, O::Repro, kBas, kMaj, &Model::Yr21ReproBasMaj},
    {P::Year21, O::Repro, kBas, kSpp, &Model::Yr21ReproBasSpp},
    {P::Year21, O::Repro, kBas, kOak, &Model::Yr21ReproBasOak},
    {P::Year21, O::Repro, kStk, kMaj, &Model::Yr21ReproStkMaj},
    {P::Year21, O::Repro, kStk, kSpp, &Model::Yr21ReproStkSpp},
    {P::Year21, O::Repro, kStk, kOak, &Model::Yr21ReproStkOak},
};

// Scans the list for an exact match of all four keys. Year 5 with kBas, for example, matches no
// entry and gives a null member pointer.
TableSlot Model::*FindSlot(Period period, Origin origin, int metric, int grouping) {
  for (const CatalogueEntry& entry : kCatalogue) {
    if (entry.period == period && entry.origin == origin && entry.metric == metric &&
        entry.grouping == grouping) {
      return entry.slot;
    }
  }
  return nullptr;
}

}  // namespace

// The counts include the midpoint row and the total row, so the 15 rows of kMaj leave rows 1 to 13
// for members.
int RowCount(int grouping) {
  switch (grouping) {
    case kMaj: return kMajRows;
    case kSpp: return kSppRows;
    case kOak: return kOakRows;
    default: return 0;
  }
}

// An unknown grouping has 0 rows and so gives -1, which must not be used as an index.
int TotalRow(int grouping) { return RowCount(grouping) - 1; }

// The count also places the total column, which follows the last class: column 26 for 25 classes,
// column 11 for 10.
int ClassCount(Period period) {
  return period == Period::Preharvest || period == Period::Year5 ? 25 : 10;
}

// The result points into `model` and is null only for a combination without a table. A slot that
// was never computed is still returned, so callers check its run as well.
const TableSlot* FindTable(const Model& model, Period period, Origin origin, int metric,
                           int grouping) {
  TableSlot Model::*slot = FindSlot(period, origin, metric, grouping);
  // The null test comes first because applying a null member pointer to an object is undefined
  // behaviour.
  return slot ? &(model.*slot) : nullptr;
}

TableSlot* FindTable(Model& model, Period period, Origin origin, int metric, int grouping) {
  TableSlot Model::*slot = FindSlot(period, origin, metric, grouping);
  return slot ? &(model.*slot) : nullptr;
}

// Each moved slot brings its run number along, but `into.RunNumber` is not changed here. The
// tables count as the current run's in `into` only if its RunNumber equals that of `from`.
void MoveTablesOfRun(Model& from, Model& into) {
  const auto move = [&](TableSlot Model::*slot) {
    if (ComputedByThisRun(from, from.*slot))
      into.*slot = std::move(from.*slot);
  };
  for (const CatalogueEntry& entry : kCatalogue) move(entry.slot);
  // The half-inch working tables have no entry in kCatalogue, so they are named here; otherwise
  // they would stay behind in `from`.
  move(&Model::Yr10ReproFineMaj);
  move(&Model::Yr10ReproFineSpp);
}

// The slot is stamped before its cells are filled, so computed() is already true while the caller
// still writes through the returned reference.
ResultTable& StartTable(Model& model, TableSlot& slot, int rows) {
  slot.table = NewTable(rows, kTableColumns);
  slot.run = model.RunNumber;
  return slot.table;
}

// The two slots are compared with each other, not with the model's RunNumber. The computed() test
// is needed because two slots that were never computed both hold run 0 and would otherwise match.
bool CombinedIncludesSprout(const Model& model, Period period, int metric, int grouping) {
  const TableSlot* repro = FindTable(model, period, Origin::Repro, metric, grouping);
  const TableSlot* sprout = FindTable(model, period, Origin::Sprout, metric, grouping);
  return repro && sprout && repro->computed() && sprout->run == repro->run;
}

ResultTable CombinedTable(const Model& model, Period period, int metric, int grouping) {
  const TableSlot* repro = FindTable(model, period, Origin::Repro, metric, grouping);
  if (!repro || !repro->computed()) return {};
  ResultTable combined = repro->table;
  if (CombinedIncludesSprout(model, period, metric, grouping)) {
    const ResultTable& sprout =
        FindTable(model, period, Origin::Sprout, metric, grouping)->table;
    // Row 0 is skipped because adding the midpoints would double them, a midpoint of 3 becoming 6.
    // The total row and total column are added like other cells, so the totals need no second
    // pass.
    for (int r = 1; r < combined.rows(); ++r)
      for (int c = 0; c < combined.cols(); ++c) combined(r, c) += sprout(r, c);
  }
  return combined;
}

}  // namespace grove
