// CSV reports: every selected table transposed (one line per size class), written at the end
// of a run. A selected table that this run did not compute (its inventory file was not given)
// is left out, so that a report never shows another run's stand as this one's.

#include "report/csv_reports.h"

#include "report/report_file.h"
#include "report/report_titles.h"
#include "report/table_layouts.h"
#include "report/this_run_tables.h"

namespace grove {
namespace {

// Number formats: stump sprout side (and the stand) "%5.2f," ("%5.2f, " for SPP tables),
// advanced reproduction "%7.2f,", combined "%7.2f," with a space before SPP member fields.
CsvFormats FormatsFor(ReportOrigin origin, int grouping) {
  switch (origin) {
    case ReportOrigin::Stand:
    case ReportOrigin::Sprout:
      return grouping == kSpp ? CsvFormats{"%5.2f, ", "%5.2f, "} : CsvFormats{"%5.2f,", "%5.2f,"};
    case ReportOrigin::Repro:
      return {"%7.2f,", "%7.2f,"};
    case ReportOrigin::Combined:
      return grouping == kSpp ? CsvFormats{" %7.2f,", "%7.2f,"} : CsvFormats{"%7.2f,", "%7.2f,"};
  }
  return {"%7.2f,", "%7.2f,"};
}

void WriteTable(ReportFile& file, const Model& model, Period period, ReportOrigin origin,
                int metric, int grouping, const ResultTable& table) {
  WriteCsvTable(file, TableTitle(ReportStyle::Csv, period, origin, metric, grouping), table,
                model, grouping, ClassCount(period), FormatsFor(origin, grouping));
}

void WriteYear5(ReportFile& file, const Model& model, int grouping) {
  const ResultTable* table = ThisRunsTable(model, Period::Year5, Origin::Sprout, kStm, grouping);
  if (!table) return;
  WriteTable(file, model, Period::Year5, ReportOrigin::Sprout, kStm, grouping, *table);
  if (grouping == kMaj) file.Write("\n\n");
  file.Write("\n\n\n");
}

void WritePreharvest(ReportFile& file, const Model& model, int metric, int grouping) {
  const ResultTable* table =
      ThisRunsTable(model, Period::Preharvest, Origin::Stand, metric, grouping);
  if (!table) return;
  WriteTable(file, model, Period::Preharvest, ReportOrigin::Stand, metric, grouping, *table);
  file.Write("\n\n\n");
}

struct YearSelection {
  Period period;
  int grouping;
  int metric;
  int sproutWanted;
  int reproWanted;
  int combinedWanted;
};

void WriteYear(ReportFile& file, const Model& model, const YearSelection& year) {
  const int metric = year.metric;
  const int grouping = year.grouping;
  if (!IsSelectionCode(metric) || !IsSelectionCode(grouping)) return;

  if (year.sproutWanted == 1) {
    if (const ResultTable* sprout =
            ThisRunsTable(model, year.period, Origin::Sprout, metric, grouping)) {
      WriteTable(file, model, year.period, ReportOrigin::Sprout, metric, grouping, *sprout);
      file.Write(metric == kStk && grouping == kOak ? "\n" : "\n\n\n");
    }
  }
  // Stocking files keep the stump sprout part and the advanced reproduction part apart, also
  // when there is no stump sprout table.
  if (metric == kStk) file.Write("\n\n\n");

  const ResultTable* repro = ThisRunsTable(model, year.period, Origin::Repro, metric, grouping);
  if (!repro) return;
  if (year.reproWanted == 1) {
    WriteTable(file, model, year.period, ReportOrigin::Repro, metric, grouping, *repro);
    file.Write("\n\n\n");
  }
  if (year.combinedWanted == 1) {
    WriteTable(file, model, year.period, ReportOrigin::Combined, metric, grouping,
               CombinedTable(model, year.period, metric, grouping));
    if (!(metric == kStk && grouping != kMaj)) file.Write("\n\n\n");
  }
}

}  // namespace

void WriteCsvReports(const Model& model, const RunSettings& settings, RunOutcome& outcome) {
  ReportFile year5(settings.year5File, "w+", outcome);
  ReportFile preharvest(settings.preharvestFile, "w+", outcome);
  ReportFile year10(settings.year10File, "w+", outcome);
  ReportFile year21(settings.year21File, "w+", outcome);

  if (settings.outputFormat == kCsv) {
    if (year5.is_open() && settings.year5SproutWanted == 1 && IsSelectionCode(settings.year5Grouping))
      WriteYear5(year5, model, settings.year5Grouping);
    if (preharvest.is_open() && IsSelectionCode(settings.preharvestMetric) &&
        IsSelectionCode(settings.preharvestGrouping))
      WritePreharvest(preharvest, model, settings.preharvestMetric,
                      settings.preharvestGrouping);
    if (year10.is_open())
      WriteYear(year10, model,
                {Period::Year10, settings.year10Grouping, settings.year10Metric,
                 settings.year10SproutWanted, settings.year10ReproWanted,
                 settings.year10CombinedWanted});
    if (year21.is_open())
      WriteYear(year21, model,
                {Period::Year21, settings.year21Grouping, settings.year21Metric,
                 settings.year21SproutWanted, settings.year21ReproWanted,
                 settings.year21CombinedWanted});
  }

  year5.Close();
  preharvest.Close();
  year10.Close();
  year21.Close();
}

}  // namespace grove
