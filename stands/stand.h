#pragma once
// One stand of a many-stand run: its id, its attributes, and where its two inventories come
// from. A stand list, a pair of stand tables or any other source builds a plain list of these.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "export/stand_result.h"
#include "input/readers.h"
#include "input/stand_table_reader.h"
#include "input/file_names.h"

namespace grove {

class FiaEstimation;

// One inventory of a stand: a file of its own, the stand's lines of a stand table, or records
// already read. `path` names it in messages and in the database; kNoFile: no inventory.
template <class Record>
struct InventorySource {
  std::string path = kNoFile;
  std::shared_ptr<const StandTable> table;  // set: only the stand's lines of `path`
  std::size_t tableEntry = 0;
  std::shared_ptr<const PlotFile<Record>> records;  // set: already read, `path` not opened

  bool given() const { return IsFileGiven(path) || records != nullptr; }
};

struct Stand {
  std::string id;
  std::vector<StandAttribute> attributes;  // in the order of the list's columns
  InventorySource<TreeRecord> trees;
  InventorySource<ReproRecord> repro;
  // What making the stand noticed (defaults taken, rows left out): warning rows, and the
  // first lines of its message.
  std::vector<StandNote> notes;
  // Given by the stand's maker (forest inventory tables); none: read from the tree records.
  std::optional<int> standAge, siteIndex;
  bool standAgeDefault = false, siteIndexDefault = false;
  // FIA stands: the species the site index was measured on (SISP), when the condition has it.
  std::optional<int> siteIndexSpecies;
};

// Stands made one at a time as they run, for sources too large to hold every stand (the FIA
// tables of a state).
class StandMaker {
 public:
  virtual ~StandMaker() = default;
  virtual std::size_t count() const = 0;
  // Called from several threads at once, each stand once; a stand that cannot be made comes
  // with the message of its failure as the error of its records.
  virtual Stand Make(std::size_t index) const = 0;
};

// The stands of a run, or why there are none: a message that names the file, the line and
// the column.
struct StandList {
  std::vector<Stand> stands;
  std::shared_ptr<const StandMaker> maker;  // set: the stands come from it, not from `stands`
  std::string input;  // the list file, or the stand tables, as the run table shows it
  InventoryDefaults defaults;  // what the run put in for values its inventories lack
  // Set: the run estimates the population of the stands' FIA evaluation.
  std::shared_ptr<const FiaEstimation> estimation;
  std::string error;
  bool estimationError = false;  // `error` is of the estimates: their tables or evaluation
  bool ok() const { return error.empty(); }
  std::size_t size() const { return maker ? maker->count() : stands.size(); }
};

}  // namespace grove
