/*
 * Checks the table that leads from a species code to a name and to rows in three groupings, and
 * the separate table that holds the labels of those rows. LookupSpecies is tried with known and
 * unknown codes, then a walk over AllSpecies checks that codes, rows and name lengths fit
 * together. Later tests compare the two tables, since a species' row number is also the index of
 * its label.
 */
#include <cstring>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "input/species_table.h"

namespace grove {
namespace {

struct SpeciesRows {
  int code;
  const char* paddedName;
  int sppRow, majRow, oakRow;
};

TEST(SpeciesTable, RowsOfTheSpeciesThatStandOut) {
  // Species without a row of their own have sppRow 0 and fall into major row 1, yet keep their
  // group: code 691 is still in row 4, the gums. Codes 826 and 830 share major row 13 but part in
  // oakRow, 5 for white oaks and 6 for red oaks.
  const SpeciesRows cases[] = {
      {694, "BLACKGUM (SWAMP T.)", 34, 5, 4},  // fills all 19 characters
      {691, "WATER TUPELO       ", 0, 1, 4},
      {693, "BLACK TUPELO       ", 0, 1, 4},
      {491, "DOGWOOD            ", 32, 2, 1},
      {931, "SASSAFRAS          ", 33, 3, 1},
      {826, "CHINKAPIN OAK      ", 17, 13, 5},
      {830, "PIN OAK            ", 23, 13, 6},
      {48, "JUNIPER            ", 0, 1, 2},
      {68, "EASTERN_REDCEDAR   ", 0, 1, 2},
      {110, "SHORTLEAF PINE     ", 0, 1, 2},
      {131, "LOBLOLLY PINE      ", 0, 1, 2},
      {132, "VIRGINIA PINE      ", 0, 1, 2},
      {802, "WHITE OAK          ", 10, 6, 5},
      {806, "SCARLET OAK        ", 14, 10, 6},
      {316, "RED MAPLE          ", 0, 1, 1},
      {409, "MOCKERNUT HICKORY  ", 9, 4, 3},
      {571, "KENTUCKY COFFEETREE", 0, 1, 1},
      {999, "MISC. NONCOMMERCIAL", 0, 1, 1},
  };
  for (const SpeciesRows& expected : cases) {
    const SpeciesEntry* entry = LookupSpecies(expected.code);
    ASSERT_NE(entry, nullptr) << expected.code;
    EXPECT_STREQ(PaddedSpeciesName(*entry).text, expected.paddedName) << expected.code;
    EXPECT_STREQ(PadName(entry->name).text, expected.paddedName) << expected.code;
    EXPECT_EQ(entry->sppRow, expected.sppRow) << expected.code;
    EXPECT_EQ(entry->majRow, expected.majRow) << expected.code;
    EXPECT_EQ(entry->oakRow, expected.oakRow) << expected.code;
  }
}

TEST(SpeciesTable, CodesNotInTheTableMatchNothing) {
  // 803 lies just above the known code 802. The smallest int is written as a subtraction because
  // 2147483648 is no int literal, and the list needs one type throughout.
  for (int code : {0, -1, 1, 129, 372, 803, 1000, 99999, -2147483647 - 1, 2147483647}) {
    EXPECT_EQ(LookupSpecies(code), nullptr) << code;
  }
}

TEST(SpeciesTable, ShapeOfTheWholeTable) {
  ASSERT_EQ(AllSpecies().size(), 93u);
  std::set<int> codes;
  std::multiset<int> sppRows;
  int withoutOwnRow = 0, conifers = 0, gumsWithoutOwnRow = 0;
  for (const SpeciesEntry& entry : AllSpecies()) {
    EXPECT_TRUE(codes.insert(entry.code).second) << "code twice: " << entry.code;
    // Compares addresses: the lookup must return the entry of the table itself, not a copy.
    EXPECT_EQ(LookupSpecies(entry.code), &entry);
    EXPECT_LE(std::strlen(entry.name), 19u) << entry.code;
    EXPECT_GE(entry.majRow, 1);
    EXPECT_LE(entry.majRow, 13);
    EXPECT_GE(entry.oakRow, 1);
    EXPECT_LE(entry.oakRow, 6);
    // The 93 species split into 59 without a row of their own and 34 with one. The 59 are 5
    // conifers, 2 gums and 52 mixed hardwoods, so no hickory or oak may be among them.
    if (entry.sppRow == 0) {
      ++withoutOwnRow;
      EXPECT_EQ(entry.majRow, 1) << entry.code;
      if (entry.oakRow == 2) ++conifers;
      if (entry.oakRow == 4) ++gumsWithoutOwnRow;
      EXPECT_TRUE(entry.oakRow == 1 || entry.oakRow == 2 || entry.oakRow == 4) << entry.code;
    } else {
      sppRows.insert(entry.sppRow);
    }
  }
  EXPECT_EQ(withoutOwnRow, 59);
  EXPECT_EQ(conifers, 5);
  EXPECT_EQ(gumsWithoutOwnRow, 2);
  // With 34 such species, each of the rows 1 to 34 must be taken exactly once.
  for (int row = 1; row <= 34; ++row) EXPECT_EQ(sppRows.count(row), 1u) << "row " << row;
}

TEST(RowLabels, EveryLabelIsNineteenCharacters) {
  for (int s = 0; s < kRowLabelCount; ++s) {
    const RowLabels& labels = RowLabelTable(s);
    EXPECT_EQ(std::strlen(labels.SpeciesLabel), 19u) << s;
    EXPECT_EQ(std::strlen(labels.GroupLabel), 19u) << s;
    EXPECT_EQ(std::strlen(labels.MajorLabel), 19u) << s;
  }
}

TEST(RowLabels, HeaderTotalAndNamedRows) {
  EXPECT_STREQ(RowLabelTable(0).SpeciesLabel, "CLASS MIDPOINT     ");
  EXPECT_STREQ(RowLabelTable(0).GroupLabel, "CLASS MIDPOINT     ");
  EXPECT_STREQ(RowLabelTable(0).MajorLabel, "CLASS MIDPOINT     ");
  EXPECT_STREQ(RowLabelTable(34).SpeciesLabel, "BLACKGUM           ");
  EXPECT_STREQ(RowLabelTable(35).SpeciesLabel, "WATER TUPELO       ");
  EXPECT_STREQ(RowLabelTable(36).SpeciesLabel, "BLACK TUPELO       ");
  EXPECT_STREQ(RowLabelTable(37).SpeciesLabel, "TOTAL ALL SPECIES  ");
  EXPECT_STREQ(RowLabelTable(7).GroupLabel, "TOTAL ALL GROUPS   ");
  EXPECT_STREQ(RowLabelTable(14).MajorLabel, "TOTAL ALL GROUPS   ");

  const char* groups[] = {"MIXED HARDWOODS", "CONIFER SPECIES", "HICKORY SPECIES",
                          "GUM SPECIES",     "WHITE OAK GROUP", "RED OAK GROUP"};
  for (int s = 1; s <= 6; ++s) EXPECT_STREQ(RowLabelTable(s).GroupLabel, PadName(groups[s - 1]).text);
  const char* majors[] = {"MIXED SPECIES", "DOGWOOD",       "SASSAFRAS",        "HICKORY",
                          "BLACKGUM",      "WHITE OAK",     "POST OAK",         "BLACKJACK OAK",
                          "BLACK OAK",     "SCARLET OAK",   "SOUTHERN RED OAK", "NORTHERN RED OAK",
                          "OTHER OAKS"};
  for (int s = 1; s <= 13; ++s) EXPECT_STREQ(RowLabelTable(s).MajorLabel, PadName(majors[s - 1]).text);
}

TEST(RowLabels, SpeciesRowsCarryTheNamesOfTheirSpecies) {
  // The two tables are kept apart; a typing slip in either shows here.
  for (const SpeciesEntry& entry : AllSpecies()) {
    // Row 34 is labelled BLACKGUM while its species is named BLACKGUM (SWAMP T.), so the two
    // differ there; row 0 holds the header label.
    if (entry.sppRow == 0 || entry.sppRow == 34) continue;
    EXPECT_STREQ(RowLabelTable(entry.sppRow).SpeciesLabel, PaddedSpeciesName(entry).text)
        << entry.code;
  }
}

TEST(RowLabels, RowsOutsideTheTableAreBlank) {
  // Row 37 is the total, so 38 is the first row past the end.
  for (int s : {-1, 38, 1000}) EXPECT_STREQ(RowLabelTable(s).SpeciesLabel, std::string(19, ' ').c_str());
}

// The last name has 25 characters and loses its final six.
TEST(PadName, PadsAndCuts) {
  EXPECT_STREQ(PadName("").text, "                   ");
  EXPECT_STREQ(PadName("PECAN").text, "PECAN              ");
  EXPECT_STREQ(PadName("A NAME OF TWENTY-FIVE CHS").text, "A NAME OF TWENTY-FI");
}

}  // namespace
}  // namespace grove
