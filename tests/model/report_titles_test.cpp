/*
 * Checks the wording of report table titles in two ways. A table of hand-written cases pins the
 * exact strings, newline included, for both styles and for combinations that must give an empty
 * title. A sweep over four periods, four origins, three metrics and three groupings then sets the
 * two styles against each other: both must have a title for the same combinations, no title may
 * repeat within a style, and the wording may differ only where the sweep's own condition allows
 * it.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "model/report_titles.h"

namespace grove {
namespace {

using O = ReportOrigin;
using P = Period;
using S = OutputFormat;

// The metric and grouping are plain ints so that a case can also hold codes that name no table,
// such as 3 or -1.
struct TitleCase {
  S style;
  P period;
  O origin;
  int metric;
  int grouping;
  // Compared whole, with its closing newline; an empty string means that the combination has no
  // table.
  const char* title;
};

// Year 10 stump sprout stocking for species groups appears in both styles because its wording
// differs: "STUMP SPROUT STOCKING" in text, "STUMP STOCKING" in CSV.
const TitleCase kTitles[] = {
    {S::Text, P::Year10, O::Sprout, kStm, kMaj,
     "YEAR 10 STUMP SPROUT STEM DENSITY BY DIAMETER CLASS (in.) FOR MAJOR SPECIES\n"},
    {S::Text, P::Year21, O::Repro, kBas, kSpp,
     "YEAR 21 ADVANCED REPRODUCTION BASAL AREA BY DIAMETER CLASS (in.) FOR INDIVIDUAL SPECIES\n"},
    {S::Text, P::Year10, O::Combined, kStk, kOak,
     "YEAR 10 COMBINED STOCKING BY DIAMETER CLASS (in.) FOR SPECIES GROUPS\n"},
    {S::Text, P::Year10, O::Sprout, kStk, kOak,
     "YEAR 10 STUMP SPROUT STOCKING BY DIAMETER CLASS (in.) FOR SPECIES GROUPS\n"},
    {S::Text, P::Preharvest, O::Stand, kStk, kMaj,
     "PREHARVEST STOCKING BY DIAMETER CLASS (in.) FOR MAJOR SPECIES\n"},
    {S::Text, P::Preharvest, O::Stand, kBas, kOak,
     "PREHARVEST BASAL AREA BY DIAMETER CLASS (in.) FOR SPECIES GROUPS\n"},
    {S::Text, P::Year5, O::Sprout, kStm, kSpp,
     "YEAR 5 STEM DENSITY BY HEIGHT CLASS (ft.) FOR INDIVIDUAL SPECIES\n"},
    {S::Csv, P::Year5, O::Sprout, kStm, kOak,
     "YEAR 5 STUMP SPROUT STEM DENSITY BY HEIGHT CLASS (ft.) FOR SPECIES GROUPS\n"},
    {S::Csv, P::Year10, O::Sprout, kStk, kOak,
     "YEAR 10 STUMP STOCKING BY DIAMETER CLASS (in.) FOR SPECIES GROUPS\n"},
    {S::Csv, P::Year21, O::Sprout, kStk, kOak,
     "YEAR 21 STUMP STOCKING BY DIAMETER CLASS (in.) FOR SPECIES GROUPS\n"},
    {S::Csv, P::Year21, O::Sprout, kStk, kSpp,
     "YEAR 21 STUMP SPROUT STOCKING BY DIAMETER CLASS (in.) FOR INDIVIDUAL SPECIES\n"},
    {S::Csv, P::Year21, O::Combined, kStk, kOak,
     "YEAR 21 COMBINED STOCKING BY DIAMETER CLASS (in.) FOR SPECIES GROUPS\n"},
    {S::Csv, P::Preharvest, O::Stand, kStm, kSpp,
     "PREHARVEST STEM DENSITY BY DIAMETER CLASS (in.) FOR INDIVIDUAL SPECIES\n"},
    // Combinations without a table.
    {S::Text, P::Year10, O::Sprout, 3, kMaj, ""},
    {S::Text, P::Year10, O::Sprout, kStm, -1, ""},
    {S::Csv, P::Year5, O::Sprout, kBas, kMaj, ""},
    {S::Text, P::Preharvest, O::Sprout, kStm, kMaj, ""},
    {S::Text, P::Year21, O::Stand, kStm, kMaj, ""},
};

TEST(ReportTitles, AreBuiltFromTheirParts) {
  for (const TitleCase& c : kTitles)
    EXPECT_EQ(TableTitle(c.style, c.period, c.origin, c.metric, c.grouping), c.title);
}

// The text and CSV titles differ only in the year-5 titles and the species group stump sprout
// stocking titles; every title of a style names one table.
TEST(ReportTitles, TextAndCsvDifferOnlyInTheYear5AndGroupStumpStockingTitles) {
  std::set<std::string> text, csv;
  int differing = 0;
  for (P period : {P::Preharvest, P::Year5, P::Year10, P::Year21})
    for (O origin : {O::Stand, O::Sprout, O::Repro, O::Combined})
      for (int metric = 0; metric < 3; ++metric)
        for (int grouping = 0; grouping < 3; ++grouping) {
          std::string t = TableTitle(S::Text, period, origin, metric, grouping);
          std::string c = TableTitle(S::Csv, period, origin, metric, grouping);
          // Once both are known to be empty together, testing t alone is enough to skip a
          // combination.
          ASSERT_EQ(t.empty(), c.empty());
          if (t.empty()) continue;
          // insert() reports false for a title already in the set, so two tables sharing one title
          // fail here.
          EXPECT_TRUE(text.insert(t).second) << t;
          EXPECT_TRUE(csv.insert(c).second) << c;
          if (t != c) {
            ++differing;
            const bool expected = period == P::Year5 ||
                                  (origin == O::Sprout && metric == kStk && grouping == kOak);
            EXPECT_TRUE(expected) << t << c;
          }
        }
  // Preharvest has 3 metrics x 3 groupings = 9 titles, year 5 has 3 (stem density only), and years
  // 10 and 21 have 3 origins x 9 = 27 each: 9 + 3 + 27 + 27 = 66.
  EXPECT_EQ(text.size(), 66u);
  // The three year 5 groupings, plus species group stump sprout stocking in years 10 and 21.
  EXPECT_EQ(differing, 5);
}

}  // namespace
}  // namespace grove
