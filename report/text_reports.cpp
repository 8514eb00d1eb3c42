// Text reports. Every writer opens its files whatever the format, so that a named report file
// is always emptied (or, for the advanced reproduction part of a year-10 or year-21 file,
// appended to) even when nothing will be written into it; only in TEXT format does it write.

#include "report/text_reports.h"

#include "report/report_file.h"
#include "report/report_titles.h"
#include "report/table_layouts.h"
#include "report/this_run_tables.h"

namespace grove {
namespace {

void WriteYear5Text(ReportFile& file, const Model& model, int grouping) {
  const ResultTable* table = ThisRunsTable(model, Period::Year5, Origin::Sprout, kStm, grouping);
  if (!table) return;
  WriteTwoBlockTable(file, TableTitle(ReportStyle::Text, Period::Year5, ReportOrigin::Sprout,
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
  WriteTwoBlockTable(file, TableTitle(ReportStyle::Text, Period::Preharvest,
                                      ReportOrigin::Stand, metric, grouping),
                     *table, model, grouping, ClassCount(Period::Preharvest));
  if (grouping == kMaj) file.Write("\n\n");
  if (grouping == kSpp && metric != kStk) file.Write("\n");
  if (grouping == kOak) file.Write("\n");
}

void WriteSproutText(const Model& model, Period period, const std::string& path, int wanted,
                     int metric, int grouping, int format, RunOutcome& outcome) {
  ReportFile file(path, "w+", outcome);
  if (format == kText && file.is_open() && wanted == 1) {
    const ResultTable* table = ThisRunsTable(model, period, Origin::Sprout, metric, grouping);
    if (table) {
      WriteOneLineTable(file, TableTitle(ReportStyle::Text, period, ReportOrigin::Sprout,
                                         metric, grouping),
                        *table, model, grouping, ClassCount(period));
      file.Write("\n\n\n");
    }
  }
  file.Close();
}

void WriteReproText(const Model& model, Period period, const std::string& path,
                    int reproWanted, int combinedWanted, int metric, int grouping,
                    int sproutWanted, int format, RunOutcome& outcome) {
  // The stump sprout table of the same file was written just before: append to it.
  ReportFile file(path, sproutWanted == 1 ? "a+" : "w+", outcome);
  const ResultTable* repro = ThisRunsTable(model, period, Origin::Repro, metric, grouping);
  if (format == kText && file.is_open() && repro) {
    const int classes = ClassCount(period);
    if (reproWanted == 1) {
      WriteOneLineTable(file, TableTitle(ReportStyle::Text, period, ReportOrigin::Repro,
                                         metric, grouping),
                        *repro, model, grouping, classes);
      file.Write("\n\n\n");
    }
    if (combinedWanted == 1) {
      WriteOneLineTable(file, TableTitle(ReportStyle::Text, period, ReportOrigin::Combined,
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

void WritePreharvestAndYear5Reports(const Model& model, const RunSettings& settings,
                                    RunOutcome& outcome) {
  ReportFile year5(settings.year5File, "w+", outcome);
  ReportFile preharvest(settings.preharvestFile, "w+", outcome);
  if (settings.outputFormat == kText) {
    if (year5.is_open() && settings.year5SproutWanted == 1)
      WriteYear5Text(year5, model, settings.year5Grouping);
    if (preharvest.is_open())
      WritePreharvestText(preharvest, model, settings.preharvestMetric,
                          settings.preharvestGrouping);
  }
  year5.Close();
  preharvest.Close();
}

void WriteYear10SproutReport(const Model& model, const RunSettings& settings,
                             RunOutcome& outcome) {
  WriteSproutText(model, Period::Year10, settings.year10File, settings.year10SproutWanted,
                  settings.year10Metric, settings.year10Grouping, settings.outputFormat,
                  outcome);
}

void WriteYear10ReproReport(const Model& model, const RunSettings& settings,
                            RunOutcome& outcome) {
  WriteReproText(model, Period::Year10, settings.year10File, settings.year10ReproWanted,
                 settings.year10CombinedWanted, settings.year10Metric, settings.year10Grouping,
                 settings.year10SproutWanted, settings.outputFormat, outcome);
}

void WriteYear21SproutReport(const Model& model, const RunSettings& settings,
                             RunOutcome& outcome) {
  WriteSproutText(model, Period::Year21, settings.year21File, settings.year21SproutWanted,
                  settings.year21Metric, settings.year21Grouping, settings.outputFormat,
                  outcome);
}

void WriteYear21ReproReport(const Model& model, const RunSettings& settings,
                            RunOutcome& outcome) {
  WriteReproText(model, Period::Year21, settings.year21File, settings.year21ReproWanted,
                 settings.year21CombinedWanted, settings.year21Metric, settings.year21Grouping,
                 settings.year21SproutWanted, settings.outputFormat, outcome);
}

}  // namespace grove
