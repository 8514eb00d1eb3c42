/*
 * Turns a run's results into rows and columns for a database and for CSV. An output table is a
 * constant list of columns, and a column pairs its name, type and SQL constraint with a function
 * that reads its value out of a row. The table definition, the insert statement and the CSV header
 * walk that same list, so its order holds in all three. Values pass through OutputValue, where NaN
 * or a negative count can become a missing value. Infinity does not, so InfiniteRowValue looks for
 * it in a stand's results and names where it was found.
 */
#include "export/stand_tables.h"

#include <cmath>

#include "input/file_names.h"

namespace grove {

// NaN marks a number that is absent, as in an unset seedlingX, and becomes missing here, so the
// column functions need no test of their own. Infinity passes through as a real value;
// InfiniteColumn depends on seeing it.
OutputValue OutputValue::Real(double value) {
  if (std::isnan(value)) return Missing();
  OutputValue real;
  real.kind = Kind::kReal;
  real.real = value;
  return real;
}

// A negative count means none given, like the -1 that the default age and site index start with:
// -1 comes out missing, while 0 stays a real 0. Where a negative number would be a proper value,
// use Integer.
OutputValue OutputValue::Count(long long value) {
  return value >= 0 ? Integer(value) : Missing();
}

// Empty and absent text come out alike here. A column that is NOT NULL, or for which empty text
// has a meaning, takes Text instead, as the estimate table's domain does.
OutputValue OutputValue::TextOrMissing(std::string_view value) {
  return value.empty() ? Missing() : Text(value);
}

// kSummaryColumns takes its headings from here, so a change of spelling renames the column in the
// SQL and the CSV header alike. The pointers are to string literals and stay valid, which lets
// InfiniteColumn hand a name on.
const char* SummaryColumnName(SummaryMeasure measure) {
  switch (measure) {
    case SummaryMeasure::kStemsPerAcre: return "stems_per_acre";
    case SummaryMeasure::kBasalAreaPerAcre: return "basal_area_per_acre";
    case SummaryMeasure::kStockingPercent: return "stocking_percent";
    case SummaryMeasure::kOakSharePercent: return "oak_share_percent";
    case SummaryMeasure::kBasalAreaLeftOutPercent: return "basal_area_left_out_percent";
  }
  // Reached only with a value the switch does not list. Without a default case, compilers can warn
  // when an enumerator is added but not named here.
  return "";
}

// Must keep pace with SummaryColumnName: a summary column takes its heading from that function and
// its value from this one.
double SummaryValue(const SummaryRow& row, SummaryMeasure measure) {
  switch (measure) {
    case SummaryMeasure::kStemsPerAcre: return row.stemsPerAcre;
    case SummaryMeasure::kBasalAreaPerAcre: return row.basalAreaPerAcre;
    case SummaryMeasure::kStockingPercent: return row.stockingPercent;
    case SummaryMeasure::kOakSharePercent: return row.oakSharePercent;
    case SummaryMeasure::kBasalAreaLeftOutPercent: return row.basalAreaLeftOutPercent;
  }
  // NaN for an unlisted measure ends as a missing value, because MeasureValue passes it through
  // Real.
  return NAN;
}

namespace {

using V = OutputValue;
constexpr ValueType I = ValueType::kInteger, R = ValueType::kReal, S = ValueType::kText;

// A stand's file name can hold a marker for no file. What IsFileGiven turns down is written as
// missing, not as a path.
V File(const std::string& path) { return IsFileGiven(path) ? V::Text(path) : V::Missing(); }
// Tests whether there is a value, not whether it is nonzero: an age of 0 is written as 0, an
// absent one as missing.
V Optional(const std::optional<int>& value) { return value ? V::Integer(*value) : V::Missing(); }
// A flag known only with its value.
V Flag(bool known, bool flag) { return known ? V::Integer(flag ? 1 : 0) : V::Missing(); }
// Has no unknown state, unlike Flag, so it can fill a NOT NULL column such as has_trees.
V Boolean(bool flag) { return V::Integer(flag ? 1 : 0); }

using RunColumn = OutputColumn<RunRow>;
// An entry gives name, type, SQL constraint, unit, description and value function, in that order.
// Its position matters too: InsertSql names no columns and numbers its parameters by place, so an
// entry put in the middle shifts those after it and no longer fits a database table made before.
const RunColumn kRunColumns[] = {
    {"run_id", I, "PRIMARY KEY", "", "the run's number in the database",
     [](const RunRow& r) { return V::Integer(r.runId); }},
    {"program_version", S, "NOT NULL", "", "the program that ran",
     [](const RunRow& r) { return V::Text(r.run.programVersion); }},
    {"started_utc", S, "NOT NULL", "", "when the run started (ISO 8601, UTC)",
     [](const RunRow& r) { return V::Text(r.run.startedUtc); }},
    {"finished_utc", S, "NOT NULL", "", "when the run finished (ISO 8601, UTC)",
     [](const RunRow& r) { return V::Text(r.run.finishedUtc); }},
    {"input", S, "NOT NULL", "", "the stand list or tables the stands came from",
     [](const RunRow& r) { return V::Text(r.run.input); }},
    {"command_line", S, "NOT NULL", "", "the whole command line, or the window's choices",
     [](const RunRow& r) { return V::Text(r.run.commandLine); }},
    {"report_options", S, "", "", "what each stand's report files show; empty: none written",
     [](const RunRow& r) { return V::TextOrMissing(r.run.reportOptions); }},
    {"results", S, "NOT NULL CHECK (results IN ('all', 'summary'))", "",
     "all: every result cell; summary: only the stand summaries",
     [](const RunRow& r) { return V::Text(r.run.results == ResultsWritten::kAll ? "all" : "summary"); }},
    {"jobs", I, "NOT NULL", "", "stands run side by side",
     [](const RunRow& r) { return V::Integer(r.run.jobs); }},
    {"stands", I, "NOT NULL", "", "stands of the run",
     [](const RunRow& r) { return V::Integer(r.run.stands); }},
    {"stands_failed", I, "NOT NULL", "", "stands that could not run",
     [](const RunRow& r) { return V::Integer(r.run.standsFailed); }},
    {"seedling_x", R, "", "inches", "size value X of every seedling (FIA runs)",
     [](const RunRow& r) {
       // The defaults are left empty as a group when the run was not from inventory tables.
       return r.run.defaults.given ? V::Real(r.run.defaults.seedlingX) : V::Missing();
     }},
    {"repro_k", I, "", "", "code K of the oak height equation (FIA runs)",
     [](const RunRow& r) {
       // The test is needed here: reproK starts at 0, and Integer would write that 0 as if it were
       // a code the run had used. The same goes for reproL below.
       return r.run.defaults.given ? V::Integer(r.run.defaults.reproK) : V::Missing();
     }},
    {"repro_l", I, "", "", "code L of the oak height equation (FIA runs)",
     [](const RunRow& r) {
       return r.run.defaults.given ? V::Integer(r.run.defaults.reproL) : V::Missing();
     }},
    {"repro_y", R, "", "", "value Y of the oak height equation (FIA runs)",
     [](const RunRow& r) {
       return r.run.defaults.given ? V::Real(r.run.defaults.reproY) : V::Missing();
     }},
    {"default_age", I, "", "years", "stand age of a condition without one (FIA runs)",
     [](const RunRow& r) {
       // Missing in two cases: the run has no inventory defaults, or it has them but no default
       // age was given, and Count then drops the -1.
       return r.run.defaults.given ? V::Count(r.run.defaults.defaultAge) : V::Missing();
     }},
    {"default_site_index", I, "", "feet", "site index of a condition without one (FIA runs)",
     [](const RunRow& r) {
       return r.run.defaults.given ? V::Count(r.run.defaults.defaultSiteIndex) : V::Missing();
     }},
    {"label", S, "", "", "the run's label (--run-label); empty: none",
     [](const RunRow& r) { return V::TextOrMissing(r.run.label); }},
};

using StandColumn = OutputColumn<StandRow>;
// A failed stand gets a row as well, with its status and message. Columns it may be unable to fill
// therefore carry no NOT NULL, and the record and plot counts go through Count, so that an unknown
// number is not shown as 0.
const StandColumn kStandColumns[] = {
    {"run_id", I, "NOT NULL", "", "the run", [](const StandRow& r) { return V::Integer(r.runId); }},
    {"stand", S, "NOT NULL", "", "the stand's id",
     [](const StandRow& r) { return V::Text(r.stand.stand); }},
    {"trees_file", S, "", "", "the stand's tree plot file (or table)",
     [](const StandRow& r) { return File(r.stand.treesFile); }},
    {"repro_file", S, "", "", "the stand's advanced reproduction plot file (or table)",
     [](const StandRow& r) { return File(r.stand.reproFile); }},
    {"has_trees", I, "NOT NULL", "", "1: the stand has a tree plot inventory",
     [](const StandRow& r) { return Boolean(r.stand.rows.inputs.hasTrees); }},
    {"has_repro", I, "NOT NULL", "", "1: the stand has an advanced reproduction inventory",
     [](const StandRow& r) { return Boolean(r.stand.rows.inputs.hasRepro); }},
    {"status", S, "NOT NULL CHECK (status IN ('ok', 'error'))", "", "ok, or error: it did not run",
     [](const StandRow& r) { return V::Text(r.stand.ok ? "ok" : "error"); }},
    {"message", S, "", "", "the error, or the warnings, one per line",
     [](const StandRow& r) { return V::TextOrMissing(r.stand.message); }},
    {"tree_records", I, "", "", "tree records read",
     [](const StandRow& r) { return V::Count(r.stand.rows.inputs.treeRecords); }},
    {"repro_records", I, "", "", "advanced reproduction records read",
     [](const StandRow& r) { return V::Count(r.stand.rows.inputs.reproRecords); }},
    {"tree_records_used", I, "", "", "tree records the model took",
     [](const StandRow& r) { return V::Count(r.stand.rows.inputs.treeRecordsUsed); }},
    {"repro_records_used", I, "", "", "advanced reproduction records the model took",
     [](const StandRow& r) { return V::Count(r.stand.rows.inputs.reproRecordsUsed); }},
    {"tree_records_left_out", I, "", "", "tree records left out (see the warning table)",
     [](const StandRow& r) { return V::Count(r.stand.rows.inputs.treeRecordsLeftOut); }},
    {"repro_records_left_out", I, "", "", "advanced reproduction records left out",
     [](const StandRow& r) { return V::Count(r.stand.rows.inputs.reproRecordsLeftOut); }},
    {"plots", I, "", "", "plots of the tree plot inventory",
     [](const StandRow& r) { return V::Count(r.stand.rows.inputs.plots); }},
    {"repro_plots", I, "", "", "plots of the advanced reproduction inventory",
     [](const StandRow& r) { return V::Count(r.stand.rows.inputs.reproPlots); }},
    {"plot_area_acres", R, "", "acres", "summed plot sizes of the tree plot inventory",
     [](const StandRow& r) { return V::Real(r.stand.rows.inputs.plotAreaAcres); }},
    {"repro_plot_area_acres", R, "", "acres",
     "summed plot sizes of the advanced reproduction inventory",
     [](const StandRow& r) { return V::Real(r.stand.rows.inputs.reproPlotAreaAcres); }},
    {"stand_age", I, "", "years", "the trees' stand age, when all have one",
     [](const StandRow& r) { return Optional(r.stand.rows.inputs.standAge); }},
    {"stand_age_default", I, "", "", "1: the stand age is a default",
     [](const StandRow& r) {
       // The flag says something only about an age that is there. With no age it is missing; an
       // age of 80 put in as a default gives 1, and the same age from the stand's own data gives
       // 0.
       const InputsUsed& used = r.stand.rows.inputs;
       return Flag(used.standAge.has_value(), used.standAgeDefault);
     }},
    {"site_index", I, "", "feet", "the trees' site index, when all have one",
     [](const StandRow& r) { return Optional(r.stand.rows.inputs.siteIndex); }},
    {"site_index_default", I, "", "", "1: the site index is a default",
     [](const StandRow& r) {
       // Same rule as for the age: without a site index there is no flag.
       const InputsUsed& used = r.stand.rows.inputs;
       return Flag(used.siteIndex.has_value(), used.siteIndexDefault);
     }},
    {"site_index_species", I, "", "", "the species code the site index is of (FIA: SISP)",
     [](const StandRow& r) { return Optional(r.stand.rows.inputs.siteIndexSpecies); }},
};

using AttributeColumn = OutputColumn<AttributeRow>;
// One row per attribute rather than one column, so stands can carry different attributes while the
// table keeps its shape.
const AttributeColumn kAttributeColumns[] = {
    {"run_id", I, "NOT NULL", "", "the run", [](const AttributeRow& r) { return V::Integer(r.runId); }},
    {"stand", S, "NOT NULL", "", "the stand's id",
     [](const AttributeRow& r) { return V::Text(r.stand.stand); }},
    {"name", S, "NOT NULL", "", "the attribute's name",
     [](const AttributeRow& r) { return V::Text(r.attribute.name); }},
    {"value", S, "", "", "its value as given",
     [](const AttributeRow& r) { return V::TextOrMissing(r.attribute.value); }},
    {"value_number", R, "", "", "its value when it is a number",
     [](const AttributeRow& r) {
       // The text stays in the value column whatever happens here; value_number is an extra for
       // sorting and arithmetic, and is missing when the text is not a number.
       const std::optional<double> number = AttributeNumber(r.attribute.value);
       return number ? V::Real(*number) : V::Missing();
     }},
};

using CellColumn = OutputColumn<CellRow>;
// The long form: one row per cell, which repeats the stand, year, origin, metric and grouping and
// so can be read without its neighbours. Totals are rows like the others, so a sum over this table
// has to leave out those with is_total_row or is_total_class set, or it counts the same trees
// again. It also has to keep to one metric and one grouping.
const CellColumn kCellColumns[] = {
    {"run_id", I, "", "", "the run", [](const CellRow& r) { return V::Integer(r.runId); }},
    {"stand", S, "", "", "the stand's id", [](const CellRow& r) { return V::Text(r.stand.stand); }},
    {"year", I, "", "years", "0 (before the harvest), 5, 10 or 21",
     [](const CellRow& r) { return V::Integer(YearOf(r.cell.period)); }},
    {"origin", S, "", "", "overstory, sprout, repro or combined",
     [](const CellRow& r) { return V::Text(OriginName(r.cell.origin)); }},
    {"metric", S, "", "", "stm, bas or stk (see the unit table)",
     [](const CellRow& r) { return V::Text(MetricName(r.cell.metric)); }},
    {"grouping", S, "", "", "maj, spp or oak",
     [](const CellRow& r) { return V::Text(GroupingName(r.cell.grouping)); }},
    {"row_number", I, "", "", "the row of the report table",
     [](const CellRow& r) { return V::Integer(r.cell.row); }},
    {"row_label", S, "", "", "the row's label as the reports print it",
     [](const CellRow& r) { return V::Text(TrimmedRowLabel(r.cell.grouping, r.cell.row)); }},
    {"spcd", I, "", "", "the species code of a row of one species",
     [](const CellRow& r) { return r.cell.spcd > 0 ? V::Integer(r.cell.spcd) : V::Missing(); }},
    {"is_total_row", I, "", "", "1: the total row",
     [](const CellRow& r) { return Boolean(r.cell.isTotalRow); }},
    {"class_number", I, "", "", "the class (column) of the report table",
     [](const CellRow& r) { return V::Integer(r.cell.classNumber); }},
    {"class_midpoint", R, "", "", "the class's midpoint, in class_unit",
     [](const CellRow& r) { return V::Real(r.cell.midpoint); }},
    {"class_unit", S, "", "", "ft for the year-5 height classes, else in (diameter)",
     [](const CellRow& r) { return V::Text(ClassUnit(r.cell.period)); }},
    {"is_total_class", I, "", "", "1: the total column",
     [](const CellRow& r) { return Boolean(r.cell.isTotalClass); }},
    {"value", R, "", "", "the cell's value, in the unit of its metric",
     [](const CellRow& r) { return V::Real(r.cell.value); }},
};

// The measure is a template argument, so each instantiation is a plain function of the row alone,
// which is what a column's value slot takes. With kStockingPercent it reads stockingPercent, and a
// NaN there comes out missing.
template <SummaryMeasure measure>
OutputValue MeasureValue(const StandSummaryRow& row) {
  return V::Real(SummaryValue(row.summary, measure));
}

using SummaryColumn = OutputColumn<StandSummaryRow>;
// A measure column names its measure twice, once for the heading and once for the value function.
// The two must agree: a mismatch would still compile and put one measure's values under another's
// heading.
const SummaryColumn kSummaryColumns[] = {
    {"run_id", I, "NOT NULL", "", "the run",
     [](const StandSummaryRow& r) { return V::Integer(r.runId); }},
    {"stand", S, "NOT NULL", "", "the stand's id",
     [](const StandSummaryRow& r) { return V::Text(r.stand.stand); }},
    {"year", I, "NOT NULL", "years", "0 (before the harvest), 5, 10 or 21",
     [](const StandSummaryRow& r) { return V::Integer(YearOf(r.summary.period)); }},
    {"origin", S, "NOT NULL", "", "overstory, sprout, repro or combined",
     [](const StandSummaryRow& r) { return V::Text(OriginName(r.summary.origin)); }},
    {SummaryColumnName(SummaryMeasure::kStemsPerAcre), R, "", "trees/acre",
     "stem density of the year and origin", &MeasureValue<SummaryMeasure::kStemsPerAcre>},
    {SummaryColumnName(SummaryMeasure::kBasalAreaPerAcre), R, "", "sq ft/acre",
     "basal area of the year and origin", &MeasureValue<SummaryMeasure::kBasalAreaPerAcre>},
    {SummaryColumnName(SummaryMeasure::kStockingPercent), R, "", "percent",
     "stocking of the year and origin", &MeasureValue<SummaryMeasure::kStockingPercent>},
    {SummaryColumnName(SummaryMeasure::kOakSharePercent), R, "", "percent",
     "the oaks' share of the stocking", &MeasureValue<SummaryMeasure::kOakSharePercent>},
    {SummaryColumnName(SummaryMeasure::kBasalAreaLeftOutPercent), R, "", "percent",
     "share of the stand's basal area in trees left out of the run",
     &MeasureValue<SummaryMeasure::kBasalAreaLeftOutPercent>},
};

using WarningColumn = OutputColumn<StandWarningRow>;
// Here kind is the fixed word to filter on and message the sentence to read. A warning without a
// species code or a record count holds a negative number there, which Count writes as missing.
const WarningColumn kWarningColumns[] = {
    {"run_id", I, "NOT NULL", "", "the run",
     [](const StandWarningRow& r) { return V::Integer(r.runId); }},
    {"stand", S, "NOT NULL", "", "the stand's id",
     [](const StandWarningRow& r) { return V::Text(r.stand.stand); }},
    {"kind", S, "NOT NULL", "", "what was lost or given, e.g. trees_not_in_species_table",
     [](const StandWarningRow& r) { return V::Text(r.warning.kind); }},
    {"code", I, "", "", "the species code it is about",
     [](const StandWarningRow& r) { return V::Count(r.warning.code); }},
    {"records", I, "", "", "records it is about",
     [](const StandWarningRow& r) { return V::Count(r.warning.records); }},
    {"stems_per_acre", R, "", "trees/acre", "stems per acre the records stood for",
     [](const StandWarningRow& r) { return V::Real(r.warning.stemsPerAcre); }},
    {"basal_area_per_acre", R, "", "sq ft/acre", "basal area per acre the records stood for",
     [](const StandWarningRow& r) { return V::Real(r.warning.basalAreaPerAcre); }},
    {"message", S, "NOT NULL", "", "the warning in words",
     [](const StandWarningRow& r) { return V::Text(r.warning.message); }},
};

using UnitColumn = OutputColumn<MetricUnit>;
// There is no run_id, so the units hold for the whole database and not for one run. As metric is
// the primary key, a second plain insert of the same metric is refused.
const UnitColumn kUnitColumns[] = {
    {"metric", S, "PRIMARY KEY", "", "stm, bas or stk",
     [](const MetricUnit& r) { return V::Text(r.metric); }},
    {"unit", S, "NOT NULL", "", "the unit of the metric's values",
     [](const MetricUnit& r) { return V::Text(r.unit); }},
    {"meaning", S, "NOT NULL", "", "what the metric is",
     [](const MetricUnit& r) { return V::Text(r.meaning); }},
};

using EstimateColumn = OutputColumn<EstimateTableRow>;
// One row per evaluation, group, variable, year and origin. Area variables have neither year nor
// origin, so these two may be missing. The domain may not: its empty text means the whole domain
// and is kept by Text.
const EstimateColumn kEstimateColumns[] = {
    {"run_id", I, "NOT NULL", "", "the run's number in the database",
     [](const EstimateTableRow& r) { return V::Integer(r.runId); }},
    {"evalid", I, "NOT NULL", "", "the FIA evaluation estimated from (EVALID)",
     [](const EstimateTableRow& r) { return V::Integer(r.estimate.evalid); }},
    {"domain", S, "NOT NULL", "",
     "the --estimate-by columns of the group, joined by commas; empty: the whole domain",
     [](const EstimateTableRow& r) { return V::Text(r.estimate.domain); }},
    {"domain_value", S, "NOT NULL", "", "the group's values of those columns, joined by commas",
     [](const EstimateTableRow& r) { return V::Text(r.estimate.domainValue); }},
    {"variable", S, "NOT NULL", "",
     "what is estimated: area_acres, area_failed_acres, a stand_summary value per acre, "
     "oak_stocking_percent, oak_goal_area_percent, oak_goal_area_acres",
     [](const EstimateTableRow& r) { return V::Text(r.estimate.variable); }},
    {"year", I, "", "", "0, 5, 10 or 21; empty for the area",
     [](const EstimateTableRow& r) { return V::Count(r.estimate.year); }},
    {"origin", S, "", "", "overstory, sprout, repro or combined; empty for the area",
     [](const EstimateTableRow& r) { return V::TextOrMissing(r.estimate.origin); }},
    {"estimate", R, "", "the variable's", "the population estimate: a total, or a value per acre",
     [](const EstimateTableRow& r) { return V::Real(r.estimate.estimate); }},
    {"variance", R, "", "", "its variance",
     [](const EstimateTableRow& r) { return V::Real(r.estimate.variance); }},
    {"se_percent", R, "", "percent", "its sampling error: the standard error in percent of it",
     [](const EstimateTableRow& r) { return V::Real(r.estimate.sePercent); }},
    {"n_plots", I, "NOT NULL", "", "plots whose numerator value is not 0",
     [](const EstimateTableRow& r) { return V::Integer(r.estimate.plots); }},
    {"n_plots_domain", I, "NOT NULL", "",
     "plots whose denominator value is not 0 (of a total: every plot of the evaluation)",
     [](const EstimateTableRow& r) { return V::Integer(r.estimate.plotsDomain); }},
    {"ci_low", R, "", "the variable's", "the 95 % interval's lower end",
     [](const EstimateTableRow& r) { return V::Real(r.estimate.ciLow); }},
    {"ci_high", R, "", "the variable's", "the 95 % interval's upper end",
     [](const EstimateTableRow& r) { return V::Real(r.estimate.ciHigh); }},
};

// Gives the type word that CreateTableSql puts between a column's name and its constraint.
const char* SqlType(ValueType type) {
  switch (type) {
    case ValueType::kInteger: return "INTEGER";
    case ValueType::kReal: return "REAL";
    case ValueType::kText: return "TEXT";
  }
  return "";
}

// The first of `columns` whose value for `row` is infinite; nullptr when none is.
template <class Row>
const char* InfiniteColumn(const OutputTable<Row>& table, const Row& row) {
  // Asks the columns' own value functions instead of naming fields, so a real column added to a
  // table is checked with no change here. The kind is tested first because a missing value, which
  // is what Real makes of NaN, holds no number to look at.
  for (const OutputColumn<Row>& column : table.columns) {
    const OutputValue value = column.value(row);
    if (value.kind == OutputValue::Kind::kReal && std::isinf(value.real)) return column.name;
  }
  return nullptr;
}

}  // namespace

// Built at the first call, once even if several threads call together, and kept until the program
// ends, so callers may hold on to the reference. The other table functions work the same way.
const OutputTable<RunRow>& RunOutputTable() {
  static const OutputTable<RunRow> table{"run", kRunColumns, ""};
  return table;
}
// The key lets a stand id come back in a later run but not twice within one.
const OutputTable<StandRow>& StandOutputTable() {
  static const OutputTable<StandRow> table{"stand", kStandColumns, "PRIMARY KEY (run_id, stand)"};
  return table;
}
// Within a run, a stand can have only one attribute of a given name; a second would be refused by
// the key.
const OutputTable<AttributeRow>& AttributeOutputTable() {
  static const OutputTable<AttributeRow> table{"stand_attribute", kAttributeColumns,
                                               "PRIMARY KEY (run_id, stand, name)"};
  return table;
}
const OutputTable<CellRow>& ResultOutputTable() {
  static const OutputTable<CellRow> table{"result", kCellColumns, ""};
  return table;
}
// The key allows one row for a year and origin of a stand, with all its measures side by side.
const OutputTable<StandSummaryRow>& SummaryOutputTable() {
  static const OutputTable<StandSummaryRow> table{"stand_summary", kSummaryColumns,
                                                  "PRIMARY KEY (run_id, stand, year, origin)"};
  return table;
}
const OutputTable<StandWarningRow>& WarningOutputTable() {
  static const OutputTable<StandWarningRow> table{"warning", kWarningColumns, ""};
  return table;
}
const OutputTable<EstimateTableRow>& EstimateOutputTable() {
  static const OutputTable<EstimateTableRow> table{"estimate", kEstimateColumns, ""};
  return table;
}

const OutputTable<MetricUnit>& UnitOutputTable() {
  static const OutputTable<MetricUnit> table{"unit", kUnitColumns, ""};
  return table;
}

// Puts one column on a line, then the table's key if it has one. The unit table begins "CREATE
// TABLE unit (", followed by "  metric TEXT PRIMARY KEY,".
template <class Row>
std::string CreateTableSql(const OutputTable<Row>& table) {
  std::string sql = std::string("CREATE TABLE ") + table.name + " (\n";
  bool first = true;
  for (const OutputColumn<Row>& column : table.columns) {
    // The comma goes before each column but the first, so none is left hanging before the closing
    // bracket when the table has no key.
    if (!first) sql += ",\n";
    first = false;
    sql += std::string("  ") + column.name + " " + SqlType(column.type);
    // Gives, for example, "status TEXT NOT NULL CHECK (status IN ('ok', 'error'))". An empty
    // constraint adds nothing, not even a space.
    if (*column.constraint) sql += std::string(" ") + column.constraint;
  }
  // A key over several columns cannot stand beside one of them, so it comes last, on a line of its
  // own.
  if (*table.key) sql += std::string(",\n  ") + table.key;
  return sql + "\n);\n";
}

// For the three columns of the unit table this gives "INSERT INTO unit VALUES (?1, ?2, ?3)". With
// no column names in it, the statement relies on the database table having its columns in the
// order of the list.
template <class Row>
std::string InsertSql(const OutputTable<Row>& table) {
  std::string sql = std::string("INSERT INTO ") + table.name + " VALUES (";
  // Counts from 1, not 0, so parameter ?1 belongs to the column at index 0.
  for (std::size_t i = 1; i <= table.columns.size(); ++i)
    sql += (i > 1 ? ", ?" : "?") + std::to_string(i);
  return sql + ")";
}

// Gives "metric,unit,meaning" and a line end for the unit table. Names are written without quotes,
// so a column name must hold no comma, quote or line break.
template <class Row>
std::string CsvHeader(const OutputTable<Row>& table) {
  std::string header;
  for (const OutputColumn<Row>& column : table.columns)
    header += (header.empty() ? "" : ",") + std::string(column.name);
  return header + "\n";
}

// The three templates are defined in a source file, so other sources can link only to the
// instantiations made here. The row type is deduced from the parameter, which is why the function
// names carry no template argument.
#define GROVE_OUTPUT_TABLE_OF(Row)                                  \
  template std::string CreateTableSql(const OutputTable<Row>&);    \
  template std::string InsertSql(const OutputTable<Row>&);         \
  template std::string CsvHeader(const OutputTable<Row>&);
// A new row type needs its own line in this list; without it, a call from another source file
// compiles but fails to link.
GROVE_OUTPUT_TABLE_OF(RunRow)
GROVE_OUTPUT_TABLE_OF(StandRow)
GROVE_OUTPUT_TABLE_OF(AttributeRow)
GROVE_OUTPUT_TABLE_OF(CellRow)
GROVE_OUTPUT_TABLE_OF(StandSummaryRow)
GROVE_OUTPUT_TABLE_OF(StandWarningRow)
GROVE_OUTPUT_TABLE_OF(MetricUnit)
GROVE_OUTPUT_TABLE_OF(EstimateTableRow)
#undef GROVE_OUTPUT_TABLE_OF

std::string InfiniteRowValue(const StandResult& stand) {
  // Checks go from the stand to its cells, summary and warnings, and the first find is returned.
  // The run number does not matter here: 0 fills run_id, an integer column that InfiniteColumn
  // passes over.
  if (const char* column = InfiniteColumn(StandOutputTable(), StandRow{0, stand}))
    return std::string(column) + " of the stand";
  // Looks at the value directly, without building the names and labels of a whole row for each
  // cell. Unlike the other checks this one also stops at NaN, which would otherwise be written as
  // a missing value.
  for (const ResultCell& cell : stand.rows.cells)
    if (!std::isfinite(cell.value)) return "value of a result cell";
  // Year and origin single out the row within the stand, as in "basal_area_per_acre of the stand
  // summary of year 10, sprout".
  for (const SummaryRow& summary : stand.rows.summary)
    if (const char* column = InfiniteColumn(SummaryOutputTable(), StandSummaryRow{0, stand, summary}))
      return std::string(column) + " of the stand summary of year " +
             std::to_string(YearOf(summary.period)) + ", " + OriginName(summary.origin);
  // The kind tells which warning it was, as in "stems_per_acre of the warning
  // trees_not_in_species_table".
  for (const WarningRow& warning : stand.rows.warnings)
    if (const char* column = InfiniteColumn(WarningOutputTable(), StandWarningRow{0, stand, warning}))
      return std::string(column) + " of the warning " + warning.kind;
  // Empty text means that nothing was found, so a caller tests the result for being empty.
  return {};
}

}  // namespace grove
