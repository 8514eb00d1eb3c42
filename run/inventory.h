#pragma once
// The inventory of one stand (its tree plot file, its advanced reproduction plot file, or
// both) and the projection of every table that it allows.

#include <optional>
#include <stop_token>
#include <string>

#include "input/readers.h"
#include "model/model.h"
#include "run/run_outcome.h"

namespace grove {

// The files' names name them in warnings; a side without records is not part of the stand.
struct Inventory {
  std::string treeFile = kNoFile;
  std::optional<TreePlotFile> trees;
  std::string reproFile = kNoFile;
  std::optional<ReproPlotFile> repro;
};

// Reads the named files (a name of kNoFile is not read). On the first bad file: false, with
// the message in outcome.error and `inventory` incomplete. `stop` ends the reading early, as
// a bad file does. `threads`: the threads that the stand's work may spread over (one for a
// typical stand and for each stand of a many-stand run).
bool ReadInventory(const std::string& treeFile, const std::string& reproFile,
                   Inventory& inventory, RunOutcome& outcome, std::stop_token stop = {},
                   int threads = 1);

// Starts a new run in `model`, stores the inventory's records and run totals, and projects
// every table its files allow; the tables of a side that the inventory lacks keep what an
// earlier run left (marked with that run). Warnings (unknown species codes, an advanced
// reproduction plot file without stems) go to `outcome`. False, with outcome.error, when a
// table would hold a value that is not a finite number: then `model` is left as it was.
// With more than one thread the tree side and the advanced reproduction side run side by
// side: they share no table.
[[nodiscard]] bool ProjectInventory(Model& model, Inventory inventory, RunOutcome& outcome,
                                    int threads = 1);

// The error of a file that the memory cannot hold.
std::string NotEnoughMemoryToReadError(const std::string& path);

}  // namespace grove
