#pragma once
// What the model can take: its diameter classes end at 50 inches dbh, so a tree from there up
// is a record a run leaves out (counted as left out, with a warning), as it does a record of
// an unknown species.

#include <string>

namespace grove {

inline constexpr double kDbhBeyondTheModel = 50.0;  // inches

// "PATH: 2 records with a dbh of 50 inches or more were left out: ...".
std::string BeyondTheModelWarning(const std::string& path, int records);

}  // namespace grove
