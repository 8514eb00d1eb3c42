/*
 * Condenses the current run's species group tables into one summary row per period and origin,
 * then adds the leading species and a verdict on an oak stocking goal. MakeOutlook looks the
 * tables up and MakeRow reads their total columns into a row. A table the run lacks travels as a
 * null pointer, then as a missing row or an unset figure, and is finally shown as a dash.
 * OutlookCells and GoalVerdict only turn the finished outlook into text, so they need MakeOutlook
 * to have run first.
 */
#include "model/outlook.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "input/species_table.h"
#include "model/this_run_tables.h"

namespace grove {
namespace {

constexpr double kMaxGoalPercent = 1000.0;
constexpr int kLeaderCount = 5;
// Species rows 1 to 36; row 37 is the total row and must stay out of the ranking.
constexpr int kFirstSpeciesRow = 1, kLastSpeciesRow = kSppTotalRow - 1;

// The period's cell of a row in the total column.
double RowTotal(const ResultTable& table, Period period, int row) {
  // The totals stand one column after the last class: column 26 for preharvest and year 5, column
  // 11 for years 10 and 21.
  return table(row, ClassCount(period) + 1);
}

// One origin's (or both origins') OAK tables of a period, this run's only.
struct OakTables {
  // Null when this run has no such table; the stems pointer alone decides whether the origin
  // counts as present.
  const ResultTable* stems = nullptr;
  const ResultTable* basalArea = nullptr;  // none for year 5
  const ResultTable* stocking = nullptr;   // none for year 5
};

OakTables FindOakTables(const Model& model, Period period, Origin origin) {
  return OakTables{ThisRunsTable(model, period, origin, kStm, kOak),
                   ThisRunsTable(model, period, origin, kBas, kOak),
                   ThisRunsTable(model, period, origin, kStk, kOak)};
}

// The sum of a cell over the tables given (one, or the two origins of a combined row).
double Sum(const std::vector<const ResultTable*>& tables, Period period, int row) {
  double sum = 0.0;
  for (const ResultTable* table : tables) sum += RowTotal(*table, period, row);
  return sum;
}

// A row from the OAK tables of one or two origins; none when a table is missing.
std::optional<OutlookRow> MakeRow(Period period, OutlookOrigin origin,
                                  const std::vector<OakTables>& parts) {
  std::vector<const ResultTable*> stems, basalArea, stocking;
  for (const OakTables& part : parts) {
    // Only a missing stems table drops the whole row; a missing basal area or stocking table just
    // leaves its figures unset.
    if (!part.stems) return std::nullopt;
    stems.push_back(part.stems);
    if (part.basalArea) basalArea.push_back(part.basalArea);
    if (part.stocking) stocking.push_back(part.stocking);
  }
  OutlookRow row;
  row.period = period;
  row.origin = origin;
  row.stems = Sum(stems, period, kOakTotalRow);
  // The figure is set only when every part supplied its table; otherwise a combined row could show
  // one origin's value as the sum of both.
  if (basalArea.size() == parts.size()) row.basalArea = Sum(basalArea, period, kOakTotalRow);
  if (stocking.size() == parts.size()) {
    const double total = Sum(stocking, period, kOakTotalRow);
    row.stocking = total;
    row.whiteOakStocking = Sum(stocking, period, kWhiteOakGroupRow);
    row.redOakStocking = Sum(stocking, period, kRedOakGroupRow);
    row.oakStocking = *row.whiteOakStocking + *row.redOakStocking;
    // With no stocking at all the share stays unset, which avoids a division by zero. White oaks
    // 30 and red oaks 15 in a total of 60 give a share of 75.
    if (total > 0) row.oakShare = *row.oakStocking / total * 100.0;
    // Group tables start at row 1 because row 0 holds midpoints, so index 0 takes row 1.
    for (int group = 0; group < kSpeciesGroupCount; ++group)
      row.groupStocking[group] = Sum(stocking, period, group + 1);
  }
  return row;
}

std::vector<LeadingSpecies> Leaders(const Model& model) {
  const ResultTable* sprout = ThisRunsTable(model, Period::Year21, Origin::Sprout, kStk, kSpp);
  const ResultTable* repro = ThisRunsTable(model, Period::Year21, Origin::Repro, kStk, kSpp);
  std::vector<LeadingSpecies> species;
  // The ranking is of combined stocking, which does not exist without advanced reproduction, so
  // the list stays empty even when there are sprouts.
  if (!repro) return species;
  for (int row = kFirstSpeciesRow; row <= kLastSpeciesRow; ++row) {
    // Combined: the advanced reproduction alone when the run had no stump sprouts.
    const double stocking = (sprout ? RowTotal(*sprout, Period::Year21, row) : 0.0) +
                            RowTotal(*repro, Period::Year21, row);
    // Species without stocking are not listed, so there may be fewer than five leaders.
    if (stocking > 0) {
      std::string name = RowLabelTable(row).SpeciesLabel;
      // Cuts trailing blanks off the label. For a label of blanks alone the search gives npos, and
      // npos + 1 wraps to 0, so the name becomes empty.
      name.erase(name.find_last_not_of(' ') + 1);
      species.push_back({name, stocking});
    }
  }
  // Equal stocking keeps the row order.
  std::stable_sort(species.begin(), species.end(),
                   [](const LeadingSpecies& a, const LeadingSpecies& b) {
                     return a.stocking > b.stocking;
                   });
  if (species.size() > kLeaderCount) species.resize(kLeaderCount);
  return species;
}

void AddRow(Outlook& outlook, std::optional<OutlookRow> row) {
  if (row) outlook.rows.push_back(*row);
}

std::string Cell(const std::optional<double>& value) {
  return value ? FormatTwoDecimals(*value) : std::string("-");
}

// Hundredths, as the numbers are shown: a goal is reached when the shown figures say so.
long long Hundredths(double value) { return std::llround(value * 100.0); }

}  // namespace

// The pointer refers to an element of rows and may dangle once another row is added; MakeOutlook
// calls this after its last AddRow.
const OutlookRow* Outlook::Find(Period period, OutlookOrigin origin) const {
  for (const OutlookRow& row : rows)
    if (row.period == period && row.origin == origin) return &row;
  return nullptr;
}

Outlook MakeOutlook(const Model& model) {
  Outlook outlook;
  const OakTables overstory = FindOakTables(model, Period::Preharvest, Origin::Stand);
  // The preharvest stems table of this run serves as the sign that a tree plot file was read.
  outlook.treesRead = overstory.stems != nullptr;
  outlook.reproRead = ThisRunsTable(model, Period::Year10, Origin::Repro, kStm, kOak) != nullptr;

  AddRow(outlook, MakeRow(Period::Preharvest, OutlookOrigin::Overstory, {overstory}));
  AddRow(outlook, MakeRow(Period::Year5, OutlookOrigin::Sprout,
                          {FindOakTables(model, Period::Year5, Origin::Sprout)}));
  // Rows are appended in display order: for each year the sprouts, the advanced reproduction, then
  // the two combined.
  for (Period period : {Period::Year10, Period::Year21}) {
    const OakTables sprout = FindOakTables(model, period, Origin::Sprout);
    const OakTables repro = FindOakTables(model, period, Origin::Repro);
    AddRow(outlook, MakeRow(period, OutlookOrigin::Sprout, {sprout}));
    AddRow(outlook, MakeRow(period, OutlookOrigin::Repro, {repro}));
    // Combined as the reports have it: without advanced reproduction there is none; without
    // the stump sprouts of this run it is the advanced reproduction alone.
    if (repro.stems) {
      std::vector<OakTables> parts{repro};
      if (sprout.stems) parts.push_back(sprout);
      AddRow(outlook, MakeRow(period, OutlookOrigin::Combined, parts));
    }
  }

  // The messages add up: without either file all three "needs a file" texts appear, while the note
  // that combined means reproduction alone is given only when just the trees are missing.
  if (!outlook.treesRead)
    outlook.missing.push_back(
        "The preharvest overstory, year 5 and the stump sprouts of years 10 and 21 need a tree "
        "plot file.");
  if (!outlook.reproRead)
    outlook.missing.push_back(
        "The advanced reproduction of years 10 and 21 needs an advanced reproduction plot file.");
  if (!outlook.reproRead)
    outlook.missing.push_back(
        "The combined rows and the leading species at year 21 need an advanced reproduction "
        "plot file.");
  else if (!outlook.treesRead)
    outlook.missing.push_back(kCombinedIsReproAlone);

  // Stays unset without a combined year-21 row, and GoalVerdict then reports that the goal cannot
  // be checked.
  if (const OutlookRow* year21 = outlook.Find(Period::Year21, OutlookOrigin::Combined))
    outlook.year21OakStocking = year21->oakStocking;
  outlook.leaders = Leaders(model);
  return outlook;
}

const char* PeriodName(Period period) {
  switch (period) {
    case Period::Preharvest: return "Preharvest";
    case Period::Year5: return "Year 5";
    case Period::Year10: return "Year 10";
    case Period::Year21: return "Year 21";
  }
  return "";
}

const char* OriginName(OutlookOrigin origin) {
  switch (origin) {
    case OutlookOrigin::Overstory: return "overstory";
    case OutlookOrigin::Sprout: return "stump sprouts";
    case OutlookOrigin::Repro: return "advanced reproduction";
    case OutlookOrigin::Combined: return "combined";
  }
  return "";
}

// The nine headings must keep the same order and number as the cells that OutlookCells returns.
const std::vector<std::string>& OutlookColumns() {
  static const std::vector<std::string> kColumns = {
      "Period",     "Origin",           "Stems/acre",      "Basal area/acre (sq ft)",
      "Stocking %", "White oak group %", "Red oak group %", "All oaks %",
      "Oak share %"};
  return kColumns;
}

const char* OutlookColumnNote() {
  return "The white oak group, red oak group and all oaks columns are their stocking in "
         "percent; the oak share is the part of the stocking that is oak.";
}

std::vector<std::string> OutlookCells(const OutlookRow& row) {
  return {PeriodName(row.period),        OriginName(row.origin),
          FormatTwoDecimals(row.stems),  Cell(row.basalArea),
          Cell(row.stocking),            Cell(row.whiteOakStocking),
          Cell(row.redOakStocking),      Cell(row.oakStocking),
          Cell(row.oakShare)};
}

// There are three outcomes: blank text returns the goal untouched, bad text sets the error, and a
// valid number sets the percent.
StockingGoal ParseStockingGoal(const std::string& text) {
  StockingGoal goal;
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return goal;
  std::string number = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  // One percent sign is accepted, with or without blanks before it: "40 %" becomes "40 " and then
  // "40". A lone "%" leaves an empty string, which is rejected below.
  if (!number.empty() && number.back() == '%') {
    number.pop_back();
    number.erase(number.find_last_not_of(" \t") + 1);
  }
  double value = 0.0;
  const char* end = number.data() + number.size();
  // from_chars ignores the locale, so the decimal mark is a point. It stops at the first character
  // that does not fit, hence the check that it reached the end: "40x" is refused. It also reads
  // "inf" and "nan", hence the check for a finite value.
  const auto [stop, status] = std::from_chars(number.data(), end, value);
  if (number.empty() || status != std::errc() || stop != end || !std::isfinite(value) ||
      value < 0.0 || value > kMaxGoalPercent) {
    goal.error = "The oak stocking goal must be a number of percent from 0 to 1000.";
    return goal;
  }
  goal.percent = value;
  return goal;
}

bool OakGoalReached(double oakStocking, double goalPercent) {
  // Rounding both sides first lets 39.996 reach a goal of 40, since both become 4000 hundredths.
  return Hundredths(oakStocking) >= Hundredths(goalPercent);
}

std::string GoalVerdict(const Outlook& outlook, std::optional<double> goalPercent) {
  // Without a goal there is nothing to judge, and the empty string tells the caller so.
  if (!goalPercent) return std::string();
  const std::string goal = FormatTwoDecimals(*goalPercent) + " %";
  if (!outlook.year21OakStocking)
    return "The oak stocking goal at year 21 (" + goal +
           ") cannot be checked: the combined year-21 stocking needs an advanced reproduction "
           "plot file.";
  const double oaks = *outlook.year21OakStocking;
  const bool reached = OakGoalReached(oaks, *goalPercent);
  const char* what = !outlook.combinedIsReproAlone() ? "The combined year-21 oak stocking, "
                                                   : "The combined year-21 oak stocking (the "
                                                     "advanced reproduction alone, without a "
                                                     "tree plot file), ";
  return what + FormatTwoDecimals(oaks) + " %, " +
         (reached ? "reaches" : "does not reach") + " the goal of " + goal + ".";
}

std::string FormatTwoDecimals(double value) {
  if (!std::isfinite(value)) return "-";  // no number to show
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

}  // namespace grove
