/*
 * Builds the stands of a run either from a CSV list that names files for each stand or from the
 * indexes of one or two stand tables. Inventory records are not parsed here: a stand gets the
 * paths of its files, or a shared table and the number of its entry. Both ways keep a map from
 * folded id to position in the list, which finds repeated ids and refuses ids that differ only in
 * case. Reading ends at the first error, and a returned list with an error holds no stands.
 */
#include "stands/stand_list.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <unordered_map>

#include "input/csv_reader.h"
#include "input/plot_file_reader.h"
#include "input/regular_file.h"
#include "input/stand_ids.h"
#include "input/tokenizer.h"
#include "stands/freed_later.h"

namespace grove {
namespace {

std::string Where(const std::string& path, const CsvFieldView& field, std::string_view name) {
  return path + ": line " + std::to_string(field.line) + ", column " +
         std::to_string(field.column) + " (" + std::string(name) + "): ";
}

// Takes off spaces and tabs only. The result is a view into the same text, so it must not outlive
// it.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Column names are folded the same way as stand ids.
std::string LowerCase(std::string_view text) { return FoldedStandId(text); }

// A path of the list, taken from the list's folder when relative; an empty field: no file.
std::string ListPath(const std::filesystem::path& folder, std::string_view field) {
  const std::string_view value = Trimmed(field);
  if (value.empty()) return kNoFile;
  const std::filesystem::path path(value);
  // A list named without a folder has an empty parent path; its relative paths then stay as
  // written.
  if (path.is_absolute() || folder.empty()) return path.string();
  // With the list in "runs", the field "a/t.csv" becomes runs/a/t.csv.
  return (folder / path).string();
}

// Why the reading stopped, or empty at the end of the list.
std::string ReaderProblem(const std::string& path, const CsvReader& reader) {
  // Next() returns false both at the end of the list and on a failure, so this has to be asked
  // after it to tell the two apart.
  switch (reader.problem()) {
    case CsvReader::Problem::kNone: return {};
    case CsvReader::Problem::kRecordTooLong: return LineTooLongError(path, reader.recordLine());
    case CsvReader::Problem::kReadError: return ReadError(path, reader.readError());
    default: return path + ": " + reader.ProblemText();
  }
}

// The list is read a record at a time, with the inventory readers' bound on a line: a file of
// another kind stops at its first line that is too long or malformed.
StandList ReadList(const std::string& path, const std::atomic<bool>* cancel) {
  StandList list;
  list.input = path;
  // Checked before opening, since opening a pipe could block.
  if (const std::string reason = NonRegularFileReason(path); !reason.empty()) {
    list.error = path + ": " + reason + "; a stand list is read from a regular file";
    return list;
  }
  OpenedFile opened = OpenInventoryFile(path);
  if (!opened.error.empty()) {
    list.error = std::move(opened.error);
    return list;
  }
  char start[64] = {};
  const std::size_t got = std::fread(start, 1, sizeof start, opened.stream.get());
  if (IsUtf16(std::string_view(start, got))) {
    list.error = Utf16Error(path);
    return list;
  }
  // The look at the first bytes moved the stream; without going back, the reader would miss the
  // start of the header.
  std::rewind(opened.stream.get());
  CsvReader reader(opened.stream.get(), kMaxLineBytes);
  if (!reader.Next()) {
    // A broken first record has a problem of its own; only without one is the file reported as
    // empty.
    list.error = ReaderProblem(path, reader);
    if (list.error.empty())
      list.error = path + " is empty: a stand list starts with a header line naming its columns "
                          "stand, trees and repro";
    return list;
  }

  // The header: the three columns by name (any case), every other column an attribute.
  const std::vector<CsvFieldView>& header = reader.fields();
  // What later records need of the header is taken out now and in the loop below: its fields are
  // views, and are not used again once the next record is read.
  const std::size_t columns = header.size();
  const std::int64_t headerLine = header.front().line;
  // -1 means that the column has not been seen.
  int standColumn = -1, treesColumn = -1, reproColumn = -1;
  std::vector<std::string> names;
  std::unordered_map<std::string, int> columnOf;
  for (const CsvFieldView& field : header) {
    const std::string name(Trimmed(field.text));
    const std::string key = LowerCase(name);
    if (name.empty()) {
      list.error = path + ": line " + std::to_string(field.line) + ", column " +
                   std::to_string(field.column) + ": the column has no name";
      return list;
    }
    if (const auto earlier = columnOf.find(key); earlier != columnOf.end()) {
      // Stored positions count from 0 and the message from 1, hence the + 1.
      list.error = path + ": line " + std::to_string(field.line) + ", column " +
                   std::to_string(field.column) + ": the column name \"" + name +
                   "\" is also the name of column " + std::to_string(earlier->second + 1);
      return list;
    }
    // Each accepted column adds one name, so this is also the column's position in every record.
    const int index = static_cast<int>(names.size());
    columnOf.emplace(key, index);
    if (key == "stand") standColumn = index;
    else if (key == "trees") treesColumn = index;
    else if (key == "repro") reproColumn = index;
    names.push_back(name);
  }
  for (const auto& [column, name] : {std::pair{standColumn, "stand"}, {treesColumn, "trees"},
                                     {reproColumn, "repro"}}) {
    if (column < 0) {
      list.error = path + ": line " + std::to_string(headerLine) +
                   ": the header has no column \"" + name +
                   "\"; a stand list needs the columns stand, trees and repro";
      return list;
    }
  }

  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::unordered_map<std::string, std::size_t> indexOf;  // by folded id
  std::vector<std::int64_t> lineOf;                      // by index
  while (reader.Next()) {
    // Looked at before the first stand and then after every 1024, so that the check costs little
    // per record.
    if (cancel && list.stands.size() % 1024 == 0 && cancel->load()) {
      FreeLater(std::move(list.stands), std::move(indexOf), std::move(lineOf));
      // A moved-from vector has no promised content; clearing it makes the list surely empty.
      list.stands.clear();
      list.error = "cancelled";
      return list;
    }
    const std::vector<CsvFieldView>& record = reader.fields();
    const std::int64_t line = record.front().line;
    // Has to come before any access by column number, which would run past the end of a short
    // record.
    if (record.size() != columns) {
      list.error = path + ": line " + std::to_string(line) + " has " +
                   std::to_string(record.size()) + (record.size() == 1 ? " column" : " columns") +
                   ", the header " + std::to_string(columns);
      return list;
    }
    const CsvFieldView& idField = record[standColumn];
    const std::string id(Trimmed(idField.text));
    if (const std::string problem = StandIdProblem(id); !problem.empty()) {
      list.error = Where(path, idField, names[standColumn]) + problem;
      return list;
    }
    // The stored position is the one this stand will get: every later failure returns, so each id
    // kept in the map is followed by one push to `lineOf` and one to `stands`. An id already
    // present leaves the map unchanged and gives the earlier stand's position.
    const auto [earlier, isNew] = indexOf.emplace(FoldedStandId(id), list.stands.size());
    if (!isNew) {
      const Stand& other = list.stands[earlier->second];
      const std::string otherLine = std::to_string(lineOf[earlier->second]);
      // After "A12", a second "A12" is reported as repeated, while "a12" is reported as differing
      // only in case.
      list.error = Where(path, idField, names[standColumn]) + "stand " + QuoteToken(id) +
                   (other.id == id ? " is also on line " + otherLine + "; every stand id comes once"
                                   : " differs from stand " + QuoteToken(other.id) + " of line " +
                                         otherLine + " only in case");
      return list;
    }
    lineOf.push_back(line);

    Stand stand;
    stand.id = id;
    stand.trees.path = ListPath(folder, record[treesColumn].text);
    stand.repro.path = ListPath(folder, record[reproColumn].text);
    // One of the two may be blank, not both; the message points at the trees field.
    if (!stand.trees.given() && !stand.repro.given()) {
      list.error = Where(path, record[treesColumn], names[treesColumn]) + "stand " +
                   QuoteToken(id) + " names neither a trees nor a repro file";
      return list;
    }
    for (std::size_t c = 0; c < record.size(); ++c) {
      const int column = static_cast<int>(c);
      if (column == standColumn || column == treesColumn || column == reproColumn) continue;
      // Attribute text is kept as it stands in the file, not trimmed as ids and paths are, under
      // the header's own spelling of the name.
      stand.attributes.push_back({names[c], std::string(record[c].text)});
    }
    list.stands.push_back(std::move(stand));
  }
  // The loop also ends when a record is malformed or unreadable; without this check a cut-off list
  // would pass as complete.
  if (std::string problem = ReaderProblem(path, reader); !problem.empty()) {
    list.error = std::move(problem);
    return list;
  }
  if (list.stands.empty()) list.error = path + " holds no stands: only the header line";
  return list;
}

}  // namespace

// A list with an error holds no stands: none of them runs.
StandList ReadStandList(const std::string& path, const std::atomic<bool>* cancel) {
  StandList list = ReadList(path, cancel);
  if (!list.ok()) list.stands.clear();
  return list;
}

StandList ReadStandTables(const std::string& treeTable, const std::string& reproTable,
                          const std::atomic<bool>* cancel) {
  StandList list;
  const bool treesGiven = IsFileGiven(treeTable);
  const bool reproGiven = IsFileGiven(reproTable);
  list.input = treesGiven && reproGiven ? treeTable + ", " + reproTable
               : treesGiven             ? treeTable
                                        : reproTable;
  if (!treesGiven && !reproGiven) {
    list.error = "no stand table is named";
    return list;
  }
  // Indexes one table, or sets the list's error and returns false. The table is held by shared
  // pointer because every stand found in it keeps a share.
  const auto index = [&list, cancel](const std::string& path,
                                     std::shared_ptr<const StandTable>& into) {
    auto table = std::make_shared<StandTable>(IndexStandTable(path, cancel));
    if (!table->ok()) {
      list.error = table->error;
      return false;
    }
    into = std::move(table);
    return true;
  };
  std::shared_ptr<const StandTable> trees, repro;
  // Both tables are indexed before any stand is made, so a failure here returns a list that is
  // still empty.
  if (treesGiven && !index(treeTable, trees)) return list;
  if (reproGiven && !index(reproTable, repro)) return list;

  std::unordered_map<std::string, std::size_t> standOf;  // by folded id
  // Merges one table into the list. If the trees hold A and B and the reproduction holds B and C,
  // the stands are A, B, C: B gets both sources, while A and C keep kNoFile for the missing one.
  const auto add = [&](const std::shared_ptr<const StandTable>& table, bool isTrees) -> bool {
    for (std::size_t e = 0; e < table->stands.size(); ++e) {
      const StandTableEntry& entry = table->stands[e];
      const auto [found, isNew] = standOf.emplace(FoldedStandId(entry.id), list.stands.size());
      if (isNew) {
        Stand& stand = list.stands.emplace_back();
        stand.id = entry.id;
      }
      // Looked up by position after the possible emplace_back, which may move the stands and leave
      // older references invalid.
      Stand& stand = list.stands[found->second];
      // A stand just added always matches, so this refuses only an id that meets an earlier one
      // with other letter case.
      if (stand.id != entry.id) {
        list.error = table->path + ": line " + std::to_string(entry.firstLine) +
                     ", column 1 (stand id): stand " + QuoteToken(entry.id) +
                     " differs from stand " + QuoteToken(stand.id) + " of " + treeTable +
                     " only in case";
        return false;
      }
      if (isTrees) {
        stand.trees.path = table->path;
        stand.trees.table = table;
        stand.trees.tableEntry = e;
      } else {
        stand.repro.path = table->path;
        stand.repro.table = table;
        stand.repro.tableEntry = e;
      }
    }
    return true;
  };
  // Trees go first, which sets the order of the list. If they fail, the reproduction table is not
  // merged, so the first error stays; either failure drops the stands made so far.
  if ((trees && !add(trees, true)) || (repro && !add(repro, false))) list.stands.clear();
  return list;
}

}  // namespace grove
