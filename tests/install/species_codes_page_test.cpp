// The user guide's species code table says what the program does: every code of the species
// table, with its name and the three report rows it lands in, and no code the program does not
// know.

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "input/species_table.h"

namespace {

// One row of the guide's table as text, in the order of its columns after the code.
struct PageRow {
  std::string name, sppRow, majRow, oakRow;
};

// Report labels are padded with blanks at the end, while the page shows them bare. Only trailing
// blanks go; the label must not be null.
std::string Trimmed(const char* label) {
  std::string text = label;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Reads the table by matching its exact markup, so a row written in another way is not seen and
// later counts as missing. A page that cannot be opened gives an empty map, which fails the size
// check.
std::map<int, PageRow> PageRows() {
  std::ifstream in(GROVE_SOURCE_DIR "/assets/help/species_codes.html");
  std::stringstream page;
  page << in.rdbuf();
  const std::string text = page.str();
  const std::regex row(
      R"(<tr><td align="right">(\d+)</td><td>([^<]*)</td><td>([^<]*)</td><td>([^<]*)</td><td>([^<]*)</td></tr>)");
  std::map<int, PageRow> rows;
  for (std::sregex_iterator it(text.begin(), text.end(), row), end; it != end; ++it) {
    const int code = std::stoi((*it)[1]);
    // Reported here because the map keeps one row per code: the later row replaces the earlier,
    // and the size alone would not show it.
    EXPECT_EQ(rows.count(code), 0u) << "code " << code << " is listed twice";
    rows[code] = {(*it)[2], (*it)[3], (*it)[4], (*it)[5]};
  }
  return rows;
}

TEST(SpeciesCodesPageTest, ListsEveryCodeWithTheRowsTheProgramUses) {
  const std::map<int, PageRow> rows = PageRows();
  EXPECT_EQ(rows.size(), static_cast<size_t>(grove::kSpeciesCount));
  for (const grove::SpeciesEntry& entry : grove::AllSpecies()) {
    const auto found = rows.find(entry.code);
    ASSERT_NE(found, rows.end()) << "code " << entry.code << " is not in the user guide";
    const PageRow& row = found->second;
    EXPECT_EQ(row.name, entry.name) << entry.code;
    // A species row of 0 means the species has no row of its own, which the page writes as "none".
    EXPECT_EQ(row.sppRow, entry.sppRow > 0
                              ? Trimmed(grove::RowLabelTable(entry.sppRow).SpeciesLabel)
                              : std::string("none"))
        << entry.code;
    EXPECT_EQ(row.majRow, Trimmed(grove::RowLabelTable(entry.majRow).MajorLabel)) << entry.code;
    EXPECT_EQ(row.oakRow, Trimmed(grove::RowLabelTable(entry.oakRow).GroupLabel)) << entry.code;
  }
  // The other direction: a code that is only on the page is caught here.
  for (const auto& [code, row] : rows)
    EXPECT_NE(grove::LookupSpecies(code), nullptr) << "the guide lists code " << code
                                                   << ", which the program does not know";
}

}  // namespace
