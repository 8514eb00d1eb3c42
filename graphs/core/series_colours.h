#pragma once
// The colour of each thing a chart can show: a major species, a species group or an individual
// species keeps its colour in every chart (White Oak is the same tan in the major species chart,
// as WHITE OAK among the individual species and as the white oak group), and no two series
// that can share a chart are hard to tell apart.

#include "graphs/core/dataset_colours.h"

namespace grove {

// The colours of member row `row` (from 1) of a grouping (kMaj, kSpp, kOak); grey for a row
// outside the grouping.
ColumnStyle SeriesColour(int grouping, int row);

// The distance of two colours as the eye sees it (CIE 1976 L*a*b*): below about 10, two
// columns side by side are hard to tell apart.
double ColourDistance(ChartColour a, ChartColour b);

}  // namespace grove
