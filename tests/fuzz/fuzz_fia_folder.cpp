// libFuzzer target for a folder of FIA tables. An input is the text of PLOT.csv, COND.csv,
// TREE.csv and SEEDLING.csv, in this order, separated by lines "~~~~". The tables are read
// twice: whole, and as a run reads them (looked through once, then each condition's rows read
// again from where they were found). The reading must end, and both must give the same
// error or the same stands with the same records.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fia/fia_sources.h"
#include "fia/fia_stands.h"
#include "fia/fia_tables.h"

namespace {

// The order is the order of the sections in an input: section i is written to kFiles[i], so
// reordering the names gives existing inputs another meaning.
const char* const kFiles[] = {"PLOT.csv", "COND.csv", "TREE.csv", "SEEDLING.csv"};
std::string g_folder;

// Runs at exit. The files go first because rmdir removes only an empty folder.
void RemoveFolder() {
  for (const char* file : kFiles) std::remove((g_folder + "/" + file).c_str());
  rmdir(g_folder.c_str());
}

// Mode "wb" cuts an existing file to nothing, so no text of the previous input remains, and keeps
// line ends as the input has them.
void Write(const std::string& path, std::string_view text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) std::abort();
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

// The sizes are compared first, which keeps memcmp and the loop below within both files. The
// expansions must agree bit for bit, so 0.0 and -0.0 count as different.
template <class Record>
void ExpectSame(const grove::PlotFile<Record>& a, const grove::PlotFile<Record>& b) {
  if (a.records.size() != b.records.size() || a.plotCount != b.plotCount ||
      a.unknownRecordCount != b.unknownRecordCount || a.expansions.size() != b.expansions.size() ||
      std::memcmp(a.expansions.data(), b.expansions.data(),
                  a.expansions.size() * sizeof(double)) != 0)
    std::abort();
  for (std::size_t i = 0; i < a.records.size(); ++i) {
    const Record& x = a.records[i];
    const Record& y = b.records[i];
    if (x.column1 != y.column1 || x.column2 != y.column2 || x.column3 != y.column3 ||
        x.plotNumber != y.plotNumber || x.speciesCode != y.speciesCode)
      std::abort();
  }
}

// Order counts, and lists of different lengths are unequal, since std::equal is given both ends.
bool SameNotes(const std::vector<grove::StandNote>& a, const std::vector<grove::StandNote>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const grove::StandNote& x, const grove::StandNote& y) {
                      return x.kind == y.kind && x.side == y.side && x.code == y.code &&
                             x.records == y.records && x.message == y.message;
                    });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A writable array, because mkdtemp puts the name it made in place of the X's.
  char folder[] = "/tmp/grove-fuzz-fia-XXXXXX";
  if (!mkdtemp(folder)) std::abort();
  g_folder = folder;
  std::atexit(RemoveFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  // With "a\n~~~~\nb", cut is 2: PLOT.csv gets "a\n", COND.csv gets "b", and the last two files
  // are written empty. The fourth section takes all that is left, further separators included.
  for (std::size_t i = 0; i < 4; ++i) {
    const std::size_t cut = i < 3 ? rest.find("~~~~\n") : std::string_view::npos;
    Write(g_folder + "/" + kFiles[i], rest.substr(0, cut));
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 5);
  }

  std::string error;
  std::unique_ptr<grove::FiaSource> source = grove::OpenFiaFolder(g_folder, error);
  if (!source) std::abort();
  const grove::FiaTables whole = grove::ReadFiaTables(*source);
  // Both ways of building stands get these same options, so a difference between them cannot come
  // from the settings.
  grove::FiaStandOptions options;
  options.defaultAge = 50;
  options.defaultSiteIndex = 60;
  const grove::FiaTableIndex index = grove::IndexFiaTables(
      *source, [&](const grove::FiaPlot& plot, const grove::FiaCondition& condition) {
        return grove::PassesFiaFilters(plot, condition, options.filters);
      });
  // Errors are compared before the early return: a refused input passes only if both readings
  // refuse it with the same text.
  if (whole.error != index.tables.error) std::abort();
  if (!whole.ok()) return 0;

  const std::vector<grove::FiaStand> stands = grove::BuildFiaStands(whole, options);
  // From here w stands for one stand in three lists: stands, index.conditions (positions in
  // index.tables.conditions) and index.rows.
  if (stands.size() != index.conditions.size()) std::abort();
  for (std::size_t w = 0; w < stands.size(); ++w) {
    const grove::FiaCondition& condition = index.tables.conditions[index.conditions[w]];
    const grove::FiaPlot* plot = nullptr;
    // The loop doesn't stop at a match, so of several plots with the same cn the last is used.
    for (const grove::FiaPlot& candidate : index.tables.plots)
      if (candidate.cn == condition.pltCn) plot = &candidate;
    if (!plot) std::abort();
    std::vector<grove::FiaTree> trees;
    std::vector<grove::FiaSeedling> seedlings;
    if (!grove::ReadConditionRows(*source, index.rows[w], {condition.pltCn, condition.condid},
                                  trees, seedlings, error))
      std::abort();
    // These point into trees, which must not grow or go away before BuildFiaStand returns.
    std::vector<const grove::FiaTree*> treeRows;
    for (const grove::FiaTree& tree : trees) treeRows.push_back(&tree);
    std::vector<const grove::FiaSeedling*> seedlingRows;
    for (const grove::FiaSeedling& seedling : seedlings) seedlingRows.push_back(&seedling);
    const grove::FiaStand made =
        grove::BuildFiaStand(*plot, condition, treeRows, seedlingRows, options);
    const grove::FiaStand& expected = stands[w];
    // A prefix test: a made id "7" passes against "7" or "7-2", so the id built from the whole
    // tables may have a longer ending.
    if (expected.id.rfind(made.id, 0) != 0 || made.error != expected.error ||
        !SameNotes(made.warnings, expected.warnings))
      std::abort();
    ExpectSame(made.trees, expected.trees);
    ExpectSame(made.repro, expected.repro);
  }
  return 0;
}
