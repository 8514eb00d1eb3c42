#pragma once
// A map of a many-stand run as a GeoPackage (OGC 12-128r18, version 1.3): one point feature per
// stand in the layer "stands", in WGS 84 longitude and latitude, carrying the stand's id, its
// inventory keys and its summary wide by year and origin. GIS programs (GDAL's ogrinfo, QGIS,
// R's sf) read it as they read any GeoPackage. A stand without a latitude and longitude among
// its attributes (LAT and LON, as the forest inventory tables give them) has no geometry.

#include <memory>
#include <string>
#include <vector>

#include "export/stand_result.h"
#include "export/stand_tables.h"

struct sqlite3;
struct sqlite3_stmt;

namespace grove {

// The (year, origin) pairs of a stand's summary, in the order of the layer's columns, and the
// summary values each pair carries, as column-name parts: "y21_combined_stocking_percent".
struct MapSummaryColumn {
  int year;
  const char* origin;   // overstory, sprout, repro, combined
  const char* measure;  // the summary's column name of `value`: stems_per_acre, ...
  SummaryMeasure value = SummaryMeasure::kStemsPerAcre;
};
const std::vector<MapSummaryColumn>& MapSummaryColumns();
std::string MapColumnName(const MapSummaryColumn& column);

// The name of the layer of stand points.
inline constexpr const char* kStandMapLayer = "stands";

class StandMapGeoPackage : public StandWriter {
 public:
  // Creates a new GeoPackage in `path`, which must not exist yet.
  static std::unique_ptr<StandMapGeoPackage> Create(const std::string& path, std::string& error);
  ~StandMapGeoPackage() override;

  bool Write(const StandResult& stand) override;
  // Writes the layer's extent, commits, syncs the file and closes it.
  bool Finish(const RunRecord& run) override;
  const std::string& error() const override { return error_; }

 private:
  StandMapGeoPackage(std::string path, sqlite3* db);
  bool Fail(const char* what);
  bool Execute(const std::string& sql);

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  bool haveExtent_ = false;
  double minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
  std::string error_;
};

}  // namespace grove
