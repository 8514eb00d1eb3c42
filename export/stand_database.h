#pragma once
// The SQLite database of many-stand runs: tables run, stand, stand_attribute, result,
// stand_summary, warning and unit, keyed by run and stand, and a run's population estimates
// (estimate, keyed by run). `result` is a view of the cells
// (result_cell) with what many cells share stored once (result_stand, result_table,
// result_row, result_class). Every value goes in through a bound parameter of a prepared
// statement, never as SQL text.

#include <memory>
#include <string>

#include "export/stand_result.h"
#include "export/stand_database_target.h"

struct sqlite3;

namespace grove {

// The schema, as a new database gets it.
const char* StandDatabaseSchema();

// Tables that a database written by an earlier version may lack: a run added to it adds them.
inline constexpr const char* kTablesAddedLater[] = {"estimate"};

class StandDatabase : public StandWriter {
 public:
  // Creates a new database in `path`, which must not exist yet; with `addTo` set, `path` is
  // first made a copy of that stand database (checked with CheckStandDatabaseTarget) and the
  // run is added to its runs. Fast settings for a file that is only put in place once
  // complete: no journal, no syncs until the end.
  static std::unique_ptr<StandDatabase> Create(const std::string& path, std::string& error,
                                               const std::string& addTo = {});
  ~StandDatabase() override;

  // The run's key: 1 in a new database, one more than the last run when adding to one.
  long long runId() const { return runId_; }

  bool Write(const StandResult& stand) override;
  // Writes the run row and the index, commits, syncs the file to disk and closes it.
  bool Finish(const RunRecord& run) override;
  const std::string& error() const override { return error_; }

 private:
  struct Statements;
  StandDatabase(const std::string& path, sqlite3* db);
  bool Fail(const char* what);
  bool Execute(const char* sql);
  bool Prepare();
  bool WriteTablesAndRows();
  bool WriteCells(const StandResult& stand);
  bool WriteClass(const ResultCell& cell);
  bool WriteEstimates(const EstimateRows& rows);

  std::string path_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> statements_;
  long long runId_ = 1;
  long long nextStandKey_ = 1;  // of result_stand: the cells of the next stand with cells
  static constexpr int kPeriods = 4, kClassesPerPeriod = 64;
  bool classWritten_[kPeriods][kClassesPerPeriod] = {};  // result_class has the row
  std::string error_;
};

}  // namespace grove
