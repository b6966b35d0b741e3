#pragma once
// What the reader (multi/model_file_read.cpp) and the writer
// (multi/model_file_write.cpp) of the unstructured engine's model file both
// know of its layout: the end line, the heading of the results section, the
// length of a parameter text, and the model's arrays as the shared results
// section reads and writes them.

#include "multi/model_data.h"
#include "sim/file_text.h"
#include "sim/results_section.h"

#include <algorithm>
#include <string>
#include <type_traits>

namespace multi {

inline constexpr const char* kEndOfFile = "-End of file-";
inline constexpr const char* kResultsHeading = "Simulation results";
inline constexpr std::size_t kResultsHeadingLength = 18;

inline std::string CutParameter(const std::string& text) { return Cut(text, kParameterTextLength); }

// The arrays of the last run for the results section.
template <class Model>
TResultArraysOf<std::is_const_v<Model>> ResultArrays(Model& m)
{
    TResultArraysOf<std::is_const_v<Model>> r;
    r.populations = std::min<int>(m.PopCount, m.MaxPops);
    r.duration = m.Duration;
    r.binWidth = m.TimeBinWidth;
    r.extinctionThreshold = m.ExtinctionThreshold;
    r.explosionThreshold = m.ExplosionThreshold;
    r.totalMean = &m.TotalMean;
    r.totalStdDev = &m.TotalStdDev;
    r.totalMin = &m.TotalMin;
    r.totalMax = &m.TotalMax;
    r.popMean = &m.PopMean;
    r.popStdDev = &m.PopStdDev;
    r.popMin = &m.PopMin;
    r.popMax = &m.PopMax;
    r.occupancyMean = &m.OccupancyMean;
    r.occupancyStdDev = &m.OccupancyStdDev;
    r.occupancyMin = &m.OccupancyMin;
    r.occupancyMax = &m.OccupancyMax;
    r.localMean = &m.LocalOccupancyMean;
    r.localStdDev = &m.LocalOccupancyStdDev;
    r.localMin = &m.LocalOccupancyMin;
    r.localMax = &m.LocalOccupancyMax;
    r.replicationMin = &m.ReplicationMin;
    r.replicationMax = &m.ReplicationMax;
    r.replicationFinal = &m.ReplicationFinal;
    r.extinctionTimes = &m.ExtinctionTimes;
    r.explosionTimes = &m.ExplosionTimes;
    return r;
}

}  // namespace multi
