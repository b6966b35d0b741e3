/*
 * Tests the density-dependence settings of one population: loading the type, Rmax and K from their
 * stored texts, telling whether new settings differ from them, storing them back as texts, and
 * which of Rmax and K each type enables. The fixture makes population 1 a type-2 (contest)
 * population with Rmax "1.5" and K "500" and clears its changed flag, so every case starts from
 * the same record. Storing sets the population's changed flag only for a new type or Rmax, while
 * any real difference sets the global InputsChanged. Stored texts do not depend on the display
 * switches TextDecimals and TrimTrailingZeros.
 */
#include "stage/density_settings.h"

#include "core/str_utilx.h"
#include "fresh_model.h"
#include "support/number_switches.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Population 1 a contest population with Rmax 1.5 and K 500, its multiplier
// up to date; numbers as the program writes them.
class DensitySettingsTest : public FreshModelTest {
protected:
    // Tests call SetUp again at the start of each loop pass, so it rebuilds the whole base record
    // and flags every time, undoing what the previous case stored.
    void SetUp() override
    {
        FreshModelTest::SetUp();
        PopulationRecord& pop = Info.populations[1];
        pop.ddtype = 2;
        pop.rmaxtext = "1.5";
        pop.ktext = "500";
        // Cleared so that a case can see whether storing sets it again.
        Info.popchanged[1] = false;
        // Trimmed texts such as "1.5" and "500" are the form the program writes, so an unchanged
        // value compares equal to its stored text.
        TrimTrailingZeros = true;
    }
    void TearDown() override
    {
        // trim_ was taken when the fixture was built, before any SetUp ran, so this restores the
        // value the test began with however often SetUp changed it.
        TrimTrailingZeros = trim_;
        FreshModelTest::TearDown();
    }

private:
    // Saved once per test: SetUp may run again inside a test.
    const bool trim_ = TrimTrailingZeros;
};

}  // namespace

// For each case, DensitySettingsChanged before storing must equal the InputsChanged that storing
// sets. popchanged follows only type or Rmax: "only K" (500 to 800) sets InputsChanged but leaves
// popchanged false. Rmax 1.5000005 differs from 1.5 by 5e-7, under the 1e-6 tolerance, so nothing
// counts as changed, yet the text keeps every digit.
TEST_F(DensitySettingsTest, StoringMarksThePopulationForANewRateOnlyWhenTypeOrRmaxChanged)
{
    struct Case {
        const char* name;
        TDensitySettings settings;
        bool popchanged;
        bool inputsChanged;
        const char* rmaxtext;
        const char* ktext;
    } cases[] = {
        {"nothing", {2, 1.5, 500}, false, false, "1.5", "500"},
        {"Rmax lowered", {2, 1.2, 500}, true, true, "1.2", "500"},
        {"only K", {2, 1.5, 800}, false, true, "1.5", "800"},
        {"only the type", {1, 1.5, 500}, true, true, "1.5", "500"},
        // Too small a change to count, but stored with every digit given.
        {"Rmax within 1e-6", {2, 1.5000005, 500}, false, false, "1.5000005", "500"},
        {"values with more decimals than the program writes", {2, 1.23456, 500.25}, true, true, "1.23456",
         "500.25"},
        {"largest K", {3, 1.5, 2147483647}, true, true, "1.5", "2147483647"},
        {"Rmax of 20", {2, 20, 1}, true, true, "20", "1"},
    };
    for (const auto& c : cases) {
        SetUp();
        EXPECT_EQ(DensitySettingsChanged(Info, 1, c.settings), c.inputsChanged) << c.name;
        StoreDensitySettings(Info, 1, c.settings);
        EXPECT_EQ(Info.popchanged[1], c.popchanged) << c.name;
        EXPECT_EQ(InputsChanged, c.inputsChanged) << c.name;
        EXPECT_EQ(Info.populations[1].ddtype, c.settings.type) << c.name;
        EXPECT_EQ(Info.populations[1].rmaxtext, c.rmaxtext) << c.name;
        EXPECT_EQ(Info.populations[1].ktext, c.ktext) << c.name;
        // What was stored reads back as no change.
        EXPECT_FALSE(DensitySettingsChanged(Info, 1, c.settings)) << c.name;
    }
}

// The texts stored are the same whatever decimals the display shows.
TEST_F(DensitySettingsTest, StoredTextsDoNotFollowTheDisplaySettings)
{
    const KeptNumberSwitches kept;
    const std::pair<int, bool> displays[] = {{0, false}, {4, false}, {4, true}, {9, false}};
    // Zero to nine decimals, trimmed or not: K 0.0000001 needs seven decimals, more than zero or
    // four would show, and must still be stored in full.
    for (const auto& [decimals, trim] : displays) {
        SetUp();
        TextDecimals = decimals;
        TrimTrailingZeros = trim;
        StoreDensitySettings(Info, 1, {2, 1.2, 0.0000001});
        EXPECT_EQ(Info.populations[1].rmaxtext, "1.2") << decimals << trim;
        EXPECT_EQ(Info.populations[1].ktext, "0.0000001") << decimals << trim;
    }
}

// Empty or unreadable texts load as 1; blanks around a number are accepted (" 250 " gives 250) and
// exponent form "1e3" gives 1000. Only the texts change, so the type stays the 2 that SetUp
// stored.
TEST_F(DensitySettingsTest, EmptyOrUnreadableTextsReadAsOne)
{
    struct Case {
        const char* rmaxtext;
        const char* ktext;
        double rmax, k;
    } cases[] = {
        {"", "", 1, 1},
        {"lots", " 250 ", 1, 250},
        {"1.25", "1e3", 1.25, 1000},
    };
    for (const auto& c : cases) {
        Info.populations[1].rmaxtext = c.rmaxtext;
        Info.populations[1].ktext = c.ktext;
        const TDensitySettings s = LoadDensitySettings(Info, 1);
        EXPECT_EQ(s.type, 2);
        EXPECT_DOUBLE_EQ(s.rmax, c.rmax) << c.rmaxtext;
        EXPECT_DOUBLE_EQ(s.k, c.k) << c.ktext;
    }
    // An empty text stored as the 1 it showed is a change of the text only.
    Info.populations[1].rmaxtext = "";
    Info.populations[1].ktext = "";
    // Both empty texts load as 1, the same values as the settings given, so no change is reported.
    EXPECT_FALSE(DensitySettingsChanged(Info, 1, {2, 1, 1}));
}

// Type 0 uses neither value, types 1 and 2 both, type 3 only K; an unknown type such as -1 enables
// neither.
TEST(DensityEditEnabling, EachTypeUsesItsValues)
{
    struct Case {
        int type;
        bool rmax, k;
    } cases[] = {{0, false, false}, {1, true, true}, {2, true, true}, {3, false, true}, {-1, false, false}};
    for (const Case& c : cases) {
        const TDensityEditEnabling e = DensityEditEnabling(c.type);
        EXPECT_EQ(e.rmax, c.rmax) << c.type;
        EXPECT_EQ(e.k, c.k) << c.type;
    }
}
