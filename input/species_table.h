#pragma once
// The fixed species table: every species code of the inventory files with its printed name and
// the three report rows it belongs to, and the printed label of every report row.

#include <span>

namespace grove {

// Names and labels are stored space-padded to 19 characters plus the terminating zero.
inline constexpr int kLabelWidth = 19;

struct SpeciesEntry {
  int code;
  const char* name;  // as printed, without padding
  int sppRow;        // individual species row 0..34 (0: no row of its own)
  int majRow;        // major species row 1..13
  int oakRow;        // species group row 1..6
};

inline constexpr int kSpeciesCount = 93;

// The species with the given code, or nullptr when the code is not in the table.
const SpeciesEntry* LookupSpecies(int code);

// Every entry of the table, in the order of the printed table.
std::span<const SpeciesEntry> AllSpecies();

struct RowLabels {
  const char* SpeciesLabel;  // individual species row s
  const char* GroupLabel;    // species group row s (s < 8)
  const char* MajorLabel;    // major species row s (s < 15)
};

inline constexpr int kRowLabelCount = 38;

// Labels of report row s (0..37), each exactly 19 characters (space padded).
const RowLabels& RowLabelTable(int s);

// The names that the charts' legends give the major species rows (1..13) and the species group
// rows (1..6), which differ in case and wording from the report labels; nullptr for other rows.
// Individual species rows are named in the charts by their report labels.
const char* MajorChartName(int row);
const char* GroupChartName(int row);

// The 19-character padded form of a species or row name.
struct PaddedName {
  char text[kLabelWidth + 1];
};
PaddedName PadName(const char* name);

// The padded name of an entry of the table (made once, for copying into every record).
const PaddedName& PaddedSpeciesName(const SpeciesEntry& entry);

}  // namespace grove
