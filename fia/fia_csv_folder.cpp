// FIA tables as CSV files: a header row naming the columns, commas, fields in double quotes
// where they hold a comma, a quote or a line end; an empty field is NULL. Files are read a
// record at a time: a state's TREE table runs to gigabytes. A record is at most 1 MB, far
// more than any FIA row.

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <system_error>
#include <vector>

#include "fia/fia_sources.h"
#include "input/csv_reader.h"
#include "input/regular_file.h"
#include "input/tokenizer.h"

namespace grove {
namespace {

// The sizes are compared first because std::equal with three iterators reads as many characters of
// b as a has. The characters pass as unsigned char, since toupper is undefined for negative
// values.
bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::toupper(x) == std::toupper(y);
         });
}

// TREE.csv, tree.CSV, RI_TREE.csv; not TREE_GRM_COMPONENT.csv nor PLOTGEOM.csv.
bool IsTableFile(const std::string& fileName, std::string_view table) {
  std::string_view name = fileName;
  // The size test also keeps name.size() - 4 from wrapping around on a short name.
  if (name.size() < 4 || !SameLetters(name.substr(name.size() - 4), ".csv")) return false;
  name.remove_suffix(4);
  if (SameLetters(name, table)) return true;
  // With table TREE, RI_TREE has 7 = 4 + 3 characters and goes on to the letter tests;
  // TREE_GRM_COMPONENT has 18 and fails on length alone. The length test must stay first, as it
  // guards the indexing after it.
  return name.size() == table.size() + 3 && std::isalpha(static_cast<unsigned char>(name[0])) &&
         std::isalpha(static_cast<unsigned char>(name[1])) && name[2] == '_' &&
         SameLetters(name.substr(3), table);
}

// 1,048,576 bytes. The messages below say "1 MB" in words, so they have to change with this
// number.
constexpr std::uint64_t kMaxRecordBytes = std::uint64_t{1} << 20;

// Blanks and tabs go from both ends as well, so a header field " cn " becomes CN; blanks inside a
// name stay.
std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  while (!upper.empty() && (upper.back() == ' ' || upper.back() == '\t')) upper.pop_back();
  while (!upper.empty() && (upper.front() == ' ' || upper.front() == '\t')) upper.erase(0, 1);
  return upper;
}

// An empty result means that the reader met no problem. Open and Visit rely on this to tell a
// plain end of file from a failure, since Next() returns false for both.
std::string ReaderProblem(const std::string& path, const CsvReader& reader) {
  switch (reader.problem()) {
    case CsvReader::Problem::kNone: return {};
    case CsvReader::Problem::kRecordTooLong:
      return path + " line " + std::to_string(reader.recordLine()) +
             ": a record longer than 1 MB (not a table of the FIA DataMart, or a quote that "
             "does not close)";
    case CsvReader::Problem::kReadError:
      return path + ": the file cannot be read: " + std::strerror(reader.readError());
    default: return path + " " + reader.ProblemText();
  }
}

