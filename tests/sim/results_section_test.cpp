// The results section's shared blocks, which both model files write and read
// through this one writer and reader: what comes back, what a damaged or
// out-of-range section gives, and how hand-edited values are tamed. Each
// model file's own tests keep only what is its own (its gates, its blocks,
// what it does with the model when a section is kept out).

#include "sim/results_section.h"

#include "support/fixed_disk_space.h"
#include "support/recording_sink.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int kPops = 2;
constexpr int kSteps = 12;
constexpr int kMaxReplications = 50;
const std::string kFile = "model.mp";

// The arrays a model keeps for the shared blocks, and their views.
struct TRunArrays {
    SingleVector totalMean{kSteps}, totalStdDev{kSteps}, totalMin{kSteps}, totalMax{kSteps};
    SingleMatrix popMean{kPops, kSteps}, popStdDev{kPops, kSteps};
    IntMatrix popMin{kPops, kSteps}, popMax{kPops, kSteps};
    SingleVector occupancyMean{kSteps}, occupancyStdDev{kSteps}, occupancyMin{kSteps}, occupancyMax{kSteps};
    SingleVector localMean{kPops}, localStdDev{kPops}, localMin{kPops}, localMax{kPops};
    SingleVector replicationMin{kMaxReplications}, replicationMax{kMaxReplications},
        replicationFinal{kMaxReplications};
    TCrossingCounts extinctionTimes{}, explosionTimes{};

    template <class View>
    View ViewOf()
    {
        View r;
        r.populations = kPops;
        r.duration = kSteps;
        r.binWidth = 1;
        r.extinctionThreshold = 12;
        r.explosionThreshold = 480.5;
        r.totalMean = &totalMean, r.totalStdDev = &totalStdDev, r.totalMin = &totalMin, r.totalMax = &totalMax;
        r.popMean = &popMean, r.popStdDev = &popStdDev, r.popMin = &popMin, r.popMax = &popMax;
        r.occupancyMean = &occupancyMean, r.occupancyStdDev = &occupancyStdDev;
        r.occupancyMin = &occupancyMin, r.occupancyMax = &occupancyMax;
        r.localMean = &localMean, r.localStdDev = &localStdDev, r.localMin = &localMin, r.localMax = &localMax;
        r.replicationMin = &replicationMin, r.replicationMax = &replicationMax;
        r.replicationFinal = &replicationFinal;
        r.extinctionTimes = &extinctionTimes, r.explosionTimes = &explosionTimes;
        return r;
    }

    // Values as a completed run of `replications` leaves them, each
    // written exactly (whole numbers and halves).
    void Fill(int replications)
    {
        for (int t = 1; t <= kSteps; ++t) {
            totalMean[t] = 10.5f * static_cast<float>(t);
            totalStdDev[t] = 0.5f;
            totalMin[t] = static_cast<float>(t);
            totalMax[t] = static_cast<float>(10 * t);
            occupancyMean[t] = 1.5f;
            occupancyStdDev[t] = 0.25f;
            occupancyMin[t] = 0;
            occupancyMax[t] = kPops;
            for (int p = 1; p <= kPops; ++p) {
                popMean[p][t] = static_cast<float>(t * p) + 0.5f;
                popStdDev[p][t] = 2;
                popMin[p][t] = t * p;
                popMax[p][t] = 1000 * t + p;
            }
        }
        for (int p = 1; p <= kPops; ++p) {
            localMean[p] = 30.5f;
            localStdDev[p] = 3.5f;
            localMin[p] = 12;
            localMax[p] = kSteps;
        }
        for (int r = 1; r <= replications; ++r) {
            replicationMin[r] = static_cast<float>(r);
            replicationMax[r] = static_cast<float>(100 + 3 * r);
            replicationFinal[r] = static_cast<float>(50 + 2 * r);
        }
        for (int i = 1; i <= kCrossBins; ++i) {
            extinctionTimes[i] = static_cast<std::uint16_t>(i % 7);
            explosionTimes[i] = static_cast<std::uint16_t>(i % 5);
        }
    }
};

class SharedResultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDiskSpaceProvider({});
        written.Fill(5);
        const TStoredRun run{5, "12/10/2026", "09:49:11"};
        ASSERT_EQ(AppendSharedResults(written.ViewOf<TConstResultArrays>(), run, kFile, lines), 0);
        // The thresholds and the bin width come first; the section follows.
        ASSERT_EQ(lines[3], "Simulation results 12/10/2026 09:49:11");
        lines.erase(lines.begin(), lines.begin() + 3);
    }

    std::size_t IndexOf(const std::string& line) const
    {
        for (std::size_t k = 0; k < lines.size(); ++k)
            if (lines[k] == line) return k;
        ADD_FAILURE() << "no line " << line;
        return lines.size();
    }

    int Read(const std::vector<std::string>& section, const TResultsGate& gate = Gate())
    {
        TLineCursor cursor(section);
        loaded = false;
        return ReadSharedResults(read.ViewOf<TResultArrays>(), cursor, gate, kFile, run, loaded);
    }

    static TResultsGate Gate()
    {
        TResultsGate gate;
        gate.maxReplications = kMaxReplications;
        return gate;
    }

    RecordingSink sink;
    TRunArrays written, read;
    std::vector<std::string> lines;
    TStoredRun run;
    bool loaded = false;
};

}  // namespace

TEST_F(SharedResultsTest, WrittenSectionReadsBack)
{
    ASSERT_EQ(Read(lines), 0) << sink.BoxTexts();
    EXPECT_TRUE(loaded);
    EXPECT_EQ(run.replications, 5);
    EXPECT_EQ(run.dateText, "12/10/2026");
    EXPECT_EQ(run.timeText, "09:49:11");
    for (int t = 1; t <= kSteps; ++t) {
        EXPECT_EQ(read.totalMean[t], written.totalMean[t]);
        EXPECT_EQ(read.totalMax[t], written.totalMax[t]);
        EXPECT_EQ(read.occupancyStdDev[t], written.occupancyStdDev[t]);
        for (int p = 1; p <= kPops; ++p) {
            EXPECT_EQ(read.popMean[p][t], written.popMean[p][t]);
            EXPECT_EQ(read.popMax[p][t], written.popMax[p][t]);
        }
    }
    EXPECT_EQ(read.localMean[2], 30.5f);
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(read.replicationFinal[r], written.replicationFinal[r]);
    // The crossing lines the duration gives; the bins past them read as 0.
    const int crossLines = CrossingLineCount(kSteps, 1);
    for (int i = 1; i <= kCrossBins; ++i) {
        EXPECT_EQ(read.extinctionTimes[i], i <= crossLines ? written.extinctionTimes[i] : 0) << i;
        EXPECT_EQ(read.explosionTimes[i], i <= crossLines ? written.explosionTimes[i] : 0) << i;
    }
    // Nothing but a section: no results, and nothing said.
    EXPECT_EQ(Read({"-End of file-"}), 0);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(sink.boxes.empty()) << sink.BoxTexts();
}

