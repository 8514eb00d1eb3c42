#pragma once
// Checks of a run's file names made before any file is read or written.

#include <string>

#include "run/run_settings.h"

namespace grove {

// Empty when the names may be used; otherwise why not: a name too long to use, a report named
// like an inventory file or like another report, an inventory file that is the "error.log"
// which reading the advanced reproduction plot file empties.
std::string CheckFileNames(const RunSettings& settings);

}  // namespace grove
