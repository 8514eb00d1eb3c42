#include "engine/src/output_tables.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/src/cell_filter.h"
#include "engine/src/table_building.h"
#include "input/file_names.h"

namespace grove::engine {
namespace {

using Integer = std::optional<std::int64_t>;
using Text = std::optional<std::string>;

Integer Count(long long count) { return count >= 0 ? Integer(count) : std::nullopt; }
Text File(const std::string& path) { return IsFileGiven(path) ? Text(path) : std::nullopt; }

struct ColumnShape {
  const char* name;
  ColumnKind kind;
};

void AddColumns(Table& table, const char* name, std::initializer_list<ColumnShape> columns) {
  table.name = name;
  for (const ColumnShape& column : columns) AddColumn(table, column.name, column.kind);
}

constexpr ColumnKind I = ColumnKind::kInteger, R = ColumnKind::kReal, S = ColumnKind::kText;

std::vector<std::string> OriginLevels() {
  std::vector<std::string> levels;
  for (const ResultOrigin origin : {ResultOrigin::Overstory, ResultOrigin::Sprout,
                                    ResultOrigin::Repro, ResultOrigin::Combined})
    levels.emplace_back(OriginName(origin));
  return levels;
}

std::int32_t OriginCode(ResultOrigin origin) { return static_cast<std::int32_t>(origin); }
std::int32_t ClassUnitCode(Period period) { return std::strcmp(ClassUnit(period), "ft") == 0; }

}  // namespace

OutputTables::OutputTables(bool resultRows) : resultRows_(resultRows) {
  AddColumns(output_.run, "run",
             {{"run_id", I}, {"program_version", S}, {"started_utc", S}, {"finished_utc", S},
              {"input", S}, {"command_line", S}, {"report_options", S}, {"results", S},
              {"jobs", I}, {"stands", I}, {"stands_failed", I}, {"seedling_x", R},
              {"repro_k", I}, {"repro_l", I}, {"repro_y", R}, {"default_age", I},
              {"default_site_index", I}});
  AddColumns(output_.stand, "stand",
             {{"run_id", I}, {"stand", S}, {"trees_file", S}, {"repro_file", S},
              {"has_trees", I}, {"has_repro", I}, {"status", S}, {"message", S},
              {"tree_records", I}, {"repro_records", I}, {"tree_records_used", I},
              {"repro_records_used", I}, {"tree_records_left_out", I},
              {"repro_records_left_out", I}, {"plots", I}, {"repro_plots", I},
              {"plot_area_acres", R}, {"repro_plot_area_acres", R}, {"stand_age", I},
              {"stand_age_default", I}, {"site_index", I}, {"site_index_default", I},
              {"site_index_species", I}});
  AddColumns(output_.attribute, "stand_attribute",
             {{"run_id", I}, {"stand", S}, {"name", S}, {"value", S}, {"value_number", R}});
  Table& result = output_.result;
  result.name = "result";
  AddColumn(result, "run_id", I);
  AddCategoryColumn(result, "stand");
  AddColumn(result, "year", I);
  AddCategoryColumn(result, "origin", OriginLevels());
  AddCategoryColumn(result, "metric", {"stm", "bas", "stk"});
  AddCategoryColumn(result, "grouping", {"maj", "spp", "oak"});
  AddColumn(result, "row_number", I);
  AddCategoryColumn(result, "row_label");
  AddColumn(result, "spcd", I);
  AddColumn(result, "is_total_row", I);
  AddColumn(result, "class_number", I);
  AddColumn(result, "class_midpoint", R);
  AddCategoryColumn(result, "class_unit", {"in", "ft"});
  AddColumn(result, "is_total_class", I);
  AddColumn(result, "value", R);
  for (auto& codes : rowLabelCodes_) codes.fill(-1);
  Table& summary = output_.summary;
  summary.name = "stand_summary";
  AddColumn(summary, "run_id", I);
  AddColumn(summary, "stand", S);
  AddColumn(summary, "year", I);
  AddCategoryColumn(summary, "origin", OriginLevels());
  for (const char* name : {"stems_per_acre", "basal_area_per_acre", "stocking_percent",
                           "oak_share_percent", "basal_area_left_out_percent"})
    AddColumn(summary, name, R);
  AddColumns(output_.warning, "warning",
             {{"run_id", I}, {"stand", S}, {"kind", S}, {"code", I}, {"records", I},
              {"stems_per_acre", R}, {"basal_area_per_acre", R}, {"message", S}});
  AddColumns(output_.unit, "unit", {{"metric", S}, {"unit", S}, {"meaning", S}});
  for (const MetricUnit& row : kMetricUnits) {
    Push(output_.unit.columns[0], Text(row.metric));
    Push(output_.unit.columns[1], Text(row.unit));
    Push(output_.unit.columns[2], Text(row.meaning));
  }
  AddColumns(output_.estimate, "estimate",
             {{"run_id", I}, {"evalid", I}, {"domain", S}, {"domain_value", S},
              {"variable", S}, {"year", I}, {"origin", S}, {"estimate", R}, {"variance", R},
              {"se_percent", R}, {"n_plots", I}, {"n_plots_domain", I}, {"ci_low", R},
              {"ci_high", R}});
}

namespace {


Integer Optional(const std::optional<int>& value) {
  return value ? Integer(*value) : std::nullopt;
}
Integer Flag(bool known, bool flag) { return known ? Integer(flag ? 1 : 0) : std::nullopt; }

}  // namespace

bool OutputTables::Write(const StandResult& stand) {
  const InputsUsed& used = stand.rows.inputs;
  std::vector<Column>& s = output_.stand.columns;
  Push(s[0], Integer(runId_));
  Push(s[1], Text(stand.stand));
  Push(s[2], File(stand.treesFile));
  Push(s[3], File(stand.reproFile));
  Push(s[4], Integer(used.hasTrees ? 1 : 0));
  Push(s[5], Integer(used.hasRepro ? 1 : 0));
  Push(s[6], Text(stand.ok ? "ok" : "error"));
  Push(s[7], stand.message.empty() ? Text() : Text(stand.message));
  Push(s[8], Count(used.treeRecords));
  Push(s[9], Count(used.reproRecords));
  Push(s[10], Count(used.treeRecordsUsed));
  Push(s[11], Count(used.reproRecordsUsed));
  Push(s[12], Count(used.treeRecordsLeftOut));
  Push(s[13], Count(used.reproRecordsLeftOut));
  Push(s[14], Count(used.plots));
  Push(s[15], Count(used.reproPlots));
  Push(s[16], used.plotAreaAcres);
  Push(s[17], used.reproPlotAreaAcres);
  Push(s[18], Optional(used.standAge));
  Push(s[19], Flag(used.standAge.has_value(), used.standAgeDefault));
  Push(s[20], Optional(used.siteIndex));
  Push(s[21], Flag(used.siteIndex.has_value(), used.siteIndexDefault));
  Push(s[22], Optional(used.siteIndexSpecies));

  std::vector<Column>& a = output_.attribute.columns;
  for (const StandAttribute& attribute : stand.attributes) {
    Push(a[0], Integer(runId_));
    Push(a[1], Text(stand.stand));
    Push(a[2], Text(attribute.name));
    Push(a[3], attribute.value.empty() ? Text() : Text(attribute.value));
    Push(a[4], AttributeNumber(attribute.value).value_or(NAN));
  }

  if (resultRows_) {
    std::vector<Column>& r = output_.result.columns;
    std::int32_t standCode = -1;  // the stand's level, added with its first kept cell
    for (const ResultCell& cell : stand.rows.cells) {
      if (!Keeps(cells_, YearOf(cell.period), OriginName(cell.origin), MetricName(cell.metric),
                 GroupingName(cell.grouping)))
        continue;
      if (standCode < 0) standCode = AddLevel(r[1], stand.stand);
      std::int32_t& label = rowLabelCodes_.at(cell.grouping).at(cell.row);
      if (label < 0) label = LevelCode(r[7], TrimmedRowLabel(cell.grouping, cell.row));
      Push(r[0], Integer(runId_));
      PushCode(r[1], standCode);
      Push(r[2], Integer(YearOf(cell.period)));
      PushCode(r[3], OriginCode(cell.origin));
      PushCode(r[4], cell.metric);
      PushCode(r[5], cell.grouping);
      Push(r[6], Integer(cell.row));
      PushCode(r[7], label);
      Push(r[8], cell.spcd > 0 ? Integer(cell.spcd) : std::nullopt);
      Push(r[9], Integer(cell.isTotalRow ? 1 : 0));
      Push(r[10], Integer(cell.classNumber));
      Push(r[11], cell.midpoint);
      PushCode(r[12], ClassUnitCode(cell.period));
      Push(r[13], Integer(cell.isTotalClass ? 1 : 0));
      Push(r[14], cell.value);
    }
  }

  std::vector<Column>& m = output_.summary.columns;
  for (const SummaryRow& row : stand.rows.summary) {
    Push(m[0], Integer(runId_));
    Push(m[1], Text(stand.stand));
    Push(m[2], Integer(YearOf(row.period)));
    PushCode(m[3], OriginCode(row.origin));
    Push(m[4], row.stemsPerAcre);
    Push(m[5], row.basalAreaPerAcre);
    Push(m[6], row.stockingPercent);
    Push(m[7], row.oakSharePercent);
    Push(m[8], row.basalAreaLeftOutPercent);
  }

  std::vector<Column>& w = output_.warning.columns;
  for (const WarningRow& row : stand.rows.warnings) {
    Push(w[0], Integer(runId_));
    Push(w[1], Text(stand.stand));
    Push(w[2], Text(row.kind));
    Push(w[3], row.code >= 0 ? Integer(row.code) : std::nullopt);
    Push(w[4], Count(row.records));
    Push(w[5], row.stemsPerAcre);
    Push(w[6], row.basalAreaPerAcre);
    Push(w[7], Text(row.message));
  }
  return true;
}

bool OutputTables::Finish(const RunRecord& run) {
  std::vector<Column>& r = output_.run.columns;
  Push(r[0], Integer(runId_));
  Push(r[1], Text(run.programVersion));
  Push(r[2], Text(run.startedUtc));
  Push(r[3], Text(run.finishedUtc));
  Push(r[4], Text(run.input));
  Push(r[5], Text(run.commandLine));
  Push(r[6], run.reportOptions.empty() ? Text() : Text(run.reportOptions));
  Push(r[7], Text(run.results == ResultsWritten::kAll ? "all" : "summary"));
  Push(r[8], Integer(run.jobs));
  Push(r[9], Integer(run.stands));
  Push(r[10], Integer(run.standsFailed));
  const InventoryDefaults& d = run.defaults;
  Push(r[11], d.given ? d.seedlingX : NAN);
  Push(r[12], d.given ? Integer(d.reproK) : std::nullopt);
  Push(r[13], d.given ? Integer(d.reproL) : std::nullopt);
  Push(r[14], d.given ? d.reproY : NAN);
  Push(r[15], d.given ? Count(d.defaultAge) : std::nullopt);
  Push(r[16], d.given ? Count(d.defaultSiteIndex) : std::nullopt);
  if (run.estimates) {
    std::vector<Column>& e = output_.estimate.columns;
    for (const EstimateRow& row : *run.estimates) {
      Push(e[0], Integer(runId_));
      Push(e[1], Integer(row.evalid));
      Push(e[2], Text(row.domain));
      Push(e[3], Text(row.domainValue));
      Push(e[4], Text(row.variable));
      Push(e[5], Count(row.year));
      Push(e[6], row.origin.empty() ? Text() : Text(row.origin));
      Push(e[7], row.estimate);
      Push(e[8], row.variance);
      Push(e[9], row.sePercent);
      Push(e[10], Integer(row.plots));
      Push(e[11], Integer(row.plotsDomain));
      Push(e[12], row.ciLow);
      Push(e[13], row.ciHigh);
    }
  }
  return true;
}

}  // namespace grove::engine
