#pragma once
// Tables built column by column, as the database's rows are written: a missing value is what
// the database stores as NULL.

#include <optional>
#include <string>

#include "grove/engine.h"

namespace grove::engine {

Column& AddColumn(Table& table, std::string name, ColumnKind kind);

void Push(Column& column, std::optional<std::int64_t> value);
void Push(Column& column, double value);  // NaN: missing
void Push(Column& column, std::optional<std::string> value);

}  // namespace grove::engine
