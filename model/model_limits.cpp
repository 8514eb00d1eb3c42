/*
 * Builds the warning about records left out for their dbh, taking the limit from the shared
 * constant.
 */
#include "model/model_limits.h"

namespace grove {

std::string BeyondTheModelWarning(const std::string& path, int records) {
  const bool one = records == 1;
  // The cast makes 50.0 print as 50, without decimals.
  const std::string limit = std::to_string(static_cast<int>(kDbhBeyondTheModel)) + " inches";
  return path + ": " + std::to_string(records) + (one ? " record" : " records") +
         " with a dbh of " + limit + " or more " + (one ? "was" : "were") +
         " left out: the model's diameter classes end at " + limit;
}

}  // namespace grove
