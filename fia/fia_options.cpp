/*
 * Turns the words given for FIA options into values in a FiaStandOptions, and checks and describes
 * those values. Everything is driven by the rows of kFiaOptions: a row's `take` function parses a
 * word and stores it, and for options that are numbers its `held` function reads the stored value
 * back. A null `held` marks a list, a span or a flag, which has no bounds and no default to show.
 * Words and values set directly go through the same bounds test and get the same wording when
 * refused. Functions that can refuse return the message, and an empty string means success.
 */
#include "fia/fia_options.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <type_traits>
#include <vector>

namespace grove {
namespace {

// A whole number of up to 9 digits.
bool WholeNumber(std::string_view word, int& value) {
  // Nine characters at most, 999999999, always fit an int, so overflow cannot occur. A minus sign
  // passes here and counts as a character; callers refuse negative values themselves.
  if (word.empty() || word.size() > 9) return false;
  const auto [end, status] = std::from_chars(word.data(), word.data() + word.size(), value);
  return status == std::errc{} && end == word.data() + word.size() && word[0] != '+';
}

bool Real(std::string_view word, double& value) {
  // from_chars stops at the first character it cannot use, so `end` must be the word's end or
  // "0.3x" would pass as 0.3. It also accepts "inf" and "nan", which isfinite turns away.
  const auto [end, status] = std::from_chars(word.data(), word.data() + word.size(), value);
  return !word.empty() && status == std::errc{} && end == word.data() + word.size() &&
         std::isfinite(value);
}

// The shortest word that reads back as `value`: 0.3, 5, 1e-07.
std::string WordOf(double value) {
  // The shortest form of a double takes at most 24 characters, so 32 are enough.
  char text[32];
  const auto [end, status] = std::to_chars(text, text + sizeof text, value);
  return status == std::errc{} ? std::string(text, end) : std::string("?");
}

// "501-520" or "503".
bool Range(std::string_view word, FiaRange& range) {
  // The search starts at 1 so that a leading minus is not taken for the dash of a span: "-5" is
  // read as one number and refused for being below 0. "501-520" splits at 3, and "520-501" fails
  // because from exceeds to.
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

// Gives at least one item, and empty ones where commas meet or end the word: "9,,44" gives "9", ""
// and "44". WholeNumber refuses the empty one, and with it the whole list. The items are views
// into `word`.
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

std::string Refused(std::string_view name, std::string_view word, const std::string& rule) {
  return std::string(name) + " '" + std::string(word) + "' is not " + rule;
}

// "a size above 0 and below 1.6", "a whole number of years from 1 to 400".
std::string RuleOf(const FiaOption& option) {
  // Without `held` there are no bounds to name, so `what` must be a full description by itself.
  if (!option.held) return option.what;
  if (option.open)
    return std::string(option.what) + " above " + WordOf(option.least) + " and below " +
           WordOf(option.most);
  return std::string(option.what) + " from " + WordOf(option.least) + " to " +
         WordOf(option.most);
}

bool WithinBounds(const FiaOption& option, double value) {
  if (!std::isfinite(value)) return false;
  // Needed for values that never were words: 2.5 set directly lies within 1 to 400 but is not
  // whole.
  if (option.kind == FiaOptionKind::kWhole && value != std::trunc(value)) return false;
  return option.open ? option.least < value && value < option.most
                     : option.least <= value && value <= option.most;
}

// These accessors serve as template arguments of TakeCodes, because a pointer to a member of
// FiaStandOptions cannot reach into its `filters`.
std::vector<int>& StatesOf(FiaStandOptions& o) { return o.filters.states; }
std::vector<int>& CountiesOf(FiaStandOptions& o) { return o.filters.counties; }

template <std::vector<int>& (*codesOf)(FiaStandOptions&)>
std::string TakeCodes(const FiaOption& option, std::string_view name, std::string_view word,
                      FiaStandOptions& options) {
  // Collected apart first, so that a bad item late in the list leaves the options untouched.
  std::vector<int> codes;
  for (std::string_view item : Items(word)) {
    int code = 0;
    if (!WholeNumber(item, code) || code < 0) return Refused(name, word, option.what);
    codes.push_back(code);
  }
  // Appended, not replaced: --state 9 followed by --state 44 keeps both, and a code given twice is
  // stored twice.
  codesOf(options).insert(codesOf(options).end(), codes.begin(), codes.end());
  return {};
}

std::string TakeYears(const FiaOption& option, std::string_view name, std::string_view word,
                      FiaStandOptions& options) {
  FiaRange years;
  if (!Range(word, years)) return Refused(name, word, option.what);
  // Unlike the lists, a second span of years replaces the first.
  options.filters.years = years;
  return {};
}

std::string TakeForestTypes(const FiaOption& option, std::string_view name,
                            std::string_view word, FiaStandOptions& options) {
  std::vector<FiaRange> ranges;
  for (std::string_view item : Items(word)) {
    FiaRange range;
    if (!Range(item, range)) return Refused(name, word, option.what);
    ranges.push_back(range);
  }
  // Spans add up over repeated options, as codes do; overlapping ones are kept as given.
  options.filters.forestTypes.insert(options.filters.forestTypes.end(), ranges.begin(),
                                     ranges.end());
  return {};
}

// A flag has no word to parse, so this ignores its text and cannot fail.
std::string TakeWholePlot(const FiaOption&, std::string_view, std::string_view,
                          FiaStandOptions& options) {
  options.filters.wholePlot = true;
  return {};
}

// A number option held in `member` (an int, an optional int or a double).
template <auto member>
std::string TakeNumber(const FiaOption& option, std::string_view name, std::string_view word,
                       FiaStandOptions& options) {
  double value = 0.0;
  // A whole number has to be written as digits: "5.0" and "1e2" are refused here, though their
  // values are whole. The int then goes through a double, which holds nine digits exactly, so both
  // kinds share one bounds test.
  if (option.kind == FiaOptionKind::kWhole) {
    int whole = 0;
    if (!WholeNumber(word, whole)) return Refused(name, word, RuleOf(option));
    value = whole;
  } else if (!Real(word, value)) {
    return Refused(name, word, RuleOf(option));
  }
  if (!WithinBounds(option, value)) return Refused(name, word, RuleOf(option));
  using Held = std::remove_reference_t<decltype(options.*member)>;
  // The cast loses nothing for kWhole, whose value came from an int. A kReal option needs a double
  // member, or its fraction would be cut off here.
  if constexpr (std::is_same_v<Held, double>) options.*member = value;
  else options.*member = static_cast<int>(value);
  return {};
}

// An optional that is unset gives no value, so it is neither checked nor shown as a default. A
// plain int or double always gives one.
template <auto member>
std::optional<double> HeldNumber(const FiaStandOptions& options) {
  const auto& held = options.*member;
  if constexpr (std::is_same_v<std::remove_cvref_t<decltype(held)>, std::optional<int>>) {
    if (!held) return std::nullopt;
    return *held;
  } else {
    return held;
  }
}

using K = FiaOptionKind;

// The row order is the order of --help and of the checks in FiaOptionsProblem. A number option
// must name the same member in TakeNumber and HeldNumber; otherwise the value checked is not the
// value stored. The zeros for bounds in rows without HeldNumber are not used.
const FiaOption kFiaOptions[] = {
    {"--state", "states", "LIST", K::kCodes, 0, 0, false, "a list of codes such as 44 or 9,44",
     "only these states (STATECD), e.g. 44 or 9,44", &TakeCodes<&StatesOf>},
    {"--county", "counties", "LIST", K::kCodes, 0, 0, false, "a list of codes such as 9 or 1,3,9",
     "only these counties (COUNTYCD)", &TakeCodes<&CountiesOf>},
    {"--years", "years", "FROM-TO", K::kSpan, 0, 0, false, "a span of years such as 2014-2018",
     "only plot visits of these inventory years (INVYR)", &TakeYears},
    {"--forest-types", "forest_types", "LIST", K::kRanges, 0, 0, false,
     "a list of forest type codes such as 501-520,401",
     "only these forest types (FORTYPCD), e.g. 501-520,401", &TakeForestTypes},
    {"--whole-plot", "whole_plot", "", K::kFlag, 0, 0, false, "",
     "only conditions that cover the whole plot (CONDPROP_UNADJ 1)", &TakeWholePlot},
    {"--default-age", "default_age", "N", K::kWhole, 1, 400, false, "a whole number of years",
     "stand age of a condition without STDAGE (else its stand fails)",
     &TakeNumber<&FiaStandOptions::defaultAge>, &HeldNumber<&FiaStandOptions::defaultAge>},
    {"--default-site-index", "default_site_index", "N", K::kWhole, 1, 150, false,
     "a whole number of feet", "site index of a condition without SICOND (else its stand fails)",
     &TakeNumber<&FiaStandOptions::defaultSiteIndex>,
     &HeldNumber<&FiaStandOptions::defaultSiteIndex>},
    {"--seedling-x", "seedling_x", "X", K::kReal, 0, kOverstoryMinimumDbh, true, "a size",
     "size value X of every seedling (inches; trees of 1.6 and more are overstory)",
     &TakeNumber<&FiaStandOptions::seedlingX>, &HeldNumber<&FiaStandOptions::seedlingX>},
    {"--repro-k", "repro_k", "K", K::kWhole, 0, 9, false, "a code",
     "code K of the oak height equation for all advanced reproduction",
     &TakeNumber<&FiaStandOptions::reproK>, &HeldNumber<&FiaStandOptions::reproK>},
    {"--repro-l", "repro_l", "L", K::kWhole, 0, 9, false, "a code",
     "code L of the oak height equation for all advanced reproduction",
     &TakeNumber<&FiaStandOptions::reproL>, &HeldNumber<&FiaStandOptions::reproL>},
    {"--repro-y", "repro_y", "Y", K::kReal, 0, 100, false, "a number",
     "value Y of the oak height equation for all advanced reproduction",
     &TakeNumber<&FiaStandOptions::reproY>, &HeldNumber<&FiaStandOptions::reproY>},
};

// `text` broken into lines of at most `width` characters, each after `indent` blanks but the
// first, which follows what is already on its line.
std::string Wrapped(std::string_view text, std::size_t used, std::size_t indent,
                    std::size_t width) {
  std::string wrapped;
  std::size_t column = used;
  for (std::string_view rest = text; !rest.empty();) {
    const std::size_t blank = rest.find(' ');
    const std::string_view word = rest.substr(0, blank);
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    // A column beyond the indent means that a word already stands on this line. At column 88 with
    // width 92 a word of 3 still fits (88 + 1 + 3 = 92) and one of 4 moves down. A word too long
    // for any line is put on a line alone, not split.
    if (column > indent && column + 1 + word.size() > width) {
      wrapped += "\n" + std::string(indent, ' ');
      column = indent;
    } else if (column > indent) {
      wrapped += ' ';
      ++column;
    }
    wrapped += word;
    column += word.size();
  }
  return wrapped;
}

}  // namespace

std::span<const FiaOption> FiaOptionTable() { return kFiaOptions; }

// Matches the whole name, dashes and case included; the result is null for an unknown one and
// otherwise points into the static table, so it stays valid.
const FiaOption* FindFiaOption(std::string_view flagOrArgument) {
  for (const FiaOption& option : kFiaOptions)
    if (flagOrArgument == option.flag || flagOrArgument == option.argument) return &option;
  return nullptr;
}

// `name` is used only in messages, so each caller can pass the spelling its user typed.
std::string TakeFiaOption(const FiaOption& option, std::string_view name, std::string_view word,
                          FiaStandOptions& options) {
  return option.take(option, name, word, options);
}

std::string FiaOptionsProblem(const FiaStandOptions& options) {
  for (const FiaOption& option : kFiaOptions) {
    // Lists, spans and the flag are passed over: their contents are checked only when taken from a
    // word.
    if (!option.held) continue;
    const std::optional<double> value = option.held(options);
    if (value && !WithinBounds(option, *value))
      return Refused(option.argument, WordOf(*value), RuleOf(option));
  }
  return {};
}

std::string FiaOptionRule(const FiaOption& option) { return RuleOf(option); }

std::string FiaOptionDefault(const FiaOption& option) {
  if (!option.held) return {};
  // Read from a freshly made FiaStandOptions, so a changed initial value there shows up in the
  // help without touching the table.
  const std::optional<double> value = option.held(FiaStandOptions{});
  return value ? WordOf(*value) : std::string();
}

std::string FiaOptionsHelp() {
  constexpr std::size_t kIndent = 22, kWidth = 92;
  std::string help;
  for (const FiaOption& option : kFiaOptions) {
    std::string head = std::string("  ") + option.flag;
    if (*option.valueName) head += std::string(" ") + option.valueName;
    std::string text = option.meaning;
    if (option.held) text += ": " + RuleOf(option);
    if (const std::string fallback = FiaOptionDefault(option); !fallback.empty())
      text += "; default " + fallback;
    // At least one blank must stand between head and text. "  --forest-types LIST" has 21
    // characters and just fits before column 22; "  --default-site-index N" has 24, so its text
    // starts on the next line.
    if (head.size() + 1 > kIndent) {
      help += head + "\n" + std::string(kIndent, ' ');
      help += Wrapped(text, kIndent, kIndent, kWidth) + "\n";
    } else {
      help += head + std::string(kIndent - head.size(), ' ');
      help += Wrapped(text, kIndent, kIndent, kWidth) + "\n";
    }
  }
  return help;
}

}  // namespace grove
