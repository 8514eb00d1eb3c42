#pragma once
// A fresh folder per test, removed afterwards, with a helper to write files into it.

#include "tests/support/scratch_folder.h"

namespace grove {

using TestFolder = test_support::ScratchFolder;

}  // namespace grove
