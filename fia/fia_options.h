#pragma once
// The options of a run from forest inventory (FIA) tables, each declared once: its name in
// grove-batch (--seedling-x) and in R and Python (seedling_x), the kind and range of its value,
// its default (the member's initial value in FiaStandOptions) and what it means. grove-batch's
// parser and --help, the engine's check of the values that R and Python hand it, and their
// lists of options all read this table, so every door takes and refuses the same values with
// the same message.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "fia/fia_stands.h"

namespace grove {

enum class FiaOptionKind {
  kCodes,   // a list of codes: 9,44
  kRanges,  // a list of codes and spans of codes: 501-520,401
  kSpan,    // one span: 2014-2018, or one value
  kFlag,    // no value
  kWhole,   // a whole number within the rule's bounds
  kReal,    // a number within the rule's bounds
};

struct FiaOption {
  const char* flag;       // grove-batch's option: "--seedling-x"
  const char* argument;   // R's and Python's argument: "seedling_x"
  const char* valueName;  // the value in --help: "X"
  FiaOptionKind kind;
  // kWhole and kReal: the bounds; `open` leaves the bounds themselves out.
  double least = 0.0, most = 0.0;
  bool open = false;
  const char* what = "";  // "a whole number of years": what a good value is
  const char* meaning = "";  // for --help and the R and Python documentation
  // Takes a good word into `options`, or says what is wrong with it, naming the option `name`.
  std::string (*take)(const FiaOption& option, std::string_view name, std::string_view word,
                      FiaStandOptions& options) = nullptr;
  // kWhole and kReal: the value `options` hold; none when the option is unset.
  std::optional<double> (*held)(const FiaStandOptions& options) = nullptr;
};

std::span<const FiaOption> FiaOptionTable();
const FiaOption* FindFiaOption(std::string_view flagOrArgument);

// Takes the word of an option into `options`; empty when it is good, else the message, which
// names the option as `name` and repeats the word: "--seedling-x '2' is not a size above 0 and
// below 1.6".
std::string TakeFiaOption(const FiaOption& option, std::string_view name, std::string_view word,
                          FiaStandOptions& options);

// The first value of `options` that breaks its option's rule, in the message its word would
// get, naming the option by its R and Python argument; empty when every value is good.
std::string FiaOptionsProblem(const FiaStandOptions& options);

// What a good value of the option is: "a size above 0 and below 1.6"; empty for a flag.
std::string FiaOptionRule(const FiaOption& option);

// The option's default as a word ("0.3"; empty when it has none).
std::string FiaOptionDefault(const FiaOption& option);

// The FIA options' part of grove-batch --help: one entry per option, its meaning and default.
std::string FiaOptionsHelp();

}  // namespace grove
