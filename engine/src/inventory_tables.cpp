/*
 * Turns an inventory table into checked tree or reproduction records. Two constant field lists
 * drive one set of templates: FindColumns maps each field to a column by name or by position, and
 * RecordsOf then reads the rows field by field, counts plots and their area, and sets records of
 * unknown species apart. The first cell that fails ends the reading with an error and no records.
 * PositionNote repeats the test for columns taken by position, so that a caller can report it
 * separately.
 */
#include "engine/src/inventory_tables.h"

#include <array>
#include <cmath>
#include <charconv>
#include <cctype>
#include <cstring>
#include <string_view>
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
  const char* header;  // the name in the sample file's header line
  grove::Column<Record> field;
};

using TreeField = TableField<TreeRecord>;
using T = grove::Column<TreeRecord>;
// The order matters: a table without any known column name is read by position in this order.
constexpr std::array<TreeField, 7> kTreeFields = {{
    {kTreeColumns[0], kTreeHeaderColumns[0], T{"column 1", &TreeRecord::column1}},
    {kTreeColumns[1], kTreeHeaderColumns[1], T{"column 2", &TreeRecord::column2}},
    {kTreeColumns[2], kTreeHeaderColumns[2], T{"column 3", &TreeRecord::column3}},
    {kTreeColumns[3], kTreeHeaderColumns[3], T{"plot number", &TreeRecord::plotNumber}},
    {kTreeColumns[4], kTreeHeaderColumns[4], T{"plot size", kPlotSize, ValueRule::kGreaterThanZero}},
    {kTreeColumns[5], kTreeHeaderColumns[5], T{"species code", &TreeRecord::speciesCode}},
    {kTreeColumns[6], kTreeHeaderColumns[6], T{"dbh", &TreeRecord::dbh, ValueRule::kGreaterThanZero}},
}};

using ReproField = TableField<ReproRecord>;
using R = grove::Column<ReproRecord>;
// As for the trees, this is also the order by position. Column 9 may be 0 but not negative, while
// the plot size must be above 0.
constexpr std::array<ReproField, 10> kReproFields = {{
    {kReproColumns[0], kReproHeaderColumns[0], R{"column 1", &ReproRecord::column1}},
    {kReproColumns[1], kReproHeaderColumns[1], R{"column 2", &ReproRecord::column2}},
    {kReproColumns[2], kReproHeaderColumns[2], R{"column 3", &ReproRecord::column3}},
    {kReproColumns[3], kReproHeaderColumns[3], R{"plot number", &ReproRecord::plotNumber}},
    {kReproColumns[4], kReproHeaderColumns[4], R{"plot size", kPlotSize, ValueRule::kGreaterThanZero}},
    {kReproColumns[5], kReproHeaderColumns[5], R{"column 6", &ReproRecord::column6}},
    {kReproColumns[6], kReproHeaderColumns[6], R{"column 7", &ReproRecord::column7}},
    {kReproColumns[7], kReproHeaderColumns[7], R{"species code", &ReproRecord::speciesCode}},
    {kReproColumns[8], kReproHeaderColumns[8], R{"column 9 (size value X)", &ReproRecord::column9, ValueRule::kNotNegative}},
    {kReproColumns[9], kReproHeaderColumns[9], R{"column 10 (value Y)", &ReproRecord::column10}},
}};

// The shortest text that reads back as the same double.
std::string Shown(double value) {
  // The shortest form of a double takes at most 24 characters, as -2.2250738585072014e-308 does,
  // so the buffer suffices. The end pointer gives the length, since to_chars writes no terminator.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// `row` counts from 0 and the message from 1, so row 2 is shown as record 3.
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
      // A real column is accepted when its values are whole: 3.0 reads as 3, while 3.5 and
      // infinity are refused. NaN does not get this far, because IsMissing has already caught it.
      if (!std::isfinite(real) || std::trunc(real) != real) {
        error = Prefix(table, row, meaning) + Shown(real) + " is not a whole number";
        return false;
      }
      // Casting a double that std::int64_t cannot hold is undefined. Values beyond 4e9 on either
      // side are therefore replaced by the largest std::int64_t, which the range check below
      // refuses; -5e9 takes this path too.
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
      // ParseInteger has written `value` itself, so text does not pass through the range check
      // below.
      if (status == NumberStatus::kOk) return true;
      error = Prefix(table, row, meaning) + QuoteToken(text) + " " + NumberReason(status);
      return false;
    }
  }
  if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) {
    // For a real column `whole` may be the replacement set above, so the message takes the number
    // from the column instead.
    error = Prefix(table, row, meaning) +
            (column.kind == ColumnKind::kInteger ? std::to_string(whole) : Shown(column.reals[row])) +
            " " + NumberReason(NumberStatus::kOutOfRange);
    return false;
  }
  value = static_cast<int>(whole);
  return true;
}

