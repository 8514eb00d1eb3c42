#include "fia/fia_tables.h"

#include <unordered_map>
#include <unordered_set>

namespace grove {
namespace {

constexpr const char* kPlotColumns[] = {"CN", "STATECD", "COUNTYCD", "PLOT", "INVYR", "LAT", "LON"};
constexpr const char* kConditionColumns[] = {
    "CN",       "PLT_CN",   "CONDID", "COND_STATUS_CD", "CONDPROP_UNADJ", "FORTYPCD",
    "OWNGRPCD", "STDAGE",   "SICOND", "SIBASE", "SISP"};
constexpr const char* kTreeColumns[] = {"PLT_CN", "CONDID", "SUBP", "TREE",
                                        "STATUSCD", "SPCD", "DIA", "TPA_UNADJ"};
constexpr const char* kSeedlingColumns[] = {"PLT_CN", "CONDID", "SUBP", "SPCD",
                                            "TREECOUNT_CALC", "TPA_UNADJ"};

class TableReader {
 public:
  TableReader(FiaSource& source, FiaTables& tables) : source_(source), tables_(tables) {}

  bool ReadPlots() {
    return Read("PLOT", kPlotColumns, [this](const FiaCell* c, const FiaPlace& at) {
      FiaPlot plot;
      std::string& key = tables_.error;
      plot.cn = RequiredWhole(c[0], at, "CN", key);
      plot.statecd = RequiredInt(c[1], at, "STATECD", key);
      plot.countycd = RequiredInt(c[2], at, "COUNTYCD", key);
      plot.plot = RequiredInt(c[3], at, "PLOT", key);
      plot.invyr = RequiredInt(c[4], at, "INVYR", key);
      if (!key.empty()) return false;
      plot.lat = CellReal(c[5], at, "LAT", plot.error);
      plot.lon = CellReal(c[6], at, "LON", plot.error);
      if (!plots_.insert(plot.cn).second) return Fail(at, "CN", "a second plot with this CN");
      tables_.plots.push_back(std::move(plot));
      return true;
    });
  }

  bool ReadConditions() {
    return Read("COND", kConditionColumns, [this](const FiaCell* c, const FiaPlace& at) {
      FiaCondition condition;
      std::string& key = tables_.error;
      condition.cn = RequiredWhole(c[0], at, "CN", key);
      condition.pltCn = RequiredWhole(c[1], at, "PLT_CN", key);
      condition.condid = RequiredInt(c[2], at, "CONDID", key);
      if (!key.empty()) return false;
      if (!plots_.count(condition.pltCn)) return Fail(at, "PLT_CN", "no plot in PLOT with this CN");
      if (!conditions_.insert({condition.pltCn, condition.condid}).second)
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
      tables_.conditions.push_back(std::move(condition));
      return true;
    });
  }

  bool ReadTrees() {
    tables_.treeTable = source_.TableName("TREE");
    return Read("TREE", kTreeColumns, [this](const FiaCell* c, const FiaPlace& at) {
      FiaTree tree;
      if (!ReadConditionKey(c, at, tree.pltCn, tree.condid)) return false;
      std::string& error = tree.error;
      tree.subplot = CellInt(c[2], at, "SUBP", error);
      tree.tree = CellInt(c[3], at, "TREE", error);
      tree.status = CellInt(c[4], at, "STATUSCD", error);
      tree.species = CellInt(c[5], at, "SPCD", error);
      tree.dia = CellReal(c[6], at, "DIA", error);
      tree.tpa = CellReal(c[7], at, "TPA_UNADJ", error);
      tables_.trees.push_back(std::move(tree));
      return true;
    });
  }

  bool ReadSeedlings() {
    tables_.seedlingTable = source_.TableName("SEEDLING");
    return Read("SEEDLING", kSeedlingColumns, [this](const FiaCell* c, const FiaPlace& at) {
      FiaSeedling seedling;
      if (!ReadConditionKey(c, at, seedling.pltCn, seedling.condid)) return false;
      std::string& error = seedling.error;
      seedling.subplot = CellInt(c[2], at, "SUBP", error);
      seedling.species = CellInt(c[3], at, "SPCD", error);
      seedling.count = CellReal(c[4], at, "TREECOUNT_CALC", error);
      seedling.tpa = CellReal(c[5], at, "TPA_UNADJ", error);
      tables_.seedlings.push_back(std::move(seedling));
      return true;
    });
  }

 private:
  template <std::size_t N, class Visit>
  bool Read(const char* table, const char* const (&columns)[N], Visit visit) {
    std::string error;
    const bool read = source_.ReadTable(table, FiaColumns(columns, N), visit, error);
    if (!error.empty() && tables_.error.empty()) tables_.error = std::move(error);
    return read && tables_.error.empty();
  }

  bool Fail(const FiaPlace& at, const char* column, const char* why) {
    tables_.error = DescribePlace(at, column) + ": " + why;
    return false;
  }

  // PLT_CN and CONDID of a TREE or SEEDLING row, which must name a condition of COND.
  bool ReadConditionKey(const FiaCell* c, const FiaPlace& at, std::int64_t& plot, int& condid) {
    plot = RequiredWhole(c[0], at, "PLT_CN", tables_.error);
    condid = RequiredInt(c[1], at, "CONDID", tables_.error);
    if (!tables_.error.empty()) return false;
    if (!plots_.count(plot)) return Fail(at, "PLT_CN", "no plot in PLOT with this CN");
    if (!conditions_.count({plot, condid}))
      return Fail(at, "CONDID", "no condition in COND with this number on the plot");
    return true;
  }

  FiaSource& source_;
  FiaTables& tables_;
  std::unordered_set<std::int64_t> plots_;
  std::unordered_set<ConditionKey, ConditionKeyHash> conditions_;
};

}  // namespace

FiaTables ReadFiaTables(FiaSource& source) {
  FiaTables tables;
  tables.source = source.name();
  TableReader reader(source, tables);
  if (reader.ReadPlots() && reader.ReadConditions() && reader.ReadTrees())
    reader.ReadSeedlings();
  if (!tables.ok()) {
    const std::string error = std::move(tables.error);
    tables = FiaTables{};
    tables.error = error;
  }
  return tables;
}

}  // namespace grove
