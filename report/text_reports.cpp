// Text reports. A writer opens its files whenever its side of the stand was read, so that a
// named report file is always emptied (or, for the advanced reproduction part of a year-10 or
// year-21 file, appended to) even when nothing will be written into it.

#include "report/text_reports.h"

#include "model/report_titles.h"
#include "model/this_run_tables.h"
#include "report/report_file.h"
#include "report/table_layouts.h"

namespace grove {
namespace {

void WriteYear5Text(ReportFile& file, const Model& model, int grouping) {
  const ResultTable* table = ThisRunsTable(model, Period::Year5, Origin::Sprout, kStm, grouping);
  if (!table) return;
  WriteTwoBlockTable(file, TableTitle(OutputFormat::Text, Period::Year5, ReportOrigin::Sprout,
                                      kStm, grouping),
                     *table, model, grouping, ClassCount(Period::Year5));
  if (grouping == kMaj) file.Write("\n\n\n");
  if (grouping == kOak) file.Write("\n");
}

void WritePreharvestText(ReportFile& file, const Model& model, int metric, int grouping) {
  if (!IsSelectionCode(metric)) return;
  // Stem density and basal area tables of the species groups are preceded by a blank line;
  // so is the empty report of a grouping code outside 0..2, which gets no table.
  if (metric != kStk && grouping != kMaj && grouping != kSpp) file.Write("\n");
  const ResultTable* table =
      ThisRunsTable(model, Period::Preharvest, Origin::Stand, metric, grouping);
  if (!table) return;
  WriteTwoBlockTable(file, TableTitle(OutputFormat::Text, Period::Preharvest,
                                      ReportOrigin::Stand, metric, grouping),
                     *table, model, grouping, ClassCount(Period::Preharvest));
  if (grouping == kMaj) file.Write("\n\n");
  if (grouping == kSpp && metric != kStk) file.Write("\n");
  if (grouping == kOak) file.Write("\n");
}

void WritePreharvestAndYear5(const Model& model, const ReportRequests& requests,
                             ReportSet& reports) {
  ReportFile year5(requests.year5.file, "w+", reports);
  ReportFile preharvest(requests.preharvest.file, "w+", reports);
  if (year5.is_open() && requests.year5.sprout)
    WriteYear5Text(year5, model, requests.year5.grouping);
  if (preharvest.is_open())
    WritePreharvestText(preharvest, model, requests.preharvest.metric,
                        requests.preharvest.grouping);
  year5.Close();
  preharvest.Close();
}

void WriteSproutPart(const Model& model, Period period, const ReportRequest& request,
                     ReportSet& reports) {
  ReportFile file(request.file, "w+", reports);
  if (file.is_open() && request.sprout) {
    const ResultTable* table =
        ThisRunsTable(model, period, Origin::Sprout, request.metric, request.grouping);
    if (table) {
      WriteOneLineTable(file, TableTitle(OutputFormat::Text, period, ReportOrigin::Sprout,
                                         request.metric, request.grouping),
                        *table, model, request.grouping, ClassCount(period));
      file.Write("\n\n\n");
    }
  }
  file.Close();
}

void WriteReproPart(const Model& model, Period period, const ReportRequest& request,
                    bool sproutPartWritten, ReportSet& reports, AppendedReports* appended) {
  // The stump sprout table of the same file was written just before: append to it. Without a
  // tree plot file no stump sprout part was written, and the append follows whatever the file
  // held: the file keeps those bytes, but they are an earlier run's, which is said.
  ReportFile file(request.file, request.sprout ? "a+" : "w+", reports);
  if (file.is_open() && request.sprout && !sproutPartWritten && appended) {
    const long earlier = file.Size();
    if (earlier > 0) appended->push_back(AppendedReport{request.file, earlier});
  }
  const int metric = request.metric;
  const int grouping = request.grouping;
  const ResultTable* repro = ThisRunsTable(model, period, Origin::Repro, metric, grouping);
  if (file.is_open() && repro) {
    const int classes = ClassCount(period);
    if (request.repro) {
      WriteOneLineTable(file, TableTitle(OutputFormat::Text, period, ReportOrigin::Repro,
                                         metric, grouping),
                        *repro, model, grouping, classes);
      file.Write("\n\n\n");
    }
    if (request.combined) {
      WriteOneLineTable(file, TableTitle(OutputFormat::Text, period, ReportOrigin::Combined,
                                         metric, grouping),
                        CombinedTable(model, period, metric, grouping), model, grouping,
                        classes);
      // The year-10 combined stocking table and the year-21 combined tables end their file.
      if (period == Period::Year10 && metric != kStk) file.Write("\n\n\n");
    }
  }
  file.Close();
}

}  // namespace

void WriteTextReports(const Model& model, const ReportRequests& requests, ReportSet& reports,
                      AppendedReports* appended) {
  const bool trees = ThisRunReadTrees(model);
  const bool repro = ThisRunReadRepro(model);
  if (trees) {
    WritePreharvestAndYear5(model, requests, reports);
    WriteSproutPart(model, Period::Year10, requests.year10, reports);
  }
  if (repro) WriteReproPart(model, Period::Year10, requests.year10, trees, reports, appended);
  if (trees) WriteSproutPart(model, Period::Year21, requests.year21, reports);
  if (repro) WriteReproPart(model, Period::Year21, requests.year21, trees, reports, appended);
}

}  // namespace grove
