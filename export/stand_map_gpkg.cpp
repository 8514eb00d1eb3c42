/*
 * Builds a GeoPackage of stand points through SQLite, with one row for each stand written. Create
 * opens the file, makes the tables, prepares one insert and leaves a transaction open; Write fills
 * that insert from a stand's attributes and summary and widens the extent; Finish stores the
 * extent, commits, closes and syncs. The key table and MapSummaryColumns set the order of both the
 * layer's columns and the insert's parameters. The first error is kept in error_, and after it
 * Write and Finish refuse to go on.
 */
#include "export/stand_map_gpkg.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string_view>

#include "report/stand_rows.h"

namespace grove {
namespace {

// The tables every GeoPackage has, as the standard defines them, with its three required
// spatial reference systems; WGS 84 is the one the stand points are in.
const char kGeoPackageTables[] = R"SQL(
PRAGMA application_id = 1196444487;
PRAGMA user_version = 10300;
CREATE TABLE gpkg_spatial_ref_sys (
  srs_name TEXT NOT NULL,
  srs_id INTEGER PRIMARY KEY,
  organization TEXT NOT NULL,
  organization_coordsys_id INTEGER NOT NULL,
  definition TEXT NOT NULL,
  description TEXT
);
INSERT INTO gpkg_spatial_ref_sys VALUES
  ('Undefined cartesian SRS', -1, 'NONE', -1, 'undefined', 'undefined cartesian coordinate reference system'),
  ('Undefined geographic SRS', 0, 'NONE', 0, 'undefined', 'undefined geographic coordinate reference system'),
  ('WGS 84 geodetic', 4326, 'EPSG', 4326,
   'GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563,AUTHORITY["EPSG","7030"]],AUTHORITY["EPSG","6326"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AXIS["Latitude",NORTH],AXIS["Longitude",EAST],AUTHORITY["EPSG","4326"]]',
   'longitude/latitude coordinates in decimal degrees on the WGS 84 spheroid');
CREATE TABLE gpkg_contents (
  table_name TEXT NOT NULL PRIMARY KEY,
  data_type TEXT NOT NULL,
  identifier TEXT UNIQUE,
  description TEXT DEFAULT '',
  last_change DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now')),
  min_x DOUBLE,
  min_y DOUBLE,
  max_x DOUBLE,
  max_y DOUBLE,
  srs_id INTEGER,
  CONSTRAINT fk_gc_r_srs_id FOREIGN KEY (srs_id) REFERENCES gpkg_spatial_ref_sys(srs_id)
);
CREATE TABLE gpkg_geometry_columns (
  table_name TEXT NOT NULL,
  column_name TEXT NOT NULL,
  geometry_type_name TEXT NOT NULL,
  srs_id INTEGER NOT NULL,
  z TINYINT NOT NULL,
  m TINYINT NOT NULL,
  CONSTRAINT pk_geom_cols PRIMARY KEY (table_name, column_name),
  CONSTRAINT uk_gc_table_name UNIQUE (table_name),
  CONSTRAINT fk_gc_tn FOREIGN KEY (table_name) REFERENCES gpkg_contents(table_name),
  CONSTRAINT fk_gc_srs FOREIGN KEY (srs_id) REFERENCES gpkg_spatial_ref_sys (srs_id)
);
)SQL";

// The inventory keys a stand carries as attributes, and how the layer stores each.
struct KeyColumn {
  const char* name;
  bool integer;  // else text: a control number has more digits than a double holds
};
constexpr KeyColumn kKeyColumns[] = {
    {"PLT_CN", false},  {"STATECD", true}, {"COUNTYCD", true}, {"PLOT", true},
    {"INVYR", true},    {"CONDID", true},  {"FORTYPCD", true}, {"OWNGRPCD", true},
};

constexpr SummaryMeasure kSummaryMeasures[] = {
    SummaryMeasure::kStemsPerAcre, SummaryMeasure::kBasalAreaPerAcre,
    SummaryMeasure::kStockingPercent, SummaryMeasure::kOakSharePercent};

struct YearOrigin {
  int year;
  const char* origin;
};
// Seven of these eight pairs carry all four measures and year 5 only one, which makes 7 * 4 + 1 =
// 29 summary columns.
constexpr YearOrigin kSummaryRows[] = {
    {0, "overstory"}, {5, "sprout"},   {10, "sprout"}, {10, "repro"},
    {10, "combined"}, {21, "sprout"},  {21, "repro"},  {21, "combined"},
};

// The insert's parameters: geom, stand, status, message, the keys, LAT, LON, the summary
// columns, the basal area left out (fid is given by SQLite).
constexpr int kFirstKeyParameter = 5;
constexpr int kKeyCount = static_cast<int>(std::size(kKeyColumns));
constexpr int kLatParameter = kFirstKeyParameter + kKeyCount;
// With eight keys, LAT is parameter 13, LON 14 and the first summary value 15.
constexpr int kFirstSummaryParameter = kLatParameter + 2;

std::string Quoted(std::string_view name) {
  std::string quoted = "\"";
  for (const char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The first match wins. The pointer leads into `stand` and lasts no longer than it; null means
// absent, while an empty value still gives a pointer.
const std::string* FindAttribute(const StandResult& stand, std::string_view name) {
  for (const StandAttribute& attribute : stand.attributes)
    if (SameLetters(attribute.name, name)) return &attribute.value;
  return nullptr;
}

// The long name is tried only when the short one is absent: a LAT that AttributeNumber rejects
// gives no coordinate, even beside a good LATITUDE. The limit itself is allowed, so 90 passes for
// a latitude and 90.5 does not.
std::optional<double> CoordinateOf(const StandResult& stand, const char* shortName,
                                   const char* longName, double limit) {
  const std::string* text = FindAttribute(stand, shortName);
  if (!text) text = FindAttribute(stand, longName);
  if (!text) return std::nullopt;
  const std::optional<double> value = AttributeNumber(*text);
  if (!value || std::fabs(*value) > limit) return std::nullopt;
  return value;
}

// A point as a GeoPackage geometry: its header ("GP", version 0, little-endian, no envelope,
// the reference system) and then the point in well-known binary.
std::string PointBlob(double x, double y) {
  // The fourth byte is the flags, with only the little-endian bit set. The blob is 8 bytes of
  // header and 21 of point, 29 in all.
  std::string blob = {'G', 'P', 0, 0x01};
  const auto put = [&blob](const void* bytes, std::size_t size) {
    blob.append(static_cast<const char*>(bytes), size);
  };
  static_assert(std::endian::native == std::endian::little, "the blob is written little-endian");
  const std::int32_t srs = 4326;
  put(&srs, sizeof srs);
  blob += static_cast<char>(1);  // little-endian
  const std::uint32_t type = 1;  // Point
  put(&type, sizeof type);
  put(&x, sizeof x);
  put(&y, sizeof y);
  return blob;
}

// A value that is not finite is left unbound, which SQLite stores as NULL; this counts on Write
// having cleared the last stand's bindings.
void BindNumberOrNull(sqlite3_stmt* statement, int parameter, double value) {
  if (std::isfinite(value)) sqlite3_bind_double(statement, parameter, value);
}

void BindText(sqlite3_stmt* statement, int parameter, const std::string& text) {
  sqlite3_bind_text(statement, parameter, text.data(), static_cast<int>(text.size()),
                    SQLITE_TRANSIENT);
}

}  // namespace

const std::vector<MapSummaryColumn>& MapSummaryColumns() {
  static const std::vector<MapSummaryColumn> columns = [] {
    std::vector<MapSummaryColumn> list;
    for (const YearOrigin& row : kSummaryRows)
      for (const SummaryMeasure measure : kSummaryMeasures) {
        // Year 5 counts sprouts by height: it has no basal area, stocking or oak share.
        if (row.year == 5 && measure != SummaryMeasure::kStemsPerAcre) continue;
        list.push_back({row.year, row.origin, SummaryColumnName(measure), measure});
      }
    return list;
  }();
  return columns;
}

std::string MapColumnName(const MapSummaryColumn& column) {
  return "y" + std::to_string(column.year) + "_" + column.origin + "_" + column.measure;
}

StandMapGeoPackage::StandMapGeoPackage(std::string path, sqlite3* db)
    : path_(std::move(path)), db_(db) {}

// The statement goes first, since sqlite3_close refuses to close while one is still open. Both
// calls do nothing on null, which is what Finish leaves behind when it succeeds.
StandMapGeoPackage::~StandMapGeoPackage() {
  sqlite3_finalize(insert_);
  sqlite3_close(db_);
}

// Keeps the first error and ignores later ones. SQLite's message is that of the latest call, so
// this must run before another call replaces it.
bool StandMapGeoPackage::Fail(const char* what) {
  if (error_.empty())
    error_ = path_ + ": the map could not be written: " + what + ": " +
             (db_ ? sqlite3_errmsg(db_) : "out of memory");
  return false;
}

bool StandMapGeoPackage::Execute(const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
  if (error_.empty()) error_ = path_ + ": the map could not be written: " + (message ? message : "");
  sqlite3_free(message);
  return false;
}

std::unique_ptr<StandMapGeoPackage> StandMapGeoPackage::Create(const std::string& path,
                                                               std::string& error) {
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  const int opened = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  // SQLite usually gives a handle even when opening fails, and it must be closed too, so the
  // object takes it before `opened` is looked at.
  std::unique_ptr<StandMapGeoPackage> map(new StandMapGeoPackage(path, db));
  const auto failed = [&](const char* what) {
    map->Fail(what);
    error = map->error_;
    return nullptr;
  };
  if (opened != SQLITE_OK) return failed("open");
  // Like the stand database, the file is put in place only once complete: no journal, one sync.
  std::string layer = std::string("CREATE TABLE ") + kStandMapLayer +
                      " (fid INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, geom POINT,"
                      " stand TEXT NOT NULL, status TEXT NOT NULL, message TEXT";
  for (const KeyColumn& key : kKeyColumns)
    layer += std::string(", ") + Quoted(key.name) + (key.integer ? " MEDIUMINT" : " TEXT");
  layer += ", \"LAT\" REAL, \"LON\" REAL";
  for (const MapSummaryColumn& column : MapSummaryColumns())
    layer += ", " + Quoted(MapColumnName(column)) + " REAL";
  layer += std::string(", ") + SummaryColumnName(SummaryMeasure::kBasalAreaLeftOutPercent) +
           " REAL);";
  const std::string contents =
      std::string("INSERT INTO gpkg_contents (table_name, data_type, identifier, description, "
                  "srs_id) VALUES ('") +
      kStandMapLayer +
      "', 'features', 'GROVe stands', 'One point per stand: its keys and its summary by year "
      "and origin', 4326);"
      "INSERT INTO gpkg_geometry_columns VALUES ('" +
      kStandMapLayer + "', 'geom', 'POINT', 4326, 0, 0);";
  if (!map->Execute("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN;") ||
      !map->Execute(kGeoPackageTables) || !map->Execute(layer) || !map->Execute(contents)) {
    error = map->error_;
    return nullptr;
  }
  // NULL for fid makes SQLite number the row itself. The 44 parameters after it follow the order
  // of the table's columns: 14 up to LON, 29 for the summary and one for the basal area left out.
  std::string insert = std::string("INSERT INTO ") + kStandMapLayer + " VALUES (NULL";
  const int parameters = kFirstSummaryParameter + static_cast<int>(MapSummaryColumns().size());
  for (int parameter = 1; parameter <= parameters; ++parameter)
    insert += ", ?" + std::to_string(parameter);
  insert += ")";
  if (sqlite3_prepare_v2(db, insert.c_str(), -1, &map->insert_, nullptr) != SQLITE_OK)
    return failed("layer");
  return map;
}

bool StandMapGeoPackage::Write(const StandResult& stand) {
  if (!error_.empty()) return false;
  sqlite3_stmt* statement = insert_;
  // Bindings outlast a reset, so without clearing them a stand with no place or message would get
  // those of the stand before. SQLite also refuses to bind to a stepped statement until it is
  // reset.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  const std::optional<double> lat = CoordinateOf(stand, "LAT", "LATITUDE", 90.0);
  const std::optional<double> lon = CoordinateOf(stand, "LON", "LONGITUDE", 180.0);
  // Both or neither: with only one good coordinate the geometry, LAT and LON all stay NULL, and
  // the extent does not move. The row is still written.
  if (lat && lon) {
    // Longitude is x and goes first, though the WGS 84 definition above lists the latitude axis
    // first.
    const std::string blob = PointBlob(*lon, *lat);
    sqlite3_bind_blob(statement, 1, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
    // The first point sets all four bounds. Starting from the members' zeros, stands at longitudes
    // -92 and -91 would get a maximum x of 0, not -91.
    if (!haveExtent_) {
      minX_ = maxX_ = *lon;
      minY_ = maxY_ = *lat;
      haveExtent_ = true;
    }
    minX_ = std::min(minX_, *lon);
    maxX_ = std::max(maxX_, *lon);
    minY_ = std::min(minY_, *lat);
    maxY_ = std::max(maxY_, *lat);
    sqlite3_bind_double(statement, kLatParameter, *lat);
    sqlite3_bind_double(statement, kLatParameter + 1, *lon);
  }
  BindText(statement, 2, stand.stand);
  sqlite3_bind_text(statement, 3, stand.ok ? "ok" : "error", -1, SQLITE_STATIC);
  if (!stand.message.empty()) BindText(statement, 4, stand.message);
  for (int k = 0; k < kKeyCount; ++k) {
    const std::string* value = FindAttribute(stand, kKeyColumns[k].name);
    if (!value || value->empty()) continue;
    const int parameter = kFirstKeyParameter + k;
    const std::optional<double> number = kKeyColumns[k].integer ? AttributeNumber(*value)
                                                                : std::nullopt;
    // The bound lies just under 2^53, about 9.007e15, up to which a double holds every whole
    // number exactly. Anything else, such as 12.5 or a key not marked integer, is bound as the
    // text it came as.
    if (number && *number == std::trunc(*number) && std::fabs(*number) < 9.0e15)
      sqlite3_bind_int64(statement, parameter, static_cast<sqlite3_int64>(*number));
    else
      BindText(statement, parameter, *value);
  }
  const std::vector<MapSummaryColumn>& columns = MapSummaryColumns();
  // Each summary row overwrites this, so the last one's value is stored; with no rows it stays NAN
  // and the column is NULL.
  double leftOut = NAN;
  for (const SummaryRow& row : stand.rows.summary) {
    leftOut = SummaryValue(row, SummaryMeasure::kBasalAreaLeftOutPercent);
    for (std::size_t c = 0; c < columns.size(); ++c) {
      // A row whose year and origin have no column is passed over, and a column with no matching
      // row stays NULL. The string_view makes this compare letters, not addresses.
      if (columns[c].year != YearOf(row.period) ||
          std::string_view(columns[c].origin) != OriginName(row.origin))
        continue;
      BindNumberOrNull(statement, kFirstSummaryParameter + static_cast<int>(c),
                       SummaryValue(row, columns[c].value));
    }
  }
  BindNumberOrNull(statement, kFirstSummaryParameter + static_cast<int>(columns.size()),
                   leftOut);
  if (sqlite3_step(statement) != SQLITE_DONE) return Fail("stand");
  return true;
}

bool StandMapGeoPackage::Finish(const RunRecord&) {
  if (!error_.empty()) return false;
  sqlite3_stmt* extent = nullptr;
  if (sqlite3_prepare_v2(db_,
                         "UPDATE gpkg_contents SET min_x = ?1, min_y = ?2, max_x = ?3, max_y = ?4 "
                         "WHERE table_name = ?5",
                         -1, &extent, nullptr) != SQLITE_OK)
    return Fail("extent");
  // With no points the four bounds stay unbound, and the extent is stored as NULL.
  if (haveExtent_) {
    sqlite3_bind_double(extent, 1, minX_);
    sqlite3_bind_double(extent, 2, minY_);
    sqlite3_bind_double(extent, 3, maxX_);
    sqlite3_bind_double(extent, 4, maxY_);
  }
  sqlite3_bind_text(extent, 5, kStandMapLayer, -1, SQLITE_STATIC);
  const int stepped = sqlite3_step(extent);
  // Finalized before the result is tested, so that neither way out leaves it open and
  // sqlite3_close can succeed.
  sqlite3_finalize(extent);
  if (stepped != SQLITE_DONE) return Fail("extent");
  if (!Execute("COMMIT")) return false;
  sqlite3_finalize(insert_);
  insert_ = nullptr;
  // On failure db_ is kept, so Fail can read its message and the destructor can try again.
  if (sqlite3_close(db_) != SQLITE_OK) return Fail("close");
  db_ = nullptr;
  // The rename that puts the file in place must not come before its contents on disk.
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) {
    error_ = path_ + ": the map could not be written: " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  ::close(fd);
  return true;
}

}  // namespace grove
