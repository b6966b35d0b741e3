/*
 * Turns a quantity's running sums over the replications into stored mean, SD, minimum and maximum,
 * and maps first-crossing steps to histogram bins. MeanAndSd does the arithmetic; both Store
 * functions call it through StoreMeanSd. They write the minimum and maximum only when there are
 * fewer than two replications.
 */
#include "sim/run_moments.h"

#include "core/model_records.h"
#include "sim/counts.h"

#include <algorithm>
#include <cmath>

namespace {

// Writes mean and SD of one quadruple; returns whether the variance was lost.
bool StoreMeanSd(const TMoments& m, int replications, float& meanSlot, float& sdSlot)
{
    const TMeanSd r = MeanAndSd(m, replications);
    meanSlot = static_cast<float>(r.mean);
    sdSlot = static_cast<float>(r.sd);
    return r.roundOff;
}

}  // namespace

std::int32_t SingleReplicationCount(double value)
{
    // The value itself, within the count limit.
    if (!(value < kCountLimit)) return static_cast<std::int32_t>(kCountLimit);
    if (value <= -kCountLimit) return -static_cast<std::int32_t>(kCountLimit);
    return static_cast<std::int32_t>(std::nearbyint(value));
}

TMeanSd MeanAndSd(const TMoments& m, int replications)
{
    TMeanSd r;
    const double n = replications;
    if (replications < 2) {
        // With one replication dsum is 0 and this gives ref; with none it gives 0 + dsum.
        r.mean = n * m.ref + m.dsum;  // the value itself, or 0 without any
        return r;
    }
    // Example: values 10, 12, 14 give ref 10, dsum 6 and dsq 20. Then m2 = 12, the SD is sqrt(8 /
    // 2) = 2 and the mean is 12.
    const double m2 = m.dsum * m.dsum / n;
    if (m2 >= 0.0 && m.dsq >= m2)
        r.sd = std::sqrt((m.dsq - m2) / (n - 1.0));
    else
        r.roundOff = true;
    r.mean = m.ref + m.dsum / n;
    return r;
}

bool StoreCountStatistics(const TMoments& m, int replications, float& mean, float& sd, std::int32_t& min,
                          std::int32_t& max)
{
    const bool lost = StoreMeanSd(m, replications, mean, sd);
    if (replications < 2)
        min = max = SingleReplicationCount(MeanAndSd(m, replications).mean);
    return lost;
}

bool StoreSingleStatistics(const TMoments& m, int replications, float& mean, float& sd, float& min, float& max)
{
    const bool lost = StoreMeanSd(m, replications, mean, sd);
    if (replications < 2)
        min = max = mean;
    return lost;
}

std::uint8_t CrossingBinWidth(std::int32_t duration)
{
    if (duration <= kCrossBins) return 1;
    // Example: duration 120 gives (120 + 49) / 50 = 3; duration 13000 gives 260, which is capped
    // at 255.
    const std::int32_t width = (duration + kCrossBins - 1) / kCrossBins;
    return static_cast<std::uint8_t>(std::min<std::int32_t>(width, 255));
}

int CrossingBin(std::int32_t t, int width)
{
    const long long w = std::max(width, 1);
    // Example: width 3 and t = 7 give bin 3. A step of 0 or less gives bin 0 or below, which is
    // clamped to 1.
    const long long bin = (static_cast<long long>(t) + w - 1) / w;
    return static_cast<int>(std::clamp<long long>(bin, 1, kCrossBins));
}
