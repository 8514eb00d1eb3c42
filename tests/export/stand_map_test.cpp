// The map of a many-stand run is a GeoPackage that GIS programs take: the standard's own
// validator, GDAL's ogrinfo and R's sf read its points, and every value is the summary's.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "export/stand_map_gpkg.h"
#include "report/stand_rows.h"
#include "tests/export/export_fixtures.h"

namespace grove::testing {
namespace {

// Writes a run of three small stands as a GeoPackage and reads it back by four routes: a validator
// script, ogrinfo, SQLite and R's sf. ThreeStands builds the results, WriteMap creates, fills and
// finishes the file, and each test hands the returned path to its own reader. The stands' order
// matters, because the SQLite test looks for the first one under fid 1 and expects the rest to
// follow in the order they were written.
class StandMapTest : public ExportTest {
 protected:
  // The sample stand as a stand of a run, at a place of Rhode Island and with its keys.
  StandResult SampleStand(const std::string& id, std::vector<StandAttribute> attributes) {
    // This has to come before MakeStandRows, which builds the rows from the model_ that the run
    // fills.
    Run(kSampleTrees, kSampleRepro);
    StandFacts facts;
    StandResult stand;
    stand.stand = id;
    stand.ok = true;
    stand.attributes = std::move(attributes);
    stand.rows = MakeStandRows(model_, facts, CellsWanted::kNone);
    return stand;
  }

  // Writes the stands into a new map and returns its path.
  std::string WriteMap(const std::vector<StandResult>& stands) {
    const std::string path = Path("stands.gpkg");
    std::string error;
    // The map object is a local, so it is destroyed on return and the readers open the file only
    // after its writer is gone.
    std::unique_ptr<StandMapGeoPackage> map = StandMapGeoPackage::Create(path, error);
    EXPECT_TRUE(map) << error;
    // An ASSERT cannot be used in a function that returns a value, so a failed Create is recorded
    // above and the null pointer is kept from the calls below by hand.
    if (!map) return path;
    for (const StandResult& stand : stands) EXPECT_TRUE(map->Write(stand)) << map->error();
    EXPECT_TRUE(map->Finish(RunRecord{})) << map->error();
    return path;
  }

