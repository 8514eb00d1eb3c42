#include "engine/src/output_tables.h"

#include <algorithm>
#include <cmath>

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
  AddColumns(output_.result, "result",
             {{"run_id", I}, {"stand", S}, {"year", I}, {"origin", S}, {"metric", S},
              {"grouping", S}, {"row_number", I}, {"row_label", S}, {"spcd", I},
              {"is_total_row", I}, {"class_number", I}, {"class_midpoint", R},
              {"class_unit", S}, {"is_total_class", I}, {"value", R}});
  AddColumns(output_.summary, "stand_summary",
             {{"run_id", I}, {"stand", S}, {"year", I}, {"origin", S}, {"stems_per_acre", R},
              {"basal_area_per_acre", R}, {"stocking_percent", R}, {"oak_share_percent", R},
              {"basal_area_left_out_percent", R}});
  AddColumns(output_.warning, "warning",
             {{"run_id", I}, {"stand", S}, {"kind", S}, {"code", I}, {"records", I},
              {"stems_per_acre", R}, {"basal_area_per_acre", R}, {"message", S}});
  AddColumns(output_.estimate, "estimate",
             {{"run_id", I}, {"evalid", I}, {"domain", S}, {"domain_value", S},
              {"variable", S}, {"year", I}, {"origin", S}, {"estimate", R}, {"variance", R},
              {"se_percent", R}, {"n_plots", I}, {"n_plots_domain", I}, {"ci_low", R},
              {"ci_high", R}});
}

namespace {

// The run's key: a run in memory is the one run of its tables.
constexpr std::int64_t kRunId = 1;

Integer Optional(const std::optional<int>& value) {
  return value ? Integer(*value) : std::nullopt;
}
Integer Flag(bool known, bool flag) { return known ? Integer(flag ? 1 : 0) : std::nullopt; }

}  // namespace

bool OutputTables::Write(const StandResult& stand) {
  const InputsUsed& used = stand.rows.inputs;
  std::vector<Column>& s = output_.stand.columns;
  Push(s[0], Integer(kRunId));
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
    Push(a[0], Integer(kRunId));
    Push(a[1], Text(stand.stand));
    Push(a[2], Text(attribute.name));
    Push(a[3], attribute.value.empty() ? Text() : Text(attribute.value));
    Push(a[4], AttributeNumber(attribute.value).value_or(NAN));
  }

  if (resultRows_) {
    std::vector<Column>& r = output_.result.columns;
    for (const ResultCell& cell : stand.rows.cells) {
      if (!Keeps(cells_, YearOf(cell.period), OriginName(cell.origin), MetricName(cell.metric),
                 GroupingName(cell.grouping)))
        continue;
      Push(r[0], Integer(kRunId));
      Push(r[1], Text(stand.stand));
      Push(r[2], Integer(YearOf(cell.period)));
      Push(r[3], Text(OriginName(cell.origin)));
      Push(r[4], Text(MetricName(cell.metric)));
      Push(r[5], Text(GroupingName(cell.grouping)));
      Push(r[6], Integer(cell.row));
      Push(r[7], Text(TrimmedRowLabel(cell.grouping, cell.row)));
      Push(r[8], cell.spcd > 0 ? Integer(cell.spcd) : std::nullopt);
      Push(r[9], Integer(cell.isTotalRow ? 1 : 0));
      Push(r[10], Integer(cell.classNumber));
      Push(r[11], cell.midpoint);
      Push(r[12], Text(ClassUnit(cell.period)));
      Push(r[13], Integer(cell.isTotalClass ? 1 : 0));
      Push(r[14], cell.value);
    }
  }

  std::vector<Column>& m = output_.summary.columns;
  for (const SummaryRow& row : stand.rows.summary) {
    Push(m[0], Integer(kRunId));
    Push(m[1], Text(stand.stand));
    Push(m[2], Integer(YearOf(row.period)));
    Push(m[3], Text(OriginName(row.origin)));
    Push(m[4], row.stemsPerAcre);
    Push(m[5], row.basalAreaPerAcre);
    Push(m[6], row.stockingPercent);
    Push(m[7], row.oakSharePercent);
    Push(m[8], row.basalAreaLeftOutPercent);
  }

  std::vector<Column>& w = output_.warning.columns;
  for (const WarningRow& row : stand.rows.warnings) {
    Push(w[0], Integer(kRunId));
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
  Push(r[0], Integer(kRunId));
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
      Push(e[0], Integer(kRunId));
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
