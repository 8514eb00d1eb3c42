#pragma once
// The chart of the STAND OUTLOOK page and the stand report: the stocking of the species groups
// in one stacked column per period, the preharvest overstory and the regeneration of years 10
// and 21, in the colours of the graph page's species group charts.

#include "graphs/core/chart_figure.h"
#include "model/outlook.h"

namespace grove {

// No labels when the outlook has no period with stocking.
ChartFigure OutlookChart(const Outlook& outlook);

// The year-21 combined stocking chart by species group, as the graph page draws it; no labels
// unless the current run computed its advanced reproduction.
ChartFigure Year21CombinedChart(const Model& model);

}  // namespace grove
