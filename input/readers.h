#pragma once
// Readers of the tree plot file and the advanced reproduction plot file.
//
// A reader either returns every record of the file or one error that names the file, the line,
// the field and the text found. Records whose species code is not in the species table are
// left out of the records and reported as unknown codes; their plots still count.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

#include "input/record_pieces.h"
#include "input/records.h"

namespace grove {

// The records of one species code that a reader left out (the code is not in the species
// table), and the trees or stems per acre and basal area per acre they stood for (basal area
// only for trees).
struct LeftOutSpecies {
  int code = 0;
  int records = 0;
  double stemsPerAcre = 0.0;
  double basalAreaPerAcre = 0.0;
};

// A big file whose records are not held: they are read again, piece by piece, while the
// projections walk them. Each walk is a reading of the file of its own.
template <class Record>
class RecordSource {
 public:
  virtual ~RecordSource() = default;
  // A walk of `walkers` walkers, each of which takes every piece (each on a thread of its
  // own); `threads` threads take the pieces apart, and `prepare` runs over the records of
  // each piece before any walker sees them: it puts the records it keeps first, in their
  // order, and returns how many; the others are the piece's leftOut. The walk's Error()
  // tells of a file that is no longer the one that was read.
  using Prepare = std::function<std::size_t(std::span<Record>)>;
  virtual std::unique_ptr<RecordPieces<Record>> Walk(int walkers, int threads,
                                                     Prepare prepare) = 0;
};

template <class Record>
struct PlotFile {
  std::vector<Record> records;  // known species only, in file order; see `source`
  // Set instead of `records` for a file read with ReadSplit::holdRecords false: the records
  // are read again as the projections walk them; `sourceRecords` of them.
  std::shared_ptr<RecordSource<Record>> source;
  std::size_t sourceRecords = 0;
  // Trees or stems per acre of each record, when the inventory says so itself (nested plots of
  // a forest inventory): one per record, in the same order. Empty for a file: each record is
  // one tree or stem on the file's plots, 1 / the total plot area.
  std::vector<double> expansions;
  int plotCount = 0;
  double totalPlotArea = 0.0;          // acres; each run of lines of one plot counted once
  int unknownRecordCount = 0;          // records left out for an unknown species code
  std::vector<int> unknownCodes;       // distinct unknown codes, in order of first appearance
  std::vector<LeftOutSpecies> leftOutSpecies;  // one per unknown code, in the same order
  std::string error;                   // empty when the file was read
  bool ok() const { return error.empty(); }
  // The records of known species, held or not.
  std::size_t recordCount() const { return source ? sourceRecords : records.size(); }
};

using TreePlotFile = PlotFile<TreeRecord>;
using ReproPlotFile = PlotFile<ReproRecord>;

// A reader asked to stop by `stop` gives up early with kStoppedReading as its error; a look at
// a file in the background stops so once the user names another file.
inline constexpr const char* kStoppedReading = "reading was stopped";

// How a reader may spread a big file over threads: a regular file of at least `fromBytes`
// bytes is cut into pieces of whole lines of about `pieceBytes` bytes, taken apart on
// `threads` threads. The records, the plots and every message are the same as on one thread.
// Without holdRecords such a file's records are not kept (PlotFile::source), so that the
// memory of a run does not grow with the file; it is then read in pieces on one thread too.
struct ReadSplit {
  int threads = 1;
  std::uint64_t fromBytes = std::uint64_t{4} << 20;
  std::size_t pieceBytes = std::size_t{1} << 17;
  bool holdRecords = true;
};

TreePlotFile ReadTreePlotFile(const std::string& path, std::stop_token stop = {});
TreePlotFile ReadTreePlotFile(const std::string& path, std::stop_token stop, ReadSplit split);

// Also creates (or empties) kErrorLogName in the working directory; nothing is written into it.
// A file of a header line and no stems is read, without records and plots; a link in the
// place of kErrorLogName is an error.
inline constexpr const char* kErrorLogName = "error.log";
ReproPlotFile ReadReproPlotFile(const std::string& path, std::stop_token stop = {});
ReproPlotFile ReadReproPlotFile(const std::string& path, std::stop_token stop, ReadSplit split);
// The same reading without touching kErrorLogName: for a look at the file before a run, which
// must not empty a file that the user may have named for something else.
ReproPlotFile ReadReproPlotFileOnly(const std::string& path, std::stop_token stop = {});
ReproPlotFile ReadReproPlotFileOnly(const std::string& path, std::stop_token stop, ReadSplit split);

// Creates or empties kErrorLogName, as ReadReproPlotFile does before it reads; the error when
// kErrorLogName is a link, else empty.
std::string EmptyErrorLog();

// The error when kErrorLogName is `what` ("a link to another file").
std::string ErrorLogLinkError(const char* what);

// The run's warning about an advanced reproduction plot file without stems.
std::string NoStemsWarning(const std::string& path);

}  // namespace grove

namespace grove {

// The run's warning about left-out records, e.g.
// "trees.txt: 2 records with a species code not in the species table were left out (codes 693, 7)";
// empty when every code was known.
std::string UnknownSpeciesWarning(const std::string& path, int unknownRecordCount,
                                  const std::vector<int>& unknownCodes);

}  // namespace grove
