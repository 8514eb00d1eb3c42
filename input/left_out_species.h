#pragma once
// Sums of the records that a reader leaves out because their species code is not in the
// species table: what the stand loses, by code.

#include <cmath>
#include <unordered_map>
#include <vector>

#include "input/readers.h"

namespace grove {

class LeftOutSpeciesSums {
 public:
  // One record of `code`. It stands for `expansion` trees per acre, or, when that is 0, one
  // tree on the file's plots; `dbh` in inches, NaN for a record without one (reproduction).
  void Add(int code, double expansion, double dbh) {
    const auto [found, added] = index_.try_emplace(code, sums_.size());
    if (added) sums_.push_back({code});
    Sums& sums = sums_[found->second];
    ++sums.records;
    const double basal = std::isnan(dbh) ? 0.0 : 0.005454 * (dbh * dbh);
    if (expansion > 0.0) {
      sums.expanded += expansion;
      sums.expandedBasal += basal * expansion;
    } else {
      sums.plain += 1.0;
      sums.plainBasal += basal;
    }
    sums.anyDbh = sums.anyDbh || !std::isnan(dbh);
  }

  // Per acre, in the order the codes first came; `area` is the file's total plot area.
  std::vector<LeftOutSpecies> PerAcre(double area) const {
    std::vector<LeftOutSpecies> result;
    result.reserve(sums_.size());
    for (const Sums& sums : sums_) {
      const double plainShare = sums.plain > 0.0 ? sums.plain / area : 0.0;
      const double plainBasal = sums.plain > 0.0 ? sums.plainBasal / area : 0.0;
      result.push_back({sums.code, sums.records, sums.expanded + plainShare,
                        sums.anyDbh ? sums.expandedBasal + plainBasal : NAN});
    }
    return result;
  }

 private:
  struct Sums {
    int code = 0;
    int records = 0;
    double expanded = 0.0, expandedBasal = 0.0;  // records with their own expansion
    double plain = 0.0, plainBasal = 0.0;        // records of the file's plots
    bool anyDbh = false;
  };
  std::unordered_map<int, std::size_t> index_;
  std::vector<Sums> sums_;
};

}  // namespace grove
