/*
 * Gives each file role its words and lists the files a run names, skipping roles without a file.
 */
#include "run/run_settings.h"

namespace grove {

const char* RoleWords(FileRole role) {
  switch (role) {
    case FileRole::kTreePlot: return "tree plot";
    case FileRole::kReproPlot: return "advanced reproduction plot";
    case FileRole::kPreharvestReport: return "preharvest report";
    case FileRole::kYear5Report: return "year 5 report";
    case FileRole::kYear10Report: return "year 10 report";
    case FileRole::kYear21Report: return "year 21 report";
  }
  // Reached only by a value outside the enumerators; with no default case, a compiler can warn
  // when a new role lacks words.
  return "";
}

std::vector<NamedFile> RunSettings::NamedFiles() const {
  // The result keeps the order of these rows, which is the order the header promises.
  const NamedFile all[] = {
      {treeFile, FileRole::kTreePlot},
      {reproFile, FileRole::kReproPlot},
      {reports.preharvest.file, FileRole::kPreharvestReport},
      {reports.year5.file, FileRole::kYear5Report},
      {reports.year10.file, FileRole::kYear10Report},
      {reports.year21.file, FileRole::kYear21Report},
  };
  std::vector<NamedFile> named;
  for (const NamedFile& file : all)
    if (IsFileGiven(file.name)) named.push_back(file);
  return named;
}

}  // namespace grove
