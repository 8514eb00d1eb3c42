#pragma once
// Tables built column by column, as the database's rows are written: a missing value is what
// the database stores as NULL.

#include <optional>
#include <string>

#include "grove/engine.h"

namespace grove::engine {

Column& AddColumn(Table& table, std::string name, ColumnKind kind);
// A kCategory column; `levels` known from the start take the codes 0, 1, ... in their order.
Column& AddCategoryColumn(Table& table, std::string name, std::vector<std::string> levels = {});
// A new level of a category column, and its code.
std::int32_t AddLevel(Column& column, std::string level);
// The code of `level`, added when the column has no such level yet (a look through the levels:
// for columns of few).
std::int32_t LevelCode(Column& column, std::string_view level);

void Push(Column& column, std::optional<std::int64_t> value);
void Push(Column& column, double value);  // NaN: missing
void Push(Column& column, std::optional<std::string> value);
void PushCode(Column& column, std::int32_t code);  // of a category column; -1: missing

}  // namespace grove::engine
