/*
 * Reads the PLOT, COND, TREE and SEEDLING tables from a source and checks that the keys of each
 * row lead to a row already read. The order of reading is therefore fixed: plots fill the map that
 * conditions are checked against, and conditions fill the map that tree and seedling rows are
 * checked against. Tree and seedling rows are either kept in memory or only located, as ranges per
 * wanted condition that ReadConditionRows reads later. A bad key or a repeated row ends the read
 * and leaves just the error, while a bad value is noted on its own row and reading goes on.
 */
#include "fia/fia_tables.h"

#include <algorithm>
#include <unordered_map>

namespace grove {
namespace {

// ReadPlots takes these by position, c[0] to c[6], so the order here and the indexes there must
// change together.
constexpr FiaColumn kPlotColumns[] = {{"CN"},    {"STATECD"}, {"COUNTYCD"}, {"PLOT"},
                                      {"INVYR"}, {"LAT"},     {"LON"}};
// ReadConditions relies on this order: SISP is cell 10, the disturbance codes are cells 12 to 14
// and the treatment codes 15 to 17.
constexpr FiaColumn kConditionColumns[] = {
    {"CN"},       {"PLT_CN"}, {"CONDID"}, {"COND_STATUS_CD"}, {"CONDPROP_UNADJ"}, {"FORTYPCD"},
    {"OWNGRPCD"}, {"STDAGE"}, {"SICOND"}, {"SIBASE"},         {"SISP", true},
    {"PROP_BASIS", true}, {"DSTRBCD1", true}, {"DSTRBCD2", true}, {"DSTRBCD3", true},
    {"TRTCD1", true},     {"TRTCD2", true},   {"TRTCD3", true}};
// Also the cell at which the extra columns start: with 18 fixed columns the first extra one is
// c[18].
constexpr std::size_t kConditionFixedColumns = std::size(kConditionColumns);
constexpr std::size_t kPlotFixedColumns = std::size(kPlotColumns);
// CN last: tables written without it are still read, without the check of repeated rows.
constexpr FiaColumn kTreeColumns[] = {{"PLT_CN"},   {"CONDID"}, {"SUBP"}, {"TREE"},
                                      {"STATUSCD"}, {"SPCD"},   {"DIA"},  {"TPA_UNADJ"},
                                      {"CN", true}};
constexpr FiaColumn kSeedlingColumns[] = {{"PLT_CN"},         {"CONDID"},    {"SUBP"}, {"SPCD"},
                                          {"TREECOUNT_CALC"}, {"TPA_UNADJ"}, {"CN", true}};
constexpr FiaColumn kCnColumn[] = {{"CN"}};

// Taking the array by reference lets N be deduced, so the length follows the column list when a
// column is added.
template <std::size_t N>
FiaColumns Columns(const FiaColumn (&columns)[N]) {
  return FiaColumns(columns, N);
}

// The fixed columns, then the extra ones (whose names `extra` keeps alive).
template <std::size_t N>
std::vector<FiaColumn> WithExtra(const FiaColumn (&columns)[N],
                                 const std::vector<std::string>& extra) {
  // Only the name pointers are copied from `extra`, so its strings must neither change nor go away
  // while the result is in use.
  std::vector<FiaColumn> all(columns, columns + N);
  for (const std::string& name : extra) all.push_back({name.c_str()});
  return all;
}

// The values stay text and keep the order of the requested names, so value i belongs to extra
// column i.
std::vector<std::string> ExtraValues(const FiaCell* cells, std::size_t count) {
  std::vector<std::string> values;
  values.reserve(count);
  for (std::size_t i = 0; i < count; ++i) values.push_back(CellText(cells[i]));
  return values;
}

// The rows of TREE and SEEDLING, in one shape for both tables.
struct RowTable {
  const char* name;
  FiaColumns columns;
  // Position of CN within `columns`, 8 for TREE and 6 for SEEDLING; it must move when a column is
  // put before CN.
  std::size_t cnColumn;
  const char* what;  // "tree", "seedling row"
};
// ReadRows tells the two tables apart by the address of these objects, so they must be passed
// themselves and not as copies.
const RowTable kTreeTable{"TREE", Columns(kTreeColumns), 8, "tree"};
const RowTable kSeedlingTable{"SEEDLING", Columns(kSeedlingColumns), 6, "seedling row"};

// Expects `key` to have been read from c[0] and c[1] by KeyOf already. A value that does not read
// is noted in the tree's own error, so one bad DIA does not stop the table.
FiaTree TreeOf(const FiaCell* c, const FiaPlace& at, const ConditionKey& key) {
  FiaTree tree;
  tree.pltCn = key.plot;
  tree.condid = key.condid;
  std::string& error = tree.error;
  tree.subplot = CellInt(c[2], at, "SUBP", error);
  tree.tree = CellInt(c[3], at, "TREE", error);
  tree.status = CellInt(c[4], at, "STATUSCD", error);
  tree.species = CellInt(c[5], at, "SPCD", error);
  tree.dia = CellReal(c[6], at, "DIA", error);
  tree.tpa = CellReal(c[7], at, "TPA_UNADJ", error);
  return tree;
}

FiaSeedling SeedlingOf(const FiaCell* c, const FiaPlace& at, const ConditionKey& key) {
  FiaSeedling seedling;
  seedling.pltCn = key.plot;
  seedling.condid = key.condid;
  std::string& error = seedling.error;
  seedling.subplot = CellInt(c[2], at, "SUBP", error);
  seedling.species = CellInt(c[3], at, "SPCD", error);
  seedling.count = CellReal(c[4], at, "TREECOUNT_CALC", error);
  seedling.tpa = CellReal(c[5], at, "TPA_UNADJ", error);
  return seedling;
}

// PLT_CN and CONDID of a TREE or SEEDLING row; false with `error` set when they do not read.
bool KeyOf(const FiaCell* c, const FiaPlace& at, ConditionKey& key, std::string& error) {
  // The result is whether `error` is empty after both reads, so it must be empty on entry or a
  // good key would be refused.
  key.plot = RequiredWhole(c[0], at, "PLT_CN", error);
  key.condid = RequiredInt(c[1], at, "CONDID", error);
  return error.empty();
}

// Holds the key maps between the passes over the tables. The source, the tables, the cancel flag
// and the extra names are borrowed and must outlive the reader.
class TableReader {
 public:
  TableReader(FiaSource& source, FiaTables& tables, const std::atomic<bool>* cancel,
              const FiaExtraColumns& extra)
      : source_(source),
        tables_(tables),
        cancel_(cancel),
        extra_(extra),
        plotColumns_(WithExtra(kPlotColumns, extra.plot)),
        conditionColumns_(WithExtra(kConditionColumns, extra.condition)) {}

