#pragma once
// A writer of a many-stand run that keeps the stand database's tables in memory instead of
// writing a file: the same rows, columns and missing values (NULL) as the database.

#include <array>
#include <cstdint>

#include "export/stand_result.h"
#include "grove/engine.h"

namespace grove::engine {

// The long result's texts are categories (see ColumnKind::kCategory): the stand, the origin,
// metric and grouping, the row's label and the class unit.
class OutputTables : public StandWriter {
 public:
  explicit OutputTables(bool resultRows);
  // Of the result rows, only those `cells` lets through.
  void KeepCells(CellFilter cells) { cells_ = std::move(cells); }
  // The run's key: 1, the one run of tables in memory, or the run's in its stand database.
  void SetRunId(std::int64_t runId) { runId_ = runId; }
  bool Write(const StandResult& stand) override;
  bool Finish(const RunRecord& run) override;
  const std::string& error() const override { return error_; }

  Output Take() { return std::move(output_); }

 private:
  bool resultRows_;
  CellFilter cells_;
  std::int64_t runId_ = 1;
  // The code of each grouping's row labels in `result`, -1 until the first row of it (rows
  // of two groupings may share a label: TOTAL).
  std::array<std::array<std::int32_t, 64>, 3> rowLabelCodes_;
  Output output_;
  std::string error_;
};

}  // namespace grove::engine