// One table's file, open, its header read: where each wanted column is in a record.
class TableFile {
 public:
  // On success the reader stands just after the header, ready for either Visit. On failure `error`
  // is set and the object is not to be used for reading.
  bool Open(const std::string& path, FiaColumns columns, std::string& error) {
    path_ = path;
    // Looked at before opening, because opening a named pipe can block until something writes to
    // it.
    if (const std::string reason = NonRegularFileReason(path); !reason.empty()) {
      error = path + ": " + reason + "; FIA tables are read from regular files";
      return false;
    }
    opened_ = OpenInventoryFile(path);
    if (!opened_.error.empty()) {
      error = opened_.error;
      return false;
    }
    // The identity is taken from the open stream, not from the path, so it belongs to the very
    // file the reader goes on to read, even if the path is given to another file in between.
    if (!IdentityOfOpenFile(opened_.stream.get(), identity_)) {
      error = path + ": not a regular file; FIA tables are read from regular files";
      return false;
    }
    // The reader works on a stream that opened_ owns. opened_ is declared before reader_, so the
    // reader is destroyed first; keep that order.
    reader_.emplace(opened_.stream.get(), kMaxRecordBytes);
    if (!reader_->Next()) {
      error = reader_->problem() == CsvReader::Problem::kRecordTooLong
                  ? path + ": the first line is longer than 1 MB: not a table of the FIA DataMart"
                  : ReaderProblem(path, *reader_);
      // Reached with an empty error when the file has no record at all: Next() failed, yet the
      // reader reports no problem.
      if (error.empty()) error = path + ": no header row naming the columns";
      return false;
    }
    const std::vector<CsvFieldView>& header = reader_->fields();
    std::vector<std::string> names;
    for (const CsvFieldView& field : header) {
      std::string name = Upper(field.text);
      const auto earlier = std::find(names.begin(), names.end(), name);
      // Columns without a name may repeat, as none can be asked for. For a header CN,PLT_CN,cn the
      // third field becomes CN, is found at index 0, and the message points to column 1.
      if (!name.empty() && earlier != names.end()) {
        error = path + " line " + std::to_string(field.line) + ", column " +
                std::to_string(field.column) + ": the column name " + name +
                " is also the name of column " + std::to_string(earlier - names.begin() + 1) +
                "; which one holds the values cannot be told";
        return false;
      }
      // Unnamed columns are added too, so that an index into names is also the index of the field
      // in a record.
      names.push_back(std::move(name));
    }
    wanted_.clear();
    for (const FiaColumn& column : columns) {
      // The header names are in upper case by now and column.name is compared as it stands, so
      // callers must ask for columns in upper case.
      const auto found = std::find(names.begin(), names.end(), column.name);
      if (found == names.end() && !column.optional) {
        error = path + ": no column " + column.name + " in the header row";
        return false;
      }
      // One entry per wanted column, found or not, so that cell i belongs to columns[i]. With the
      // header CN,STATECD,INVYR, asking for INVYR and CN gives 2 and 0.
      wanted_.push_back(found == names.end() ? kMissing
                                             : static_cast<std::size_t>(found - names.begin()));
    }
    fieldCount_ = names.size();
    names_ = std::move(names);
    cells_.assign(columns.size(), FiaCell{});
    return true;
  }

  const FileIdentity& identity() const { return identity_; }
  const std::vector<std::string>& names() const { return names_; }

  // Hands every record from `line` on, up to the byte `end`, to the visitor.
  bool Visit(std::uint64_t begin, std::uint64_t end, long long line, std::uint32_t part,
             const FiaRowVisitor& visitor, std::string& error) {
    // `begin` must be the first byte of a record, as a visitor got it in FiaPlace. `line` comes
    // along because the reader cannot know how many lines it jumped over, and messages quote line
    // numbers.
    if (!reader_->Seek(begin, line)) {
      error = ReaderProblem(path_, *reader_);
      return false;
    }
    return Visit(end, part, visitor, error);
  }

  // Hands every record after the header (up to the byte `end`) to the visitor; `part` is the
  // file's place among its table's files.
  bool Visit(std::uint64_t end, std::uint32_t part, const FiaRowVisitor& visitor,
             std::string& error) {
    FiaPlace place{&path_, "line", 0};
    place.part = part;
    // The end of the last record is tested before another is read. With `end` 260 and records
    // ending at 180 and 260, both are handed over, and the loop stops without reading a third.
    while (reader_->recordEnd() < end && reader_->Next()) {
      const std::vector<CsvFieldView>& fields = reader_->fields();
      // A blank line parses as one unquoted empty field and is skipped, also in a table of one
      // column. A line holding just "" is quoted and counts as a record.
      if (fields.size() == 1 && fields[0].text.empty() && !fields[0].quoted) continue;
      place.line = reader_->recordLine();
      place.begin = reader_->recordBegin();
      place.end = reader_->recordEnd();
      // Besides catching a damaged row, this keeps every index in wanted_ within `fields` below.
      if (fields.size() != fieldCount_) {
        error = path_ + " line " + std::to_string(place.line) + ": " +
                std::to_string(fields.size()) + " fields, where the header row names " +
                std::to_string(fieldCount_);
        return false;
      }
      for (std::size_t i = 0; i < wanted_.size(); ++i) {
        FiaCell& cell = cells_[i];
        // The cells are reused from record to record; without this reset an empty field would keep
        // the text of the row before.
        cell = FiaCell{};
        if (wanted_[i] == kMissing) continue;
        const CsvFieldView& field = fields[wanted_[i]];
        // An unquoted empty field stays NULL, while a quoted one ("") becomes an empty text.
        if (!field.text.empty() || field.quoted) {
          cell.kind = FiaCell::Kind::kText;
          cell.text = field.text;
        }
      }
      // The cells and the place are overwritten by the next record, so a visitor may not keep
      // pointers to them. When it returns false the reading stops and `error` is left as the
      // visitor set it.
      if (!visitor(cells_.data(), place)) return false;
    }
    // The loop ends at `end`, at the end of the file or on a failure; only the last gives a
    // message here.
    error = ReaderProblem(path_, *reader_);
    return error.empty();
  }

