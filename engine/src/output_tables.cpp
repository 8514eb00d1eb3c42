#include "engine/src/output_tables.h"

#include <cmath>

#include "engine/src/cell_filter.h"
#include "engine/src/table_building.h"
#include "export/stand_tables.h"

namespace grove::engine {
namespace {

// The run's key: a run in memory is the one run of its tables.
constexpr std::int64_t kRunId = 1;

ColumnKind KindOf(ValueType type) {
  switch (type) {
    case ValueType::kInteger: return ColumnKind::kInteger;
    case ValueType::kReal: return ColumnKind::kReal;
    case ValueType::kText: return ColumnKind::kText;
  }
  return ColumnKind::kText;
}

template <class Row>
void AddColumns(Table& table, const OutputTable<Row>& declared) {
  table.name = declared.name;
  for (const OutputColumn<Row>& column : declared.columns)
    AddColumn(table, column.name, KindOf(column.type));
}

void PushValue(Column& column, const OutputValue& value) {
  switch (value.kind) {
    case OutputValue::Kind::kMissing:
      if (column.kind == ColumnKind::kInteger) Push(column, std::optional<std::int64_t>());
      else if (column.kind == ColumnKind::kReal) Push(column, NAN);
      else Push(column, std::optional<std::string>());
      break;
    case OutputValue::Kind::kInteger: Push(column, std::optional<std::int64_t>(value.integer)); break;
    case OutputValue::Kind::kReal: Push(column, value.real); break;
    case OutputValue::Kind::kText: Push(column, std::optional<std::string>(value.text)); break;
  }
}

template <class Row>
void PushRow(Table& table, const OutputTable<Row>& declared, const Row& row) {
  std::size_t index = 0;
  for (const OutputColumn<Row>& column : declared.columns)
    PushValue(table.columns[index++], column.value(row));
}

}  // namespace

OutputTables::OutputTables(bool resultRows) : resultRows_(resultRows) {
  AddColumns(output_.run, RunOutputTable());
  AddColumns(output_.stand, StandOutputTable());
  AddColumns(output_.attribute, AttributeOutputTable());
  AddColumns(output_.result, ResultOutputTable());
  AddColumns(output_.summary, SummaryOutputTable());
  AddColumns(output_.warning, WarningOutputTable());
}

bool OutputTables::Write(const StandResult& stand) {
  PushRow(output_.stand, StandOutputTable(), StandRow{kRunId, stand});
  for (const StandAttribute& attribute : stand.attributes)
    PushRow(output_.attribute, AttributeOutputTable(), AttributeRow{kRunId, stand, attribute});
  if (resultRows_) {
    for (const ResultCell& cell : stand.rows.cells) {
      if (Keeps(cells_, YearOf(cell.period), OriginName(cell.origin), MetricName(cell.metric),
                GroupingName(cell.grouping)))
        PushRow(output_.result, ResultOutputTable(), CellRow{kRunId, stand, cell});
    }
  }
  for (const SummaryRow& summary : stand.rows.summary)
    PushRow(output_.summary, SummaryOutputTable(), StandSummaryRow{kRunId, stand, summary});
  for (const WarningRow& warning : stand.rows.warnings)
    PushRow(output_.warning, WarningOutputTable(), StandWarningRow{kRunId, stand, warning});
  return true;
}

bool OutputTables::Finish(const RunRecord& run) {
  PushRow(output_.run, RunOutputTable(), RunRow{kRunId, run});
  return true;
}

}  // namespace grove::engine
