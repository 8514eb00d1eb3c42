#pragma once
// The tree-level sprouting model and the four projections. Each projection fills its result
// tables in `model` (marking them with the model's current run) from the records and run
// totals stored there; none of them writes a file.

#include <span>
#include <vector>

#include "input/record_pieces.h"
#include "input/records.h"
#include "model/model.h"

namespace grove {

// stumpDiameter = b * dbh^a by major species row (0 for mixed species).
// The projections of trees and stems take `threads`: the threads they may spread their work
// over (one for a typical stand and for each stand of a many-stand run).
void ComputeStumpDiameters(std::vector<TreeRecord>& trees, int threads = 1);
// sproutProbability from the stump diameter and columns 2 and 3, by major species row.
void ComputeSproutProbabilities(std::vector<TreeRecord>& trees, int threads = 1);

// Both, for the records of one piece of a file.
void PrepareTrees(std::span<TreeRecord> trees);
// Each stem's year-10 size and survival (ProjectYear10AdvancedRepro on held records does it).
void GrowStems(std::span<ReproRecord> stems);

// The projections that walk the records take them from model.TreeRecords and
// model.ReproRecords, or piece by piece from `trees` and `stems` (the run totals from the
// model). A walk of records read as they are walked (RecordPieces::WalkersRunApart) needs to
// know how many walkers take its pieces: each of these walks with the count given here.
inline constexpr int kPreharvestAndYear5Walkers = 6;
inline constexpr int kYear10StumpSproutWalkers = 1;
inline constexpr int kYear10AdvancedReproWalkers = 2;

// The nine preharvest tables and the three year-5 stem tables; the trees' stump diameters
// and sprouting probabilities computed.
void ProjectPreharvestAndYear5(Model& model, int threads = 1);
void ProjectPreharvestAndYear5(Model& model, RecordPieces<TreeRecord>& trees, int threads);
// The nine year-10 stump sprout tables; the same.
void ProjectYear10StumpSprouts(Model& model);
void ProjectYear10StumpSprouts(Model& model, RecordPieces<TreeRecord>& trees);
// The nine year-21 stump sprout tables, from Yr5SproutStmMaj and Yr5SproutStmSpp.
void ProjectYear21StumpSprouts(Model& model);
// The nine year-10 advanced reproduction tables and the two half-inch working tables; the
// held records are grown first, the pieces of `stems` must be (GrowStems).
void ProjectYear10AdvancedRepro(Model& model, int threads = 1);
void ProjectYear10AdvancedRepro(Model& model, RecordPieces<ReproRecord>& stems, int threads);
// The nine year-21 advanced reproduction tables, from Yr10ReproFineMaj and Yr10ReproFineSpp.
void ProjectYear21AdvancedRepro(Model& model);

}  // namespace grove
