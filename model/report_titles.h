#pragma once
// Titles of the report tables, built from the period, the origin, the metric and the grouping.
// The text and CSV reports share them except the year-5 titles (CSV adds STUMP SPROUT) and the
// CSV stump sprout stocking titles for species groups (which read STUMP STOCKING).

#include <string>

#include "model/model.h"
#include "model/output_format.h"

namespace grove {

// What a report table shows: the preharvest stand, stump sprouts, advanced reproduction, or
// both added together.
enum class ReportOrigin { Stand, Sprout, Repro, Combined };

// The title line, ending in a newline; empty for a combination without a table (a metric or
// grouping outside 0..2, a period without that origin).
std::string TableTitle(OutputFormat format, Period period, ReportOrigin origin, int metric,
                       int grouping);

}  // namespace grove
