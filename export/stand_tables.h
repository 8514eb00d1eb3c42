#pragma once
// The tables of a many-stand run, each declared once: for each column its name, its type, its
// constraint in the database, its unit and meaning, and how its value is taken from what the
// run hands its writers. The database's schema and inserts, the CSV folder's headers and rows
// and the engine's tables all iterate over these declarations, so that no writer fills a row
// by position.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "export/stand_result.h"

namespace grove {

enum class ValueType { kInteger, kReal, kText };

// One value of a row: missing (SQL NULL, an empty CSV field), a whole number, a real or a text.
struct OutputValue {
  enum class Kind { kMissing, kInteger, kReal, kText };
  Kind kind = Kind::kMissing;
  std::int64_t integer = 0;
  double real = 0.0;
  std::string_view text;  // into what the row was taken from

  static OutputValue Missing() { return {}; }
  static OutputValue Integer(std::int64_t value) { return {Kind::kInteger, value, 0.0, {}}; }
  static OutputValue Real(double value);       // NaN: missing
  static OutputValue Count(long long value);   // below 0: missing
  static OutputValue Text(std::string_view value) { return {Kind::kText, 0, 0.0, value}; }
  static OutputValue TextOrMissing(std::string_view value);  // empty: missing
};

template <class Row>
struct OutputColumn {
  const char* name;
  ValueType type;
  const char* constraint;  // after the type in the database: "NOT NULL", ""
  const char* unit;        // "" where the value has none
  const char* meaning;
  OutputValue (*value)(const Row& row);
};

template <class Row>
struct OutputTable {
  const char* name;
  std::span<const OutputColumn<Row>> columns;
  const char* key;  // the table's last line in the database: "PRIMARY KEY (run_id, stand)"; ""
};

// What each table's rows are taken from.
struct RunRow {
  std::int64_t runId;
  const RunRecord& run;
};
struct StandRow {
  std::int64_t runId;
  const StandResult& stand;
};
struct AttributeRow {
  std::int64_t runId;
  const StandResult& stand;
  const StandAttribute& attribute;
};
struct CellRow {
  std::int64_t runId;
  const StandResult& stand;
  const ResultCell& cell;
};
struct StandSummaryRow {
  std::int64_t runId;
  const StandResult& stand;
  const SummaryRow& summary;
};
struct StandWarningRow {
  std::int64_t runId;
  const StandResult& stand;
  const WarningRow& warning;
};
struct EstimateTableRow {
  std::int64_t runId;
  const EstimateRow& estimate;
};

const OutputTable<RunRow>& RunOutputTable();
const OutputTable<StandRow>& StandOutputTable();
const OutputTable<AttributeRow>& AttributeOutputTable();
// The long form of every result table; the database keeps it in tables of its own, with a
// view `result` of these columns.
const OutputTable<CellRow>& ResultOutputTable();
const OutputTable<StandSummaryRow>& SummaryOutputTable();
const OutputTable<StandWarningRow>& WarningOutputTable();
const OutputTable<MetricUnit>& UnitOutputTable();  // rows: kMetricUnits
// The population estimates of a run from FIA tables with their design.
const OutputTable<EstimateTableRow>& EstimateOutputTable();

// The values of a stand's summary, for the writers that carry some of them under names of
// their own (the stand map's layer, the population estimates): each by its column's name.
enum class SummaryMeasure {
  kStemsPerAcre,
  kBasalAreaPerAcre,
  kStockingPercent,
  kOakSharePercent,
  kBasalAreaLeftOutPercent,
};
const char* SummaryColumnName(SummaryMeasure measure);
double SummaryValue(const SummaryRow& row, SummaryMeasure measure);

// CREATE TABLE name (...); as the database has it, one column a line.
template <class Row>
std::string CreateTableSql(const OutputTable<Row>& table);
// INSERT INTO name VALUES (?1, ..., ?n)
template <class Row>
std::string InsertSql(const OutputTable<Row>& table);
// The CSV header line, with its line end.
template <class Row>
std::string CsvHeader(const OutputTable<Row>& table);

// The first value of a stand's rows that is infinite, named by its column and row ("value of a
// result cell", "stocking_percent of the stand summary of year 0, overstory"); empty when
// every value is a finite number or missing. Values that are finite one by one can add up to
// an infinity (plot sizes of 1e308, or per-acre values of plots of 1e-307 acres).
std::string InfiniteRowValue(const StandResult& stand);

}  // namespace grove
