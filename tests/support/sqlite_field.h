#pragma once
// A CSV field bound to an SQLite statement as the FIA DataMart's database holds it: empty is
// NULL, a whole number an integer, another number a real, anything else text.

#include <sqlite3.h>

#include <cstdlib>
#include <string>

namespace grove::test_support {

inline void BindTypedField(sqlite3_stmt* statement, int index, const std::string& text) {
  char* end = nullptr;
  const long long whole = std::strtoll(text.c_str(), &end, 10);
  if (text.empty()) {
    sqlite3_bind_null(statement, index);
  } else if (*end == '\0') {
    sqlite3_bind_int64(statement, index, whole);
  } else if (const double real = std::strtod(text.c_str(), &end); *end == '\0') {
    sqlite3_bind_double(statement, index, real);
  } else {
    sqlite3_bind_text(statement, index, text.c_str(), -1, SQLITE_TRANSIENT);
  }
}

}  // namespace grove::test_support
