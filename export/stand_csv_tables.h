#pragma once
// The tables of the stand database as CSV files in one folder, for people without SQL:
// run.csv, stand.csv, stand_attribute.csv, result.csv, stand_summary.csv, warning.csv and
// unit.csv, each with a header row and the columns of its table. Empty fields are NULLs; numbers carry every
// digit of the double they come from.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "export/stand_result.h"

namespace grove {

// The files the folder holds, and nothing else.
const std::vector<std::string>& StandCsvFileNames();

class StandCsvTables : public StandWriter {
 public:
  // Creates the files in `folder`, which must exist; `runId` is the run's key in the database
  // written beside them. A run of summaries only
  // leaves result.csv with its header alone.
  static std::unique_ptr<StandCsvTables> Create(const std::string& folder, std::string& error,
                                                long long runId = 1);
  ~StandCsvTables() override;

  bool Write(const StandResult& stand) override;
  // Writes run.csv and closes and syncs every file.
  bool Finish(const RunRecord& run) override;
  const std::string& error() const override { return error_; }

 private:
  struct Output;
  StandCsvTables(std::string folder, long long runId);
  bool Open(Output& output, const char* name, const std::string& header);
  bool Check(Output& output);
  bool Close(Output& output);

  std::string folder_;
  long long runId_;
  std::unique_ptr<Output> stand_, attribute_, result_, unit_, summary_, warning_;
  std::string error_;
};

}  // namespace grove
