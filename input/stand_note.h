#pragma once
// Something the maker of a stand noticed that the stand's results do not show (a default
// taken, rows of its inventory left out), kept as data for the stand's warning rows.

#include <cstdint>
#include <string>

namespace grove {

// Which inventory of the stand a note is about.
enum class InventorySide : std::uint8_t { kNone, kTrees, kRepro };

struct StandNote {
  std::string kind;         // a word of the warning table, e.g. "default_site_index"
  InventorySide side = InventorySide::kNone;
  int code = -1;            // a species code; -1: none
  long long records = -1;   // records it is about; -1: not counted
  std::string message;      // one line
};

}  // namespace grove
