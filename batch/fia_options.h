#pragma once
// The options of a run from forest inventory (FIA) tables: which conditions become stands and
// the values the tables do not record. Each takes the option's word and says what is wrong
// with it; empty when it is good.

#include <string>

#include "fia/fia_stands.h"

namespace grove {

using FiaOptionSetter = std::string (*)(FiaStandOptions& options, const std::string& word);

struct FiaOption {
  const char* name;
  bool takesValue;
  FiaOptionSetter set;
};

// --state, --county, --years, --forest-types, --whole-plot, --default-age,
// --default-site-index, --seedling-x, --repro-k, --repro-l, --repro-y.
const FiaOption* FindFiaOption(const std::string& name);
const FiaOption* FiaOptionsBegin();
const FiaOption* FiaOptionsEnd();

}  // namespace grove
