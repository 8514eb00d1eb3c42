#pragma once
// One record per line of the two inventory files, with the rows the species table gives it.
// A big stand holds millions of them, so a record keeps only what the model reads after the
// file: the rows are single bytes, the species name is looked up from the code (SpeciesNameOf),
// the plot's size goes into the file's plot area (it belongs to the plot, not to each line),
// the plot count is the file's, and a forest inventory's own expansion factors stand beside
// the records (PlotFile::expansions). The fields are ordered so that nothing is padded.

#include <cstdint>

namespace grove {

struct TreeRecord {
  int column1 = 0;
  int column2 = 0;  // enters the white oak sprouting equation
  int column3 = 0;  // enters the white oak and black oak sprouting equations
  int plotNumber = 0;
  int speciesCode = 0;
  std::int8_t sppRow = 0;
  std::int8_t majRow = 0;
  std::int8_t oakRow = 0;
  double dbh = 0.0;            // inches
  double stumpDiameter = 0.0;  // inches
  double sproutProbability = 0.0;
  double year5MeanHeight = 0.0;  // feet
};

struct ReproRecord {
  int column1 = 0;
  int column2 = 0;  // stands in for column6 when that is negative
  int column3 = 0;  // stands in for column7 when that is negative
  int plotNumber = 0;
  int speciesCode = 0;
  int column6 = 0;  // K of the oak height equation
  int column7 = 0;  // L of the oak height equation
  std::int8_t oakRow = 0;
  std::int8_t majRow = 0;
  std::int8_t sppRow = 0;
  double column9 = 0.0;   // size value X
  double column10 = 0.0;  // value Y of the oak height equation
  double year10Size = 0.0;  // year-10 height, then year-10 mean diameter
  double year10Survival = 0.0;
};

// A field more pads each record to the next 8 bytes: millions of records of a big stand.
static_assert(sizeof(TreeRecord) == 56 && sizeof(ReproRecord) == 64);

// The species table's name of the record's species (19 characters, space padded); empty for
// a code the table does not hold.
const char* SpeciesNameOf(const TreeRecord& record);
const char* SpeciesNameOf(const ReproRecord& record);

}  // namespace grove
