/*
 * Reads the stands of one run that have a usable place from a stand database and adds them to a
 * map as points. One joined query gives the coordinates as text with the year-21 stocking and oak
 * share; ReadStandMap parses and checks the coordinates, and OakStockingOf makes one figure of the
 * two percentages. A stand with a bad place is skipped without an error.
 */
#include "export/stand_map_points.h"

#include <sqlite3.h>

#include "export/stand_tables.h"
#include "report/stand_rows.h"

namespace grove {
namespace {

// A place is taken from the attributes LAT and LON (any letter case), as the forest inventory
// tables and stand lists with those columns give them.
const std::string& PointsQuery() {
  // The joins to lat and lon drop stands without a place, while the LEFT JOIN keeps those without
  // a year-21 combined row, with NULL for its figures. ReadStandMap reads the columns by position.
  static const std::string query =
      std::string("\nSELECT lat.value, lon.value, summary.") +
      SummaryColumnName(SummaryMeasure::kStockingPercent) + ", summary." +
      SummaryColumnName(SummaryMeasure::kOakSharePercent) + "," + R"SQL(
       summary.stand IS NOT NULL
FROM stand
JOIN stand_attribute AS lat
  ON lat.run_id = stand.run_id AND lat.stand = stand.stand AND upper(lat.name) = 'LAT'
JOIN stand_attribute AS lon
  ON lon.run_id = stand.run_id AND lon.stand = stand.stand AND upper(lon.name) = 'LON'
LEFT JOIN stand_summary AS summary
  ON summary.run_id = stand.run_id AND summary.stand = stand.stand AND summary.year = 21
     AND summary.origin = 'combined'
WHERE stand.run_id = (CASE WHEN ?1 > 0 THEN ?1 ELSE (SELECT max(run_id) FROM run) END)
ORDER BY stand.rowid
)SQL";
  return query;
}

// SQLite would read NULL as 0.0, which OakStockingOf would take for a stand with no stocking.
std::optional<double> ColumnNumber(sqlite3_stmt* statement, int column) {
  if (sqlite3_column_type(statement, column) == SQLITE_NULL) return std::nullopt;
  return sqlite3_column_double(statement, column);
}

std::optional<double> ColumnAttribute(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  return text ? AttributeNumber(reinterpret_cast<const char*>(text)) : std::nullopt;
}

}  // namespace

// A stocking of 60 with an oak share of 25 gives 15.
std::optional<double> OakStockingOf(std::optional<double> stockingPercent,
                                    std::optional<double> oakSharePercent) {
  if (!stockingPercent) return std::nullopt;
  // Tested before the share, so that a stand with no stocking gives 0 even when its share is
  // missing.
  if (*stockingPercent == 0.0) return 0.0;
  if (!oakSharePercent) return std::nullopt;
  return *stockingPercent * *oakSharePercent / 100.0;
}

// Points are added to those `map` already holds, and stay there when a later row fails.
bool ReadStandMap(const std::string& databasePath, long long runId, StandMap& map,
                  std::string& error) {
  sqlite3* db = nullptr;
  sqlite3_stmt* statement = nullptr;
  bool read = sqlite3_open_v2(databasePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db, PointsQuery().c_str(), -1, &statement, nullptr) == SQLITE_OK;
  if (read) {
    sqlite3_bind_int64(statement, 1, runId);
    int stepped;
    while ((stepped = sqlite3_step(statement)) == SQLITE_ROW) {
      const std::optional<double> lat = ColumnAttribute(statement, 0);
      const std::optional<double> lon = ColumnAttribute(statement, 1);
      if (!lat || !lon || *lat < -90 || *lat > 90 || *lon < -180 || *lon > 180) continue;
      map.points.push_back({*lon, *lat,
                            OakStockingOf(ColumnNumber(statement, 2), ColumnNumber(statement, 3))});
    }
    read = stepped == SQLITE_DONE;
  }
  if (!read)
    error = databasePath + ": the stands' places could not be read: " +
            (db ? sqlite3_errmsg(db) : "out of memory");
  // The error text is taken before this point, since it belongs to `db`.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return read;
}

}  // namespace grove
