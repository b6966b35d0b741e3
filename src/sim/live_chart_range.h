#pragma once
// The live trajectory chart of a run window, as both run windows that have
// one draw it: while the replications go on, each replication's total
// abundance is drawn as one line. The axes are set once per run, when the
// first drawn replication starts, from the replications completed by then.

#include "chart/scale_info.h"
#include "core/one_based.h"

// The replication whose start sets the axes: four completed replications
// give the range a fair share of the run's spread.
inline constexpr int kLiveChartFirstReplication = 5;

// What the range becomes where the highest total is 0 (every completed
// replication at 0, or none completed), since a flat axis cannot be drawn.
enum class TFlatLiveRange {
    AroundZero,      // -0.1 to 0.1
    OneAboveBottom,  // the bottom as found, the top 1 above it
};

struct TLiveChartRange {
    double bottom = 0;
    double top = 0;
};

// Fills `settings` with the live chart's titles and axes: time steps 0 to
// `duration` across, and up from 80 % of the lowest of the first `completed`
// replication minima, down to whole hundreds, to 120 % of the highest of the
// maxima (a highest of 1e9 or more as it is); a flat range as `flat` says.
// Returns that range.
TLiveChartRange ScaleLiveChart(TScaleInfo& settings, int duration, const SingleVector& minima,
                               const SingleVector& maxima, int completed, TFlatLiveRange flat);
