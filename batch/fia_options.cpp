/*
 * Turns the word given with a forest inventory option into a field of FiaStandOptions. A caller
 * looks an option up by name in one table and calls its setter with the word; the setter parses
 * it, stores the result and returns an empty string, or returns a message that quotes the refused
 * word. The setters share small parsers for whole numbers, reals, ranges and comma lists. List
 * options append to what is already stored, while single-value options replace it. A list is
 * stored item by item, so the items before a bad one remain in the options when the message comes
 * back.
 */
#include "batch/fia_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string_view>
#include <vector>

namespace grove {
namespace {

// A whole number of up to 9 digits.
bool WholeNumber(std::string_view word, int& value) {
  // Nine digits at most keep the number within a 32-bit int.
  if (word.empty() || word.size() > 9) return false;
  const auto [end, status] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The end check refuses trailing text such as "44x". A leading minus sign still parses, so
  // callers test for negative numbers themselves.
  return status == std::errc{} && end == word.data() + word.size() && word[0] != '+';
}

// from_chars also reads "inf" and "nan", which the isfinite test turns away.
bool Real(const std::string& word, double& value) {
  const auto [end, status] = std::from_chars(word.data(), word.data() + word.size(), value);
  return !word.empty() && status == std::errc{} && end == word.data() + word.size() &&
         std::isfinite(value);
}

// "501-520" or "503".
bool Range(std::string_view word, FiaRange& range) {
  // The search starts at the second character, so the sign of "-5" is not taken for the dash of a
  // span; "-5" then parses as one number and fails the test for negatives. "501-520" splits at
  // index 3 into 501 and 520, and "520-501" is refused.
  const std::size_t dash = word.find('-', 1);
  if (dash == std::string_view::npos) {
    if (!WholeNumber(word, range.from)) return false;
    range.to = range.from;
    return range.from >= 0;
  }
  return WholeNumber(word.substr(0, dash), range.from) &&
         WholeNumber(word.substr(dash + 1), range.to) && range.from >= 0 &&
         range.from <= range.to;
}

// Empty items are kept: "9," gives "9" and "", and an empty word gives one empty item, which the
// parsers then refuse. The views point into the caller's text, which must outlive them.
std::vector<std::string_view> Items(std::string_view word) {
  std::vector<std::string_view> items;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = word.find(',', start);
    items.push_back(word.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) return items;
    start = comma + 1;
  }
}

std::string Codes(std::vector<int>& codes, const std::string& word, const char* option,
                  const char* example) {
  for (std::string_view item : Items(word)) {
    int code = 0;
    if (!WholeNumber(item, code) || code < 0)
      return std::string(option) + " '" + word + "' is not a list of codes such as " + example;
    codes.push_back(code);
  }
  return {};
}

std::string SetStates(FiaStandOptions& o, const std::string& word) {
  return Codes(o.filters.states, word, "--state", "44 or 9,44");
}

std::string SetCounties(FiaStandOptions& o, const std::string& word) {
  return Codes(o.filters.counties, word, "--county", "9 or 1,3,9");
}

std::string SetYears(FiaStandOptions& o, const std::string& word) {
  FiaRange years;
  if (!Range(word, years)) return "--years '" + word + "' is not a span of years such as 2014-2018";
  o.filters.years = years;
  return {};
}

// "501-520,401" is stored as two ranges, 501 to 520 and 401 to 401.
std::string SetForestTypes(FiaStandOptions& o, const std::string& word) {
  for (std::string_view item : Items(word)) {
    FiaRange range;
    if (!Range(item, range))
      return "--forest-types '" + word + "' is not a list of forest type codes such as 501-520,401";
    o.filters.forestTypes.push_back(range);
  }
  return {};
}

std::string SetWholePlot(FiaStandOptions& o, const std::string&) {
  o.filters.wholePlot = true;
  return {};
}

// Both bounds are inclusive, and the value is left untouched when the word is refused.
std::string WholeValue(std::optional<int>& value, const std::string& word, const char* option,
                       int least, int most, const char* unit) {
  int number = 0;
  if (!WholeNumber(word, number) || number < least || number > most)
    return std::string(option) + " '" + word + "' is not a whole number of " + unit + " from " +
           std::to_string(least) + " to " + std::to_string(most);
  value = number;
  return {};
}

std::string SetDefaultAge(FiaStandOptions& o, const std::string& word) {
  return WholeValue(o.defaultAge, word, "--default-age", 0, 999, "years");
}

std::string SetDefaultSiteIndex(FiaStandOptions& o, const std::string& word) {
  return WholeValue(o.defaultSiteIndex, word, "--default-site-index", 1, 999, "feet");
}

std::string SetSeedlingX(FiaStandOptions& o, const std::string& word) {
  // The upper bound is the constant but the message spells it out as 1.6, so the two must be
  // changed together.
  if (!Real(word, o.seedlingX) || !(o.seedlingX > 0.0) || o.seedlingX >= kOverstoryMinimumDbh)
    return "--seedling-x '" + word + "' is not a size above 0 and below 1.6";
  return {};
}

// Goes through a local optional so that a refused word leaves the code as it was.
std::string SetCode(int& code, const std::string& word, const char* option) {
  std::optional<int> value;
  std::string problem = WholeValue(value, word, option, 0, 9, "a code");
  if (problem.empty()) code = *value;
  return problem;
}

std::string SetReproK(FiaStandOptions& o, const std::string& word) {
  return SetCode(o.reproK, word, "--repro-k");
}

std::string SetReproL(FiaStandOptions& o, const std::string& word) {
  return SetCode(o.reproL, word, "--repro-l");
}

std::string SetReproY(FiaStandOptions& o, const std::string& word) {
  if (!Real(word, o.reproY)) return "--repro-y '" + word + "' is not a number";
  return {};
}

std::string SetEvalids(FiaStandOptions& o, const std::string& word) {
  for (std::string_view item : Items(word)) {
    long long evalid = 0;
    // Parsed apart from WholeNumber because an evaluation may have up to 12 characters, more than
    // an int can hold.
    const auto [end, status] = std::from_chars(item.data(), item.data() + item.size(), evalid);
    if (item.empty() || item.size() > 12 || status != std::errc{} ||
        end != item.data() + item.size() || evalid < 0)
      return "--evalid '" + word + "' is not a list of evaluations such as 441801 or 91801,441801";
    o.estimates.evalids.push_back(evalid);
  }
  return {};
}

// Column names of the DataMart: letters, digits and underscores.
std::string SetEstimateBy(FiaStandOptions& o, const std::string& word) {
  for (std::string_view item : Items(word)) {
    const bool name = !item.empty() && item.size() <= 64 &&
                      std::all_of(item.begin(), item.end(), [](unsigned char c) {
                        // The unsigned char parameter matters: isalnum is undefined for a negative
                        // char.
                        return std::isalnum(c) || c == '_';
                      });
    if (!name)
      return "--estimate-by '" + word + "' is not a column name such as COUNTYCD or OWNGRPCD";
    std::string column(item);
    // Names are stored in upper case, so "countycd" becomes "COUNTYCD".
    for (char& c : column) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    o.estimates.by.push_back(column);
  }
  return {};
}

const FiaOption kFiaOptions[] = {
    {"--state", true, SetStates},
    {"--county", true, SetCounties},
    {"--years", true, SetYears},
    {"--forest-types", true, SetForestTypes},
    {"--whole-plot", false, SetWholePlot},
    {"--default-age", true, SetDefaultAge},
    {"--default-site-index", true, SetDefaultSiteIndex},
    {"--seedling-x", true, SetSeedlingX},
    {"--repro-k", true, SetReproK},
    {"--repro-l", true, SetReproL},
    {"--repro-y", true, SetReproY},
    {"--evalid", true, SetEvalids},
    {"--estimate-by", true, SetEstimateBy},
};

}  // namespace

// The match is exact and case-sensitive, with nullptr for an unknown name. The pointer refers to
// the static table, so it is not the caller's to free.
const FiaOption* FindFiaOption(const std::string& name) {
  for (const FiaOption& option : kFiaOptions)
    if (name == option.name) return &option;
  return nullptr;
}

const FiaOption* FiaOptionsBegin() { return std::begin(kFiaOptions); }
const FiaOption* FiaOptionsEnd() { return std::end(kFiaOptions); }

}  // namespace grove
