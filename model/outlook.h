#pragma once
// The stand's outlook: one table of how the stand develops from the overstory before the
// harvest through years 5, 10 and 21, with its oak stocking, computed from the tables of the
// model's current run. Shown on the STAND OUTLOOK page, written to the workbook and the stand
// report.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/model.h"

namespace grove {

enum class OutlookOrigin { Overstory, Sprout, Repro, Combined };

// Species group rows 1..6 of the OAK tables, in row order.
inline constexpr int kSpeciesGroupCount = 6;
inline constexpr int kWhiteOakGroupRow = 5, kRedOakGroupRow = 6;

struct OutlookRow {
  Period period = Period::Preharvest;
  OutlookOrigin origin = OutlookOrigin::Overstory;
  double stems = 0.0;  // trees per acre
  // Year 5 counts sprouts by height class only: it has no basal area and no stocking.
  std::optional<double> basalArea;  // square feet per acre
  std::optional<double> stocking;   // percent
  std::optional<double> whiteOakStocking, redOakStocking, oakStocking;
  std::optional<double> oakShare;  // percent of the stocking; none when the stocking is 0
  // Stocking of each species group, row 1 first (zeros for year 5).
  std::array<double, kSpeciesGroupCount> groupStocking{};
};

struct LeadingSpecies {
  std::string name;
  double stocking = 0.0;  // percent, year 21 combined
};

struct Outlook {
  bool treesRead = false;  // the run read a tree plot file
  bool reproRead = false;  // the run read an advanced reproduction plot file
  std::vector<OutlookRow> rows;
  // One line for each part left out, saying which file it needs, and kCombinedIsReproAlone
  // when the run read only the advanced reproduction plot file.
  std::vector<std::string> missing;
  // The five individual species with the most combined stocking at year 21 (fewer when fewer
  // have any); empty without an advanced reproduction plot file.
  std::vector<LeadingSpecies> leaders;
  // The combined year-21 stocking of all oaks; none without an advanced reproduction plot file.
  std::optional<double> year21OakStocking;

  bool empty() const { return rows.empty(); }
  // Whether its combined rows are the advanced reproduction alone (a run without trees).
  bool combinedIsReproAlone() const { return reproRead && !treesRead; }
  const OutlookRow* Find(Period period, OutlookOrigin origin) const;
};

// Combined rows are the stump sprouts and the advanced reproduction of the run added together;
// without stump sprouts in the run (no tree plot file), the advanced reproduction alone.
Outlook MakeOutlook(const Model& model);

// What the outlook, the workbook and the stand report say of a combined row or chart that holds
// no stump sprouts.
inline constexpr const char* kCombinedIsReproAlone =
    "Combined here is the advanced reproduction alone: the run had no tree plot file, so it has "
    "no stump sprouts.";

// Texts of the table.
const char* PeriodName(Period period);          // "Preharvest", "Year 5", ...
const char* OriginName(OutlookOrigin origin);   // "overstory", "stump sprouts", ...

// The column headings of the outlook table, in order, and the line that explains them.
const std::vector<std::string>& OutlookColumns();
const char* OutlookColumnNote();
// A row's cells under those headings: period, origin and the numbers with two decimals
// ("-" where the row has no value).
std::vector<std::string> OutlookCells(const OutlookRow& row);

// The user's oak stocking goal at year 21, in percent, as typed: empty for no goal.
struct StockingGoal {
  std::optional<double> percent;  // a number from 0 to 1000
  std::string error;              // what is wrong with a text that is not such a number
};
StockingGoal ParseStockingGoal(const std::string& text);

// What the outlook says about a goal: whether the combined year-21 oak stocking reaches it, or
// why that cannot be told. Empty when no goal is set.
std::string GoalVerdict(const Outlook& outlook, std::optional<double> goalPercent);
// Whether an oak stocking (percent) reaches the goal, in the hundredths the figures show.
bool OakGoalReached(double oakStocking, double goalPercent);

// "12.34": two decimals, as the reports print numbers; "-" for a value that is not a number.
std::string FormatTwoDecimals(double value);

}  // namespace grove
