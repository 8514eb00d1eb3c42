#pragma once
// A model whose report tables are filled by hand, and a scratch folder for report files.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/model.h"
#include "run/run_settings.h"
#include "tests/support/scratch_folder.h"

namespace grove::testing {

// Member cell (r, c) = r + c / 100, so that every printed field tells its row and column;
// row 0 holds the period's class midpoints in columns 1..99.
inline void FillTable(Model& model, TableSlot& slot, Period period, int grouping) {
  ResultTable& table = StartTable(model, slot, RowCount(grouping));
  const bool wide = period == Period::Preharvest;
  for (int c = 1; c < kTableColumns; ++c) table(0, c) = wide ? 2.0 * c - 1.0 : c - 0.5;
  for (int r = 1; r < table.rows(); ++r)
    for (int c = 1; c < kTableColumns; ++c) table(r, c) = r + c / 100.0;
}

// Every report table of the origins given, computed by the model's current run.
inline void FillTables(Model& model, bool standAndSprouts, bool repro) {
  const Period periods[] = {Period::Preharvest, Period::Year5, Period::Year10, Period::Year21};
  for (Period period : periods)
    for (Origin origin : {Origin::Stand, Origin::Sprout, Origin::Repro}) {
      if (origin == Origin::Repro ? !repro : !standAndSprouts) continue;
      for (int metric = 0; metric < 3; ++metric)
        for (int grouping = 0; grouping < 3; ++grouping)
          if (TableSlot* slot = FindTable(model, period, origin, metric, grouping))
            FillTable(model, *slot, period, grouping);
    }
}

// A model in run 1 with all tables filled; the species of SPP rows 10 (white oak), 13 (black
// oak) and 32 (dogwood) have records.
inline Model FilledModel() {
  Model model;
  model.RunNumber = 1;
  FillTables(model, true, true);
  model.SpeciesRecordCount[10] = 3;
  model.SpeciesRecordCount[13] = 1;
  model.SpeciesRecordCount[32] = 2;
  model.SpeciesRecordCount[kSppTotalRow] = 1;
  return model;
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Lines without their "\n"; a text ending in "\n" has no empty last line.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// What follows the last line that starts with `label` (after that line's newline).
inline std::string AfterLastLineStarting(const std::string& text, const std::string& label) {
  std::size_t at = text.rfind("\n" + label);
  if (at == std::string::npos) return "<no line " + label + ">";
  std::size_t end = text.find('\n', at + 1);
  if (end == std::string::npos) return "<no newline>";
  return text.substr(end + 1);
}

using test_support::ScratchFolder;

}  // namespace grove::testing
