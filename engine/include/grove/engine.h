#pragma once
// GROVe's engine as a library: runs stands from records in memory (the columns of the two
// inventory files, or the rows of the FIA tables PLOT, COND, TREE and SEEDLING) and gives back
// the stand database's tables for them, with the same columns and the same values to the last
// bit. Nothing here opens a file or a display.
//
// Every type is plain data: tables of columns, strings and numbers. No exception leaves these
// functions (short of memory running out): what went wrong is a message in the output, which
// names the table, the record and the field as the file readers do.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace grove::engine {

// kCategory: a text column of few distinct values (the origin, the metric, a row's label, the
// stand of a long table) kept as a code per row into its `levels`, as R's factors and pandas'
// categoricals keep them: a state's result of tens of millions of rows fits in memory so.
enum class ColumnKind { kInteger, kReal, kText, kCategory };

// One column of a table. Only the vector of its kind is filled; `missing` is empty when no
// value is missing, else it has one entry per row, 1 where the value is missing (SQL NULL,
// R's NA, pandas' NaN or None). A missing real may also be a NaN in `reals`, a missing
// category a code of -1.
struct Column {
  std::string name;
  ColumnKind kind = ColumnKind::kReal;
  std::vector<std::int64_t> integers;
  std::vector<double> reals;
  std::vector<std::string> texts;
  std::vector<std::uint8_t> missing;
  std::vector<std::int32_t> codes;   // kCategory: index into `levels`
  std::vector<std::string> levels;   // kCategory

  std::size_t size() const;
  bool IsMissing(std::size_t row) const;
  // The text of a kText or kCategory row ("" when missing).
  std::string_view Text(std::size_t row) const;
};

struct Table {
  std::string name;  // names the table in messages, e.g. "trees" or "TREE"
  std::vector<Column> columns;

  std::size_t rows() const;  // of the first column; 0 without columns
  const Column* Find(std::string_view name) const;  // by exact name; nullptr when absent
};

// The columns of the two inventories, in the files' order. A table is taken by these names or
// by those of the sample files' header line (the second lists), in any order and letter case;
// other columns beside them are not read. A table where only some of the fields have a column
// of a known name fails its stand with a message naming the columns it does not know and the
// names it knows. A table that names none of its columns so, with exactly as many columns, is
// taken by position, and the run says so in its notes. Whole-number fields take integer
// columns or real columns holding whole values.
inline constexpr const char* kTreeColumns[] = {"tree",      "stand_age", "site_index", "plot",
                                               "plot_size", "species",   "dbh"};
inline constexpr const char* kTreeHeaderColumns[] = {"TREE",  "AGE",  "SI", "PLOT",
                                                     "ACRES", "SPCD", "DBH"};
inline constexpr const char* kReproColumns[] = {"line",   "stand_k", "stand_l", "plot",
                                                "plot_size", "stem_k", "stem_l", "species",
                                                "x",      "y"};
inline constexpr const char* kReproHeaderColumns[] = {"LINE", "C2", "C3",   "PLOT", "ACRES",
                                                      "K",    "L",  "SPCD", "X",    "Y"};

// One stand from inventory records. A stand without a table of one side has no such side,
// as a run without that file.
struct StandInput {
  std::string id = "stand";  // the stand's id in every output table
  std::vector<std::pair<std::string, std::string>> attributes;  // name, value
  std::optional<Table> trees;
  std::optional<Table> repro;
};

// The four FIA tables as the DataMart (or rFIA's readFIA) holds them; only the columns the
// stands are built from are read. Keys (CN, PLT_CN) should be integer or text columns: a real
// holds them exactly only below 2^53.
struct FiaInput {
  Table plot, cond, tree, seedling;
  // The design's tables, each named as the DataMart names it: POP_EVAL, POP_EVAL_TYP,
  // POP_ESTN_UNIT, POP_STRATUM, POP_PLOT_STRATUM_ASSGN (with them the run estimates its
  // domain's population) and PLOTGEOM (for estimates by its columns).
  std::vector<Table> design;
};

