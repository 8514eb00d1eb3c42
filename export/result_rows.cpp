/*
 * Turns the tables of a model's current run into one flat list of rows and supplies the texts that
 * writers put beside the numbers. AppendResultRows asks ThisRunsTable for one combination of
 * period, origin, metric and grouping at a time, skips it on a null answer, and otherwise lets
 * AppendTable push the table's cells. The nesting of the loops fixes the order of the rows, so
 * reordering them changes the output. The name and label functions return text that lives as long
 * as the program.
 */
#include "export/result_rows.h"

#include <array>
#include <limits>
#include <string>

#include "input/species_table.h"
#include "model/this_run_tables.h"

namespace grove {
namespace {

constexpr int kMetrics[] = {kStm, kBas, kStk};
constexpr int kGroupings[] = {kMaj, kSpp, kOak};

// Row 0 of the table holds the class midpoints, so the walk starts at row 1, and column `classes +
// 1` is the TOTAL. With 3 classes k runs from 1 to 4, and the cells at k = 4 get NaN as midpoint.
void AppendTable(const ResultTable& table, Period period, ResultOrigin origin, int metric,
                 int grouping, std::vector<ResultRow>& rows) {
  const int classes = ClassCount(period);
  const int total = TotalRow(grouping);
  const double kNoMidpoint = std::numeric_limits<double>::quiet_NaN();
  for (int row = 1; row <= total; ++row) {
    for (int k = 1; k <= classes + 1; ++k) {
      const double value = table(row, k);
      const bool totalColumn = k == classes + 1;
      if (value == 0.0 && row != total && !totalColumn) continue;
      rows.push_back({period, origin, static_cast<std::uint8_t>(metric),
                      static_cast<std::uint8_t>(grouping), static_cast<std::uint8_t>(row),
                      static_cast<std::uint8_t>(k), totalColumn ? kNoMidpoint : table(0, k),
                      value});
    }
  }
}

}  // namespace

void AppendResultRows(const Model& model, std::vector<ResultRow>& rows) {
  for (const int metric : kMetrics)
    for (const int grouping : kGroupings)
      if (const ResultTable* table = ThisRunsTable(model, Period::Preharvest, Origin::Stand, metric, grouping))
        AppendTable(*table, Period::Preharvest, ResultOrigin::Overstory, metric, grouping, rows);
  for (const int grouping : kGroupings)
    if (const ResultTable* table = ThisRunsTable(model, Period::Year5, Origin::Sprout, kStm, grouping))
      AppendTable(*table, Period::Year5, ResultOrigin::Sprout, kStm, grouping, rows);

  for (const Period period : {Period::Year10, Period::Year21}) {
    for (const auto& [origin, resultOrigin] :
         {std::pair{Origin::Sprout, ResultOrigin::Sprout}, {Origin::Repro, ResultOrigin::Repro}}) {
      for (const int metric : kMetrics)
        for (const int grouping : kGroupings)
          if (const ResultTable* table = ThisRunsTable(model, period, origin, metric, grouping))
            AppendTable(*table, period, resultOrigin, metric, grouping, rows);
    }
    // Combined tables as the reports show them: advanced reproduction plus the stump sprouts
    // of the same run, the advanced reproduction alone when the run read no tree plot file.
    for (const int metric : kMetrics)
      for (const int grouping : kGroupings)
        if (ThisRunsTable(model, period, Origin::Repro, metric, grouping))
          AppendTable(CombinedTable(model, period, metric, grouping), period,
                      ResultOrigin::Combined, metric, grouping, rows);
  }
}

int YearOf(Period period) {
  switch (period) {
    case Period::Preharvest: return 0;
    case Period::Year5: return 5;
    case Period::Year10: return 10;
    case Period::Year21: return 21;
  }
  // Only a value outside the enum gets here. The switch has no default, so a compiler can warn
  // when a new period is left out.
  return -1;
}

const char* OriginName(ResultOrigin origin) {
  switch (origin) {
    case ResultOrigin::Overstory: return "overstory";
    case ResultOrigin::Sprout: return "sprout";
    case ResultOrigin::Repro: return "repro";
    case ResultOrigin::Combined: return "combined";
  }
  return "";
}

const char* MetricName(int metric) {
  static const char* const kNames[] = {"stm", "bas", "stk"};
  // Names are found by position, so their order must follow the values of kStm, kBas and kStk; an
  // index outside 0 to 2 gives empty text.
  return metric >= 0 && metric < 3 ? kNames[metric] : "";
}

const char* GroupingName(int grouping) {
  static const char* const kNames[] = {"maj", "spp", "oak"};
  return grouping >= 0 && grouping < 3 ? kNames[grouping] : "";
}

const char* ClassUnit(Period period) { return period == Period::Year5 ? "ft" : "in"; }

const char* TrimmedRowLabel(int grouping, int row) {
  // Made once: the labels of the three row sets without their padding.
  struct Labels {
    std::array<std::array<std::string, kRowLabelCount>, 3> text;
    Labels() {
      for (int s = 0; s < kRowLabelCount; ++s) {
        const RowLabels& labels = RowLabelTable(s);
        // Past a grouping's own row count the slot gets empty text, so a row too high for `maj` or
        // `oak` yields an empty label.
        const char* byGrouping[3] = {s < kMajRows ? labels.MajorLabel : "",
                                     labels.SpeciesLabel, s < kOakRows ? labels.GroupLabel : ""};
        for (int g = 0; g < 3; ++g) {
          std::string label = byGrouping[g] ? byGrouping[g] : "";
          while (!label.empty() && label.back() == ' ') label.pop_back();
          text[g][s] = std::move(label);
        }
      }
    }
  };
  // Built on the first call and kept until the program ends, so callers may hold the returned
  // pointers without copying the text.
  static const Labels kLabels;
  if (grouping < 0 || grouping > 2 || row < 0 || row >= kRowLabelCount) return "";
  return kLabels.text[grouping][row].c_str();
}

}  // namespace grove
