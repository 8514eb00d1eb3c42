/*
 * Stores table columns and the operations that build them. A column keeps its values in the one
 * vector its kind selects, with `missing` as an optional row of flags beside it. A table's row
 * count is read from its first column, so whoever builds a table must push once to every column
 * for each row.
 */
#include <cmath>

#include "engine/src/table_building.h"

namespace grove::engine {

std::size_t Column::size() const {
  switch (kind) {
    case ColumnKind::kInteger: return integers.size();
    case ColumnKind::kReal: return reals.size();
    case ColumnKind::kText: return texts.size();
    case ColumnKind::kCategory: return codes.size();
  }
  return 0;
}

// `row` must be below size(). A value counts as missing by its flag, by a negative category code
// or by being NaN, so columns filled without flags work too.
bool Column::IsMissing(std::size_t row) const {
  if (!missing.empty() && missing[row]) return true;
  if (kind == ColumnKind::kCategory) return codes[row] < 0;
  return kind == ColumnKind::kReal && std::isnan(reals[row]);
}

// The view points into the column and ends with it. Missing values and number columns give an
// empty view, just as an empty text does, so only IsMissing tells them apart.
std::string_view Column::Text(std::size_t row) const {
  if (IsMissing(row)) return {};
  if (kind == ColumnKind::kCategory) return levels[static_cast<std::size_t>(codes[row])];
  return kind == ColumnKind::kText ? std::string_view(texts[row]) : std::string_view();
}

std::size_t Table::rows() const { return columns.empty() ? 0 : columns.front().size(); }

const Column* Table::Find(std::string_view name) const {
  for (const Column& column : columns)
    if (column.name == name) return &column;
  return nullptr;
}

// The reference holds only until the next column is added, which may move the columns in memory.
Column& AddColumn(Table& table, std::string name, ColumnKind kind) {
  Column& column = table.columns.emplace_back();
  column.name = std::move(name);
  column.kind = kind;
  return column;
}

Column& AddCategoryColumn(Table& table, std::string name, std::vector<std::string> levels) {
  Column& column = AddColumn(table, std::move(name), ColumnKind::kCategory);
  column.levels = std::move(levels);
  return column;
}

std::int32_t AddLevel(Column& column, std::string level) {
  column.levels.push_back(std::move(level));
  return static_cast<std::int32_t>(column.levels.size() - 1);
}

std::int32_t LevelCode(Column& column, std::string_view level) {
  for (std::size_t code = 0; code < column.levels.size(); ++code)
    if (column.levels[code] == level) return static_cast<std::int32_t>(code);
  return AddLevel(column, std::string(level));
}

// No flag is needed here, because a negative code already stands for a missing value.
void PushCode(Column& column, std::int32_t code) { column.codes.push_back(code); }

namespace {

// `missing` is kept empty until the first missing value.
void MarkMissing(Column& column, bool isMissing) {
  if (column.missing.empty()) {
    if (!isMissing) return;
    // The value has already been pushed, so size() - 1 counts the rows before it. After three
    // present values, a missing fourth gives the flags 0, 0, 0, 1.
    column.missing.assign(column.size() - 1, 0);
  }
  column.missing.push_back(isMissing ? 1 : 0);
}

}  // namespace

void Push(Column& column, std::optional<std::int64_t> value) {
  // The 0 is a filler that keeps later values on their own rows.
  column.integers.push_back(value.value_or(0));
  MarkMissing(column, !value);
}

void Push(Column& column, double value) {
  column.reals.push_back(value);
  MarkMissing(column, std::isnan(value));
}

void Push(Column& column, std::optional<std::string> value) {
  const bool isMissing = !value;
  column.texts.push_back(isMissing ? std::string() : std::move(*value));
  MarkMissing(column, isMissing);
}

}  // namespace grove::engine