  bool ReadPlots() {
    return Read("PLOT", plotColumns_, [this](const FiaCell* c, const FiaPlace& at) {
      FiaPlot plot;
      // Key columns report straight into the table's error, which ends the read; LAT and LON below
      // report into the plot's error and let it go on.
      std::string& key = tables_.error;
      plot.cn = RequiredWhole(c[0], at, "CN", key);
      plot.statecd = RequiredInt(c[1], at, "STATECD", key);
      plot.countycd = RequiredInt(c[2], at, "COUNTYCD", key);
      plot.plot = RequiredInt(c[3], at, "PLOT", key);
      plot.invyr = RequiredInt(c[4], at, "INVYR", key);
      if (!key.empty()) return false;
      plot.lat = CellReal(c[5], at, "LAT", plot.error);
      plot.lon = CellReal(c[6], at, "LON", plot.error);
      plot.extra = ExtraValues(c + kPlotFixedColumns, extra_.plot.size());
      // The size is taken before the push_back, so it is the index this plot is about to get.
      if (!plots_.emplace(plot.cn, tables_.plots.size()).second)
        return Fail(at, "CN", "a second plot with this CN");
      tables_.plots.push_back(std::move(plot));
      return true;
    });
  }

  bool ReadConditions() {
    return Read("COND", conditionColumns_, [this](const FiaCell* c, const FiaPlace& at) {
      FiaCondition condition;
      std::string& key = tables_.error;
      condition.cn = RequiredWhole(c[0], at, "CN", key);
      condition.pltCn = RequiredWhole(c[1], at, "PLT_CN", key);
      condition.condid = RequiredInt(c[2], at, "CONDID", key);
      if (!key.empty()) return false;
      if (!plots_.count(condition.pltCn)) return Fail(at, "PLT_CN", "no plot in PLOT with this CN");
      // -1 stands for a condition that is known but not wanted; Want replaces it for those the
      // filter accepts.
      if (!conditions_.emplace(ConditionKey{condition.pltCn, condition.condid}, -1).second)
        return Fail(at, "CONDID", "a second condition with this number on the plot");
      std::string& error = condition.error;
      condition.status = CellInt(c[3], at, "COND_STATUS_CD", error);
      condition.proportion = CellReal(c[4], at, "CONDPROP_UNADJ", error);
      condition.forestType = CellInt(c[5], at, "FORTYPCD", error);
      condition.ownerGroup = CellInt(c[6], at, "OWNGRPCD", error);
      condition.standAge = CellInt(c[7], at, "STDAGE", error);
      condition.siteIndex = CellInt(c[8], at, "SICOND", error);
      condition.siteIndexBaseAge = CellInt(c[9], at, "SIBASE", error);
      condition.siteIndexSpecies = CellInt(c[10], at, "SISP", error);
      condition.propBasis = CellText(c[11]);
      static constexpr const char* kDisturbance[] = {"DSTRBCD1", "DSTRBCD2", "DSTRBCD3"};
      static constexpr const char* kTreatment[] = {"TRTCD1", "TRTCD2", "TRTCD3"};
      for (int i = 0; i < 3; ++i) {
        // For i = 1 this reads DSTRBCD2 from c[13], and the next line reads TRTCD2 from c[16].
        condition.disturbance[i] = CellInt(c[12 + i], at, kDisturbance[i], error);
        condition.treatment[i] = CellInt(c[15 + i], at, kTreatment[i], error);
      }
      condition.extra = ExtraValues(c + kConditionFixedColumns, extra_.condition.size());
      tables_.conditions.push_back(std::move(condition));
      return true;
    });
  }

