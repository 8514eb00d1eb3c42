#pragma once
// The SQLite database of a many-stand run: tables run, stand, stand_attribute, result and
// unit, the view stand_summary and the index of result. Every value goes in through a bound
// parameter of a prepared statement, never as SQL text.

#include <memory>
#include <string>

#include "export/stand_result.h"

struct sqlite3;

namespace grove {

// The schema, as the run creates it (the index of result comes last, after the rows).
const char* StandDatabaseSchema();
const char* StandDatabaseIndex();

class StandDatabase : public StandWriter {
 public:
  // Creates a new database in `path`, which must not exist yet. Fast settings for a file
  // that is only put in place once complete: no journal, no syncs until the end.
  static std::unique_ptr<StandDatabase> Create(const std::string& path, std::string& error);
  ~StandDatabase() override;

  bool Write(const StandResult& stand) override;
  // Writes the run row and the index, commits, syncs the file to disk and closes it.
  bool Finish(const RunRecord& run) override;
  const std::string& error() const override { return error_; }

 private:
  struct Statements;
  StandDatabase(const std::string& path, sqlite3* db);
  bool Fail(const char* what);
  bool Execute(const char* sql);

  std::string path_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> statements_;
  std::string error_;
};

}  // namespace grove
