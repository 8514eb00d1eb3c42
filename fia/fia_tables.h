#pragma once
// The rows of the four FIA tables that stands are built from, with the columns that building
// needs. A key that does not read (CN, PLT_CN, CONDID and the plot's identity) stops the
// reading with a message; any other value that is not a number only spoils its own row, whose
// `error` then makes the stand of its condition fail.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fia/fia_sources.h"

namespace grove {

// A condition's key: its plot visit (PLT_CN) and its number on the plot (CONDID).
struct ConditionKey {
  std::int64_t plot;
  int condid;
  bool operator==(const ConditionKey&) const = default;
};
struct ConditionKeyHash {
  std::size_t operator()(const ConditionKey& key) const {
    return std::hash<std::int64_t>()(key.plot) * 31 + static_cast<std::size_t>(key.condid);
  }
};

struct FiaPlot {
  std::int64_t cn = 0;
  int statecd = 0, countycd = 0, plot = 0, invyr = 0;
  std::optional<double> lat, lon;
  std::vector<std::string> extra;  // the values of FiaExtraColumns::plot, as text
  std::string error;
};

struct FiaCondition {
  std::int64_t cn = 0;
  std::int64_t pltCn = 0;
  int condid = 0;
  std::optional<int> status;             // COND_STATUS_CD, 1: forest land
  std::optional<double> proportion;      // CONDPROP_UNADJ
  std::optional<int> forestType;         // FORTYPCD
  std::optional<int> ownerGroup;         // OWNGRPCD
  std::optional<int> standAge;           // STDAGE, years
  std::optional<int> siteIndex;          // SICOND, feet
  std::optional<int> siteIndexBaseAge;   // SIBASE, years
  std::optional<int> siteIndexSpecies;   // SISP: the species the site index was measured on
  std::string propBasis;                 // PROP_BASIS: SUBP or MACR, the plot the share is of
  // DSTRBCD1-3 and TRTCD1-3: what disturbed or treated the condition.
  std::optional<int> disturbance[3], treatment[3];
  std::vector<std::string> extra;  // the values of FiaExtraColumns::condition, as text
  std::string error;
};

struct FiaTree {
  std::int64_t pltCn = 0;
  int condid = 0;
  std::optional<int> subplot, tree, status, species;  // SUBP, TREE, STATUSCD, SPCD
  std::optional<double> dia;                           // inches
  std::optional<double> tpa;                           // TPA_UNADJ, trees per acre
  std::string error;
};

struct FiaSeedling {
  std::int64_t pltCn = 0;
  int condid = 0;
  std::optional<int> subplot, species;  // SUBP, SPCD
  std::optional<double> count;          // TREECOUNT_CALC, stems on the microplot
  std::optional<double> tpa;            // TPA_UNADJ: seedlings per acre the row stands for
  std::string error;
};

struct FiaTables {
  std::string source;  // the folder or the database, as given
  std::vector<FiaPlot> plots;
  std::vector<FiaCondition> conditions;
  std::vector<FiaTree> trees;
  std::vector<FiaSeedling> seedlings;
  // The tables as named in messages and in the stand table: "RI_TREE.csv", "TREE".
  std::string treeTable, seedlingTable;
  std::string error;  // empty when every table was read
  bool ok() const { return error.empty(); }
};

// Columns of PLOT and COND read as text beside the fixed ones (upper-case names the tables
// have), into FiaPlot::extra and FiaCondition::extra.
struct FiaExtraColumns {
  std::vector<std::string> plot, condition;
};

// Reads PLOT, COND, TREE and SEEDLING; the keys of COND, TREE and SEEDLING must join: a row
// whose plot is not in PLOT, or whose condition is not in COND, is an error naming it, and so
// is a second plot with one CN, a second condition with one number on a plot, and a second
// TREE or SEEDLING row with one CN (where the table has a CN column).
FiaTables ReadFiaTables(FiaSource& source, const FiaExtraColumns& extra = {});

// Where the TREE and SEEDLING rows of one condition lie in their tables.
struct FiaRowRuns {
  std::vector<FiaRowRange> trees, seedlings;
};

// PLOT and COND read whole, TREE and SEEDLING only looked through (with every check of
// ReadFiaTables): for each condition that `wanted` takes, where its rows lie, so that the rows
// of one condition at a time can be read again. A state's TREE table does not fit in memory.
struct FiaTableIndex {
  FiaTables tables;  // plots and conditions; no trees and no seedlings
  std::vector<std::size_t> conditions;  // the wanted ones, as indexes of tables.conditions
  std::vector<FiaRowRuns> rows;         // by wanted condition
};
using FiaConditionFilter = std::function<bool(const FiaPlot&, const FiaCondition&)>;
// `cancel` turning true stops the reading with the error "cancelled".
FiaTableIndex IndexFiaTables(FiaSource& source, const FiaConditionFilter& wanted,
                             const std::atomic<bool>* cancel = nullptr,
                             const FiaExtraColumns& extra = {});

// The TREE and SEEDLING rows of the condition `key`, read again from where the index found
// them; false with `error` set when they cannot be read or are not the condition's any more.
bool ReadConditionRows(const FiaSource& source, const FiaRowRuns& runs, const ConditionKey& key,
                       std::vector<FiaTree>& trees, std::vector<FiaSeedling>& seedlings,
                       std::string& error);

}  // namespace grove