  // One stand for each case: a place with upper-case LAT and LON and results, no place but
  // results, and a place with lower-case lat and lon but no results. The tests expect both
  // spellings of the keys to give a point.
  std::vector<StandResult> ThreeStands() {
    // The PLT_CN value is too long for 32 bits and is expected back as text, digit for digit,
    // while COUNTYCD is expected as an integer.
    StandResult placed = SampleStand("44-9-83-2016-1", {{"PLT_CN", "168263374010854"},
                                                        {"STATECD", "44"},
                                                        {"COUNTYCD", "9"},
                                                        {"PLOT", "83"},
                                                        {"INVYR", "2016"},
                                                        {"CONDID", "1"},
                                                        {"LAT", "41.47"},
                                                        {"LON", "-71.66"},
                                                        {"FORTYPCD", "503"},
                                                        {"OWNGRPCD", "40"}});
    StandResult unplaced = SampleStand("no-place", {{"owner", "state"}});
    // Its rows stay empty, so its summary columns are expected to be NULL while the stand itself
    // still has a feature.
    StandResult failed;
    failed.stand = "failed";
    failed.message = "the condition has no stand age and no default was given";
    failed.attributes = {{"lat", "41.8"}, {"lon", "-71.4"}};
    return {placed, unplaced, failed};
  }
};

TEST_F(StandMapTest, PassesTheGeoPackageValidator) {
  const std::string path = WriteMap(ThreeStands());
  const char* validator = "/usr/lib/python3/dist-packages/osgeo_utils/samples/validate_gpkg.py";
  ASSERT_TRUE(std::filesystem::exists(validator)) << "python3-gdal is installed by scripts/setup.sh";
  // Only the command's output comes back, so the shell appends the validator's exit status to it
  // as rc=N for the check below.
  const std::string output =
      CommandOutput("/usr/bin/python3 " + std::string(validator) + " " + Quoted(path) + " 2>&1; echo rc=$?");
  EXPECT_NE(output.find("rc=0"), std::string::npos) << output;
}

TEST_F(StandMapTest, OgrinfoReadsThePointsAndTheirFields) {
  const std::string path = WriteMap(ThreeStands());
  const std::string summary = CommandOutput("ogrinfo -ro -so -al " + Quoted(path) + " 2>&1");
  EXPECT_NE(summary.find("Layer name: stands"), std::string::npos) << summary;
  EXPECT_NE(summary.find("Geometry: Point"), std::string::npos) << summary;
  // The stand without a place counts as a feature too, although it has no point.
  EXPECT_NE(summary.find("Feature Count: 3"), std::string::npos) << summary;
  // Longitude comes first. The corners combine two stands: -71.66 and 41.47 from the placed one,
  // -71.4 and 41.8 from the failed one, so a lost point would change the extent.
  EXPECT_NE(summary.find("Extent: (-71.660000, 41.470000) - (-71.400000, 41.800000)"),
            std::string::npos)
      << summary;
  EXPECT_NE(summary.find("EPSG\",4326"), std::string::npos) << summary;
  EXPECT_NE(summary.find("y21_combined_stocking_percent: Real"), std::string::npos) << summary;
  EXPECT_NE(summary.find("PLT_CN: String"), std::string::npos) << summary;

  // The SQL stands in double quotes for the shell, which leaves the single quotes free for the SQL
  // text literal.
  const std::string features =
      CommandOutput("ogrinfo -ro -q " + Quoted(path) + " -sql \"SELECT stand, PLT_CN, COUNTYCD, geom"
                    " FROM stands WHERE stand = '44-9-83-2016-1'\" 2>&1");
  EXPECT_NE(features.find("PLT_CN (String) = 168263374010854"), std::string::npos) << features;
  EXPECT_NE(features.find("COUNTYCD (Integer) = 9"), std::string::npos) << features;
  EXPECT_NE(features.find("POINT (-71.66 41.47)"), std::string::npos) << features;
}

TEST_F(StandMapTest, ValuesAreTheSummarysToTheLastBit) {
  // The stands are kept here so that the expected numbers come from the very rows that were
  // written.
  const std::vector<StandResult> stands = ThreeStands();
  const std::string path = WriteMap(stands);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  const std::vector<MapSummaryColumn>& columns = MapSummaryColumns();
  int compared = 0;
  for (const SummaryRow& row : stands[0].rows.summary) {
    for (const MapSummaryColumn& column : columns) {
      // Each summary row is matched with the map columns of its year and origin; the std::string
      // makes this a comparison of text, not of pointers.
      if (column.year != YearOf(row.period) || std::string(column.origin) != OriginName(row.origin))
        continue;
      const std::string measure = column.measure;
      // The last branch takes whatever measure is not named above it as the oak share, so a
      // further measure needs a branch of its own here.
      const double expected = measure == "stems_per_acre"        ? row.stemsPerAcre
                              : measure == "basal_area_per_acre" ? row.basalAreaPerAcre
                              : measure == "stocking_percent"    ? row.stockingPercent
                                                                 : row.oakSharePercent;
      const std::string sql = "SELECT \"" + MapColumnName(column) + "\" FROM stands WHERE fid = 1";
      sqlite3_stmt* statement = nullptr;
      ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
      ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
      // A NaN is stored as NULL. The type is checked because sqlite3_column_double would give 0
      // for NULL, and NaN equals nothing, itself included. Other values must match exactly,
      // without a tolerance.
      if (std::isnan(expected))
        EXPECT_EQ(sqlite3_column_type(statement, 0), SQLITE_NULL) << sql;
      else
        EXPECT_EQ(sqlite3_column_double(statement, 0), expected) << sql;
      sqlite3_finalize(statement);
      ++compared;
    }
  }
  // Columns that match no summary row are skipped silently in the loop; this count makes such a
  // gap fail.
  EXPECT_EQ(compared, static_cast<int>(columns.size())) << "every summary column has its row";
  // A stand without a place has no point; a failed stand keeps its place and its message.
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db,
                               "SELECT stand, geom IS NULL, status, message, "
                               "y21_combined_stocking_percent IS NULL FROM stands ORDER BY fid",
                               -1, &statement, nullptr),
            SQLITE_OK);
  std::string rows;
  // Each stand becomes one line: name, 1 if it has no point, status, message, 1 if the stocking is
  // NULL. A NULL message is shown as "-", since a null pointer must not reach the string. The
  // unplaced stand thus reads "no-place 1 ok - 0".
  while (sqlite3_step(statement) == SQLITE_ROW)
    rows += std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) + " " +
            std::to_string(sqlite3_column_int(statement, 1)) + " " +
            reinterpret_cast<const char*>(sqlite3_column_text(statement, 2)) + " " +
            (sqlite3_column_text(statement, 3)
                 ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 3))
                 : "-") +
            " " + std::to_string(sqlite3_column_int(statement, 4)) + "\n";
  sqlite3_finalize(statement);
  sqlite3_close(db);
  EXPECT_EQ(rows,
            "44-9-83-2016-1 0 ok - 0\n"
            "no-place 1 ok - 0\n"
            "failed 0 error the condition has no stand age and no default was given 1\n");
}

TEST_F(StandMapTest, RsSfReadsThePoints) {
  // Rscript exits with a nonzero status when sf is absent, and the shell does so when Rscript
  // itself is, so both cases skip the test.
  if (std::system("Rscript -e 'stopifnot(requireNamespace(\"sf\", quietly = TRUE))' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "R's sf package is not installed (scripts/setup.sh installs r-cran-sf)";
  const std::string path = WriteMap(ThreeStands());
  // Prints six values joined by "|": the feature count, the EPSG code, the placed stand's
  // longitude, latitude and PLT_CN, and the number of empty geometries, which is 1 for the stand
  // without a place.
  const std::string script =
      "m <- suppressMessages(sf::st_read(" + Quoted(path) + ", quiet = TRUE)); "
      "p <- m[m$stand == '44-9-83-2016-1', ]; xy <- sf::st_coordinates(p); "
      "cat(nrow(m), sf::st_crs(m)$epsg, xy[1, 'X'], xy[1, 'Y'], p$PLT_CN, "
      "sum(sf::st_is_empty(m)), sep = '|')";
  // Quoting is applied twice: the path is already an R string inside the script, and here the
  // whole script becomes one shell argument.
  const std::string output = CommandOutput("Rscript -e " + Quoted(script) + " 2>&1");
  EXPECT_EQ(output, "3|4326|-71.66|41.47|168263374010854|1") << output;
}

}  // namespace
}  // namespace grove::testing
