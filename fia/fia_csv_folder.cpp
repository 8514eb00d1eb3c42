// FIA tables as CSV files: a header row naming the columns, commas, fields in double quotes
// where they hold a comma, a quote or a line end; an empty field is NULL. Files are read a
// record at a time: a state's TREE table runs to gigabytes.

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <system_error>
#include <vector>

#include "fia/fia_sources.h"

namespace grove {
namespace {

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::toupper(x) == std::toupper(y);
         });
}

// TREE.csv, tree.CSV, RI_TREE.csv; not TREE_GRM_COMPONENT.csv nor PLOTGEOM.csv.
bool IsTableFile(const std::string& fileName, std::string_view table) {
  std::string_view name = fileName;
  if (name.size() < 4 || !SameLetters(name.substr(name.size() - 4), ".csv")) return false;
  name.remove_suffix(4);
  if (SameLetters(name, table)) return true;
  return name.size() == table.size() + 3 && std::isalpha(static_cast<unsigned char>(name[0])) &&
         std::isalpha(static_cast<unsigned char>(name[1])) && name[2] == '_' &&
         SameLetters(name.substr(3), table);
}

// Reads CSV records one at a time: a record is a line, or several where a quoted field holds
// a line end. Fields are given without their quotes (a doubled quote inside stays doubled: no
// number holds one) and stay valid until the next record.
class CsvRecords {
 public:
  explicit CsvRecords(std::istream& in) : in_(in), buffer_(kMaxRecordBytes + 1) {}

  // The fields of the next record, and the line it starts on; false at the end of the file,
  // or with tooLong() when a record is longer than any FIA row (a file of another kind, or a
  // quote that never closes).
  bool Next(std::vector<FiaCell>& fields, long long& line) {
    fields.clear();
    start_ = line_ + 1;
    if (!ReadLine(record_)) return false;
    line = ++line_;
    if (line == 1 && record_.compare(0, 3, "\xEF\xBB\xBF") == 0) record_.erase(0, 3);
    // An odd number of quotes so far: a quoted field holds the line end.
    bool open = std::count(record_.begin(), record_.end(), '"') % 2 != 0;
    while (open && ReadLine(more_)) {
      ++line_;
      open = open != (std::count(more_.begin(), more_.end(), '"') % 2 != 0);
      record_ += '\n';
      record_ += more_;
      if (record_.size() > kMaxRecordBytes) {
        tooLong_ = true;
        return false;
      }
    }
    if (!record_.empty() && record_.back() == '\r') record_.pop_back();

    const char* position = record_.data();
    const char* const end = position + record_.size();
    while (true) {
      FiaCell field;
      const char* start = position;
      bool quoted = false;
      while (position < end && (quoted || *position != ',')) {
        if (*position == '"') quoted = !quoted;
        ++position;
      }
      std::string_view text(start, position - start);
      if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
      if (position != start) {
        field.kind = FiaCell::Kind::kText;
        field.text = text;
      }
      fields.push_back(field);
      if (position >= end) return true;
      ++position;  // the comma
    }
  }

  bool tooLong() const { return tooLong_; }
  long long recordLine() const { return start_; }  // where the record that was too long starts

  static constexpr std::size_t kMaxRecordBytes = std::size_t{1} << 20;

