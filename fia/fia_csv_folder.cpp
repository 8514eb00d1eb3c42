// FIA tables as CSV files: a header row naming the columns, commas, fields in double quotes
// where they hold a comma, a quote or a line end; an empty field is NULL.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

#include "fia/fia_sources.h"
#include "input/tokenizer.h"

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

// Splits CSV records out of a text; a field's text is given without its quotes (a doubled
// quote inside stays doubled: no number holds one).
class CsvSplitter {
 public:
  explicit CsvSplitter(std::string_view text) : position_(text.data()), end_(text.data() + text.size()) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") position_ += 3;
  }

  // The fields of the next record, and the line it starts on; false at the end of the text.
  bool Next(std::vector<FiaCell>& fields, long long& line) {
    fields.clear();
    if (position_ >= end_) return false;
    line = line_;
    while (true) {
      FiaCell field;
      if (position_ < end_ && *position_ == '"') {
        const char* start = ++position_;
        while (position_ < end_) {
          if (*position_ == '"') {
            if (position_ + 1 < end_ && position_[1] == '"') {
              position_ += 2;
              continue;
            }
            break;
          }
          if (*position_ == '\n') ++line_;
          ++position_;
        }
        field.kind = FiaCell::Kind::kText;
        field.text = std::string_view(start, position_ - start);
        if (position_ < end_) ++position_;  // the closing quote
        // Anything between the closing quote and the next comma belongs to the field too.
        const char* rest = position_;
        while (position_ < end_ && *position_ != ',' && *position_ != '\n' && *position_ != '\r')
          ++position_;
        if (position_ != rest) field.text = std::string_view(start - 1, position_ - start + 1);
      } else {
        const char* start = position_;
        while (position_ < end_ && *position_ != ',' && *position_ != '\n' && *position_ != '\r')
          ++position_;
        if (position_ != start) {
          field.kind = FiaCell::Kind::kText;
          field.text = std::string_view(start, position_ - start);
        }
      }
      fields.push_back(field);
      if (position_ < end_ && *position_ == ',') {
        ++position_;
        continue;
      }
      // End of the record: "\n", "\r\n", a lone "\r" or the end of the text.
      if (position_ < end_ && *position_ == '\r') ++position_;
      if (position_ < end_ && *position_ == '\n') ++position_;
      ++line_;
      return true;
    }
  }

 private:
  const char* position_;
  const char* end_;
  long long line_ = 1;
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
  FileText file = ReadWholeFile(path);
  if (!file.error.empty()) {
    error = std::move(file.error);
    return false;
  }
  CsvSplitter splitter(file.text);
  std::vector<FiaCell> fields;
  long long line = 0;
  if (!splitter.Next(fields, line) || IsBlankRecord(fields)) {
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
