#include "sim/live_chart_range.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

SingleVector Values(const std::vector<float>& values)
{
    SingleVector v;
    v.Allocate(static_cast<int>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
        v[static_cast<int>(i) + 1] = values[i];
    return v;
}

}  // namespace

// The range the programs scale their live charts to; they differ only where
// the highest total is 0: one centres the axis on 0, the other goes 1 up from
// the bottom found (which, with no replication completed, is far up).
TEST(LiveChartRange, EachProgramsRangeIncludingFlatOnes)
{
    struct Case {
        const char* what;
        std::vector<float> minima, maxima;
        int completed;
        TFlatLiveRange flat;
        double bottom, top;
    } cases[] = {
        {"a spread", {520, 480, 610}, {900, 1000, 700}, 3, TFlatLiveRange::AroundZero, 300, 1200},
        {"a spread", {520, 480, 610}, {900, 1000, 700}, 3, TFlatLiveRange::OneAboveBottom, 300, 1200},
        {"only the completed count", {520, 480, 10}, {900, 1000, 5000}, 2, TFlatLiveRange::AroundZero, 300, 1200},
        {"every total 0", {0, 0}, {0, 0}, 2, TFlatLiveRange::AroundZero, -0.1, 0.1},
        {"every total 0", {0, 0}, {0, 0}, 2, TFlatLiveRange::OneAboveBottom, 0, 1},
        {"none completed", {0}, {0}, 0, TFlatLiveRange::AroundZero, -0.1, 0.1},
        {"none completed", {0}, {0}, 0, TFlatLiveRange::OneAboveBottom, 1717986900, 1717986901},
        {"a highest of 1e9 or more as it is", {1234567}, {2e9f}, 1, TFlatLiveRange::AroundZero, 987600, 2e9},
    };
    for (const Case& c : cases) {
        TScaleInfo settings;
        const TLiveChartRange range =
            ScaleLiveChart(settings, 40, Values(c.minima), Values(c.maxima), c.completed, c.flat);
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(range.bottom, c.bottom);
        EXPECT_DOUBLE_EQ(range.top, c.top);
        EXPECT_DOUBLE_EQ(settings.YMinimum, c.bottom);
        EXPECT_DOUBLE_EQ(settings.YMaximum, c.top);
        EXPECT_DOUBLE_EQ(settings.XMaximum, 40);
    }
}
