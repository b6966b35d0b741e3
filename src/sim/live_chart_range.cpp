/*
 * Scans the completed replications' minima and maxima, turns them into the live chart's vertical
 * range and writes that range and the titles into the scale settings. The loop is 1-based and
 * stops at the smallest of the completed count and the two vector lengths.
 */
#include "sim/live_chart_range.h"

#include "chart/result_writers.h"
#include "sim/counts.h"

#include <algorithm>
#include <cmath>

TLiveChartRange ScaleLiveChart(TScaleInfo& settings, int duration, const SingleVector& minima,
                               const SingleVector& maxima, int completed, TFlatLiveRange flat)
{
    // No total is above the largest count, so the first minimum replaces it.
    double lowest = kLargestAbundance;
    double highest = 0;
    const int n = std::min({completed, minima.Count(), maxima.Count()});
    for (int r = 1; r <= n; ++r) {
        lowest = std::min<double>(lowest, minima[r]);
        highest = std::max<double>(highest, maxima[r]);
    }
    TLiveChartRange range;
    // Example: a lowest of 1234 gives 987.2, cut to 900; a highest of 500 gives a top of 600.
    range.bottom = std::trunc(lowest * 0.8 * 0.01) * 100;
    range.top = highest < 1e9 ? highest * 1.2 : highest;
    switch (flat) {
    case TFlatLiveRange::AroundZero:
        if (range.top == 0) {
            range.bottom = -0.1;
            range.top = 0.1;
        }
        break;
    case TFlatLiveRange::OneAboveBottom:
        if (range.top < range.bottom + 1)
            range.top = range.bottom + 1;
        break;
    }
    MakeScaleInfo(settings, "Trajectories", "T I M E", "T O T A L     A B U N D A N C E", 0, range.bottom, duration,
                  range.top);
    return range;
}
