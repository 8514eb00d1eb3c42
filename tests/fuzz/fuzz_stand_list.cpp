// libFuzzer target for the stand list. Each input is written to a file and read as a stand
// list; the reading must end, and a list it accepts must hold what its text says: every
// stand's id is a safe id found once, and a refused list holds no stands and names its file.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "input/stand_ids.h"
#include "stands/stand_list.h"

namespace {

std::string g_folder;
std::string g_path;

void RemoveFolder() {
  std::remove(g_path.c_str());
  rmdir(g_folder.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/grove-fuzz-list-XXXXXX";
  if (!mkdtemp(folder)) std::abort();
  g_folder = folder;
  g_path = g_folder + "/list.csv";
  std::atexit(RemoveFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size) {
  std::FILE* file = std::fopen(g_path.c_str(), "wb");
  if (!file) std::abort();
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  const grove::StandList list = grove::ReadStandList(g_path);
  if (!list.ok()) {
    if (!list.stands.empty()) std::abort();
    if (list.error.find(g_path) == std::string::npos) std::abort();
    return 0;
  }
  if (list.stands.empty()) std::abort();
  std::set<std::string> folded;
  for (const grove::Stand& stand : list.stands) {
    if (!grove::StandIdProblem(stand.id).empty()) std::abort();
    if (!folded.insert(grove::FoldedStandId(stand.id)).second) std::abort();
    if (!stand.trees.given() && !stand.repro.given()) std::abort();
    if (stand.id.find('\0') != std::string::npos) std::abort();
    for (const grove::StandAttribute& attribute : stand.attributes)
      if (attribute.value.find('\0') != std::string::npos) std::abort();
  }
  return 0;
}
