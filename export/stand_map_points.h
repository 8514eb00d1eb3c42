#pragma once
// The stands of one run of a stand database as points of the stand map: those with a latitude
// and longitude among their attributes, with their combined oak stocking at year 21.

#include <optional>
#include <string>

#include "graphs/core/stand_map_figure.h"

namespace grove {

// The points of run `runId` (0: the database's last run); false, with `error` naming the file,
// when the database cannot be read.
bool ReadStandMap(const std::string& databasePath, long long runId, StandMap& map,
                  std::string& error);

// A stand's combined oak stocking at year 21 from its summary: the stocking times the oak
// share, 0 when there is no stocking at all; none without a year-21 combined row.
std::optional<double> OakStockingOf(std::optional<double> stockingPercent,
                                    std::optional<double> oakSharePercent);

}  // namespace grove
