/*
 * Turns one cell of a table, whichever kind its source gave it, into a real, a whole number, an
 * int or a text. The numeric conversions build on each other: the Required forms reject empty
 * cells and pass the rest to CellInt or CellWhole, CellInt narrows what CellWhole returns, and
 * CellWhole falls back on CellReal. They share the caller's `error`, which keeps its first message
 * through a whole row of calls. An empty optional alone therefore does not tell an empty cell from
 * a bad one.
 */
#include "fia/fia_cell.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "input/tokenizer.h"

namespace grove {
namespace {

// Later failures leave the first message standing, so `error` must be empty before a new series of
// conversions.
void SetOnce(std::string& error, std::string message) {
  if (error.empty()) error = std::move(message);
}

std::string Shown(const FiaCell& cell) {
  switch (cell.kind) {
    case FiaCell::Kind::kInteger: return std::to_string(cell.integer);
    case FiaCell::Kind::kReal: return std::to_string(cell.real);
    default: return QuoteToken(cell.text);
  }
}

// Strips blanks and tabs only; the result still points into the caller's text.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Digits with an optional sign, decimal point and exponent, as the DataMart writes numbers;
// not the other forms a C conversion takes (hexadecimal "0x10", "inf", "nan").
bool IsDecimal(std::string_view text) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - from;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  // Counts digits on both sides of the point together, so "5." and ".5" pass while "." and "-"
  // fail.
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // An exponent mark needs at least one digit after it: "1e5" passes, "1e" and "1e+" do not.
    if (digits() == 0) return false;
  }
  return i == text.size();
}

// A text of nothing but blanks counts as empty, so the numeric conversions treat it like NULL.
bool IsEmptyText(const FiaCell& cell) {
  return cell.kind == FiaCell::Kind::kText && Trimmed(cell.text).empty();
}

}  // namespace

// `place.table` must be set, since it is dereferenced unchecked.
std::string DescribePlace(const FiaPlace& place, const char* column) {
  return *place.table + " " + place.lineWord + " " + std::to_string(place.line) + ", column " +
         column;
}

std::string CellText(const FiaCell& cell) {
  switch (cell.kind) {
    case FiaCell::Kind::kNull: return {};
    case FiaCell::Kind::kInteger: return std::to_string(cell.integer);
    case FiaCell::Kind::kText: return std::string(cell.text);
    case FiaCell::Kind::kReal: {
      char buffer[32];
      const auto written = std::to_chars(buffer, buffer + sizeof buffer, cell.real);
      // to_chars writes no terminating zero, so the end of the text comes from `written.ptr`.
      return std::string(buffer, written.ptr);
    }
  }
  return {};
}

std::optional<double> CellReal(const FiaCell& cell, const FiaPlace& place, const char* column,
                               std::string& error) {
  switch (cell.kind) {
    case FiaCell::Kind::kNull: return std::nullopt;
    case FiaCell::Kind::kInteger: return static_cast<double>(cell.integer);
    case FiaCell::Kind::kReal:
      // An infinity or NaN leaves the switch and is reported as not a number.
      if (std::isfinite(cell.real)) return cell.real;
      break;
    case FiaCell::Kind::kText: {
      if (IsEmptyText(cell)) return std::nullopt;
      double value = 0.0;
      const std::string_view text = Trimmed(cell.text);
      if (IsDecimal(text) && ParseReal(text, value) == NumberStatus::kOk) return value;
      break;
    }
  }
  SetOnce(error, DescribePlace(place, column) + ": " + Shown(cell) + " is not a number");
  return std::nullopt;
}

std::optional<std::int64_t> CellWhole(const FiaCell& cell, const FiaPlace& place,
                                      const char* column, std::string& error) {
  if (cell.kind == FiaCell::Kind::kNull || IsEmptyText(cell)) return std::nullopt;
  if (cell.kind == FiaCell::Kind::kInteger) return cell.integer;
  if (cell.kind == FiaCell::Kind::kText) {
    // Keys of up to 19 digits do not survive a trip through a double: read them as integers.
    const std::string_view text = Trimmed(cell.text);
    std::int64_t value = 0;
    // from_chars takes no leading plus sign, so "+44" fails here and is read as a real below,
    // giving 44.
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (status == std::errc{} && end == text.data() + text.size()) return value;
  }
  // A whole value written as a real ("44.0") is taken while it is exact.
  std::string realError;
  // The message goes to a local string, because the one set below must tell "44.5" (not a whole
  // number) from "abc" (not a number).
  const std::optional<double> real = CellReal(cell, place, column, realError);
  // Below 2^53 in size, neighbouring whole numbers have distinct doubles; the bound also keeps the
  // cast within 64 bits.
  if (real && std::trunc(*real) == *real && std::fabs(*real) < 9007199254740992.0)
    return static_cast<std::int64_t>(*real);
  SetOnce(error, DescribePlace(place, column) + ": " + Shown(cell) +
                     (real ? " is not a whole number" : " is not a number"));
  return std::nullopt;
}

std::optional<int> CellInt(const FiaCell& cell, const FiaPlace& place, const char* column,
                           std::string& error) {
  const std::optional<std::int64_t> value = CellWhole(cell, place, column, error);
  // `error` already holds a message unless the cell was empty.
  if (!value) return std::nullopt;
  if (*value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
    SetOnce(error, DescribePlace(place, column) + ": " + Shown(cell) + " is out of range");
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

std::int64_t RequiredWhole(const FiaCell& cell, const FiaPlace& place, const char* column,
                           std::string& error) {
  if (cell.null() || IsEmptyText(cell)) {
    SetOnce(error, DescribePlace(place, column) + ": empty, where a value is needed");
    return 0;
  }
  // A failed conversion gives 0, the same as a genuine 0, so the caller must look at `error`
  // before using the result.
  return CellWhole(cell, place, column, error).value_or(0);
}

int RequiredInt(const FiaCell& cell, const FiaPlace& place, const char* column,
                std::string& error) {
  if (cell.null() || IsEmptyText(cell)) {
    SetOnce(error, DescribePlace(place, column) + ": empty, where a value is needed");
    return 0;
  }
  return CellInt(cell, place, column, error).value_or(0);
}

}  // namespace grove
