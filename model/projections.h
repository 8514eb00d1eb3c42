#pragma once
// The tree-level sprouting model and the four projections. Each projection fills its result
// tables in `model` (marking them with the model's current run) from the records and run
// totals stored there; none of them writes a file.

#include <vector>

#include "input/records.h"
#include "model/model.h"

namespace grove {

// stumpDiameter = b * dbh^a by major species row (0 for mixed species).
// The projections of trees and stems take `threads`: the threads they may spread their work
// over (one for a typical stand and for each stand of a many-stand run).
void ComputeStumpDiameters(std::vector<TreeRecord>& trees, int threads = 1);
// sproutProbability from the stump diameter and columns 2 and 3, by major species row.
void ComputeSproutProbabilities(std::vector<TreeRecord>& trees, int threads = 1);

// The nine preharvest tables and the three year-5 stem tables, from model.TreeRecords.
void ProjectPreharvestAndYear5(Model& model, int threads = 1);
// The nine year-10 stump sprout tables, from model.TreeRecords.
void ProjectYear10StumpSprouts(Model& model);
// The nine year-21 stump sprout tables, from Yr5SproutStmMaj and Yr5SproutStmSpp.
void ProjectYear21StumpSprouts(Model& model);
// The nine year-10 advanced reproduction tables and the two half-inch working tables, from
// model.ReproRecords.
void ProjectYear10AdvancedRepro(Model& model, int threads = 1);
// The nine year-21 advanced reproduction tables, from Yr10ReproFineMaj and Yr10ReproFineSpp.
void ProjectYear21AdvancedRepro(Model& model);

}  // namespace grove
