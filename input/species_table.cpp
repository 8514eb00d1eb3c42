// The species table and the row labels, written as the fixed tables they are. The padded forms
// of the names and labels are made at compile time from the plain names below.

#include "input/species_table.h"

#include <array>
#include <cstddef>

#include "input/records.h"

namespace grove {
namespace {

// Species with a report row of their own: code, name, individual species row, major species
// row, species group row.
// Major species rows: 1 mixed species, 2 dogwood, 3 sassafras, 4 hickory, 5 blackgum,
// 6 white oak, 7 post oak, 8 blackjack oak, 9 black oak, 10 scarlet oak, 11 southern red oak,
// 12 northern red oak, 13 other oaks.
// Species group rows: 1 mixed hardwoods, 2 conifers, 3 hickories, 4 gums, 5 white oak group,
// 6 red oak group.
constexpr SpeciesEntry SpeciesTable[] = {
    {400, "HICKORY SPP.", 1, 4, 3},
    {403, "PIGNUT HICKORY", 2, 4, 3},
    {401, "WATER HICKORY", 3, 4, 3},
    {402, "BITTERNUT HICKORY", 4, 4, 3},
    {404, "PECAN", 5, 4, 3},
    {408, "BLACK HICKORY", 6, 4, 3},
    {407, "SHAGBARK HICKORY", 7, 4, 3},
    {405, "SHELLBARK HICKORY", 8, 4, 3},
    {409, "MOCKERNUT HICKORY", 9, 4, 3},
    {802, "WHITE OAK", 10, 6, 5},
    {835, "POST OAK", 11, 7, 5},
    {824, "BLACKJACK OAK", 12, 8, 6},
    {837, "BLACK OAK", 13, 9, 6},
    {806, "SCARLET OAK", 14, 10, 6},
    {812, "SOUTHERN RED OAK", 15, 11, 6},
    {833, "NORTHERN RED OAK", 16, 12, 6},
    {826, "CHINKAPIN OAK", 17, 13, 5},
    {804, "SWAMP WHITE OAK", 18, 13, 5},
    {823, "BUR OAK", 19, 13, 5},
    {825, "SWAMP CHESTNUT OAK", 20, 13, 5},
    {836, "DELTA POST OAK", 21, 13, 5},
    {832, "CHESTNUT OAK", 22, 13, 5},
    {830, "PIN OAK", 23, 13, 6},
    {809, "NORTHERN PIN OAK", 24, 13, 6},
    {813, "CHERRYBARK OAK", 25, 13, 6},
    {817, "SHINGLE OAK", 26, 13, 6},
    {822, "OVERCUP OAK", 27, 13, 5},
    {827, "WATER OAK", 28, 13, 6},
    {828, "NUTTALL OAK", 29, 13, 6},
    {831, "WILLOW OAK", 30, 13, 6},
    {834, "SHUMARD OAK", 31, 13, 6},
    {491, "DOGWOOD", 32, 2, 1},
    {931, "SASSAFRAS", 33, 3, 1},
    {694, "BLACKGUM (SWAMP T.)", 34, 5, 4},

    // Species without a row of their own: individual species row 0, major species row 1.
    // Conifers.
    {48, "JUNIPER", 0, 1, 2},
    {68, "EASTERN_REDCEDAR", 0, 1, 2},
    {110, "SHORTLEAF PINE", 0, 1, 2},
    {131, "LOBLOLLY PINE", 0, 1, 2},
    {132, "VIRGINIA PINE", 0, 1, 2},
    // Gums.
    {691, "WATER TUPELO", 0, 1, 4},
    {693, "BLACK TUPELO", 0, 1, 4},
    // All others.
    {221, "BALDCYPRESS", 0, 1, 1},
    {313, "BOXELDER", 0, 1, 1},
    {316, "RED MAPLE", 0, 1, 1},
    {317, "SILVER MAPLE", 0, 1, 1},
    {318, "SUGAR MAPLE", 0, 1, 1},
    {331, "OHIO BUCKEYE", 0, 1, 1},
    {373, "RIVER BIRCH", 0, 1, 1},
    {391, "BLUE BEECH", 0, 1, 1},
    {452, "CATALPA", 0, 1, 1},
    {461, "SUGARBERRY", 0, 1, 1},
    {462, "HACKBERRY", 0, 1, 1},
    {471, "RED BUD", 0, 1, 1},
    {500, "HAWTHORN SPP.", 0, 1, 1},
    {521, "PERSIMMON", 0, 1, 1},
    {531, "AMERICAN BEECH", 0, 1, 1},
    {540, "ASH SPP.", 0, 1, 1},
    {541, "WHITE ASH", 0, 1, 1},
    {543, "BLACK ASH", 0, 1, 1},
    {544, "GREEN ASH", 0, 1, 1},
    {545, "PUMPKIN ASH", 0, 1, 1},
    {546, "BLUE ASH", 0, 1, 1},
    {550, "HONEY LOCUST SPP.", 0, 1, 1},
    {552, "HONEY LOCUST", 0, 1, 1},
    {571, "KENTUCKY COFFEETREE", 0, 1, 1},
    {601, "BUTTERNUT", 0, 1, 1},
    {602, "BLACK WALNUT", 0, 1, 1},
    {611, "SWEETGUM", 0, 1, 1},
    {621, "YELLOW POPLAR", 0, 1, 1},
    {641, "OSAGE ORANGE", 0, 1, 1},
    {651, "CUCUMBER TREE", 0, 1, 1},
    {653, "SWEETBAY", 0, 1, 1},
    {680, "MULBERRY", 0, 1, 1},
    {681, "WHITE MULBERRY", 0, 1, 1},
    {682, "RED MULBERRY", 0, 1, 1},
    {701, "IRONWOOD", 0, 1, 1},
    {711, "SOURWOOD", 0, 1, 1},
    {731, "SYCAMORE", 0, 1, 1},
    {741, "BALSAM POPLAR", 0, 1, 1},
    {742, "COTTONWOOD", 0, 1, 1},
    {743, "BIGTOOTH ASPEN", 0, 1, 1},
    {746, "QUAKING ASPEN", 0, 1, 1},
    {762, "BLACK CHERRY", 0, 1, 1},
    {901, "BLACK LOCUST", 0, 1, 1},
    {920, "WILLOW SPP.", 0, 1, 1},
    {922, "BLACK WILLOW", 0, 1, 1},
    {951, "AMERICAN BASSWOOD", 0, 1, 1},
    {971, "WINGED ELM", 0, 1, 1},
    {972, "AMERICAN ELM", 0, 1, 1},
    {974, "SIBERIAN ELM", 0, 1, 1},
    {975, "RED ELM", 0, 1, 1},
    {977, "ROCK ELM", 0, 1, 1},
    {999, "MISC. NONCOMMERCIAL", 0, 1, 1},
};
static_assert(std::size(SpeciesTable) == kSpeciesCount);

// Labels of report row s: individual species row, species group row (rows 0..7), major
// species row (rows 0..14). Rows past the end of a row set have no label (all blanks).
struct RowNames {
  const char* species;
  const char* group;
  const char* major;
};
constexpr RowNames kRowNames[kRowLabelCount] = {
    {"CLASS MIDPOINT", "CLASS MIDPOINT", "CLASS MIDPOINT"},
    {"HICKORY SPP.", "MIXED HARDWOODS", "MIXED SPECIES"},
    {"PIGNUT HICKORY", "CONIFER SPECIES", "DOGWOOD"},
    {"WATER HICKORY", "HICKORY SPECIES", "SASSAFRAS"},
    {"BITTERNUT HICKORY", "GUM SPECIES", "HICKORY"},
    {"PECAN", "WHITE OAK GROUP", "BLACKGUM"},
    {"BLACK HICKORY", "RED OAK GROUP", "WHITE OAK"},
    {"SHAGBARK HICKORY", "TOTAL ALL GROUPS", "POST OAK"},
    {"SHELLBARK HICKORY", "", "BLACKJACK OAK"},
    {"MOCKERNUT HICKORY", "", "BLACK OAK"},
    {"WHITE OAK", "", "SCARLET OAK"},
    {"POST OAK", "", "SOUTHERN RED OAK"},
    {"BLACKJACK OAK", "", "NORTHERN RED OAK"},
    {"BLACK OAK", "", "OTHER OAKS"},
    {"SCARLET OAK", "", "TOTAL ALL GROUPS"},
    {"SOUTHERN RED OAK", "", ""},
    {"NORTHERN RED OAK", "", ""},
    {"CHINKAPIN OAK", "", ""},
    {"SWAMP WHITE OAK", "", ""},
    {"BUR OAK", "", ""},
    {"SWAMP CHESTNUT OAK", "", ""},
    {"DELTA POST OAK", "", ""},
    {"CHESTNUT OAK", "", ""},
    {"PIN OAK", "", ""},
    {"NORTHERN PIN OAK", "", ""},
    {"CHERRYBARK OAK", "", ""},
    {"SHINGLE OAK", "", ""},
    {"OVERCUP OAK", "", ""},
    {"WATER OAK", "", ""},
    {"NUTTALL OAK", "", ""},
    {"WILLOW OAK", "", ""},
    {"SHUMARD OAK", "", ""},
    {"DOGWOOD", "", ""},
    {"SASSAFRAS", "", ""},
    {"BLACKGUM", "", ""},
    {"WATER TUPELO", "", ""},
    {"BLACK TUPELO", "", ""},
    {"TOTAL ALL SPECIES", "", ""},
};

// The legend names of the charts for the major species rows 1..13 and the species group rows
// 1..6: the charts' own names, which differ in case and wording from the report labels.
constexpr const char* kMajorChartNames[] = {
    "Mixed Species", "Dogwood",   "Sassafras",   "Hickory",    "Blackgum",
    "White Oak",     "Post Oak",  "Blackjack Oak", "Black Oak", "Scarlet Oak",
    "S. Red Oak",    "N. Red Oak", "Other Oaks"};
constexpr const char* kGroupChartNames[] = {"Mixed Hardwood Species", "Conifer Species",
                                            "Hickory Species",        "Gum Species",
                                            "White Oak Group",        "Red Oak Group"};

constexpr PaddedName Pad(const char* name) {
  PaddedName padded{};
  int i = 0;
  for (; i < kLabelWidth && name[i] != '\0'; ++i) padded.text[i] = name[i];
  for (; i < kLabelWidth; ++i) padded.text[i] = ' ';
  padded.text[kLabelWidth] = '\0';
  return padded;
}

struct PaddedRowNames {
  PaddedName species, group, major;
};

constexpr auto MakePaddedRowNames() {
  std::array<PaddedRowNames, kRowLabelCount> padded{};
  for (int s = 0; s < kRowLabelCount; ++s) {
    padded[s] = {Pad(kRowNames[s].species), Pad(kRowNames[s].group), Pad(kRowNames[s].major)};
  }
  return padded;
}
constexpr auto kPaddedRowNames = MakePaddedRowNames();

constexpr auto MakeRowLabels() {
  std::array<RowLabels, kRowLabelCount> labels{};
  for (int s = 0; s < kRowLabelCount; ++s) {
    labels[s] = {kPaddedRowNames[s].species.text, kPaddedRowNames[s].group.text,
                 kPaddedRowNames[s].major.text};
  }
  return labels;
}
constexpr auto kRowLabels = MakeRowLabels();

// Species codes are below 1000; the index of each code's entry, or -1.
constexpr int kCodeLimit = 1000;
constexpr auto MakeCodeIndex() {
  std::array<short, kCodeLimit> index{};
  for (short& entry : index) entry = -1;
  for (std::size_t i = 0; i < std::size(SpeciesTable); ++i) {
    index[SpeciesTable[i].code] = static_cast<short>(i);
  }
  return index;
}
constexpr auto kCodeIndex = MakeCodeIndex();

constexpr auto MakePaddedSpeciesNames() {
  std::array<PaddedName, std::size(SpeciesTable)> padded{};
  for (std::size_t i = 0; i < std::size(SpeciesTable); ++i) padded[i] = Pad(SpeciesTable[i].name);
  return padded;
}
constexpr auto kPaddedSpeciesNames = MakePaddedSpeciesNames();

}  // namespace

const SpeciesEntry* LookupSpecies(int code) {
  if (code < 0 || code >= kCodeLimit) return nullptr;
  const int i = kCodeIndex[code];
  return i < 0 ? nullptr : &SpeciesTable[i];
}

const PaddedName& PaddedSpeciesName(const SpeciesEntry& entry) {
  return kPaddedSpeciesNames[&entry - SpeciesTable];
}

std::span<const SpeciesEntry> AllSpecies() { return SpeciesTable; }

const RowLabels& RowLabelTable(int s) {
  static constexpr PaddedName kBlank = Pad("");
  static constexpr RowLabels kNone = {kBlank.text, kBlank.text, kBlank.text};
  if (s < 0 || s >= kRowLabelCount) return kNone;
  return kRowLabels[s];
}

PaddedName PadName(const char* name) { return Pad(name); }

const char* MajorChartName(int row) {
  return row >= 1 && row <= int(std::size(kMajorChartNames)) ? kMajorChartNames[row - 1] : nullptr;
}

const char* GroupChartName(int row) {
  return row >= 1 && row <= int(std::size(kGroupChartNames)) ? kGroupChartNames[row - 1] : nullptr;
}

}  // namespace grove

namespace grove {
namespace {

const char* NameOfCode(int code) {
  const SpeciesEntry* species = LookupSpecies(code);
  return species ? PaddedSpeciesName(*species).text : "";
}

}  // namespace

const char* SpeciesNameOf(const TreeRecord& record) { return NameOfCode(record.speciesCode); }
const char* SpeciesNameOf(const ReproRecord& record) { return NameOfCode(record.speciesCode); }

}  // namespace grove