// The choices of grove-batch --fia: which conditions become stands, and what stands for values
// the tables lack. A value left unset takes the option's default (FiaOptionList); RunFia
// refuses a value outside its option's rule with the message grove-batch gives for it.
struct FiaRange {
  int from = 0, to = 0;  // inclusive
};
struct FiaOptions {
  std::vector<int> states, counties;  // STATECD, COUNTYCD; empty: all
  std::optional<FiaRange> years;      // INVYR
  std::vector<FiaRange> forestTypes;  // FORTYPCD; empty: all
  bool wholePlot = false;             // CONDPROP_UNADJ 1 only
  std::optional<int> defaultAge;        // years; none: a condition without STDAGE fails
  std::optional<int> defaultSiteIndex;  // feet; none: a condition without SICOND fails
  std::optional<double> seedlingX;      // size value X of every seedling
  std::optional<int> reproK, reproL;    // codes K and L of the oak height equation
  std::optional<double> reproY;         // value Y of the oak height equation
  // Population estimates, when FiaInput::design holds the POP_* tables (or always, and their
  // absence an error, when one of these is given), as grove-batch --evalid, --estimate-by
  // and --oak-goal.
  std::vector<long long> evalids;       // none: the latest current-area evaluation per state
  std::vector<std::string> estimateBy;  // COND, PLOT or PLOTGEOM columns grouping the domain
  std::optional<double> oakGoal;        // percent of oak stocking at year 21
};

// The FIA options as R and Python name them (seedling_x), each with grove-batch's name for it
// (--seedling-x), its default as a word (empty when it has none), what a good value is and
// what it means: every door's options come from this one list.
struct FiaOptionFacts {
  std::string name, flag, defaultValue, rule, meaning;
};
std::vector<FiaOptionFacts> FiaOptionList();

// Sets the FIA option `name` (seedling_x, ...: one that takes a number) from a number, or from
// a word as grove-batch takes it; else gives the message grove-batch gives for the same value,
// with the option named `name`. The doors of R and Python hand their values over this way.
std::string SetFiaOption(FiaOptions& options, std::string_view name, double number);
std::string SetFiaOption(FiaOptions& options, std::string_view name, std::string_view word);

// Which rows of `result` a run keeps, by the database's words; an empty list keeps every
// value. The cells of a state do not fit in memory; one year and table at a time do.
struct CellFilter {
  std::vector<int> years;                // 0, 5, 10, 21
  std::vector<std::string> origins;      // overstory, sprout, repro, combined
  std::vector<std::string> metrics;      // stm, bas, stk
  std::vector<std::string> groupings;    // maj, spp, oak
};

struct RunOptions {
  bool resultRows = true;  // false: no `result` rows, as grove-batch --results summary
  CellFilter cells;        // of the `result` rows, those kept
  // true: `result` holds every cell of each table, every row by every class, zeros included
  // (a sparse table, as the database holds it, has no row for a cell of 0).
  bool dense = false;
  int jobs = 0;            // threads computing stands; 0: one per core
  // Set: the run is written into this stand database as grove-batch --database writes it
  // (built beside it and put in place when the run completes; `append` adds the run to the
  // database's runs), every result cell unless `resultRows` is false, and the Output keeps
  // every table but `result`, which stays empty: a state's cells go to disk, not to memory.
  std::string database;
  bool append = false;
  // The run's label in the run table (as grove-batch --run-label); empty: none.
  std::string label;
  // Polled: when it turns true the run stops within a stand's time, keeps nothing, and the
  // Output says `interrupted`.
  const std::atomic<bool>* cancel = nullptr;
};

// The stand database's tables for the stands run, each with the database's name and columns.
// A stand that cannot be run is a row of `stand` with status "error" and its message; the
// others run.
struct Output {
  Table run;        // one row: the run's record
  Table stand;      // one row per stand
  Table attribute;  // stand_attribute
  Table result;     // result: the long form of every table
  Table summary;    // stand_summary
  Table warning;    // warning
  Table unit;       // unit: each metric's unit and meaning
  Table estimate;   // estimate: the population estimates of a run from FIA tables
  // What the run says once, beside the tables: "trees: no column has a known name, so the
  // columns are taken by position as tree, stand_age, ...".
  std::vector<std::string> notes;
  std::string error;  // set: nothing ran (a FIA key that does not join, a wrong argument)
  bool interrupted = false;  // RunOptions::cancel stopped the run (`error` says so too)
  bool ok() const { return error.empty(); }
};

Output RunStand(const StandInput& stand, const RunOptions& options = {});
Output RunStands(const std::vector<StandInput>& stands, const RunOptions& options = {});
Output RunFia(const FiaInput& tables, const FiaOptions& fia, const RunOptions& options = {});

// The version of the program, as the run table writes it.
const char* Version();

}  // namespace grove::engine
