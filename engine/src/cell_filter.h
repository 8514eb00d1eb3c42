#pragma once
// The result rows a run keeps (RunOptions::cells).

#include <string>

#include "grove/engine.h"

namespace grove::engine {

// "" when every word of the filter is one the database uses, else what is wrong.
std::string CheckCellFilter(const CellFilter& filter);

// Whether the filter leaves any cell out.
bool ChoosesCells(const CellFilter& filter);

bool Keeps(const CellFilter& filter, int year, const char* origin, const char* metric,
           const char* grouping);

}  // namespace grove::engine