 private:
  // The largest size_t, which no field index can reach.
  static constexpr std::size_t kMissing = static_cast<std::size_t>(-1);
  std::string path_;
  OpenedFile opened_;
  std::optional<CsvReader> reader_;
  FileIdentity identity_;
  std::vector<std::size_t> wanted_;  // by wanted column: its field, or kMissing
  std::size_t fieldCount_ = 0;
  std::vector<std::string> names_;  // of the header row, in upper case
  std::vector<FiaCell> cells_;
};

// The state's letters of a table file ("RI" of RI_TREE.csv, in upper case); empty without.
std::string StateOf(const std::string& fileName, std::string_view table) {
  // Two letters, '_' and ".csv" make 7 characters beyond the table's name: RI_TREE.csv has 11 = 4
  // + 7, TREE.csv only 8. The name itself is not checked, so it must have passed IsTableFile.
  if (fileName.size() != table.size() + 7) return {};
  return Upper(fileName.substr(0, 2));
}

// Finds a table's files by name in a list taken once, when the folder is opened. That list is
// sorted and never changes, so a part number handed out by ReadTable means the same file in
// ReadRows. ReadRows depends on an earlier ReadTable of the same table, which records the
// identities it compares.
class FiaFolder : public FiaSource {
 public:
  explicit FiaFolder(std::string folder, std::vector<std::string> files)
      : folder_(std::move(folder)), files_(std::move(files)) {}

  // The files of several states are read one after another, as one table.
  bool ReadTable(const char* table, FiaColumns columns, const FiaRowVisitor& visitor,
                 std::string& error) override {
    std::vector<std::string> paths;
    if (!TableFilesOf(table, paths, error)) return false;
    for (std::size_t part = 0; part < paths.size(); ++part) {
      TableFile file;
      if (!file.Open(paths[part], columns, error)) return false;
      // Recorded before any row is handed out. Another ReadTable of the same path replaces the
      // entry.
      identities_[paths[part]] = file.identity();
      if (!file.Visit(std::numeric_limits<std::uint64_t>::max(), static_cast<std::uint32_t>(part),
                      visitor, error))
        return false;
    }
    return true;
  }

  // Rows come in the order of the ranges, not of the file. A file stays open while consecutive
  // ranges share its part: parts 0,0,1,0 cause three openings, so ranges grouped by part are the
  // cheapest.
  bool ReadRows(const char* table, FiaColumns columns, std::span<const FiaRowRange> ranges,
                const FiaRowVisitor& visitor, std::string& error) const override {
    std::vector<std::string> paths;
    if (!TableFilesOf(table, paths, error)) return false;
    std::optional<TableFile> file;
    std::uint32_t open = 0;
    for (const FiaRowRange& range : ranges) {
      if (range.part >= paths.size()) {
        // paths.front() exists, because TableFilesOf fails when it finds no file.
        error = FileChangedError(paths.front());
        return false;
      }
      if (!file || open != range.part) {
        const std::string& path = paths[range.part];
        file.emplace();
        if (!file->Open(path, columns, error)) return false;
        const auto read = identities_.find(path);
        // A path without a recorded identity, one that ReadTable never read, is refused like a
        // changed file: byte positions mean nothing without the file they were taken from.
        if (read == identities_.end() || !(read->second == file->identity())) {
          error = FileChangedError(path);
          return false;
        }
        open = range.part;
      }
      if (!file->Visit(range.begin, range.end, range.line, range.part, visitor, error))
        return false;
    }
    return true;
  }

  bool TableColumns(const char* table, std::vector<std::string>& names,
                    std::string& error) override {
    std::vector<std::string> paths;
    if (!TableFilesOf(table, paths, error)) return false;
    TableFile file;
    // With no wanted columns Open cannot fail for a missing one. Only the first file's header is
    // read, so a column that just another state's file has is not listed.
    if (!file.Open(paths.front(), {}, error)) return false;
    names = file.names();
    return true;
  }

  const std::string& name() const override { return folder_; }