 private:
  // One line without its "\n", never more than kMaxRecordBytes.
  bool ReadLine(std::string& text) {
    in_.getline(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    const std::streamsize got = in_.gcount();
    if (in_.fail() && !in_.eof() && got == static_cast<std::streamsize>(buffer_.size()) - 1) {
      tooLong_ = true;
      return false;
    }
    if (got == 0) return false;  // the end of the file, or a read that failed
    // gcount counts the "\n" taken, which getline does not store; the last line of a file
    // may end without one.
    text.assign(buffer_.data(), static_cast<std::size_t>(in_.eof() ? got : got - 1));
    in_.clear(in_.rdstate() & (std::ios::eofbit | std::ios::badbit));
    return true;
  }

  std::istream& in_;
  std::vector<char> buffer_;
  std::string record_, more_;
  long long line_ = 0, start_ = 0;
  bool tooLong_ = false;
};

bool IsBlankRecord(const std::vector<FiaCell>& fields) {
  return fields.size() == 1 && fields[0].null();
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  while (!upper.empty() && (upper.back() == ' ' || upper.back() == '\t')) upper.pop_back();
  while (!upper.empty() && (upper.front() == ' ' || upper.front() == '\t')) upper.erase(0, 1);
  return upper;
}

bool ReadCsvFile(const std::string& path, FiaColumns columns, const FiaRowVisitor& visitor,
                 std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": the file cannot be opened: " + std::strerror(errno);
    return false;
  }
  CsvRecords splitter(in);
  std::vector<FiaCell> fields;
  long long line = 0;
  if (!splitter.Next(fields, line) || IsBlankRecord(fields)) {
    if (splitter.tooLong()) {
      error = path + ": the first line is longer than 1 MB: not a table of the FIA DataMart";
      return false;
    }
    error = path + ": no header row naming the columns";
    return false;
  }
  std::vector<std::size_t> wanted;
  for (const char* column : columns) {
    const auto found = std::find_if(fields.begin(), fields.end(), [&](const FiaCell& field) {
      return Upper(field.text) == column;
    });
    if (found == fields.end()) {
      error = path + ": no column " + column + " in the header row";
      return false;
    }
    wanted.push_back(static_cast<std::size_t>(found - fields.begin()));
  }
  const std::size_t fieldCount = fields.size();

  std::vector<FiaCell> cells(columns.size());
  FiaPlace place{&path, "line", 0};
  while (splitter.Next(fields, line)) {
    if (IsBlankRecord(fields)) continue;
    place.line = line;
    if (fields.size() != fieldCount) {
      error = path + " line " + std::to_string(line) + ": " + std::to_string(fields.size()) +
              " fields, where the header row names " + std::to_string(fieldCount);
      return false;
    }
    for (std::size_t i = 0; i < wanted.size(); ++i) cells[i] = fields[wanted[i]];
    if (!visitor(cells.data(), place)) return false;
  }
  if (splitter.tooLong()) {
    error = path + " line " + std::to_string(splitter.recordLine()) +
            ": a record longer than 1 MB (not a table of the FIA DataMart, or a quote that "
            "does not close)";
    return false;
  }
  if (in.bad()) {
    error = path + ": the file cannot be read: " + std::strerror(errno);
    return false;
  }
  return true;
}

class FiaFolder : public FiaSource {
 public:
  explicit FiaFolder(std::string folder, std::vector<std::string> files)
      : folder_(std::move(folder)), files_(std::move(files)) {}

  bool ReadTable(const char* table, FiaColumns columns, const FiaRowVisitor& visitor,
                 std::string& error) override {
    bool found = false;
    for (const std::string& file : files_) {
      if (!IsTableFile(file, table)) continue;
      found = true;
      if (!ReadCsvFile((std::filesystem::path(folder_) / file).string(), columns, visitor, error))
        return false;
    }
    if (!found) {
      error = folder_ + ": no " + table + " table (a file " + table + ".csv, or XX_" + table +
              ".csv with a state's letters)";
      return false;
    }
    return true;
  }

  const std::string& name() const override { return folder_; }

  std::string TableName(const char* table) const override {
    std::string names;
    for (const std::string& file : files_) {
      if (!IsTableFile(file, table)) continue;
      if (!names.empty()) names += ", ";
      names += (std::filesystem::path(folder_) / file).string();
    }
    return names;
  }

 private:
  std::string folder_;
  std::vector<std::string> files_;  // the folder's file names, sorted
};

}  // namespace

std::unique_ptr<FiaSource> OpenFiaFolder(const std::string& folder, std::string& error) {
  std::error_code failure;
  if (!std::filesystem::is_directory(folder, failure)) {
    error = folder + ": not a folder";
    return nullptr;
  }
  std::vector<std::string> files;
  for (std::filesystem::directory_iterator it(folder, failure), end; !failure && it != end;
       it.increment(failure)) {
    if (it->is_regular_file(failure)) files.push_back(it->path().filename().string());
  }
  if (failure) {
    error = folder + ": the folder cannot be read: " + failure.message();
    return nullptr;
  }
  std::sort(files.begin(), files.end());
  return std::make_unique<FiaFolder>(folder, std::move(files));
}

}  // namespace grove
