/*
 * Joins a title from words looked up separately for the period, origin, metric and grouping. In
 * these lookups nullptr means that no such table exists, which empties the whole title, while ""
 * means that the table exists but its title has no words in that place.
 */
#include "model/report_titles.h"

namespace grove {
namespace {

const char* MetricWords(int metric) {
  switch (metric) {
    case kStm: return "STEM DENSITY";
    case kBas: return "BASAL AREA";
    case kStk: return "STOCKING";
    default: return nullptr;
  }
}

const char* GroupingWords(int grouping) {
  switch (grouping) {
    case kMaj: return "MAJOR SPECIES";
    case kSpp: return "INDIVIDUAL SPECIES";
    case kOak: return "SPECIES GROUPS";
    default: return nullptr;
  }
}

const char* PeriodWords(Period period) {
  switch (period) {
    case Period::Preharvest: return "PREHARVEST";
    case Period::Year5: return "YEAR 5";
    case Period::Year10: return "YEAR 10";
    case Period::Year21: return "YEAR 21";
  }
  return nullptr;
}

// The origin words of a title, or "" for none; nullptr when the period has no such table.
const char* OriginWords(OutputFormat format, Period period, ReportOrigin origin, int metric,
                        int grouping) {
  // Year 5 has sprout tables alone, and the stand itself appears only before the harvest.
  switch (period) {
    case Period::Preharvest:
      return origin == ReportOrigin::Stand ? "" : nullptr;
    case Period::Year5:
      if (origin != ReportOrigin::Sprout) return nullptr;
      return format == OutputFormat::Csv ? "STUMP SPROUT" : "";
    case Period::Year10:
    case Period::Year21:
      switch (origin) {
        case ReportOrigin::Sprout:
          // Only the CSV species group stocking table is titled without SPROUT; its text twin and
          // every other CSV title keep it.
          return format == OutputFormat::Csv && metric == kStk && grouping == kOak
                     ? "STUMP" : "STUMP SPROUT";
        case ReportOrigin::Repro: return "ADVANCED REPRODUCTION";
        case ReportOrigin::Combined: return "COMBINED";
        case ReportOrigin::Stand: return nullptr;
      }
  }
  return nullptr;
}

}  // namespace

std::string TableTitle(OutputFormat format, Period period, ReportOrigin origin, int metric,
                       int grouping) {
  const char* metricWords = MetricWords(metric);
  const char* groupingWords = GroupingWords(grouping);
  const char* originWords = OriginWords(format, period, origin, metric, grouping);
  if (!metricWords || !groupingWords || !originWords) return {};
  // OriginWords does not check the metric for year 5, so basal area and stocking are turned away
  // here.
  if (period == Period::Year5 && metric != kStm) return {};

  const char* classWords = period == Period::Year5 ? "BY HEIGHT CLASS (ft.) FOR"
                                                   : "BY DIAMETER CLASS (in.) FOR";
  // PeriodWords cannot give nullptr here, which a std::string must not be built from: a period
  // outside the enum has already returned above through originWords.
  std::string title = PeriodWords(period);
  for (const char* part : {originWords, metricWords, classWords, groupingWords}) {
    // Skipping empty words avoids a double space: a preharvest title starts "PREHARVEST STEM
    // DENSITY BY DIAMETER CLASS (in.) FOR".
    if (*part == '\0') continue;
    title += ' ';
    title += part;
  }
  title += '\n';
  return title;
}

}  // namespace grove
