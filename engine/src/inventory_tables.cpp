#include "engine/src/inventory_tables.h"

#include <array>
#include <cmath>
#include <charconv>
#include <cstring>
#include <limits>
#include <unordered_set>

#include "input/left_out_species.h"
#include "input/plot_file_reader.h"
#include "input/species_table.h"

namespace grove::engine {
namespace {

// A field of a record: its column name in a table, and its place and rule in the record as
// the file reader has them (the meaning names it in messages).
template <class Record>
struct TableField {
  const char* name;
  grove::Column<Record> field;
};

using TreeField = TableField<TreeRecord>;
using T = grove::Column<TreeRecord>;
constexpr std::array<TreeField, 7> kTreeFields = {{
    {kTreeColumns[0], T{"column 1", &TreeRecord::column1}},
    {kTreeColumns[1], T{"column 2", &TreeRecord::column2}},
    {kTreeColumns[2], T{"column 3", &TreeRecord::column3}},
    {kTreeColumns[3], T{"plot number", &TreeRecord::plotNumber}},
    {kTreeColumns[4], T{"plot size", kPlotSize, ValueRule::kGreaterThanZero}},
    {kTreeColumns[5], T{"species code", &TreeRecord::speciesCode}},
    {kTreeColumns[6], T{"dbh", &TreeRecord::dbh, ValueRule::kGreaterThanZero}},
}};

using ReproField = TableField<ReproRecord>;
using R = grove::Column<ReproRecord>;
constexpr std::array<ReproField, 10> kReproFields = {{
    {kReproColumns[0], R{"column 1", &ReproRecord::column1}},
    {kReproColumns[1], R{"column 2", &ReproRecord::column2}},
    {kReproColumns[2], R{"column 3", &ReproRecord::column3}},
    {kReproColumns[3], R{"plot number", &ReproRecord::plotNumber}},
    {kReproColumns[4], R{"plot size", kPlotSize, ValueRule::kGreaterThanZero}},
    {kReproColumns[5], R{"column 6", &ReproRecord::column6}},
    {kReproColumns[6], R{"column 7", &ReproRecord::column7}},
    {kReproColumns[7], R{"species code", &ReproRecord::speciesCode}},
    {kReproColumns[8], R{"column 9 (size value X)", &ReproRecord::column9, ValueRule::kNotNegative}},
    {kReproColumns[9], R{"column 10 (value Y)", &ReproRecord::column10}},
}};

// The shortest text that reads back as the same double.
std::string Shown(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

std::string Prefix(const std::string& table, std::size_t row, const char* meaning) {
  return table + ": record " + std::to_string(row + 1) + ": " + meaning + ": ";
}

// The value of one cell for an integer field; false with `error` set when it is none.
bool ReadInteger(const std::string& table, const Column& column, std::size_t row, const char* meaning,
                 int& value, std::string& error) {
  if (column.IsMissing(row)) {
    error = Prefix(table, row, meaning) + "is missing";
    return false;
  }
  std::int64_t whole = 0;
  switch (column.kind) {
    case ColumnKind::kInteger: whole = column.integers[row]; break;
    case ColumnKind::kReal: {
      const double real = column.reals[row];
      if (!std::isfinite(real) || std::trunc(real) != real) {
        error = Prefix(table, row, meaning) + Shown(real) + " is not a whole number";
        return false;
      }
      if (std::fabs(real) > 4e9) {
        whole = std::numeric_limits<std::int64_t>::max();
      } else {
        whole = static_cast<std::int64_t>(real);
      }
      break;
    }
    case ColumnKind::kText:
    case ColumnKind::kCategory: {
      // Text is read as the file readers read a field.
      const std::string text(column.Text(row));
      const NumberStatus status = ParseInteger(text, value);
      if (status == NumberStatus::kOk) return true;
      error = Prefix(table, row, meaning) + QuoteToken(text) + " " + NumberReason(status);
      return false;
    }
  }
  if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) {
    error = Prefix(table, row, meaning) +
            (column.kind == ColumnKind::kInteger ? std::to_string(whole) : Shown(column.reals[row])) +
            " " + NumberReason(NumberStatus::kOutOfRange);
    return false;
  }
  value = static_cast<int>(whole);
  return true;
}

bool ReadReal(const std::string& table, const Column& column, std::size_t row, const char* meaning,
              ValueRule rule, double& value, std::string& error) {
  if (column.IsMissing(row) || (column.kind == ColumnKind::kReal && std::isnan(column.reals[row]))) {
    error = Prefix(table, row, meaning) + "is missing";
    return false;
  }
  switch (column.kind) {
    case ColumnKind::kInteger: value = static_cast<double>(column.integers[row]); break;
    case ColumnKind::kReal: value = column.reals[row]; break;
    case ColumnKind::kText:
    case ColumnKind::kCategory: {
      const std::string text(column.Text(row));
      const NumberStatus status = ParseReal(text, value);
      if (status != NumberStatus::kOk) {
        error = Prefix(table, row, meaning) + QuoteToken(text) + " " + NumberReason(status);
        return false;
      }
      break;
    }
  }
  const auto shown = [&] {
    const bool text = column.kind == ColumnKind::kText || column.kind == ColumnKind::kCategory;
    return text ? QuoteToken(std::string(column.Text(row))) : Shown(value);
  };
  if (!std::isfinite(value)) {
    error = Prefix(table, row, meaning) + shown() + " is not a finite number";
    return false;
  }
  if (!FollowsRule(value, rule)) {
    error = Prefix(table, row, meaning) + shown() +
            (rule == ValueRule::kNotNegative ? " is less than 0" : " is not greater than 0");
    return false;
  }
  return true;
}

// The table's column of each field: by name when the table has every name, else by position
// when it has exactly as many columns.
template <class Record, std::size_t N>
bool FindColumns(const Table& table, const std::string& name,
                 const std::array<TableField<Record>, N>& fields,
                 std::array<const Column*, N>& columns, std::string& error) {
  bool byName = true;
  for (std::size_t i = 0; i < N; ++i) {
    columns[i] = table.Find(fields[i].name);
    byName = byName && columns[i];
  }
  if (!byName) {
    if (table.columns.size() != N) {
      for (std::size_t i = 0; i < N; ++i) {
        if (!columns[i]) {
          error = name + ": no column \"" + fields[i].name + "\" (the table has " +
                  std::to_string(table.columns.size()) + " columns; by position it needs " +
                  std::to_string(N) + ")";
          return false;
        }
      }
    }
    for (std::size_t i = 0; i < N; ++i) columns[i] = &table.columns[i];
  }
  const std::size_t rows = table.rows();
  for (std::size_t i = 0; i < N; ++i) {
    if (columns[i]->size() != rows ||
        (!columns[i]->missing.empty() && columns[i]->missing.size() != rows)) {
      error = name + ": column \"" + columns[i]->name + "\" has " +
              std::to_string(columns[i]->size()) + " values where the table has " +
              std::to_string(rows) + " rows";
      return false;
    }
  }
  return true;
}

template <class Record, std::size_t N>
PlotFile<Record> RecordsOf(const Table& table, const std::string& name,
                           const std::array<TableField<Record>, N>& fields,
                           const char* recordsName, bool noRecordsAccepted) {
  PlotFile<Record> file;
  const auto fail = [&file](std::string error) {
    file = PlotFile<Record>{};
    file.error = std::move(error);
    return std::move(file);
  };
  std::array<const Column*, N> columns{};
  std::string error;
  if (!FindColumns(table, name, fields, columns, error)) return fail(std::move(error));
  const std::size_t rows = table.rows();
  if (rows == 0) {
    if (noRecordsAccepted) return file;
    return fail(name + ": holds no " + recordsName);
  }

  std::unordered_set<int> unknownCodes;
  LeftOutSpeciesSums leftOut;
  file.records.reserve(rows);
  int previousPlot = 0;
  for (std::size_t row = 0; row < rows; ++row) {
    Record record;
    double plotSize = 0.0;
    for (std::size_t i = 0; i < N; ++i) {
      const grove::Column<Record>& field = fields[i].field;
      const bool read = field.integer
                            ? ReadInteger(name, *columns[i], row, field.meaning,
                                          record.*field.integer, error)
                            : ReadReal(name, *columns[i], row, field.meaning, field.rule,
                                       field.RealOf(record, plotSize), error);
      if (!read) return fail(std::move(error));
    }
    // A plot starts with the first record and wherever the plot number changes from the record
    // before, as in the files.
    if (row == 0 || record.plotNumber != previousPlot) {
      ++file.plotCount;
      file.totalPlotArea += plotSize;
    }
    previousPlot = record.plotNumber;
    const SpeciesEntry* species = LookupSpecies(record.speciesCode);
    if (!species) {
      ++file.unknownRecordCount;
      if (unknownCodes.insert(record.speciesCode).second)
        file.unknownCodes.push_back(record.speciesCode);
      // A table's records have no expansion of their own.
      if constexpr (requires { record.dbh; }) {
        leftOut.Add(record.speciesCode, 0.0, record.dbh);
      } else {
        leftOut.Add(record.speciesCode, 0.0, NAN);
      }
      continue;
    }
    record.sppRow = static_cast<std::int8_t>(species->sppRow);
    record.majRow = static_cast<std::int8_t>(species->majRow);
    record.oakRow = static_cast<std::int8_t>(species->oakRow);
    file.records.push_back(record);
  }
  if (!std::isfinite(file.totalPlotArea)) return fail(AreaTooLargeError(name));
  if (!std::isfinite(1.0 / file.totalPlotArea)) return fail(AreaTooSmallError(name));
  file.leftOutSpecies = leftOut.PerAcre(file.totalPlotArea);
  return file;
}

}  // namespace

TreePlotFile TreeRecordsOf(const Table& table, const std::string& name) {
  return RecordsOf(table, name, kTreeFields, "tree records", false);
}

ReproPlotFile ReproRecordsOf(const Table& table, const std::string& name) {
  return RecordsOf(table, name, kReproFields, "advanced reproduction records", true);
}

}  // namespace grove::engine
