#pragma once
// The outputs of one stand run each need a place of their own: the database and the CSV folder
// are replaced whole, so that an output inside one of them would be hidden or removed with it,
// and two outputs of one name write over each other.

#include <string>

#include "stands/stand_list_job.h"

namespace grove {

// Empty when no two outputs of `job` clash; else the message that names the first two that do:
// one output named like another, or inside another. The report, workbook and stand report
// folders may be one folder: a stand's reports go to a folder of its own, its workbook and
// stand report to files of their own kinds.
std::string OutputsClash(const StandListJob& job);

}  // namespace grove
