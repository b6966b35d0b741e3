/*
 * Checks how the four distance-function parameters of a three-population model are edited. The
 * fixture builds both matrices with UpdateDistanceMatrices and clears InputsChanged, and only then
 * saves the snapshot, so each test starts with matrices that agree with the function texts.
 * MarkDistanceChanges compares an edit with the snapshot's parameters. StoreDistanceParameters
 * writes the texts, with a point as decimal mark and untouched texts kept as typed.
 * TrimTrailingZeros and TextDecimals are shared switches that the tests set and put back.
 */
#include "multi/distance_editing.h"

#include "core/str_utilx.h"
#include "multi/distance_matrices.h"
#include "support/number_switches.h"
#include "support/recording_sink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace multi;

namespace {

// Three populations at the corners of a 3-4-5 triangle with both matrices
// made from their functions.
class DistanceEditingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AllocateModel(m, TMultiLimits{});
        m.PopCount = 3;
        // With points (0,0), (30,0) and (0,40), the three distances are 30, 40 and 50, so each
        // pair of populations has its own distance.
        const char* places[][2] = {{"0", "0"}, {"30", "0"}, {"0", "40"}};
        for (int i = 1; i <= 3; ++i) {
            m.Populations[i].XText = places[i - 1][0];
            m.Populations[i].YText = places[i - 1][1];
        }
        m.DistanceFunctions = {"0.150", "20", "100", "0.5"};
        UpdateDistanceMatrices(m);
        // Cleared before the snapshot, so a test can tell whether a later call sets it again.
        m.InputsChanged = false;
        SaveDistanceSnapshot(m, snapshot);
        TrimTrailingZeros = true;
    }
    void TearDown() override { TrimTrailingZeros = false; }

    // The matrices as the functions give them for the model's texts.
    TMultiModel Expected() const
    {
        // Recomputed with Calc_Matr from the texts m holds at the time of the call, so after an
        // edit the reference follows the edited texts.
        TMultiModel e = m;
        Calc_Matr(e, 'M');
        Calc_Matr(e, 'C');
        return e;
    }

    static std::vector<float> Entries(const TMultiModel& model)
    {
        std::vector<float> all;
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j) {
                all.push_back(model.DispersalMatrix[i][j]);
                // Only the lower triangle of the correlation matrix, diagonal included, is
                // compared.
                if (j <= i) all.push_back(model.CorrelationMatrix[i][j]);
            }
        return all;
    }

    TMultiModel m;
    TDistanceSnapshot snapshot;
    RecordingSink sink;
};

}  // namespace

TEST_F(DistanceEditingTest, TheSnapshotPutsBackTextsMatricesAndFlags)
{
    const TMultiModel before = m;
    m.DistanceFunctions = {"1", "2", "3", "0.9"};
    m.DispersalMatrix.Fill(0.7f);
    m.CorrelationMatrix.Fill(0.2f);
    m.DispersalUpToDate = false;
    m.CorrelationFromFunction = false;
    // Every text, both matrices and two flags were spoiled above, and the restore must undo all of
    // them.
    RestoreDistanceSnapshot(m, snapshot);
    EXPECT_EQ(Entries(m), Entries(before));
    EXPECT_EQ(m.DistanceFunctions.MaxDispersalRateText, "0.150");
    EXPECT_EQ(m.DistanceFunctions.CorrelationAt100Text, "0.5");
    EXPECT_TRUE(m.DispersalUpToDate && m.CorrelationUpToDate && m.DispersalFromFunction &&
                m.CorrelationFromFunction);
}

