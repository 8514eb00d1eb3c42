// CSV reports: every selected table transposed (one line per size class), written at the end
// of a run. A selected table that this run did not compute (its inventory file was not given)
// is left out, so that a report never shows another run's stand as this one's.

#include "report/csv_reports.h"

#include "model/report_titles.h"
#include "model/this_run_tables.h"
#include "report/report_file.h"
#include "report/table_layouts.h"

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
  WriteCsvTable(file, TableTitle(OutputFormat::Csv, period, origin, metric, grouping), table,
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

void WriteYear(ReportFile& file, const Model& model, Period period,
               const ReportRequest& request) {
  const int metric = request.metric;
  const int grouping = request.grouping;
  if (!IsSelectionCode(metric) || !IsSelectionCode(grouping)) return;

  if (request.sprout) {
    if (const ResultTable* sprout =
            ThisRunsTable(model, period, Origin::Sprout, metric, grouping)) {
      WriteTable(file, model, period, ReportOrigin::Sprout, metric, grouping, *sprout);
      file.Write(metric == kStk && grouping == kOak ? "\n" : "\n\n\n");
    }
  }
  // Stocking files keep the stump sprout part and the advanced reproduction part apart, also
  // when there is no stump sprout table.
  if (metric == kStk) file.Write("\n\n\n");

  const ResultTable* repro = ThisRunsTable(model, period, Origin::Repro, metric, grouping);
  if (!repro) return;
  if (request.repro) {
    WriteTable(file, model, period, ReportOrigin::Repro, metric, grouping, *repro);
    file.Write("\n\n\n");
  }
  if (request.combined) {
    WriteTable(file, model, period, ReportOrigin::Combined, metric, grouping,
               CombinedTable(model, period, metric, grouping));
    if (!(metric == kStk && grouping != kMaj)) file.Write("\n\n\n");
  }
}

}  // namespace

void WriteCsvReports(const Model& model, const ReportRequests& requests,
                     ReportSet& reports) {
  ReportFile year5(requests.year5.file, "w+", reports);
  ReportFile preharvest(requests.preharvest.file, "w+", reports);
  ReportFile year10(requests.year10.file, "w+", reports);
  ReportFile year21(requests.year21.file, "w+", reports);

  const ReportRequest& y5 = requests.year5;
  if (year5.is_open() && y5.sprout && IsSelectionCode(y5.grouping))
    WriteYear5(year5, model, y5.grouping);
  const ReportRequest& pre = requests.preharvest;
  if (preharvest.is_open() && IsSelectionCode(pre.metric) && IsSelectionCode(pre.grouping))
    WritePreharvest(preharvest, model, pre.metric, pre.grouping);
  if (year10.is_open()) WriteYear(year10, model, Period::Year10, requests.year10);
  if (year21.is_open()) WriteYear(year21, model, Period::Year21, requests.year21);

  year5.Close();
  preharvest.Close();
  year10.Close();
  year21.Close();
}

}  // namespace grove
