#pragma once
// The SQLite database of many-stand runs: tables run, stand, stand_attribute, result,
// stand_summary, warning and unit, keyed by run and stand. Every value goes in through a
// bound parameter of a prepared statement, never as SQL text.

#include <memory>
#include <string>

#include "export/stand_result.h"
#include "export/stand_database_target.h"

struct sqlite3;

namespace grove {

// The schema, as a new database gets it (the index of result comes last, after the rows).
const char* StandDatabaseSchema();
const char* StandDatabaseIndex();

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

  std::string path_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> statements_;
  long long runId_ = 1;
  bool indexed_ = false;  // the index of result is there already (a database added to)
  std::string error_;
};

}  // namespace grove