  // Marks the conditions whose rows are indexed, in the order of COND.
  void Want(const FiaConditionFilter& wanted, FiaTableIndex& index) {
    // Setting this pointer is what switches ReadRows from keeping rows to recording ranges, so
    // Want must run after ReadConditions and before ReadRows.
    index_ = &index;
    for (std::size_t i = 0; i < tables_.conditions.size(); ++i) {
      const FiaCondition& condition = tables_.conditions[i];
      // at() finds the plot for every condition, because ReadConditions refuses one whose plot is
      // not in the map.
      const FiaPlot& plot = tables_.plots[plots_.at(condition.pltCn)];
      if (!wanted(plot, condition)) continue;
      // If conditions 2 and 5 of COND are wanted, index.conditions becomes {2, 5} and the map
      // gives them 0 and 1, which are also their places in index.rows.
      conditions_[{condition.pltCn, condition.condid}] = static_cast<int>(index.conditions.size());
      index.conditions.push_back(i);
    }
    // Each wanted condition gets an entry, which stays empty when it has no tree or seedling rows.
    index.rows.resize(index.conditions.size());
  }

  // TREE or SEEDLING: every row kept in `tables_`, or, once Want was called, only where the
  // rows of the wanted conditions lie.
  bool ReadRows(const RowTable& table) {
    // CNs are compared within one table only, so those of the table before must not remain.
    cns_.clear();
    // Must start at -1 for each table: the first row of a condition then opens a range, and
    // runs.back() is never asked of an empty list.
    int previous = -1;  // the wanted condition of the row before
    const bool read = Read(table.name, table.columns, [&](const FiaCell* c, const FiaPlace& at) {
      ConditionKey key;
      if (!KeyOf(c, at, key, tables_.error)) return false;
      if (!plots_.count(key.plot)) return Fail(at, "PLT_CN", "no plot in PLOT with this CN");
      const auto condition = conditions_.find(key);
      if (condition == conditions_.end())
        return Fail(at, "CONDID", "no condition in COND with this number on the plot");
      // This error is dropped on purpose: a row whose CN gives no value is still read and only
      // left out of the check for repeats.
      std::string cnError;
      if (const std::optional<std::int64_t> cn = CellWhole(c[table.cnColumn], at, "CN", cnError))
        cns_.push_back(*cn);
      if (!index_) {
        if (&table == &kTreeTable) tables_.trees.push_back(TreeOf(c, at, key));
        else tables_.seedlings.push_back(SeedlingOf(c, at, key));
        return true;
      }
      const int wanted = condition->second;
      if (wanted >= 0) {
        FiaRowRuns& rows = index_->rows[static_cast<std::size_t>(wanted)];
        std::vector<FiaRowRange>& runs = &table == &kTreeTable ? rows.trees : rows.seedlings;
        // Rows of one condition that follow each other are one range.
        if (previous == wanted && runs.back().part == at.part) runs.back().end = at.end;
        else runs.push_back({at.begin, at.end, at.line, at.part});
      }
      // Set for unwanted rows too, so they break a range: wanted rows at 0-100 and 100-180 give
      // 0-180, but with a row of another condition between them they give two ranges.
      previous = wanted;
      return true;
    });
    return read && EachCnOnce(table);
  }

