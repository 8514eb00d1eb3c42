#pragma once
// What the workbook and the stand report say about where they come from.

#include <string>

namespace grove {

// "GROVe 3.0".
std::string ProgramVersion();

// The local date and time, "2026-12-21 01:15".
std::string CurrentDateTime();

}  // namespace grove
