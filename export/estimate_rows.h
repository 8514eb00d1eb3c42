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

// The rows as CSV text with the header row of the table estimate (RFC 4180, numbers in full
// precision), `runId` the run's key in the database written beside.
std::string EstimateCsv(const EstimateRows& rows, long long runId);

// The outlook in a few lines for people, of each evaluation's whole domain: its area and the
// combined year-21 stocking, oak stocking and share of the area reaching the oak goal, each
// with its sampling error. Empty without rows.
std::string EstimateOutlookText(const EstimateRows& rows);

// The whole domain's rows as a table of text to print, one block per evaluation, with a line
// that counts the rows of the groups.
std::string EstimateTableText(const EstimateRows& rows);

}  // namespace grove