 private:
  template <class Visit>
  bool Read(const char* table, FiaColumns columns, Visit visit) {
    std::string error;
    const FiaRowVisitor visitor = [&](const FiaCell* c, const FiaPlace& at) {
      // Checked before every row, so a cancelled run stops within a table; a null pointer means
      // the read cannot be cancelled.
      if (cancel_ && cancel_->load()) {
        tables_.error = "cancelled";
        return false;
      }
      return visit(c, at);
    };
    const bool read = source_.ReadTable(table, columns, visitor, error);
    // An error set by the visitor wins over the source's, because it names the row and column or
    // says that the run was cancelled.
    if (!error.empty() && tables_.error.empty()) tables_.error = std::move(error);
    return read && tables_.error.empty();
  }

  bool Fail(const FiaPlace& at, const char* column, const std::string& why) {
    tables_.error = DescribePlace(at, column) + ": " + why;
    return false;
  }

  // A row given twice (a table joined from overlapping downloads) would count its trees
  // twice. The CNs are sorted to find one that comes twice; only then is the table read once
  // more for the two rows that hold it.
  bool EachCnOnce(const RowTable& table) {
    std::sort(cns_.begin(), cns_.end());
    // Sorting brings equal CNs side by side: {7, 3, 7} becomes {3, 7, 7}, and the search stops at
    // the first 7.
    const auto twice = std::adjacent_find(cns_.begin(), cns_.end());
    if (twice == cns_.end()) {
      cns_ = {};
      return true;
    }
    const std::int64_t cn = *twice;
    cns_ = {};
    long long first = 0;
    std::string ignored;
    Read(table.name, Columns(kCnColumn), [&](const FiaCell* c, const FiaPlace& at) {
      if (CellWhole(c[0], at, "CN", ignored) != cn) return true;
      if (first == 0) {
        first = at.line;
        return true;
      }
      return Fail(at, "CN", std::string("a second ") + table.what + " with this CN (the first is " +
                                at.lineWord + " " + std::to_string(first) + ")");
    });
    return false;
  }

