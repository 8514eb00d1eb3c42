/*
 * Turns the population estimate rows into three texts: a CSV of every row, a short outlook and a
 * printable table. The CSV walks the same column list that makes its header, so fields and names
 * line up. The two texts for people print only rows with an empty domain and start a new block
 * whenever the evalid changes, so the rows of one evaluation must stand together. No state is kept
 * between calls.
 */
#include "export/estimate_rows.h"

#include "export/stand_tables.h"

#include <cmath>
#include <cstdio>

namespace grove {
namespace {

// A quote inside the field is doubled: 5" plot is written as "5"" plot".
void PutText(std::string& out, const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) {
    out += text;
    return;
  }
  out += '"';
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// Every digit needed to read back the same double; empty for none.
void PutReal(std::string& out, double value) {
  if (std::isnan(value)) return;
  char text[32];
  // Seventeen significant digits tell any two doubles apart: 0.1 is written as
  // 0.10000000000000001.
  std::snprintf(text, sizeof text, "%.17g", value);
  out += text;
}

std::string Figure(double value, int decimals) {
  if (!std::isfinite(value)) return "-";
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

std::string EstimateCsv(const EstimateRows& rows, long long runId) {
  const OutputTable<EstimateTableRow>& table = EstimateOutputTable();
  std::string out = CsvHeader(table);
  for (const EstimateRow& row : rows) {
    bool first = true;
    for (const OutputColumn<EstimateTableRow>& column : table.columns) {
      if (!first) out += ',';
      first = false;
      const OutputValue value = column.value(EstimateTableRow{runId, row});
      switch (value.kind) {
        // Nothing is written, but the comma before the field stands, so later fields keep their
        // columns.
        case OutputValue::Kind::kMissing: break;
        case OutputValue::Kind::kInteger: out += std::to_string(value.integer); break;
        case OutputValue::Kind::kReal: PutReal(out, value.real); break;
        case OutputValue::Kind::kText: PutText(out, std::string(value.text)); break;
      }
    }
    out += '\n';
  }
  return out;
}

std::string EstimateOutlookText(const EstimateRows& rows) {
  struct Line {
    const char* variable;
    const char* words;
    bool acres;
  };
  static constexpr Line kLines[] = {
      {"area_acres", "Area", true},
      {"stocking_percent", "Combined stocking at year 21", false},
      {"oak_stocking_percent", "Combined oak stocking at year 21", false},
      {"oak_goal_area_percent", "Area reaching the oak stocking goal at year 21", false},
  };
  std::string text;
  long long evalid = -1;
  for (const EstimateRow& row : rows) {
    // Skipped before the heading is made, so an evaluation with group rows alone gets no heading.
    if (!row.domain.empty()) continue;
    if (row.evalid != evalid) {
      evalid = row.evalid;
      text += (text.empty() ? "" : "\n") + std::string("Estimates of the whole domain, evaluation ") +
              std::to_string(evalid) + ":";
    }
    for (const Line& line : kLines) {
      if (row.variable != line.variable) continue;
      // The area has no year and no origin, so only the percentages are held to the combined row
      // of year 21.
      if (!line.acres && (row.year != 21 || row.origin != "combined")) continue;
      text += std::string("\n") + line.words + ": " +
              (line.acres ? Figure(row.estimate, 0) + " acres" : Figure(row.estimate, 2) + " %") +
              " (sampling error " + Figure(row.sePercent, 2) + " %)";
    }
  }
  return text;
}

std::string EstimateTableText(const EstimateRows& rows) {
  std::string out;
  long long evalid = -1;
  std::size_t groupRows = 0;
  char line[256];
  for (const EstimateRow& row : rows) {
    if (!row.domain.empty()) {
      ++groupRows;
      continue;
    }
    if (row.evalid != evalid) {
      evalid = row.evalid;
      // A block ends with a line break, so the one put before a later block leaves a blank line
      // between them.
      std::snprintf(line, sizeof line, "%sPopulation estimates, evaluation %lld:\n%-28s %4s %-10s %14s %8s %27s %6s\n",
                    out.empty() ? "" : "\n", evalid, "variable", "year", "origin", "estimate",
                    "SE %", "95 % interval", "plots");
      out += line;
    }
    // area_acres gets no decimals, so 1234.6 prints as 1235; oak_stocking_percent gets two.
    const int decimals = row.variable.ends_with("_acres") ? 0 : 2;
    const std::string interval =
        Figure(row.ciLow, decimals) + " to " + Figure(row.ciHigh, decimals);
    // The strings made inside this call live until it returns, so their c_str() pointers hold. A
    // year of -1 prints as a blank column.
    std::snprintf(line, sizeof line, "%-28s %4s %-10s %14s %8s %27s %6lld\n", row.variable.c_str(),
                  row.year >= 0 ? std::to_string(row.year).c_str() : "", row.origin.c_str(),
                  Figure(row.estimate, decimals).c_str(), Figure(row.sePercent, 2).c_str(),
                  interval.c_str(), row.plots);
    out += line;
  }
  if (groupRows > 0)
    out += std::to_string(groupRows) +
           " more rows estimate the --estimate-by groups (table estimate, or --estimates FILE).\n";
  return out;
}

}  // namespace grove
