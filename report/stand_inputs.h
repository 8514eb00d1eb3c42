#pragma once
// The stand's inputs in brief, for the workbook and the stand report: which stand it is, the
// files of the run, their record and plot counts and plot areas, the stand age and site index
// the trees carry, and the run's warnings.

#include <optional>
#include <string>
#include <vector>

#include "model/model.h"

namespace grove {

// One column of a stand's row in a stand list (or one key of a forest inventory condition).
struct StandAttribute {
  std::string name;
  std::string value;
};

// What the caller knows of the run besides the model.
struct StandInputs {
  std::string treeFile;   // as named for the run; kNoFile for none
  std::string reproFile;
  std::vector<std::string> warnings;
  // The counts of the files as their readers made them (records with unknown species codes
  // included), when the caller has them; -1: counted from the model's records.
  int treeRecords = -1, treePlots = -1, reproRecords = -1, reproPlots = -1;
  // The stand of a many-stand run: its id and attributes; empty for a run of one stand.
  std::string stand = {};
  std::vector<StandAttribute> attributes = {};
};

struct InventoryFileSummary {
  std::string name;
  int records = 0;
  int plots = 0;
  // Acres. A forest inventory's records carry their own expansion to per-acre values instead:
  // then no plot area is the divisor, and there is none to show.
  std::optional<double> plotArea;
};

// The values of a tree record column over the stand's trees: one value, or a range when the
// trees differ.
struct ValueRange {
  int low = 0, high = 0;
};

struct StandSummary {
  std::string stand;  // empty for a run of one stand
  std::vector<StandAttribute> attributes;
  std::optional<InventoryFileSummary> trees;  // none when the run read no such file
  std::optional<InventoryFileSummary> repro;
  // From the tree records (columns 2 and 3 of the tree plot file); none without trees.
  std::optional<ValueRange> standAge, siteIndex;
  std::vector<std::string> warnings;
};

// The name of a stand run on its own: the name the user gave it (blanks around it dropped),
// else the tree plot file's name without its folder and extension, else the advanced
// reproduction plot file's; empty when there is none. Files not given are kNoFile.
std::string OwnStandName(const std::string& given, const std::string& treeFile,
                         const std::string& reproFile);

// From the model's records, for the files that the model's current run read.
StandSummary SummarizeStand(const Model& model, const StandInputs& inputs);

// The words shown in place of a plot area for records with their own expansion.
inline constexpr const char* kPerRecordExpansion = "per-acre by FIA expansion factors";

// "oak_hickory_trees.txt: 120 records on 10 plots, 1 acres", or "..., per-acre by FIA expansion
// factors" for records with their own expansion.
std::string DescribeFile(const InventoryFileSummary& file);

// The plot area as shown: "1.25 acres", or kPerRecordExpansion.
std::string DescribePlotArea(const InventoryFileSummary& file);

// "75 years" or "60 to 75 years" for a range; `unit` follows the number.
std::string DescribeRange(const ValueRange& range, const char* unit);

}  // namespace grove