  // Lists the matching files without the checks of TableFilesOf, so it also works for a table
  // whose files conflict; the result is empty when there is none.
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
  // The files of `table`: one, or one per state (RI_TREE.csv, CT_TREE.csv), the same states as
  // PLOT's. A file without a state's letters beside others, or two of one state, would count
  // rows twice or mix them.
  bool TableFilesOf(const char* table, std::vector<std::string>& paths, std::string& error) const {
    std::vector<std::string> found;
    for (const std::string& file : files_)
      if (IsTableFile(file, table)) found.push_back(file);
    if (found.empty()) {
      error = folder_ + ": no " + table + " table (a file " + table + ".csv, or XX_" + table +
              ".csv with a state's letters)";
      return false;
    }
    std::vector<std::string> states;
    for (const std::string& file : found) states.push_back(StateOf(file, table));
    // A single file is accepted with or without a state's letters. With RI_TREE.csv and TREE.csv
    // the states are RI and empty, and the second is refused.
    for (std::size_t i = 0; found.size() > 1 && i < found.size(); ++i) {
      const auto twice = std::find(states.begin(), states.begin() + i, states[i]);
      if (states[i].empty() || twice != states.begin() + i) {
        // `other` is the file to name beside file i: the earlier one of the same state, or the
        // first different one when file i has no letters. min and max put the pair in folder
        // order.
        const std::size_t other = states[i].empty() ? (i == 0 ? 1 : 0) : twice - states.begin();
        error = folder_ + ": two files hold the " + table + " table, " + found[std::min(i, other)] +
                " and " + found[std::max(i, other)] + "; their rows would be counted twice or "
                "mixed: keep one " + table + " file per state in the folder";
        return false;
      }
    }
    // Every table of a set of states has a file of each state.
    if (std::string_view(table) != "PLOT") {
      std::vector<std::string> plotStates;
      for (const std::string& file : files_)
        if (IsTableFile(file, "PLOT")) plotStates.push_back(StateOf(file, "PLOT"));
      // One PLOT file and one file of this table are not compared, so PLOT.csv goes with
      // RI_TREE.csv. The states have to match as soon as either table has several files.
      if (plotStates.size() > 1 || found.size() > 1) {
        for (const std::string& state : plotStates) {
          if (std::find(states.begin(), states.end(), state) != states.end()) continue;
          if (state.empty()) {
            error = folder_ + ": the " + table + " table is in files of states (" + found.front() +
                    ", ...), the PLOT table in one without a state's letters: name every file "
                    "of the folder alike";
            return false;
          }
          error = folder_ + ": the folder holds the PLOT table of " + state + " (" + state +
                  "_PLOT.csv) but no " + state + "_" + table + ".csv: every table needs a file of "
                  "each state";
          return false;
        }
        // The other direction: the loop above finds states that this table lacks, this one finds
        // states that PLOT lacks, including the case of no PLOT file at all.
        for (std::size_t i = 0; i < states.size(); ++i) {
          if (std::find(plotStates.begin(), plotStates.end(), states[i]) != plotStates.end())
            continue;
          error = folder_ + ": " + found[i] + " is of a state whose PLOT table the folder lacks";
          return false;
        }
      }
    }
    // Filled only after every check, in the sorted order that gives the part numbers.
    paths.clear();
    for (const std::string& file : found)
      paths.push_back((std::filesystem::path(folder_) / file).string());
    return true;
  }

  std::string folder_;
  std::vector<std::string> files_;  // the folder's file names, sorted
  // Of each table file when it was first read; its rows are read again only from the same.
  std::map<std::string, FileIdentity, std::less<>> identities_;
};

}  // namespace

std::unique_ptr<FiaSource> OpenFiaFolder(const std::string& folder, std::string& error) {
  std::error_code failure;
  // The form with an error_code returns false instead of throwing, so a missing path and a plain
  // file get the same message.
  if (!std::filesystem::is_directory(folder, failure)) {
    error = folder + ": not a folder";
    return nullptr;
  }
  std::vector<std::string> files;
  // Both the constructor and increment report through `failure`. A range-based for would throw on
  // an error in mid-folder.
  for (std::filesystem::directory_iterator it(folder, failure), end; !failure && it != end;
       it.increment(failure)) {
    if (it->is_regular_file(failure)) files.push_back(it->path().filename().string());
  }
  if (failure) {
    error = folder + ": the folder cannot be read: " + failure.message();
    return nullptr;
  }
  // A directory is listed in no particular order; sorting makes part numbers and the order of rows
  // repeatable.
  std::sort(files.begin(), files.end());
  return std::make_unique<FiaFolder>(folder, std::move(files));
}

}  // namespace grove
