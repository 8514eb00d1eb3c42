#pragma once
// One record per line of the two inventory files, with the rows the species table gives it.
// A big stand holds millions of them: the rows are single bytes and the species name is
// looked up from the code (SpeciesNameOf), so that a record carries no padding it need not.

#include <cstdint>

namespace grove {

struct TreeRecord {
  int column1 = 0;
  int column2 = 0;  // enters the white oak sprouting equation
  int column3 = 0;  // enters the white oak and black oak sprouting equations
  int plotNumber = 0;
  double plotSize = 0.0;  // acres
  int speciesCode = 0;
  std::int8_t sppRow = 0;
  std::int8_t majRow = 0;
  std::int8_t oakRow = 0;
  double stumpDiameter = 0.0;  // inches
  double dbh = 0.0;            // inches
  int plotCount = 0;           // plots of the whole file
  double sproutProbability = 0.0;
  double year5MeanHeight = 0.0;  // feet
  // Trees per acre that this record stands for, when its inventory says so itself (nested
  // plots of a forest inventory); 0: one tree on the file's plots, 1 / the total plot area.
  double expansion = 0.0;
};

struct ReproRecord {
  int column1 = 0;
  int column2 = 0;  // stands in for column6 when that is negative
  int column3 = 0;  // stands in for column7 when that is negative
  int plotNumber = 0;
  double plotSize = 0.0;  // acres
  int speciesCode = 0;
  int column6 = 0;  // K of the oak height equation
  int column7 = 0;  // L of the oak height equation
  std::int8_t oakRow = 0;
  std::int8_t majRow = 0;
  std::int8_t sppRow = 0;
  double column9 = 0.0;  // size value X
  double year10Size = 0.0;  // year-10 height, then year-10 mean diameter
  double year10Survival = 0.0;
  double column10 = 0.0;  // value Y of the oak height equation
  // Stems per acre that this record stands for, when its inventory says so itself; 0: one
  // stem on the file's plots, 1 / the total plot area.
  double expansion = 0.0;
};

// The species table's name of the record's species (19 characters, space padded); empty for
// a code the table does not hold.
const char* SpeciesNameOf(const TreeRecord& record);
const char* SpeciesNameOf(const ReproRecord& record);

}  // namespace grove
