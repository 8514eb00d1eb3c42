#pragma once
// When the workbook and the stand report were written (the program version is
// ProgramVersion() of export/stand_result.h).

#include <string>

namespace grove {

// The local date and time, "2026-12-21 01:15".
std::string CurrentDateTime();

}  // namespace grove
