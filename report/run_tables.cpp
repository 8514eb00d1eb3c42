/*
 * Lists the tables that the current run computed, each with its catalogue name and title. Stored
 * tables are referred to by pointer into the model, while combined ones are built here and kept in
 * their entry. The result therefore must not outlive the model.
 */
#include "report/run_tables.h"

#include "model/this_run_tables.h"

namespace grove {
namespace {

// TableName uses the enum values and codes as subscripts, so these arrays must keep the order of
// the enumerators. The blank origin belongs to the stand, which gives "PreStmMaj".
const char* const kPeriodNames[] = {"Pre", "Yr5", "Yr10", "Yr21"};
const char* const kOriginNames[] = {"", "Sprout", "Repro", "Combined"};
const char* const kMetricNames[] = {"Stm", "Bas", "Stk"};
const char* const kGroupingNames[] = {"Maj", "Spp", "Oak"};

std::string TableName(Period period, ReportOrigin origin, int metric, int grouping) {
  return std::string(kPeriodNames[int(period)]) + kOriginNames[int(origin)] +
         kMetricNames[metric] + kGroupingNames[grouping];
}

RunTable Describe(Period period, ReportOrigin origin, int metric, int grouping) {
  RunTable entry;
  entry.period = period;
  entry.origin = origin;
  entry.metric = metric;
  entry.grouping = grouping;
  entry.name = TableName(period, origin, metric, grouping);
  entry.title = TableTitle(OutputFormat::Text, period, origin, metric, grouping);
  // Removes one newline at most; the empty test is needed because back() on an empty string is
  // undefined.
  if (!entry.title.empty() && entry.title.back() == '\n') entry.title.pop_back();
  return entry;
}

}  // namespace

std::vector<RunTable> ThisRunsReportTables(const Model& model) {
  std::vector<RunTable> tables;
  for (Period period : {Period::Preharvest, Period::Year5, Period::Year10, Period::Year21}) {
    const bool regeneration = period == Period::Year10 || period == Period::Year21;
    const Origin firstOrigin = period == Period::Preharvest ? Origin::Stand : Origin::Sprout;
    const ReportOrigin firstReportOrigin =
        period == Period::Preharvest ? ReportOrigin::Stand : ReportOrigin::Sprout;
    struct Part {
      Origin origin;
      ReportOrigin reportOrigin;
    };
    // Each part can add nine tables, three metrics by three groupings, so a year-10 run with both
    // origins lists up to 27 with the combined ones.
    std::vector<Part> parts{{firstOrigin, firstReportOrigin}};
    if (regeneration) parts.push_back({Origin::Repro, ReportOrigin::Repro});
    for (const Part& part : parts)
      for (int metric : {kStm, kBas, kStk})
        for (int grouping : {kMaj, kSpp, kOak})
          if (const ResultTable* table =
                  ThisRunsTable(model, period, part.origin, metric, grouping)) {
            RunTable entry = Describe(period, part.reportOrigin, metric, grouping);
            entry.table = table;
            tables.push_back(std::move(entry));
          }
    if (!regeneration) continue;
    // Combined, as the reports write it: the advanced reproduction of this run, plus its stump
    // sprouts when it has them.
    for (int metric : {kStm, kBas, kStk})
      for (int grouping : {kMaj, kSpp, kOak}) {
        if (!ThisRunsTable(model, period, Origin::Repro, metric, grouping)) continue;
        RunTable entry = Describe(period, ReportOrigin::Combined, metric, grouping);
        // `table` stays null, so cells() falls back to `combined`. A pointer to the entry's own
        // member would go stale when the entry is moved into the vector.
        entry.combined = CombinedTable(model, period, metric, grouping);
        tables.push_back(std::move(entry));
      }
  }
  return tables;
}

}  // namespace grove
