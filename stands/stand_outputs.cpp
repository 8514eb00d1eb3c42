#include "stands/stand_outputs.h"

#include "files/same_file.h"

namespace grove {
namespace {

struct Output {
  const std::string* name;
  const char* what;
  bool standFiles;  // a folder of files named by stand id
};

}  // namespace

std::string OutputsClash(const StandListJob& job) {
  const Output outputs[] = {
      {&job.database, "the database", false},
      {&job.csvFolder, "the CSV folder", false},
      {&job.mapFile, "the map", false},
      {&job.reportsFolder, "the reports folder", true},
      {&job.exports.workbookFolder, "the workbook folder", true},
      {&job.exports.standReportFolder, "the stand report folder", true},
  };
  const std::string advice = "; give each output a place of its own";
  for (std::size_t first = 0; first < std::size(outputs); ++first) {
    const Output& a = outputs[first];
    if (a.name->empty()) continue;
    for (std::size_t second = first + 1; second < std::size(outputs); ++second) {
      const Output& b = outputs[second];
      if (b.name->empty()) continue;
      if (SameFile(*a.name, *b.name)) {
        if (a.standFiles && b.standFiles) continue;
        return *b.name + ": names both " + a.what + " and " + b.what + advice;
      }
      if (SameOrInside(*a.name, *b.name))
        return *a.name + ": " + a.what + " lies inside " + b.what + " " + *b.name + advice;
      if (SameOrInside(*b.name, *a.name))
        return *b.name + ": " + b.what + " lies inside " + a.what + " " + *a.name + advice;
    }
  }
  return {};
}

}  // namespace grove