TEST_F(DistanceEditingTest, EachChangedFunctionMarksTheResultsAndRefillsItsOwnMatrix)
{
    struct Case {
        const char* name;
        TDistanceValues edited;
        bool changed;
        bool dispersalRefilled;
        bool correlationRefilled;
    };
    const Case cases[] = {
        {"nothing", {20, 100, 0.15, 0.5}, false, false, false},
        {"the average distance", {10, 100, 0.15, 0.5}, true, true, false},
        {"the rate", {20, 100, 0.25, 0.5}, true, true, false},
        {"the correlation only", {20, 100, 0.15, 0.8}, true, false, true},
    };
    for (const Case& c : cases) {
        // Rebuilds the model and the snapshot for each case, so one case's edit does not carry
        // into the next.
        SetUp();
        // Entries that show whether a matrix was refilled.
        m.DispersalMatrix[2][1] = 0.99f;
        m.CorrelationMatrix[2][1] = 0.01f;
        // A view has written the edited values already: the comparison is
        // with the snapshot.
        StoreDistanceParameters(m, snapshot.Parameters, c.edited);
        MarkDistanceChanges(m, snapshot.Parameters, c.edited);
        StoreDistanceParameters(m, snapshot.Parameters, c.edited);
        EXPECT_EQ(m.InputsChanged, c.changed) << c.name;
        const TMultiModel e = Expected();
        EXPECT_EQ(m.DispersalMatrix[2][1] == e.DispersalMatrix[2][1], c.dispersalRefilled) << c.name;
        EXPECT_EQ(m.CorrelationMatrix[2][1] == e.CorrelationMatrix[2][1], c.correlationRefilled) << c.name;
        // This holds even for "nothing", where neither matrix was refilled.
        EXPECT_TRUE(m.DispersalUpToDate && m.CorrelationUpToDate) << c.name;
    }
}

TEST_F(DistanceEditingTest, TextsUseAPointInAnyLocaleAndUntouchedTextsStay)
{
    TLocaleFormat comma;
    comma.decimalPoint = ",";
    SetLocaleFormat(comma);
    StoreDistanceParameters(m, snapshot.Parameters, {12.5, 100, 0.15, 0.75});
    const DistanceFunctionsType stored = m.DistanceFunctions;
    const TDistanceValues read = DistanceValues(stored);
    // The default format is set back before the checks, so a failing check cannot leave the comma
    // format for later tests.
    SetLocaleFormat(TLocaleFormat{});
    EXPECT_EQ(stored.AvgDispersalDistanceText, "12.5");
    EXPECT_EQ(stored.CorrelationAt100Text, "0.75");
    // Values equal to the snapshot's keep their texts as typed.
    EXPECT_EQ(stored.MaxDispersalRateText, "0.150");
    EXPECT_EQ(stored.MaxDispersalDistanceText, "100");
    EXPECT_EQ(read.AvgDispersalDistance, 12.5);

    // Wide number formats still fit ten characters.
    TextDecimals = 9;
    TrimTrailingZeros = false;
    // Nine decimals are asked for, yet the text has eight characters, within the ten of a field.
    EXPECT_EQ(DistanceParameterText(32767.25), "32767.25");
    // A tiny distance is kept as the field shows it, without an exponent.
    EXPECT_EQ(DistanceParameterText(0.0000001), "0.0000001");
    // TearDown clears only TrimTrailingZeros, so the test sets TextDecimals back itself.
    TextDecimals = 4;
}

TEST_F(DistanceEditingTest, AStoredParameterIsTheValueGivenWhateverTheDisplayDecimals)
{
    // Every value an edit takes (a text of at most 10 characters) is kept
    // as that very number, under any number-display setting; a tiny
    // distance never becomes 0, which would turn dispersal off.
    const double values[] = {8.1234567, 0.12345678, 0.0000001, 32767.1234, 0.001, 20, 0};
    struct Display {
        int decimals;
        bool trim;
    };
    const Display displays[] = {{0, false}, {2, true}, {6, true}, {6, false}, {9, false}};
    const KeptNumberSwitches kept;
    for (const double value : values) {
        // The text is taken once under the fixture's settings and compared under every display, so
        // the stored text must not depend on TextDecimals or TrimTrailingZeros.
        const std::string first = DistanceParameterText(value);
        for (const Display& d : displays) {
            TextDecimals = d.decimals;
            TrimTrailingZeros = d.trim;
            // The value goes into both distances and the correlation, while the rate stays 0.15.
            // Exact equality when read back shows, for example, that 0.0000001 stays 0.0000001 and
            // never becomes 0.
            StoreDistanceParameters(m, snapshot.Parameters, {value, value, 0.15, value});
            const DistanceFunctionsType& f = m.DistanceFunctions;
            EXPECT_EQ(f.AvgDispersalDistanceText, first) << value << " with " << d.decimals << " decimals";
            EXPECT_LE(first.size(), kParameterTextLength) << value;
            const TDistanceValues read = DistanceValues(f);
            EXPECT_EQ(read.AvgDispersalDistance, value) << value;
            EXPECT_EQ(read.MaxDispersalDistance, value) << value;
            EXPECT_EQ(read.CorrelationAt100, value) << value;
        }
    }
}
