#include "graphs/core/chart_data.h"

#include <cstdio>

#include "model/model.h"

namespace grove {
namespace {

// The chart's own names: the major species and species groups differ in case and wording from
// the report row labels.
const std::vector<std::string> kMajorNames = {
    "Mixed Species", "Dogwood",     "Sassafras",     "Hickory",   "Blackgum",
    "White Oak",     "Post Oak",    "Blackjack Oak", "Black Oak", "Scarlet Oak",
    "S. Red Oak",    "N. Red Oak",  "Other Oaks"};

const std::vector<std::string> kGroupNames = {
    "Mixed Hardwood Species", "Conifer Species",  "Hickory Species",
    "Gum Species",            "White Oak Group",  "Red Oak Group"};

const std::vector<std::string> kSpeciesNames = {
    "HICKORY SPP.",     "PIGNUT HICKORY",    "WATER HICKORY",      "BITTERNUT HICKORY",
    "PECAN",            "BLACK HICKORY",     "SHAGBARK HICKORY",   "SHELLBARK HICKORY",
    "MOCKERNUT HICKORY", "WHITE OAK",        "POST OAK",           "BLACKJACK OAK",
    "BLACK OAK",        "SCARLET OAK",       "SOUTHERN RED OAK",   "NORTHERN RED OAK",
    "CHINKAPIN OAK",    "SWAMP WHITE OAK",   "BUR OAK",            "SWAMP CHESTNUT OAK",
    "DELTA POST OAK",   "CHESTNUT OAK",      "PIN OAK",            "NORTHERN PIN OAK",
    "CHERRYBARK OAK",   "SHINGLE OAK",       "OVERCUP OAK",        "WATER OAK",
    "NUTTALL OAK",      "WILLOW OAK",        "SHUMARD OAK",        "DOGWOOD",
    "SASSAFRAS",        "BLACKGUM",          "WATER TUPELO",       "BLACK TUPELO"};

const char* const kPeriodWords[] = {"PREHARVEST", "YEAR 5", "YEAR 10", "YEAR 21"};
const char* const kOriginWords[] = {"STUMP SPROUT", "ADVANCED REPRODUCTION", "COMBINED"};
const char* const kMetricWords[] = {"STEM DENSITY", "BASAL AREA", "STOCKING"};
const char* const kGroupingWords[] = {"FOR MAJOR SPECIES", "FOR INDIVIDUAL SPECIES",
                                      "FOR SPECIES GROUPS"};
const Period kPeriods[] = {Period::Preharvest, Period::Year5, Period::Year10, Period::Year21};

constexpr int kTitleCentre = 620;
constexpr int kPixelsPerCharacter = 6;  // half of 12: the offset of a centred text's left edge

bool InRange(int index, int count) { return index >= 0 && index < count; }

bool HasOrigin(int year) { return year >= 2; }

std::string ComposeTitle(const GraphSelection& s) {
  const bool year5 = s.year == 1;
  std::string title = kPeriodWords[s.year];
  if (HasOrigin(s.year) && InRange(s.origin, 3)) title += std::string(" ") + kOriginWords[s.origin];
  const int metric = year5 ? kStm : s.metric;
  if (InRange(metric, 3)) title += std::string(" ") + kMetricWords[metric];
  title += year5 ? " BY HEIGHT CLASS (ft.)" : " BY DIAMETER CLASS (in.)";
  if (InRange(s.grouping, 3)) title += std::string(" ") + kGroupingWords[s.grouping];
  return title;
}

// The selected table, or none when no run has computed it (or the selection names no
// table). `storage` holds a combined table for the time of the call.
const ResultTable* SelectedTable(const Model& model, const GraphSelection& s,
                                 ResultTable& storage) {
  if (!InRange(s.year, 4) || !InRange(s.grouping, 3)) return nullptr;
  const Period period = kPeriods[s.year];
  const TableSlot* slot = nullptr;
  switch (period) {
    case Period::Preharvest:
      slot = FindTable(model, period, Origin::Stand, s.metric, s.grouping);
      break;
    case Period::Year5:
      slot = FindTable(model, period, Origin::Sprout, kStm, s.grouping);
      break;
    case Period::Year10:
    case Period::Year21:
      if (s.origin == 2) {
        // The combined table carries the advanced reproduction table's midpoints in row 0, so
        // its labels need no halving.
        storage = CombinedTable(model, period, s.metric, s.grouping);
        return storage.empty() ? nullptr : &storage;
      }
      if (s.origin == 0) slot = FindTable(model, period, Origin::Sprout, s.metric, s.grouping);
      if (s.origin == 1) slot = FindTable(model, period, Origin::Repro, s.metric, s.grouping);
      break;
  }
  return slot && slot->computed() ? &slot->table : nullptr;
}

std::string ClassLabel(double midpoint) {
  char text[32];
  std::snprintf(text, sizeof text, "%4.1f", midpoint);
  return text;
}

}  // namespace

const std::vector<std::string>& GraphRowNames(int grouping) {
  switch (grouping) {
    case kSpp: return kSpeciesNames;
    case kOak: return kGroupNames;
    default: return kMajorNames;
  }
}

GraphPageContent MakeGraphPageContent(const Model& model, const GraphSelection& s) {
  GraphPageContent content;
  content.caption = s.year == 1 ? "HEIGHT CLASS MIDPOINTS (FEET)"
                                : "DIAMETER CLASS MIDPOINTS (INCHES)";
  content.metricEnabled = s.year != 1;
  content.originEnabled = HasOrigin(s.year);
  if (!InRange(s.year, 4)) return content;
  content.title = ComposeTitle(s);
  content.titleX = kTitleCentre - kPixelsPerCharacter * static_cast<int>(content.title.size());

  ResultTable combined;
  const ResultTable* table = SelectedTable(model, s, combined);
  const int members = RowCount(s.grouping) - 2;  // rows 1..R
  const int classes = ClassCount(kPeriods[s.year]);
  if (!table || table->rows() < members + 1 || table->cols() < classes + 2) return content;
  content.hasChart = true;
  const ResultTable& t = *table;

  // The chart ends at the last class that holds any value.
  int last = 0;
  for (int r = 1; r <= members; ++r)
    for (int c = 1; c <= classes; ++c)
      if (t(r, c) > 0 && c > last) last = c;

  for (int c = 1; c <= last; ++c) content.labels.push_back(ClassLabel(t(0, c)));

  const std::vector<std::string>& names = GraphRowNames(s.grouping);
  const bool species = s.grouping == kSpp;
  for (int r = 1; r <= members; ++r) {
    if (species && (t(r, classes + 1) <= 0 ||
                    static_cast<int>(content.datasets.size()) == kMaxChartDatasets))
      continue;
    GraphDataset dataset{names[r - 1], {}};
    for (int c = 1; c <= last; ++c) dataset.values.push_back(t(r, c));
    content.datasets.push_back(std::move(dataset));
  }
  for (int k = static_cast<int>(content.datasets.size()) - 1; k >= 0; --k)
    content.legendOrder.push_back(k);
  content.legendSharesDatasets = !species;
  return content;
}

}  // namespace grove
