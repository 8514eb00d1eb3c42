/*
 * Collects the results of a run into tables in memory. The constructor lays out the columns, from
 * shared declarations for every table but the result, whose columns are listed by hand. Write then
 * appends the rows of one stand and Finish those of the run itself. Values are pushed by column
 * position, so the layout and the pushes must keep the same order. The run's key is copied into
 * rows as they are written and has to be set before the first Write.
 */
#include "engine/src/output_tables.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/src/cell_filter.h"
#include "engine/src/table_building.h"
#include "export/stand_tables.h"

namespace grove::engine {
namespace {

using Integer = std::optional<std::int64_t>;
using Text = std::optional<std::string>;

Integer Count(long long count) { return count >= 0 ? Integer(count) : std::nullopt; }

struct ColumnShape {
  const char* name;
  ColumnKind kind;
};

void AddColumns(Table& table, const char* name, std::initializer_list<ColumnShape> columns) {
  table.name = name;
  for (const ColumnShape& column : columns) AddColumn(table, column.name, column.kind);
}

constexpr ColumnKind I = ColumnKind::kInteger, R = ColumnKind::kReal, S = ColumnKind::kText;

// The summary's and the result's origin, kept as a category.
constexpr std::string_view kOriginColumn = "origin";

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

// A missing value is still pushed, in the column's own kind, because skipping it would shift the
// column's later rows against the other columns. A present value goes to the vector of its own
// kind, so it must match the declared type: an integer given to a real column would leave `reals`
// one short. Category columns do not belong here, since they take codes.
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

// The table's columns must have been added from the same declaration, as the two are paired by
// position alone.
template <class Row>
void PushRow(Table& table, const OutputTable<Row>& declared, const Row& row) {
  std::size_t index = 0;
  for (const OutputColumn<Row>& column : declared.columns)
    PushValue(table.columns[index++], column.value(row));
}

std::vector<std::string> OriginLevels() {
  std::vector<std::string> levels;
  // OriginCode uses the enum's number as the code, so the origins must be listed here in the order
  // of those numbers, starting from 0.
  for (const ResultOrigin origin : {ResultOrigin::Overstory, ResultOrigin::Sprout,
                                    ResultOrigin::Repro, ResultOrigin::Combined})
    levels.emplace_back(OriginName(origin));
  return levels;
}

std::int32_t OriginCode(ResultOrigin origin) { return static_cast<std::int32_t>(origin); }
// The comparison gives 1 for "ft" and 0 for another unit, which are the positions in the
// `class_unit` levels "in", "ft".
std::int32_t ClassUnitCode(Period period) { return std::strcmp(ClassUnit(period), "ft") == 0; }

}  // namespace

OutputTables::OutputTables(bool resultRows) : resultRows_(resultRows) {
  AddColumns(output_.run, RunOutputTable());
  AddColumns(output_.stand, StandOutputTable());
  AddColumns(output_.attribute, AttributeOutputTable());
  Table& result = output_.result;
  result.name = "result";
  AddColumn(result, "run_id", I);
  AddCategoryColumn(result, "stand");
  AddColumn(result, "year", I);
  AddCategoryColumn(result, "origin", OriginLevels());
  // Write pushes the cell's metric and grouping numbers as codes, so these two lists must follow
  // the numbering of those values.
  AddCategoryColumn(result, "metric", {"stm", "bas", "stk"});
  AddCategoryColumn(result, "grouping", {"maj", "spp", "oak"});
  AddColumn(result, "row_number", I);
  AddCategoryColumn(result, "row_label");
  AddColumn(result, "spcd", I);
  AddColumn(result, "is_total_row", I);
  AddColumn(result, "class_number", I);
  AddColumn(result, "class_midpoint", R);
  AddCategoryColumn(result, "class_unit", {"in", "ft"});
  AddColumn(result, "is_total_class", I);
  AddColumn(result, "value", R);
  for (auto& codes : rowLabelCodes_) codes.fill(-1);
  Table& summary = output_.summary;
  summary.name = SummaryOutputTable().name;
  // As declared, with the origin a category.
  for (const OutputColumn<StandSummaryRow>& column : SummaryOutputTable().columns) {
    if (std::string_view(column.name) == kOriginColumn)
      AddCategoryColumn(summary, column.name, OriginLevels());
    else
      AddColumn(summary, column.name, KindOf(column.type));
  }
  AddColumns(output_.warning, WarningOutputTable());
  AddColumns(output_.unit, UnitOutputTable());
  // The units do not depend on any stand, so their rows are complete before the first Write.
  for (const MetricUnit& row : kMetricUnits) PushRow(output_.unit, UnitOutputTable(), row);
  AddColumns(output_.estimate, EstimateOutputTable());
}

bool OutputTables::Write(const StandResult& stand) {
  PushRow(output_.stand, StandOutputTable(), StandRow{runId_, stand});
  for (const StandAttribute& attribute : stand.attributes)
    PushRow(output_.attribute, AttributeOutputTable(), AttributeRow{runId_, stand, attribute});

  if (resultRows_) {
    std::vector<Column>& r = output_.result.columns;
    std::int32_t standCode = -1;  // the stand's level, added with its first kept cell
    for (const ResultCell& cell : stand.rows.cells) {
      // The filter comes before any level is added, so a stand whose cells are all dropped leaves
      // no trace in the result's categories.
      if (!Keeps(cells_, YearOf(cell.period), OriginName(cell.origin), MetricName(cell.metric),
                 GroupingName(cell.grouping)))
        continue;
      if (standCode < 0) standCode = AddLevel(r[1], stand.stand);
      // The label's code is remembered for each grouping and row, which saves LevelCode's search
      // through the levels for later cells. LevelCode reuses an equal label, so TOTAL in two
      // groupings becomes one level. `at` throws for a grouping above 2 or a row above 63.
      std::int32_t& label = rowLabelCodes_.at(cell.grouping).at(cell.row);
      if (label < 0) label = LevelCode(r[7], TrimmedRowLabel(cell.grouping, cell.row));
      // The indices follow the order in which the constructor added the result's columns. Each
      // kept cell must push to all of them, 0 to 14, or the columns would differ in length.
      Push(r[0], Integer(runId_));
      PushCode(r[1], standCode);
      Push(r[2], Integer(YearOf(cell.period)));
      PushCode(r[3], OriginCode(cell.origin));
      PushCode(r[4], cell.metric);
      PushCode(r[5], cell.grouping);
      Push(r[6], Integer(cell.row));
      PushCode(r[7], label);
      // A species code of 0 or less is stored as missing.
      Push(r[8], cell.spcd > 0 ? Integer(cell.spcd) : std::nullopt);
      Push(r[9], Integer(cell.isTotalRow ? 1 : 0));
      Push(r[10], Integer(cell.classNumber));
      Push(r[11], cell.midpoint);
      PushCode(r[12], ClassUnitCode(cell.period));
      Push(r[13], Integer(cell.isTotalClass ? 1 : 0));
      Push(r[14], cell.value);
    }
  }

  Table& summaries = output_.summary;
  for (const SummaryRow& summary : stand.rows.summary) {
    const StandSummaryRow row{runId_, stand, summary};
    std::size_t index = 0;
    for (const OutputColumn<StandSummaryRow>& column : SummaryOutputTable().columns) {
      Column& pushed = summaries.columns[index++];
      // The origin is the summary's only category column, so the kind is enough to recognise it;
      // the other columns take their declared value.
      if (pushed.kind == ColumnKind::kCategory) PushCode(pushed, OriginCode(summary.origin));
      else PushValue(pushed, column.value(row));
    }
  }

  for (const WarningRow& warning : stand.rows.warnings)
    PushRow(output_.warning, WarningOutputTable(), StandWarningRow{runId_, stand, warning});
  return true;
}

bool OutputTables::Finish(const RunRecord& run) {
  PushRow(output_.run, RunOutputTable(), RunRow{runId_, run});
  // Without estimates the table keeps its columns and has no rows.
  if (run.estimates)
    for (const EstimateRow& row : *run.estimates)
      PushRow(output_.estimate, EstimateOutputTable(), EstimateTableRow{runId_, row});
  return true;
}

}  // namespace grove::engine
