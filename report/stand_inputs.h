#pragma once
// The stand's inputs in brief, for the workbook and the stand report: the files of the run,
// their record and plot counts and plot areas, and the run's warnings.

#include <optional>
#include <string>
#include <vector>

#include "model/model.h"

namespace grove {

// What the caller knows of the run besides the model.
struct StandInputs {
  std::string treeFile;   // as named for the run; kNoFile for none
  std::string reproFile;
  std::vector<std::string> warnings;
  // The counts of the files as their readers made them (records with unknown species codes
  // included), when the caller has them; -1: counted from the model's records.
  int treeRecords = -1, treePlots = -1, reproRecords = -1, reproPlots = -1;
};

struct InventoryFileSummary {
  std::string name;
  int records = 0;
  int plots = 0;
  double plotArea = 0.0;  // acres
};

struct StandSummary {
  std::optional<InventoryFileSummary> trees;  // none when the run read no such file
  std::optional<InventoryFileSummary> repro;
  std::vector<std::string> warnings;
};

// From the model's records, for the files that the model's current run read.
StandSummary SummarizeStand(const Model& model, const StandInputs& inputs);

// "oak_hickory_trees.txt: 120 records on 10 plots, 1.00 acres".
std::string DescribeFile(const InventoryFileSummary& file);

}  // namespace grove
