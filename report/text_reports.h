#pragma once
// Text report files. Each writer opens its report files ("w+" empties a file, "a+" appends
// the advanced reproduction tables to the stump sprout table of the same file), writes its
// tables in TEXT format (in CSV format it only opens and closes them), and records every file
// it could not create or write in `outcome`.
// The driver calls them right after the projection whose tables they write.

#include "model/model.h"
#include "model/run_settings.h"

namespace grove {

// After the preharvest and year-5 projection (a tree plot file was read).
void WritePreharvestAndYear5Reports(const Model& model, const RunSettings& settings,
                                    RunOutcome& outcome);
// After the year-10 stump sprout projection (a tree plot file was read): opens the year-10
// file "w+".
void WriteYear10SproutReport(const Model& model, const RunSettings& settings,
                             RunOutcome& outcome);
// After the year-10 advanced reproduction projection: opens the year-10 file "a+" when the
// year-10 stump sprout box is ticked, else "w+"; writes the advanced reproduction and combined
// tables.
void WriteYear10ReproReport(const Model& model, const RunSettings& settings,
                            RunOutcome& outcome);
void WriteYear21SproutReport(const Model& model, const RunSettings& settings,
                             RunOutcome& outcome);
void WriteYear21ReproReport(const Model& model, const RunSettings& settings,
                            RunOutcome& outcome);

}  // namespace grove
