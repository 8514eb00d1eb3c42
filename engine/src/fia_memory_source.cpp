/*
 * Serves tables held in memory to the FIA readers row by row. ReadTable turns a key into one of
 * the four fixed tables or a design table, settles and checks the wanted columns before the first
 * row, then converts a row's cells into a buffer and hands it to the visitor. TableColumns
 * resolves its key the same way. The source holds pointers into the input and copies only the
 * tables' names.
 */
#include "engine/src/fia_memory_source.h"

#include <array>
#include <cstring>
#include <vector>

namespace grove::engine {
namespace {

// IndexOf's position here also indexes `tables_` and `names_`, so the order must stay that of the
// constructor's list.
constexpr std::array<const char*, 4> kTables = {"PLOT", "COND", "TREE", "SEEDLING"};

class MemorySource : public FiaSource {
 public:
  explicit MemorySource(const FiaInput& input)
      : tables_{&input.plot, &input.cond, &input.tree, &input.seedling},
        design_(&input.design),
        name_("the FIA tables given") {
    for (std::size_t i = 0; i < kTables.size(); ++i)
      names_[i] = tables_[i]->name.empty() ? kTables[i] : tables_[i]->name;
  }

  bool ReadTable(const char* table, FiaColumns columns, const FiaRowVisitor& visitor,
                 std::string& error) override {
    // A design table with exactly this name is taken before one of the four fixed tables.
    const Table* design = DesignTable(table);
    const int index = IndexOf(table);
    if (index < 0 && !design) {
      error = std::string("no ") + table + " table was given";
      return false;
    }
    const Table& found = design ? *design : *tables_[index];
    const std::string& tableName = design ? design->name : names_[index];
    const std::size_t rows = found.rows();
    std::vector<const Column*> wanted;
    for (const FiaColumn& wantedColumn : columns) {
      const char* name = wantedColumn.name;
      const Column* column = found.Find(name);
      if (!column && wantedColumn.optional) {
        wanted.push_back(nullptr);  // its cells are empty
        continue;
      }
      if (!column) {
        error = tableName + ": no column " + name;
        return false;
      }
      // The row count is that of the table's first column. With these sizes checked here, the loop
      // below can index by row without bounds tests; an empty `missing` means that no value is
      // flagged.
      if (column->size() != rows || (!column->missing.empty() && column->missing.size() != rows)) {
        error = tableName + ": column " + name + " has " + std::to_string(column->size()) +
                " values where the table has " + std::to_string(rows) + " rows";
        return false;
      }
      wanted.push_back(column);
    }
    std::vector<FiaCell> cells(wanted.size());
    FiaPlace place{&tableName, "row", 0};
    for (std::size_t row = 0; row < rows; ++row) {
      for (std::size_t i = 0; i < wanted.size(); ++i)
        cells[i] = wanted[i] ? CellOf(*wanted[i], row) : FiaCell{};
      // Places count from 1, so index 16 is reported as row 17.
      place.line = static_cast<long long>(row + 1);
      // A visitor that returns false ends the reading early, which counts as success and leaves
      // `error` alone.
      if (!visitor(cells.data(), place)) return true;
    }
    return true;
  }

  bool TableColumns(const char* table, std::vector<std::string>& names,
                    std::string& error) override {
    const Table* design = DesignTable(table);
    const int index = IndexOf(table);
    if (index < 0 && !design) {
      error = std::string("no ") + table + " table was given";
      return false;
    }
    names.clear();
    for (const Column& column : (design ? *design : *tables_[index]).columns)
      names.push_back(column.name);
    return true;
  }

  const std::string& name() const override { return name_; }

  std::string TableName(const char* table) const override {
    const int index = IndexOf(table);
    // A key outside the four comes back as it is; for a design table that is already its name.
    return index < 0 ? std::string(table) : names_[index];
  }

 private:
  const Table* DesignTable(const char* table) const {
    for (const Table& design : *design_)
      if (design.name == table) return &design;
    return nullptr;
  }

  static int IndexOf(const char* table) {
    for (std::size_t i = 0; i < kTables.size(); ++i)
      if (!std::strcmp(table, kTables[i])) return static_cast<int>(i);
    return -1;
  }

  static FiaCell CellOf(const Column& column, std::size_t row) {
    FiaCell cell;
    // The default cell is also what an absent optional column gives, so the visitor sees no
    // difference between the two.
    if (column.IsMissing(row)) return cell;
    switch (column.kind) {
      case ColumnKind::kInteger:
        cell.kind = FiaCell::Kind::kInteger;
        cell.integer = column.integers[row];
        break;
      case ColumnKind::kReal:
        cell.kind = FiaCell::Kind::kReal;
        cell.real = column.reals[row];
        break;
      case ColumnKind::kText:
      case ColumnKind::kCategory:
        cell.kind = FiaCell::Kind::kText;
        cell.text = column.Text(row);
        break;
    }
    return cell;
  }

  std::array<const Table*, 4> tables_;
  std::array<std::string, 4> names_;
  const std::vector<Table>* design_;
  std::string name_;
};

}  // namespace

std::unique_ptr<FiaSource> FiaMemorySource(const FiaInput& tables) {
  return std::make_unique<MemorySource>(tables);
}

}  // namespace grove::engine
