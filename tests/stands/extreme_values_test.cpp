// Values at the edge of what a double holds (plots of 1e-307 acres, plot sizes of 1e308) never
// put an infinity in the stand database: the stand's values stay finite, or the stand fails
// with the field named.

#include <string>

#include <gtest/gtest.h>

#include "stands/stand_list_job.h"
#include "tests/stands/database_reader.h"
#include "tests/stands/test_folder.h"

namespace grove {
namespace {

struct ExtremeCase {
  const char* name;
  const char* trees;   // the stand's tree plot file
  const char* status;  // of the stand
  const char* said;    // a part of its message when it failed
};

const ExtremeCase kExtremeCases[] = {
    {"PlotsOfAlmostNoArea",
     "h\n1 75 65 1 1e-307 802 10\n2 75 65 1 1e-307 833 12\n3 75 65 1 1e-307 316 8\n", "ok", ""},
    {"PlotsOfAlmostNoAreaOfOneOak", "h\n1 75 65 1 1e-307 802 10\n2 75 65 1 1e-307 802 12\n", "ok",
     ""},
    {"PlotSizesNearTheLargestNumber", "h\n1 75 65 1 1e308 802 10\n2 75 65 2 1e308 833 12\n",
     "error", "too large"},
};

void PrintTo(const ExtremeCase& test, std::ostream* out) { *out << test.name; }

class ExtremeValues : public ::testing::TestWithParam<ExtremeCase> {};

TEST_P(ExtremeValues, NeverStoreAnInfinity) {
  const ExtremeCase& test = GetParam();
  TestFolder folder;
  folder.Enter();  // error.log
  folder.Write("trees.txt", test.trees);
  StandListJob job;
  job.standList = folder.Write("stands.csv", "stand,trees,repro\ns,trees.txt,\n");
  job.database = folder / "stands.sqlite";
  RunStandListJob(job, {});
  DatabaseReader db(job.database);
  const auto rows = db.Rows("SELECT status, coalesce(message, '') FROM stand");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], test.status) << rows[0][1];
  EXPECT_NE(rows[0][1].find(test.said), std::string::npos) << rows[0][1];
  // An infinity is stored as a real beyond the largest double.
  const char* kInfinite = " > 1.7976931348623157e308";
  for (const std::string column :
       {"stems_per_acre", "basal_area_per_acre", "stocking_percent", "oak_share_percent",
        "basal_area_left_out_percent"}) {
    EXPECT_EQ(db.Rows("SELECT count(*) FROM stand_summary WHERE abs(" + column + ")" + kInfinite)[0][0],
              "0")
        << column;
  }
  EXPECT_EQ(db.Rows("SELECT count(*) FROM stand_summary WHERE oak_share_percent > 100.000001")[0][0],
            "0");
  EXPECT_EQ(db.Rows(std::string("SELECT count(*) FROM result WHERE abs(value)") + kInfinite)[0][0],
            "0");
  EXPECT_EQ(db.Rows(std::string("SELECT count(*) FROM stand WHERE abs(plot_area_acres)") +
                    kInfinite)[0][0],
            "0");
}

INSTANTIATE_TEST_SUITE_P(Inputs, ExtremeValues, ::testing::ValuesIn(kExtremeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace grove