// Whether the section is written is decided by the free space of the
// file's file system against what the section needs: none left after it,
// code 8 and the inputs only; less than a fifth to spare, or a size that
// cannot be had, a warning and the section.
TEST_F(SharedResultsTest, DiskSpaceDecidesWhetherTheSectionIsWritten)
{
    const long long needed = ResultsSpaceNeeded(3, 40, 10);
    EXPECT_EQ(needed, 20 * 40 * 5 + 16 * 3 + 12 * 10 + 300 + 8 * 5 + 1024);
    const long long ours = ResultsSpaceNeeded(kPops, kSteps, 5);
    const std::string noSpace = "Not enough disk space to save results. Only input data is saved.";
    const std::string little = "Available disk space may not be enough to save results.  Please wait ....";
    const struct {
        long long freeBytes, totalBytes;
        int code;
        std::string warning;
    } cases[] = {
        {0, 1'000'000'000, 8, noSpace},
        {ours, 1'000'000'000, 8, noSpace},
        {ours + ours / 10, 1'000'000'000, 0, little},
        {0, 0, 0, little},  // size unknown
        {ours * 10, 1'000'000'000, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.freeBytes);
        FixDiskSpace(c.freeBytes, c.totalBytes);
        sink.boxes.clear();
        std::vector<std::string> out;
        EXPECT_EQ(AppendSharedResults(written.ViewOf<TConstResultArrays>(), {5, "12/10/2026", "09:49:11"}, kFile,
                                      out),
                  c.code);
        // The thresholds and the bin width always; the section only with room.
        ASSERT_GE(out.size(), 3u);
        EXPECT_EQ(out[0], "12.0");
        EXPECT_EQ(out.size() > 3, c.code == 0);
        if (c.warning.empty())
            EXPECT_TRUE(sink.boxes.empty()) << sink.BoxTexts();
        else
            EXPECT_TRUE(sink.HasBox(c.warning)) << sink.BoxTexts();
    }
    SetDiskSpaceProvider({});
}

// A damaged section is code 6, one beyond what the file or the gates allow
// 9 (replications) or 10 (duration); the results are never loaded.
TEST_F(SharedResultsTest, DamagedOrOutOfRangeSectionsLoadNothing)
{
    const std::size_t cross = IndexOf("Time to cross");
    const std::string damaged = "Error in loading results from file: " + kFile;
    const std::string tooMany = "Only input data can be loaded (too many replications)";
    const std::string tooLong = "Only input data can be loaded (duration too large)";
    TResultsGate badReplications = Gate(), badDuration = Gate(), lowMaximum = Gate();
    badReplications.replicationsValid = false;
    badDuration.durationValid = false;
    lowMaximum.maxReplications = 4;
    const struct {
        const char* what;
        std::function<void(std::vector<std::string>&)> edit;
        TResultsGate gate;
        int code;
        std::string message;
    } cases[] = {
        {"negative replications", [](auto& l) { l[1] = "-4 replications"; }, Gate(), 6, damaged},
        {"replications not whole", [](auto& l) { l[1] = "2.5 replications"; }, Gate(), 6, damaged},
        {"replications not a number", [](auto& l) { l[1] = "nan replications"; }, Gate(), 6, damaged},
        {"letters in a value", [](auto& l) { l[4] = "1 x 2 3"; }, Gate(), 6, damaged},
        {"a line short of values", [](auto& l) { l[5] = "1 2 3"; }, Gate(), 6, damaged},
        {"cut in the occupancy", [&](auto& l) { l.resize(IndexOf("Occupancy") + 3); }, Gate(), 6, damaged},
        {"cut in the crossings", [&](auto& l) { l.resize(cross + 10); }, Gate(), 6, damaged},
        {"cut after the heading", [](auto& l) { l.resize(1); }, Gate(), 6, damaged},
        {"more replications than the arrays hold", [](auto& l) { l[1] = "2000 replications"; }, Gate(), 9, tooMany},
        {"1e308 replications", [](auto& l) { l[1] = "1e308 replications"; }, Gate(), 9, tooMany},
        {"more replications than configured", [](auto&) {}, lowMaximum, 9, tooMany},
        {"replications line out of range", [](auto&) {}, badReplications, 9, tooMany},
        {"duration line out of range", [](auto&) {}, badDuration, 10, tooLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> edited = lines;
        c.edit(edited);
        sink.boxes.clear();
        EXPECT_EQ(Read(edited, c.gate), c.code);
        EXPECT_FALSE(loaded);
        EXPECT_TRUE(sink.HasBox(c.message)) << sink.BoxTexts();
    }
}

// Hand-edited values that would otherwise mislead later results: the
// replication values are sorted, counts kept within their integer types.
TEST_F(SharedResultsTest, HandEditedValuesAreTamed)
{
    lines[IndexOf("Min.  Max.  Ter.") + 1] = "90 5 700";
    lines[IndexOf("Pop. 2") + 1] = "1 1 -9000000000000 9000000000000";
    lines[IndexOf("Time to cross") + 1] = "1000000 -5";
    ASSERT_EQ(Read(lines), 0) << sink.BoxTexts();
    EXPECT_TRUE(loaded);
    const float mins[] = {2, 3, 4, 5, 90};
    const float maxs[] = {5, 106, 109, 112, 115};
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(read.replicationMin[r], mins[r - 1]);
        EXPECT_EQ(read.replicationMax[r], maxs[r - 1]);
    }
    EXPECT_EQ(read.replicationFinal[5], 700.0f);
    EXPECT_EQ(read.popMin[2][1], std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(read.popMax[2][1], std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(read.extinctionTimes[1], 65535);
    EXPECT_EQ(read.explosionTimes[1], 0);
}
