#pragma once
// The population estimates of a run from FIA tables with their design: one row per
// evaluation, domain group, variable, year and origin, as the stand database's table
// `estimate`, the estimates' CSV file and the library hand them out.

#include <memory>
#include <string>
#include <vector>

namespace grove {

struct EstimateRow {
  long long evalid = 0;
  std::string domain;       // the --estimate-by columns, joined by ","; empty: the whole domain
  std::string domainValue;  // their values in the group, joined by ","
  std::string variable;     // area_acres, stems_per_acre, ...
  int year = -1;            // -1: none (the area)
  std::string origin;       // empty: none
  double estimate = 0.0, variance = 0.0, sePercent = 0.0;
  long long plots = 0, plotsDomain = 0;
  double ciLow = 0.0, ciHigh = 0.0;
};

using EstimateRows = std::vector<EstimateRow>;

// The columns, in the order of the table and the CSV file.
inline constexpr const char* kEstimateColumns[] = {
    "evalid",   "domain",     "domain_value", "variable", "year",    "origin",  "estimate",
    "variance", "se_percent", "n_plots",      "n_plots_domain", "ci_low", "ci_high"};

// The rows as CSV text with a header row (RFC 4180, numbers in full precision).
std::string EstimateCsv(const EstimateRows& rows);

// The outlook in a few lines for people, of each evaluation's whole domain: its area and the
// combined year-21 stocking, oak stocking and share of the area reaching the oak goal, each
// with its sampling error. Empty without rows.
std::string EstimateOutlookText(const EstimateRows& rows);

// The whole domain's rows as a table of text to print, one block per evaluation, with a line
// that counts the rows of the groups.
std::string EstimateTableText(const EstimateRows& rows);

}  // namespace grove