  FiaSource& source_;
  FiaTables& tables_;
  const std::atomic<bool>* cancel_;
  const FiaExtraColumns& extra_;
  std::vector<FiaColumn> plotColumns_, conditionColumns_;
  FiaTableIndex* index_ = nullptr;
  std::unordered_map<std::int64_t, std::size_t> plots_;  // index in tables_.plots, by CN
  // By key: the index of the wanted condition, or -1.
  std::unordered_map<ConditionKey, int, ConditionKeyHash> conditions_;
  std::vector<std::int64_t> cns_;
};

// A table that could not be read leaves nothing but its error.
void KeepOnlyTheError(FiaTables& tables) {
  // Taken out first, because the reset on the next line would wipe it.
  const std::string error = std::move(tables.error);
  tables = FiaTables{};
  tables.error = error;
}

}  // namespace

// Calls no visitor and fails with a message, so ReadConditionRows returns false for a source that
// uses this version.
bool FiaSource::ReadRows(const char* table, FiaColumns, std::span<const FiaRowRange>,
                         const FiaRowVisitor&, std::string& error) const {
  error = TableName(table) + ": rows of this source cannot be read a second time";
  return false;
}

FiaTables ReadFiaTables(FiaSource& source, const FiaExtraColumns& extra) {
  FiaTables tables;
  tables.source = source.name();
  tables.treeTable = source.TableName("TREE");
  tables.seedlingTable = source.TableName("SEEDLING");
  TableReader reader(source, tables, nullptr, extra);
  // Each step runs only if the one before succeeded, as its keys are checked against maps that
  // must be complete.
  if (reader.ReadPlots() && reader.ReadConditions() && reader.ReadRows(kTreeTable))
    reader.ReadRows(kSeedlingTable);
  if (!tables.ok()) KeepOnlyTheError(tables);
  return tables;
}

// `wanted` is asked once per condition, after PLOT and COND are read in full. Values of tree and
// seedling rows are not parsed here, so a bad one shows only when ReadConditionRows reads the row.
FiaTableIndex IndexFiaTables(FiaSource& source, const FiaConditionFilter& wanted,
                             const std::atomic<bool>* cancel, const FiaExtraColumns& extra) {
  FiaTableIndex index;
  FiaTables& tables = index.tables;
  tables.source = source.name();
  tables.treeTable = source.TableName("TREE");
  tables.seedlingTable = source.TableName("SEEDLING");
  TableReader reader(source, tables, cancel, extra);
  if (reader.ReadPlots() && reader.ReadConditions()) {
    reader.Want(wanted, index);
    if (reader.ReadRows(kTreeTable)) reader.ReadRows(kSeedlingTable);
  }
  if (!tables.ok()) {
    KeepOnlyTheError(tables);
    // These hold positions in tables.conditions, which has just been emptied, so they must go with
    // it.
    index.conditions.clear();
    index.rows.clear();
  }
  return index;
}

bool ReadConditionRows(const FiaSource& source, const FiaRowRuns& runs, const ConditionKey& key,
                       std::vector<FiaTree>& trees, std::vector<FiaSeedling>& seedlings,
                       std::string& error) {
  // Clearing lets a caller reuse the same vectors for one condition after another. After a failure
  // they may hold part of the rows.
  trees.clear();
  seedlings.clear();
  // The rows must still be the condition's: a table changed since it was indexed must not
  // give a stand another's trees.
  const auto ofTheCondition = [&](const FiaCell* c, const FiaPlace& at) {
    ConditionKey found;
    std::string keyError;
    // The key read without error when the table was indexed, so one that no longer reads is also
    // reported as a changed table and keyError is dropped.
    if (KeyOf(c, at, found, keyError) && found == key) return true;
    error = DescribePlace(at, "PLT_CN") +
            ": the table changed while the run read it: the row is not of this condition any "
            "more; run again on the new table";
    return false;
  };
  // Seedlings are read only if all tree ranges were read, so the error of the first failure is
  // kept.
  return source.ReadRows(kTreeTable.name, kTreeTable.columns, runs.trees,
                         [&](const FiaCell* c, const FiaPlace& at) {
                           if (!ofTheCondition(c, at)) return false;
                           trees.push_back(TreeOf(c, at, key));
                           return true;
                         },
                         error) &&
         source.ReadRows(kSeedlingTable.name, kSeedlingTable.columns, runs.seedlings,
                         [&](const FiaCell* c, const FiaPlace& at) {
                           if (!ofTheCondition(c, at)) return false;
                           seedlings.push_back(SeedlingOf(c, at, key));
                           return true;
                         },
                         error);
}

}  // namespace grove