// Reads one cell for a real field. The tests run from missing to unreadable text, then not finite,
// then the field's rule, and the first that fails gives the message. On failure `value` may
// already have been overwritten, so the caller must not use it.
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
  // Text is shown as the table holds it rather than as the number parsed from it, so that the user
  // can find it again.
  const auto shown = [&] {
    const bool text = column.kind == ColumnKind::kText || column.kind == ColumnKind::kCategory;
    return text ? QuoteToken(std::string(column.Text(row))) : Shown(value);
  };
  if (!std::isfinite(value)) {
    error = Prefix(table, row, meaning) + shown() + " is not a finite number";
    return false;
  }
  if (!FollowsRule(value, rule)) {
    // Any rule other than kNotNegative gets the second wording, so a further rule that can fail
    // needs its own text here.
    error = Prefix(table, row, meaning) + shown() +
            (rule == ValueRule::kNotNegative ? " is less than 0" : " is not greater than 0");
    return false;
  }
  return true;
}

// Compares without regard to letter case. The casts to unsigned char are needed because
// std::tolower is undefined for negative values, which bytes above 127 are where char is signed.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// "tree, stand_age, ..., dbh (or the sample file's TREE, AGE, ..., DBH)".
template <class Record, std::size_t N>
std::string KnownNames(const std::array<TableField<Record>, N>& fields) {
  std::string names, headers;
  for (const TableField<Record>& field : fields) {
    names += (names.empty() ? "" : ", ") + std::string(field.name);
    headers += (headers.empty() ? "" : ", ") + std::string(field.header);
  }
  return names + " (or the sample file's " + headers + ")";
}

// The field a column's name names; N when none does.
template <class Record, std::size_t N>
std::size_t FieldNamed(const std::array<TableField<Record>, N>& fields, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i)
    if (SameName(name, fields[i].name) || SameName(name, fields[i].header)) return i;
  return N;
}

