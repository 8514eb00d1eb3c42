#include "engine/src/output_tables.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/src/table_building.h"
#include "input/file_names.h"

namespace grove::engine {
namespace {

using Integer = std::optional<std::int64_t>;
using Text = std::optional<std::string>;

Integer Count(long long count) { return count >= 0 ? Integer(count) : std::nullopt; }
Text File(const std::string& path) { return IsFileGiven(path) ? Text(path) : std::nullopt; }

struct Spec {
  const char* name;
  ColumnKind kind;
};

void AddColumns(Table& table, const char* name, std::initializer_list<Spec> columns) {
  table.name = name;
  for (const Spec& spec : columns) AddColumn(table, spec.name, spec.kind);
}

constexpr ColumnKind I = ColumnKind::kInteger, R = ColumnKind::kReal, S = ColumnKind::kText;

}  // namespace

OutputTables::OutputTables(bool resultRows) : resultRows_(resultRows) {
  AddColumns(output_.run, "run",
             {{"program_version", S}, {"started_utc", S}, {"finished_utc", S}, {"input", S},
              {"jobs", I}, {"stands", I}, {"stands_failed", I}, {"seedling_x", R},
              {"repro_k", I}, {"repro_l", I}, {"repro_y", R}, {"default_age", I},
              {"default_site_index", I}});
  AddColumns(output_.stand, "stand",
             {{"stand", S}, {"trees_file", S}, {"repro_file", S}, {"status", S}, {"message", S},
              {"tree_records", I}, {"repro_records", I}, {"plots", I}, {"repro_plots", I},
              {"plot_area_acres", R}, {"repro_plot_area_acres", R}});
  AddColumns(output_.attribute, "stand_attribute", {{"stand", S}, {"name", S}, {"value", S}});
  AddColumns(output_.result, "result",
             {{"stand", S}, {"year", I}, {"origin", S}, {"metric", S}, {"grouping", S},
              {"row_number", I}, {"row_label", S}, {"class_number", I}, {"class_midpoint", R},
              {"class_unit", S}, {"value", R}});
  AddColumns(output_.summary, "stand_summary",
             {{"stand", S}, {"year", I}, {"origin", S}, {"stems_per_acre", R},
              {"basal_area_per_acre", R}, {"stocking_percent", R}, {"oak_share_of_stocking", R}});
  AddColumns(output_.warning, "warning",
             {{"stand", S}, {"kind", S}, {"code", I}, {"records", I}, {"stems_per_acre", R},
              {"basal_area_per_acre", R}, {"message", S}});
}

bool OutputTables::Write(const StandResult& stand) {
  std::vector<Column>& s = output_.stand.columns;
  Push(s[0], Text(stand.stand));
  Push(s[1], File(stand.treesFile));
  Push(s[2], File(stand.reproFile));
  Push(s[3], Text(stand.ok ? "ok" : "error"));
  Push(s[4], stand.message.empty() ? Text() : Text(stand.message));
  Push(s[5], Count(stand.treeRecords));
  Push(s[6], Count(stand.reproRecords));
  Push(s[7], Count(stand.plots));
  Push(s[8], Count(stand.reproPlots));
  Push(s[9], stand.plotAreaAcres);
  Push(s[10], stand.reproPlotAreaAcres);

  std::vector<Column>& a = output_.attribute.columns;
  for (const StandAttribute& attribute : stand.attributes) {
    Push(a[0], Text(stand.stand));
    Push(a[1], Text(attribute.name));
    Push(a[2], Text(attribute.value));
  }

  if (resultRows_) {
    std::vector<Column>& r = output_.result.columns;
    for (const ResultRow& row : stand.rows) {
      Push(r[0], Text(stand.stand));
      Push(r[1], Integer(YearOf(row.period)));
      Push(r[2], Text(OriginName(row.origin)));
      Push(r[3], Text(MetricName(row.metric)));
      Push(r[4], Text(GroupingName(row.grouping)));
      Push(r[5], Integer(row.row));
      Push(r[6], Text(TrimmedRowLabel(row.grouping, row.row)));
      Push(r[7], Integer(row.classNumber));
      Push(r[8], row.midpoint);
      Push(r[9], Text(ClassUnit(row.period)));
      Push(r[10], row.value);
    }
  }

  // The stand's totals of the species group tables, as the database's summary gives them:
  // by year and origin, the total row of the TOTAL column of each metric.
  struct Totals {
    double stems = NAN, basalArea = NAN, stocking = NAN, oakStocking = NAN;
  };
  const auto add = [](double& sum, double value) { sum = std::isnan(sum) ? value : sum + value; };
  std::map<std::tuple<int, std::string>, Totals> totals;
  for (const ResultRow& row : stand.rows) {
    if (row.grouping != kOak || !row.IsTotalColumn()) continue;
    Totals& t = totals[{YearOf(row.period), OriginName(row.origin)}];
    if (row.row == kOakTotalRow) {
      add(row.metric == kStm ? t.stems : row.metric == kBas ? t.basalArea : t.stocking, row.value);
    } else if (row.metric == kStk && (row.row == 5 || row.row == 6)) {
      add(t.oakStocking, row.value);
    }
  }
  std::vector<Column>& m = output_.summary.columns;
  for (const auto& [key, t] : totals) {
    Push(m[0], Text(stand.stand));
    Push(m[1], Integer(std::get<0>(key)));
    Push(m[2], Text(std::get<1>(key)));
    Push(m[3], t.stems);
    Push(m[4], t.basalArea);
    Push(m[5], t.stocking);
    Push(m[6], t.stocking == 0.0 ? NAN : t.oakStocking / t.stocking);
  }
  return true;
}

bool OutputTables::Finish(const RunRecord& run) {
  std::vector<Column>& r = output_.run.columns;
  Push(r[0], Text(run.programVersion));
  Push(r[1], Text(run.startedUtc));
  Push(r[2], Text(run.finishedUtc));
  Push(r[3], Text(run.input));
  Push(r[4], Integer(run.jobs));
  Push(r[5], Integer(run.stands));
  Push(r[6], Integer(run.standsFailed));
  const InventoryDefaults& d = run.defaults;
  Push(r[7], d.given ? d.seedlingX : NAN);
  Push(r[8], d.given ? Integer(d.reproK) : std::nullopt);
  Push(r[9], d.given ? Integer(d.reproL) : std::nullopt);
  Push(r[10], d.given ? d.reproY : NAN);
  Push(r[11], d.given ? Count(d.defaultAge) : std::nullopt);
  Push(r[12], d.given ? Count(d.defaultSiteIndex) : std::nullopt);
  return true;
}

}  // namespace grove::engine
