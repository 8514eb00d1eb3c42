#pragma once
// The outputs of one stand run each need a place of their own: the database and the CSV folder
// are replaced whole, so that an output inside one of them would be hidden or removed with it,
// and two outputs of one name write over each other.

#include <atomic>
#include <string>

#include "stands/stand.h"
#include "stands/stand_list_job.h"

namespace grove {

// Empty when no two outputs of `job` clash; else the message that names the first two that do:
// one output named like another, or inside another. The report, workbook and stand report
// folders may be one folder: a stand's reports go to a folder of its own, its workbook and
// stand report to files of their own kinds.
std::string OutputsClash(const StandListJob& job);

// Empty when no file the run reads (the stand list, the stand tables, the FIA tables, and each
// stand's own files of `list` when given) is one of the output folders of `job` or lies inside
// one: a folder that is replaced, or that the stands' files are written into, would destroy
// it. Else the message naming the first such file. `cancel` turning true stops the looking
// (with an empty answer).
std::string InputsInsideOutputs(const StandListJob& job, const StandList* list = nullptr,
                                const std::atomic<bool>* cancel = nullptr);

}  // namespace grove