// The table's column of each field: by its known names when the table carries them, by
// position when no column has a known name and there are exactly as many columns.
template <class Record, std::size_t N>
bool FindColumns(const Table& table, const std::string& name,
                 const std::array<TableField<Record>, N>& fields,
                 std::array<const Column*, N>& columns, std::string& error) {
  // Columns with unknown names do no harm as long as each field finds its column; they are
  // collected only for the error message. An extra column beside a full set of known ones is thus
  // ignored.
  std::vector<std::string> unknown;
  bool anyKnown = false;
  for (const Column& column : table.columns) {
    const std::size_t field = FieldNamed(fields, column.name);
    if (field == N) {
      unknown.push_back(column.name);
      continue;
    }
    // `columns` must arrive filled with nulls, as null means that the field has no column yet.
    // Columns named "dbh" and "DBH" both match one field, and the table is refused rather than one
    // of them being picked.
    if (columns[field]) {
      error = name + ": columns \"" + columns[field]->name + "\" and \"" + column.name +
              "\" both name the field " + fields[field].name;
      return false;
    }
    columns[field] = &column;
    anyKnown = true;
  }
  // A single known name rules out reading by position. A tree table with "dbh" and six unknown
  // names is refused below for its first field without a column, although it has seven columns.
  if (!anyKnown) {
    if (table.columns.size() != N) {
      error = name + ": no column has a known name (" + KnownNames(fields) + "), and by position " +
              "it needs " + std::to_string(N) + " columns where the table has " +
              std::to_string(table.columns.size());
      return false;
    }
    for (std::size_t i = 0; i < N; ++i) columns[i] = &table.columns[i];
  }
  // After a match by position no entry is null and this loop finds nothing. Otherwise it stops at
  // the first field without a column, and lists the unknown names because one of them may be that
  // field misspelt.
  for (std::size_t i = 0; i < N; ++i) {
    if (columns[i]) continue;
    error = name + ": no column " + fields[i].name + " (or " + fields[i].header + ")";
    if (!unknown.empty()) {
      error += "; the columns ";
      for (std::size_t u = 0; u < unknown.size(); ++u)
        error += (u ? ", \"" : "\"") + unknown[u] + "\"";
      error += " are not known names";
    }
    error += "; the names known are " + KnownNames(fields) + ", in any letter case";
    return false;
  }
  const std::size_t rows = table.rows();
  // Only the columns in use are checked, but against the length of the table's first column, which
  // may be one with an unknown name. ReadInteger and ReadReal index by row without bounds tests
  // and rely on this.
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

// The conditions must stay those under which FindColumns goes by position: exactly N columns and
// no known name among them. Column lengths are not looked at, so a note does not mean that the
// table can be read.
template <class Record, std::size_t N>
std::string PositionNote(const Table& table, const std::string& name,
                         const std::array<TableField<Record>, N>& fields) {
  if (table.columns.size() != N) return {};
  for (const Column& column : table.columns)
    if (FieldNamed(fields, column.name) != N) return {};
  std::string names;
  for (const TableField<Record>& field : fields)
    names += (names.empty() ? "" : ", ") + std::string(field.name);
  return name + ": no column has a known name, so the columns are taken by position as " + names;
}

template <class Record, std::size_t N>
PlotFile<Record> RecordsOf(const Table& table, const std::string& name,
                           const std::array<TableField<Record>, N>& fields,
                           const char* recordsName, bool noRecordsAccepted) {
  PlotFile<Record> file;
  // Starts again from an empty file, so that records and counts gathered before the failing row do
  // not reach the caller beside the error.
  const auto fail = [&file](std::string error) {
    file = PlotFile<Record>{};
    file.error = std::move(error);
    return std::move(file);
  };
  std::array<const Column*, N> columns{};
  std::string error;
  if (!FindColumns(table, name, fields, columns, error)) return fail(std::move(error));
  const std::size_t rows = table.rows();
  // The columns have been matched by now, so even a table without rows must have the right ones.
  // The early return also keeps an empty reproduction table away from the area tests below, where
  // an area of 0 would fail because its reciprocal is infinite.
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
      // A field without an integer member is read as a real, which RealOf places in the record or,
      // for the plot size, in the local `plotSize`.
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
      // Each unknown code is listed once, in the order of first appearance, while the count above
      // takes in every record: codes A, A, B give a count of 3 and a list of two.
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
    // The species table's row numbers are narrowed to eight bits here, so they must not exceed
    // 127.
    record.sppRow = static_cast<std::int8_t>(species->sppRow);
    record.majRow = static_cast<std::int8_t>(species->majRow);
    record.oakRow = static_cast<std::int8_t>(species->oakRow);
    file.records.push_back(record);
  }
  // Plot sizes that are each finite can still add up to infinity. The second test catches the
  // other end: an area of 1e-310 is above 0, but its reciprocal overflows to infinity.
  if (!std::isfinite(file.totalPlotArea)) return fail(AreaTooLargeError(name));
  if (!std::isfinite(1.0 / file.totalPlotArea)) return fail(AreaTooSmallError(name));
  // This has to wait for the loop's end, as the area is not complete before the last row.
  file.leftOutSpecies = leftOut.PerAcre(file.totalPlotArea);
  return file;
}

}  // namespace

TreePlotFile TreeRecordsOf(const Table& table, const std::string& name) {
  // A tree table without rows is an error, unlike a reproduction table.
  return RecordsOf(table, name, kTreeFields, "tree records", false);
}

ReproPlotFile ReproRecordsOf(const Table& table, const std::string& name) {
  return RecordsOf(table, name, kReproFields, "advanced reproduction records", true);
}

std::string TreePositionNote(const Table& table, const std::string& name) {
  return PositionNote(table, name, kTreeFields);
}

std::string ReproPositionNote(const Table& table, const std::string& name) {
  return PositionNote(table, name, kReproFields);
}

}  // namespace grove::engine
