// libFuzzer target for the inventory readers. Built twice by scripts/fuzz.sh: with
// GROVE_FUZZ_REPRO=0 for the tree plot reader and =1 for the advanced reproduction reader.
//
// Each input is written to a file and read. The result is checked against a plain second
// reading of the same text that converts every token with sscanf, the conversions the files
// were always read with: the reader must accept exactly the files that reading accepts, give
// the same values to the last bit, the same plot count and area, and an error on the line of
// the first bad token.

#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "input/readers.h"
#include "input/species_table.h"

#ifndef GROVE_FUZZ_REPRO
#define GROVE_FUZZ_REPRO 0
#endif

namespace {

using namespace grove;

std::string g_folder;
std::string g_path;

void RemoveFolder() {
  std::remove(g_path.c_str());
  std::remove((g_folder + "/error.log").c_str());
  rmdir(g_folder.c_str());
}

#if GROVE_FUZZ_REPRO
using Record = ReproRecord;
constexpr int kColumns = 10;
constexpr bool kReal[kColumns] = {false, false, false, false, true, false, false, false, true, true};
// Plot size must be greater than 0; size value X may be 0 (1: > 0, 2: >= 0).
constexpr int kPositive[kColumns] = {0, 0, 0, 0, 1, 0, 0, 0, 2, 0};
constexpr bool kEmptyFileIsRead = true;
constexpr int kPlotColumn = 3, kSizeColumn = 4, kCodeColumn = 7;
PlotFile<Record> Read(const std::string& path) { return ReadReproPlotFile(path); }
// The values of a record's line but its plot size, which only the plot area keeps (NaN there).
void Values(const Record& r, double* v) {
  const double all[kColumns] = {double(r.column1), double(r.column2), double(r.column3),
                                double(r.plotNumber), NAN, double(r.speciesCode),
                                double(r.column6), double(r.column7), r.column9, r.column10};
  // The record keeps the columns in another order than the line: species code last of the ints.
  const int order[kColumns] = {0, 1, 2, 3, 4, 6, 7, 5, 8, 9};
  for (int i = 0; i < kColumns; ++i) v[i] = all[order[i]];
}
#else
using Record = TreeRecord;
constexpr int kColumns = 7;
constexpr bool kReal[kColumns] = {false, false, false, false, true, false, true};
constexpr int kPositive[kColumns] = {0, 0, 0, 0, 1, 0, 1};
constexpr bool kEmptyFileIsRead = false;
constexpr int kPlotColumn = 3, kSizeColumn = 4, kCodeColumn = 5;
PlotFile<Record> Read(const std::string& path) { return ReadTreePlotFile(path); }
void Values(const Record& r, double* v) {
  const double all[kColumns] = {double(r.column1), double(r.column2), double(r.column3),
                                double(r.plotNumber), NAN, double(r.speciesCode), r.dbh};
  for (int i = 0; i < kColumns; ++i) v[i] = all[i];
}
#endif

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// glibc's scanf takes a few malformed forms whole ("1e", "2E+", "0x."), as it cannot push
// back more than one character; the C standard makes them a matching failure, and so does the
// reader. strtod, the same conversion without that limit, stops before them.
bool StrtodTakesWhole(const std::string& token) {
  char* end = nullptr;
  std::strtod(token.c_str(), &end);
  return end == token.c_str() + token.size();
}

bool ScanToken(const std::string& token, bool real, int positive, double& value) {
  int used = 0;
  if (real) {
    // scanf also takes hexadecimal forms ("0x1p4"); an inventory holds decimal numbers only.
    if (token.find_first_of("xX") != std::string::npos) return false;
    if (std::sscanf(token.c_str(), "%lf%n", &value, &used) != 1) return false;
    if (used != static_cast<int>(token.size()) || !StrtodTakesWhole(token)) return false;
    if (!std::isfinite(value)) return false;
    return positive == 0 || (positive == 1 ? value > 0.0 : value >= 0.0);
  }
  int integer = 0;
  if (std::sscanf(token.c_str(), "%d%n", &integer, &used) != 1) return false;
  if (used != static_cast<int>(token.size())) return false;
  errno = 0;
  const long wide = std::strtol(token.c_str(), nullptr, 10);
  if (errno == ERANGE || wide < INT_MIN || wide > INT_MAX) return false;
  value = integer;
  return true;
}

struct Expected {
  bool ok = true;
  int errorLine = 0;  // 0: an error without a line of its own (cut short, no records, area)
  std::vector<std::vector<double>> records;  // known species only
  int plotCount = 0;
  double area = 0.0;
  int unknown = 0;
};

Expected ReadWithScanf(const std::string& text) {
  Expected expected;
  // Refused whole: a file saved as UTF-16 text, known by its byte order mark or by a NUL in
  // every other byte of its first (up to 32) characters.
  bool utf16 = text.rfind("\xFF\xFE", 0) == 0 || text.rfind("\xFE\xFF", 0) == 0;
  const std::size_t pairs = std::min<std::size_t>(text.size() / 2, 32);
  if (pairs >= 2) {
    bool little = true, big = true;
    for (std::size_t k = 0; k < pairs; ++k) {
      little = little && text[2 * k] != '\0' && text[2 * k + 1] == '\0';
      big = big && text[2 * k] == '\0' && text[2 * k + 1] != '\0';
    }
    utf16 = utf16 || little || big;
  }
  if (utf16) {
    expected.ok = false;
    return expected;
  }
  std::size_t i = 0;
  int line = 1;
  while (i < text.size() && text[i] != '\n' && text[i] != '\r') ++i;
  std::vector<double> record;
  bool any = false;
  int previousPlot = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n' || c == '\r') {
      ++i;
      if (c == '\r' && i < text.size() && text[i] == '\n') ++i;
      ++line;
      continue;
    }
    if (IsSpace(c)) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < text.size() && !IsSpace(text[i])) ++i;
    const std::string token = text.substr(start, i - start);
    const int column = static_cast<int>(record.size());
    double value = 0.0;
    if (!ScanToken(token, kReal[column], kPositive[column], value)) {
      expected.ok = false;
      expected.errorLine = line;
      return expected;
    }
    record.push_back(value);
    if (static_cast<int>(record.size()) < kColumns) continue;
    const int plot = static_cast<int>(record[kPlotColumn]);
    if (!any || plot != previousPlot) {
      ++expected.plotCount;
      expected.area += record[kSizeColumn];
    }
    any = true;
    previousPlot = plot;
    if (LookupSpecies(static_cast<int>(record[kCodeColumn])) != nullptr) {
      expected.records.push_back(record);
    } else {
      ++expected.unknown;
    }
    record.clear();
  }
  if (!record.empty()) expected.ok = false;
  else if (!any) expected.ok = kEmptyFileIsRead;
  else if (!std::isfinite(expected.area) || !std::isfinite(1.0 / expected.area)) expected.ok = false;
  return expected;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "reader and scanf reading differ: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Each fuzzing process works in a folder of its own: the reproduction reader writes
  // "error.log" into the working directory.
  char folder[] = "/tmp/grove-fuzz-XXXXXX";
  if (mkdtemp(folder) == nullptr || chdir(folder) != 0) std::abort();
  g_folder = folder;
  g_path = g_folder + "/input.txt";
  std::atexit(RemoveFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  {
    std::FILE* file = std::fopen(g_path.c_str(), "wb");
    if (file == nullptr) std::abort();
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
  const PlotFile<Record> read = Read(g_path);
  const Expected expected = ReadWithScanf(text);

  Check(read.ok() == expected.ok, read.ok() ? "the reader accepted a bad file" : read.error.c_str());
  if (!read.ok()) {
    Check(read.records.empty() && read.plotCount == 0, "records kept beside an error");
    Check(read.error.find('\n') == std::string::npos, "error of more than one line");
    for (unsigned char c : read.error) Check(c >= 0x20 && c != 0x7F, "control character in the error");
    if (expected.errorLine > 0) {
      const std::string prefix = g_path + ": line " + std::to_string(expected.errorLine) + ": ";
      Check(read.error.compare(0, prefix.size(), prefix) == 0, "error on another line");
    }
    return 0;
  }
  Check(read.records.size() == expected.records.size(), "record count");
  Check(read.unknownRecordCount == expected.unknown, "unknown record count");
  Check(read.plotCount == expected.plotCount, "plot count");
  Check(read.expansions.empty(), "expansions of a file");
  Check(SameBits(read.totalPlotArea, expected.area), "plot area");
  for (std::size_t r = 0; r < read.records.size(); ++r) {
    double values[kColumns];
    Values(read.records[r], values);
    for (int c = 0; c < kColumns; ++c)
      Check(c == kSizeColumn || SameBits(values[c], expected.records[r][c]), "value");
    const SpeciesEntry* species = LookupSpecies(read.records[r].speciesCode);
    Check(species != nullptr && read.records[r].sppRow == species->sppRow &&
              read.records[r].majRow == species->majRow && read.records[r].oakRow == species->oakRow &&
              std::strlen(SpeciesNameOf(read.records[r])) == 19,
          "species rows");
  }
  return 0;
}
