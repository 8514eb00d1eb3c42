/*
 * Decides which result cells a run keeps and rejects a filter with an unknown year or word. An
 * empty list in the filter means no restriction, so a default filter passes the check and keeps
 * every cell. The check matters because the matching itself reports nothing: a misspelled word
 * would simply match no cell.
 */
#include "engine/src/cell_filter.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace grove::engine {
namespace {

// T and Value may differ: the word lists hold strings and are searched with a string_view, so
// testing a cell builds no string.
template <class T, class Value>
bool Holds(const std::vector<T>& list, const Value& value) {
  return list.empty() || std::find(list.begin(), list.end(), value) != list.end();
}

std::string CheckWords(const std::vector<std::string>& words, const char* what,
                       std::initializer_list<const char*> known) {
  for (const std::string& word : words) {
    if (std::none_of(known.begin(), known.end(), [&](const char* k) { return word == k; })) {
      std::string list;
      for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
      return "cells: " + std::string(what) + " \"" + word + "\" is none of " + list;
    }
  }
  return "";
}

}  // namespace

std::string CheckCellFilter(const CellFilter& filter) {
  for (const int year : filter.years)
    if (year != 0 && year != 5 && year != 10 && year != 21)
      return "cells: year " + std::to_string(year) + " is none of 0, 5, 10, 21";
  // All three lists are checked before the loop starts; the first problem in the order origin,
  // metric, grouping is the one returned.
  for (const std::string& problem :
       {CheckWords(filter.origins, "origin", {"overstory", "sprout", "repro", "combined"}),
        CheckWords(filter.metrics, "metric", {"stm", "bas", "stk"}),
        CheckWords(filter.groupings, "grouping", {"maj", "spp", "oak"})})
    if (!problem.empty()) return problem;
  return "";
}

bool ChoosesCells(const CellFilter& filter) {
  return !filter.years.empty() || !filter.origins.empty() || !filter.metrics.empty() ||
         !filter.groupings.empty();
}

// The four tests are joined by and: years {5} with metrics {"bas"} keeps year 5 "bas" of every
// origin and grouping, and drops year 5 "stk".
bool Keeps(const CellFilter& filter, int year, const char* origin, const char* metric,
           const char* grouping) {
  return Holds(filter.years, year) && Holds(filter.origins, std::string_view(origin)) &&
         Holds(filter.metrics, std::string_view(metric)) &&
         Holds(filter.groupings, std::string_view(grouping));
}

}  // namespace grove::engine
