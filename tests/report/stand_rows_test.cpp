// The long form of a stand: the numbers of attribute texts and the species codes of rows.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "input/species_table.h"
#include "report/stand_rows.h"

namespace grove {
namespace {

struct NumberCase {
  const char* text;
  std::optional<double> number;
};

TEST(AttributeNumber, OnlyAWholeFiniteDecimalNumberIsANumber) {
  const NumberCase cases[] = {
      {"12", 12.0},       {"-71.291459", -71.291459}, {"1e3", 1000.0}, {"+3", 3.0},
      {"0.5", 0.5},       {"", std::nullopt},         {" 5", std::nullopt},
      {"5 ", std::nullopt}, {"12a", std::nullopt},    {"abc", std::nullopt},
      {"inf", std::nullopt}, {"nan", std::nullopt},   {"1e400", std::nullopt},
      {"0x10", std::nullopt}, {"+-3", std::nullopt},  {"-", std::nullopt},
      {"1,5", std::nullopt},
  };
  for (const NumberCase& c : cases) EXPECT_EQ(AttributeNumber(c.text), c.number) << '"' << c.text << '"';
}

TEST(SpeciesCodeOfRow, EachIndividualSpeciesRowWithOneSpeciesHasItsCode) {
  const std::pair<int, int> cases[] = {{1, 400}, {10, 802}, {16, 833}, {32, 491}, {34, 694},
                                       {35, 0},  {36, 0},   {0, 0},    {37, 0}};
  for (const auto& [row, code] : cases) EXPECT_EQ(SpeciesCodeOfRow(row), code) << row;
  // Every code of a row belongs to that row.
  for (int row = 1; row <= 34; ++row) {
    const SpeciesEntry* species = LookupSpecies(SpeciesCodeOfRow(row));
    ASSERT_NE(species, nullptr) << row;
    EXPECT_EQ(species->sppRow, row);
  }
}

}  // namespace
}  // namespace grove
