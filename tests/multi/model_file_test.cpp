/*
 * Tests the reader and writer of the multi-population model file, in the default format and in one
 * other format built in place, through LoadModelFile and SaveModelFile. Most tests take the lines
 * of canonical.mp, change some of them, write them to a file in the fixture's temporary folder,
 * then check three things: the load code, the messages recorded in the sink, and what the model
 * holds afterwards. A failed load leaves a new model: empty state, empty title, one population
 * named "Pop 1". The results-section tests first fill results and save them. They then reload,
 * from a new model where the test needs it, and compare every series, saving again to check
 * byte-identical output. The sink's boxes are cleared before the load they judge, so each Warned
 * check sees only that load's messages.
 */
#include "model_file_fixture.h"

#include "core/model_file_codes.h"
#include "core/str_utilx.h"
#include "multi/run_simulation.h"
#include "support/resave_cases.h"
#include "support/section_edits.h"
#include "support/fixed_disk_space.h"
#include "support/short_text.h"

#include <cmath>
#include <filesystem>
#include <functional>

using namespace multi;

namespace {

// Prefix of every "not loaded" message; the fault cases below hold only the text after it and join
// the two when checking.
const char* const kNotLoaded = "File not loaded: ";

}  // namespace

// Each case from ResaveCases goes through the lambda, which loads the file, saves it to `saved`
// and leaves the comparison to ExpectResavedByteIdentical.
TEST_F(MultiModelFileTest, HandWrittenFilesResaveByteIdentical)
{
    ExpectResavedByteIdentical(dir, ResaveCases(dir, DataFile("canonical.mp"), ExampleFolder(), ".mp", 3),
                               [&](const std::string& file, const std::string& saved) {
                                   // Cleared for each case, so the empty-boxes check below sees
                                   // only this file's messages.
                                   sink.boxes.clear();
                                   ASSERT_EQ(LoadModelFile(model, file), kModelFileOk) << Boxes();
                                   EXPECT_EQ(model.ModelState, kStateInputs) << Boxes();
                                   EXPECT_TRUE(sink.boxes.empty()) << Boxes();
                                   ASSERT_EQ(SaveModelFile(model, saved), kModelFileOk) << Boxes();
                               });
}

TEST_F(MultiModelFileTest, CanonicalFileFillsTheModel)
{
    // Set beforehand so the empty MapName afterwards shows the loaded header decides the map name,
    // not the model in hand.
    model.MapName = "old.map";
    // Blanks around the name do not stop the load; the name is trimmed before the file is opened.
    ASSERT_EQ(LoadModelFile(model, "  " + DataFile("canonical.mp") + " "), kModelFileOk) << Boxes();
    EXPECT_EQ(model.ModelState, kStateInputs);
    // A load of inputs alone counts as changed inputs; loading a results section leaves
    // InputsChanged false, as the results tests check.
    EXPECT_TRUE(model.InputsChanged);
    EXPECT_EQ(model.MapName, "");
    EXPECT_EQ(model.Info.Title, "Three heath populations");
    EXPECT_EQ(model.Info.Comment2, "");
    // Comment lines are read as they stand; trailing blanks are kept.
    EXPECT_EQ(model.Info.Comment3, "Comment with trailing blanks  ");
    // Bytes above 127 pass through the reader unchanged.
    EXPECT_EQ(model.Info.Comment4, "\xe9t\xe9 survey");
    EXPECT_EQ(model.Replications, 250);
    EXPECT_EQ(model.Duration, 40);
    EXPECT_TRUE(model.Info.DemographicStochasticity);
    EXPECT_EQ(model.Info.StageCountText, "1");
    EXPECT_EQ(model.Info.FractionText, "0");
    EXPECT_EQ(model.Info.Extent, 1);
    // ASSERT, so the indexed checks below never read past the loaded populations; population
    // indexes start at 1.
    ASSERT_EQ(model.PopCount, 3);
    const multi::PopulationRecord& south = model.Populations[2];
    EXPECT_EQ(south.Name, "South heath");
    EXPECT_EQ(south.XText, "14.5");
    EXPECT_EQ(south.YText, "-3");
    EXPECT_EQ(south.InitialAbundanceText, "80");
    // The fifth field of a population line holds the type code; this file's own codes give
    // scramble, ceiling and exponential for the three lines.
    EXPECT_EQ(south.DDType, kCeiling);
    EXPECT_EQ(south.GrowthRateText, "1.1");
    EXPECT_EQ(south.CarryingCapacityText, "150");
    EXPECT_EQ(south.StdDevOfRText, "0.1");
    // An unused field keeps whatever text it has, even a non-number, and the load still succeeds.
    EXPECT_EQ(south.SpareText, "x");
    EXPECT_EQ(south.TrendInKText, "");
    EXPECT_EQ(south.DispersalSlopeText, "0.2");
    EXPECT_EQ(south.SurvivalText, "0.7");
    EXPECT_TRUE(south.IncludeInTotals);
    EXPECT_EQ(model.Populations[1].DDType, kScramble);
    EXPECT_EQ(model.Populations[3].DDType, kExponential);
    // Number texts are kept as written; "0.200" is not shortened to "0.2".
    EXPECT_EQ(model.DistanceFunctions.MaxDispersalRateText, "0.200");
    EXPECT_EQ(model.DistanceFunctions.AvgDispersalDistanceText, "15");
    EXPECT_EQ(model.DistanceFunctions.CorrelationAt100Text, "0.5");
    EXPECT_EQ(model.DistanceFunctions.MaxDispersalDistanceText, "40");
    // The thresholds and the bin width come back from the file.
    EXPECT_EQ(model.Info.ExtinctionThresholdText, "12");
    EXPECT_EQ(model.Info.ExplosionThresholdText, "450");
    // The numeric thresholds are parsed from the two threshold texts at load.
    EXPECT_DOUBLE_EQ(model.ExtinctionThreshold, 12.0);
    EXPECT_DOUBLE_EQ(model.ExplosionThreshold, 450.0);
    EXPECT_EQ(model.TimeBinWidth, 1);
    // Both matrices follow from the distances: North and South heath are
    // sqrt(4.5^2 + 23^2) = 23.44 apart.
    const double d = std::hypot(4.5, 23.0);
    // Dispersal is the maximum rate times exp(-d / average distance): 0.2 * exp(-23.44 / 15) = 0.2
    // * 0.2096, about 0.0419, the same in both directions.
    EXPECT_NEAR(model.DispersalMatrix[2][1], 0.2 * std::exp(-d / 15), 1e-6);
    EXPECT_NEAR(model.DispersalMatrix[1][2], 0.2 * std::exp(-d / 15), 1e-6);
    // Correlation is the value at distance 100 raised to d / 100: 0.5^0.2344, about 0.850.
    EXPECT_NEAR(model.CorrelationMatrix[2][1], std::pow(0.5, d / 100), 1e-6);
    EXPECT_TRUE(model.DispersalUpToDate && model.CorrelationUpToDate);
    // The converted parameters are ready for a run.
    EXPECT_EQ(model.InitialAbundance[1], 120);
    EXPECT_FLOAT_EQ(model.CarryingCapacity[3], 40.0f);  // exponential: K is N0
    // One status per stage of the load; the final empty status clears the status line, as the
    // mutation helper also requires after every load.
    const std::vector<std::string> statuses = {"Loading ... ", "(ver 1.0)", "Pop. data", "Migr data",
                                               "Corr matrix", "Checking ", ""};
    EXPECT_EQ(sink.statuses, statuses);
}

// A model set up in memory survives save, load, save byte for byte, and each
// field comes back within the file's widths.
TEST_F(MultiModelFileTest, ModelRoundTrip)
{
    // Starts from the canonical model, then sets texts that exceed the file's widths or need
    // special handling.
    ASSERT_EQ(LoadModelFile(model, DataFile("canonical.mp")), kModelFileOk);
    model.MapName = "heath land.map";
    model.Info.Title = "Edited, with a comma in the title";
    model.Info.ExtinctionThresholdText = "";  // a run takes 10% of the total
    multi::PopulationRecord& bog = model.Populations[3];
    // 27 characters; the file keeps only the first 16.
    bog.Name = "A very long population name";
    // Number texts are cut to 10 characters, giving "1.23456789".
    bog.GrowthRateText = "1.234567890123";
    bog.DDType = 6;  // contest with an Allee effect runs as contest
    bog.CarryingCapacityText = "60";
    // Zero replications is a valid count and must survive the round trip.
    model.Replications = 0;

    const std::string first = dir.file("first.mp");
    const std::string second = dir.file("second.mp");
    ASSERT_EQ(SaveModelFile(model, first), kModelFileOk) << Boxes();
    ASSERT_EQ(LoadModelFile(model, first), kModelFileOk) << Boxes();
    ASSERT_EQ(SaveModelFile(model, second), kModelFileOk) << Boxes();
    // The first save already cuts the texts, so the second save of the reloaded model must match
    // it byte for byte.
    EXPECT_EQ(ReadAll(second), ReadAll(first));

    EXPECT_EQ(model.MapName, "heath land.map");
    EXPECT_EQ(model.Info.Title, "Edited, with a comma in the title");
    EXPECT_EQ(model.Info.ExtinctionThresholdText, "");
    EXPECT_EQ(model.Info.ExplosionThresholdText, "450");
    // Name and R come back cut, and type 6 comes back as plain contest, since the file writes it
    // as BH.
    EXPECT_EQ(model.Populations[3].Name, "A very long popu");
    EXPECT_EQ(model.Populations[3].GrowthRateText, "1.23456789");
    EXPECT_EQ(model.Populations[3].DDType, kContest);
    EXPECT_EQ(model.Replications, 0);
    const std::vector<std::string> lines = SplitLines(ReadAll(first));
    // The map name is written after "map=" in the first line.
    EXPECT_EQ(lines[0], "Voran/Pelivo: rivedarulation (1.0) map=heath land.map");
    EXPECT_EQ(lines[17], "A very long popu,30,5,40,BH,1.23456789,60,0,,,,0.5,");
    EXPECT_EQ(lines.back(), "-End of file-");

    // A new model: no map (the byte 0xFF), and the fixed lines every model
    // read from a file has.
    NewModel(model);
    // A new model must save without any box even though it has never been loaded.
    ASSERT_EQ(SaveModelFile(model, first), kModelFileOk) << Boxes();
    const std::vector<std::string> fresh = SplitLines(ReadAll(first));
    const std::vector<std::string> expected = {
        "Voran/Pelivo: rivedarulation (1.0) map=\xFF", "", "", "", "", "", "0", "1", "FALSE", "1 FALSE", "0",
        "Regional", "Abundances", "All", "Lognormal", "Pop 1,,,,EX,,,,,,,,", "Migration", "TRUE", "0.000,,,", "", "",
        "1", "-End of file-"};
    EXPECT_EQ(fresh, expected);
}

// What the first line decides: this program's file (of this or an older
// version), another program's, a newer version, or no model at all.
TEST_F(MultiModelFileTest, HeaderTable)
{
    // Each case replaces only the first line of the canonical file, so the header alone decides
    // the outcome.
    const std::vector<std::string> good = SplitLines(ReadAll(DataFile("canonical.mp")));
    const struct {
        std::string header;
        int code;
        std::string message;
    } cases[] = {
        {"Voran/Pelivo: age and stage structure (3.0) map=\xFF", kModelFileNotModel,
         "File not loaded: Not an input file"},
        {"Rivedarulation input file (1.0)", kModelFileNotModel,
         "File not loaded: This model is designed for Voran Coravel"},
        {"Voran/Pelivo: rivedarulation (2.0) map=\xFF", kModelFileNotModel,
         "Voran/Pelivo ver. 1.0 cannot read version 2.0 input files"},
        {"Voran/Pelivo: rivedarulation (1.5) map=\xFF", kModelFileNotModel,
         "Voran/Pelivo ver. 1.0 cannot read version 1.5 input files"},
        {"Voran/Pelivo: rivedarulation (30.) map=\xFF", kModelFileNotModel, "File not loaded: Not an input file"},
        {"Voran/Pelivo: rivedarulation (x.y)", kModelFileNotModel, "File not loaded: Not an input file"},
        {"Voran/Pelivo: rivedarulation", kModelFileNotModel, "File not loaded: Not an input file"},
        {"", kModelFileNotModel, "File not loaded: Not an input file"},
        {"Voran/Pelivo: rivedarulation (0.5) map=\xFF", kModelFileOk, "Importing from version 0.5"},
        // The name after the first "=", whatever the text before it.
        {"Voran/Pelivo: rivedarulation (1.0)map=a=b.map", kModelFileOk, ""},
    };
    const std::string file = dir.file("header.mp");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        // A fresh copy per case, so no case sees another case's edit.
        std::vector<std::string> lines = good;
        lines[0] = c.header;
        WriteAll(file, JoinLines(lines));
        // Set before each load, so the cleared title on failure shows nothing of the previous
        // model remains.
        model.Info.Title = "Previous model";
        sink.boxes.clear();
        EXPECT_EQ(LoadModelFile(model, file), c.code);
        if (!c.message.empty()) {
            EXPECT_TRUE(Warned(c.message)) << Boxes();
            // Exactly one box: the refusal message only, never followed by a second fault.
            EXPECT_EQ(sink.boxes.size(), 1u) << Boxes();
        }
        if (c.code == kModelFileOk) {
            EXPECT_EQ(model.ModelState, kStateInputs);
            EXPECT_EQ(model.PopCount, 3);
        } else {
            // Nothing of the file or of the model before stays behind.
            EXPECT_EQ(model.ModelState, kStateEmpty);
            EXPECT_EQ(model.Info.Title, "");
            EXPECT_EQ(model.PopCount, 1);
            EXPECT_EQ(model.Populations[1].Name, "Pop 1");
        }
    }
    // The last case loads, so the model still holds the map name taken after the first "=".
    EXPECT_EQ(model.MapName, "a=b.map");

    // Before version 0.4 the "Abundances" line is not there.
    std::vector<std::string> old = good;
    old[0] = "Voran/Pelivo: rivedarulation (0.3) map=\xFF";
    // Version 0.3 files are read without the "Abundances" line; the version gates that line, and
    // all three populations still load.
    old.erase(old.begin() + static_cast<std::ptrdiff_t>(IndexOf(old, "Abundances")));
    WriteAll(file, JoinLines(old));
    ASSERT_EQ(LoadModelFile(model, file), kModelFileOk) << Boxes();
    EXPECT_EQ(model.PopCount, 3);
    EXPECT_EQ(model.Populations[1].Name, "North heath");
}

// Population lines, the dispersal block and the general lines: what loads,
// and which code and message a fault gives (the model is then cleared).
TEST_F(MultiModelFileTest, InputLinesAndTheirFaults)
{
    // Used as an anchor: the lines before it are the header and general lines, kept by the
    // population builder below.
    const std::vector<std::string> good = SplitLines(ReadAll(DataFile("canonical.mp")));
    const std::size_t firstPop = IndexOf(good, "North heath,10,20,120,LO,1.25,300,0.15,,0.5,,0.6,");
    const std::size_t migration = IndexOf(good, "Migration");
    // Builds a file with `count` synthetic populations, each at a different x so their distances
    // differ, followed by the canonical dispersal block. That block has no matrix lines, so it
    // fits any count.
    auto populations = [&](int count) {
        std::vector<std::string> lines(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(firstPop));
        for (int p = 1; p <= count; ++p)
            lines.push_back("P" + std::to_string(p) + "," + std::to_string(p) + ",0,10,EX,1.1,,,,,,0.5,");
        lines.insert(lines.end(), good.begin() + static_cast<std::ptrdiff_t>(migration), good.end());
        return lines;
    };
    const struct {
        const char* what;
        std::function<void(std::vector<std::string>&)> edit;
        int code;
        std::string message;  // after "File not loaded: "; empty for none
    } cases[] = {
        {"22 populations", [&](auto& l) { l = populations(22); }, kModelFileOk, ""},
        {"23 populations", [&](auto& l) { l = populations(23); }, kModelFileTooManyPops, "Too many populations"},
        {"no Migration line", [&](auto& l) { l[migration] = "Migrations"; }, kModelFileBadInput,
         "Error in migration"},
        {"bad Boolean in the dispersal block", [&](auto& l) { l[migration + 1] = "X"; }, kModelFileBadInput,
         "Boolean error"},
        {"bad Boolean on line 9", [&](auto& l) { l[8] = "maybe"; }, kModelFileBadInput, "Boolean error"},
        {"empty Boolean on line 9", [&](auto& l) { l[8] = ""; }, kModelFileBadInput, "Boolean error"},
        {"file ends in the general lines", [&](auto& l) { l.resize(11); }, kModelFileBadInput,
         "Error in reading input data"},
        {"file ends before the dispersal block", [&](auto& l) { l.resize(migration); }, kModelFileBadInput,
         "Error in reading input data"},
        {"no parameter line", [&](auto& l) { l.resize(migration + 2); }, kModelFileBadInput, "Error in migration"},
        // Without "-End of file-" the inputs load up to the end of the file.
        {"no end line", [&](auto& l) { l.pop_back(); }, kModelFileOk, ""},
        {"nothing after the dispersal block", [&](auto& l) { l.resize(migration + 3); }, kModelFileOk, ""},
        {"unknown lines before the thresholds", [&](auto& l) { l.insert(l.begin() + migration + 3, {"x", "y"}); },
         kModelFileOk, ""},
    };
    const std::string file = dir.file("inputs.mp");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = good;
        c.edit(lines);
        WriteAll(file, JoinLines(lines));
        sink.boxes.clear();
        EXPECT_EQ(LoadModelFile(model, file), c.code);
        // An empty message means the load must succeed without any box and leave the inputs.
        if (c.message.empty()) {
            EXPECT_TRUE(sink.boxes.empty()) << Boxes();
            EXPECT_EQ(model.ModelState, kStateInputs) << Boxes();
        } else {
            // Every fault clears the model to a new one: empty state, one population, empty title.
            EXPECT_TRUE(Warned(kNotLoaded + c.message)) << Boxes();
            EXPECT_EQ(model.ModelState, kStateEmpty);
            EXPECT_EQ(model.PopCount, 1);
            EXPECT_EQ(model.Info.Title, "");
        }
    }
}

TEST_F(MultiModelFileTest, PopulationFieldsAreCutAndTypesReadExactly)
{
    std::vector<std::string> lines = SplitLines(ReadAll(DataFile("canonical.mp")));
    const std::size_t first = IndexOf(lines, "North heath,10,20,120,LO,1.25,300,0.15,,0.5,,0.6,");
    const std::string longField = "12345678901234";
    // 17-letter name, 14-digit x and a lower-case type code on one line.
    lines[first] = "Seventeen letters" + std::string(",") + longField + ",20,120,lo,1.25,300,0.15,,0.5,,0.6,";
    // Five fields only: the missing fields load as empty texts.
    lines[first + 1] = "Short line,1,2,3,BH";
    // Fields after the twelfth (survival) are ignored.
    lines[first + 2] = "Allee code,1,2,3,CA,1.5,100,,,,,0.5,extra,fields,";
    const std::string file = dir.file("fields.mp");
    WriteAll(file, JoinLines(lines));
    ASSERT_EQ(LoadModelFile(model, file), kModelFileOk) << Boxes();
    EXPECT_EQ(model.Populations[1].Name, "Seventeen letter");
    EXPECT_EQ(model.Populations[1].XText, "1234567890");
    // Codes are matched exactly, case included; an unknown code gives exponential.
    EXPECT_EQ(model.Populations[1].DDType, kExponential);  // "lo" is no code
    EXPECT_EQ(model.Populations[2].DDType, kContest);
    EXPECT_EQ(model.Populations[2].SurvivalText, "");
    EXPECT_EQ(model.Populations[3].DDType, kExponential);  // nor is "CA" in this file
    EXPECT_EQ(model.Populations[3].SurvivalText, "0.5");
}

// A stored dispersal matrix (flag FALSE) is read and checked; the matrices
// are then made from the distances, as they are for every loaded model.
TEST_F(MultiModelFileTest, StoredDispersalMatrixIsReadThenReplacedByTheDistances)
{
    std::vector<std::string> lines = SplitLines(ReadAll(DataFile("canonical.mp")));
    const std::size_t migration = IndexOf(lines, "Migration");
    // Flag FALSE means the matrix is stored in the file: one row per population, placed after the
    // parameter line.
    lines[migration + 1] = "FALSE";
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(migration) + 3,
                 {" 0, 0.1, 0,", " 0.1, 0, 0.05,", " 0, 0.05, 0,"});
    const std::string file = dir.file("matrix.mp");
    WriteAll(file, JoinLines(lines));
    ASSERT_EQ(LoadModelFile(model, file), kModelFileOk) << Boxes();
    EXPECT_NEAR(model.DispersalMatrix[2][1], 0.2 * std::exp(-std::hypot(4.5, 23.0) / 15), 1e-6);
    // Even with a stored matrix, the model ends with matrices made from the distances.
    EXPECT_TRUE(model.DispersalFromFunction);
    const std::string saved = dir.file("saved.mp");
    ASSERT_EQ(SaveModelFile(model, saved), kModelFileOk);
    // Saving writes no matrix and the canonical flag, so the file is the canonical one again.
    EXPECT_EQ(ReadAll(saved), ReadAll(DataFile("canonical.mp")));

    // The second matrix row replaced by a non-number, a row that is too short, and a NaN; each
    // fails the whole load.
    for (const char* bad : {" 0, x, 0,", " 0, 0.1,", "nan,0,0,"}) {
        SCOPED_TRACE(bad);
        std::vector<std::string> edited = lines;
        edited[migration + 4] = bad;
        WriteAll(file, JoinLines(edited));
        sink.boxes.clear();
        EXPECT_EQ(LoadModelFile(model, file), kModelFileBadInput);
        EXPECT_TRUE(Warned("File not loaded: Error in reading input data")) << Boxes();
    }
}

// Replications and duration beyond the model's limits are clamped with a
// warning; bad texts give 0 replications and duration 1.
TEST_F(MultiModelFileTest, OutOfRangeCountsAreClampedWithWarnings)
{
    const std::vector<std::string> good = SplitLines(ReadAll(DataFile("canonical.mp")));
    const struct {
        const char* replications;
        const char* duration;
        int expectedReplications, expectedDuration;
        std::vector<std::string> warnings;
    } cases[] = {
        {"5000", "500", 1000, 50, {"Changing number of replications to 1000", "Changing duration to 50"}},
        {"1e308", "1e308", 1000, 50, {"Changing number of replications to 1000", "Changing duration to 50"}},
        {"-3", "-7", 0, 1, {}},
        {"abc", "", 0, 1, {}},
        {"nan", "0", 0, 1, {}},
        {" 1000 ", "50", 1000, 50, {}},
        {"12.6", "2.4", 13, 2, {}},
    };
    const std::string file = dir.file("counts.mp");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.replications);
        std::vector<std::string> lines = good;
        // Index 6 holds replications and index 7 holds duration, as in the saved layout.
        lines[6] = c.replications;
        lines[7] = c.duration;
        WriteAll(file, JoinLines(lines));
        sink.boxes.clear();
        ASSERT_EQ(LoadModelFile(model, file), kModelFileOk) << Boxes();
        EXPECT_EQ(model.Replications, c.expectedReplications);
        EXPECT_EQ(model.Duration, c.expectedDuration);
        std::vector<std::string> texts;
        // The texts are collected in order, so the exact list of warnings is checked, not just
        // whether some box appeared.
        for (const RecordedBox& b : sink.boxes) texts.push_back(b.text);
        EXPECT_EQ(texts, c.warnings);
    }
}

TEST_F(MultiModelFileTest, SaveRefusesTextsThatWouldBreakTheFile)
{
    ASSERT_EQ(LoadModelFile(model, DataFile("canonical.mp")), kModelFileOk);
    const std::string file = dir.file("kept.mp");
    ASSERT_EQ(SaveModelFile(model, file), kModelFileOk);
    // Captured so each refused save can be shown to leave the earlier file untouched.
    const std::string before = ReadAll(file);
    const struct {
        std::function<void(TMultiModel&)> edit;
        std::string reason;
    } cases[] = {
        {[](TMultiModel& m) { m.Populations[2].Name = "South, dry"; }, "the name of population 2 contains a comma"},
        {[](TMultiModel& m) { m.Populations[1].GrowthRateText = "1,5"; }, "R of population 1 contains a comma"},
        {[](TMultiModel& m) { m.Populations[3].SurvivalText = "0.5\n"; },
         "the survival rate of population 3 contains a line break"},
        {[](TMultiModel& m) { m.Info.Title = "two\r\nlines"; }, "the title contains a line break"},
        {[](TMultiModel& m) { m.Info.Comment4 = "\n"; }, "comment line 4 contains a line break"},
        {[](TMultiModel& m) { m.MapName = "a\nb.map"; }, "the map-features file name contains a line break"},
        {[](TMultiModel& m) { m.Info.ExplosionThresholdText = "1\r"; },
         "the explosion threshold contains a line break"},
        {[](TMultiModel& m) { m.DistanceFunctions.CorrelationAt100Text = "0,5"; },
         "the correlation at distance 100 contains a comma"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // Each case edits a copy, so the model stays canonical for the next case.
        TMultiModel edited = model;
        c.edit(edited);
        sink.boxes.clear();
        // Every refusal returns kModelFileWriteFailed with a box naming the file and the reason.
        EXPECT_EQ(SaveModelFile(edited, file), kModelFileWriteFailed);
        EXPECT_TRUE(Warned("Cannot save to " + file + ": " + c.reason + ".")) << Boxes();
        EXPECT_EQ(ReadAll(file), before);
    }
}

TEST_F(MultiModelFileTest, NamesThatCannotBeOpenedOrCreated)
{
    // A name that is only blanks is no name: no box, and the model is not touched.
    EXPECT_EQ(LoadModelFile(model, "   "), kModelFileNoName);
    EXPECT_EQ(SaveModelFile(model, ""), kModelFileNoName);
    EXPECT_TRUE(sink.boxes.empty());

    ASSERT_EQ(LoadModelFile(model, DataFile("canonical.mp")), kModelFileOk);
    const std::string missing = dir.file("no such file.mp");
    EXPECT_EQ(LoadModelFile(model, missing), kModelFileCannotOpen);
    EXPECT_TRUE(Warned("Cannot open " + missing));
    EXPECT_EQ(model.PopCount, 3);  // the model in hand stays

    const std::string noFolder = dir.file("missing/model.mp");
    // The save checks the folder first and names it in the message.
    EXPECT_EQ(SaveModelFile(model, noFolder), kModelFileCannotOpen);
    EXPECT_TRUE(Warned("Cannot save to " + noFolder + ": the folder " + dir.file("missing") +
                       " does not exist. The model was not saved."));
    // A folder given as the file name cannot be opened for writing.
    EXPECT_EQ(SaveModelFile(model, dir.path().string()), kModelFileCannotOpen);

    // A map name that is a folder beside the model is told at once, and the
    // model loads.
    model.MapName = "valley.map";
    const std::string saved = dir.file("mapped.mp");
    ASSERT_EQ(SaveModelFile(model, saved), kModelFileOk);
    // Created after the save, so the map name in the file now points at a folder.
    std::filesystem::create_directory(dir.path() / "valley.map");
    sink.boxes.clear();
    EXPECT_EQ(LoadModelFile(model, saved), kModelFileOk);
    EXPECT_TRUE(Warned("Cannot open valley.map: it is not a file")) << Boxes();
}

// The same reader and writer serve another program's file: its own header,
// no message for other headers, and matrices left as read.
TEST_F(MultiModelFileTest, AnotherProgramsFormatUsesItsOwnHeader)
{
    // This format refuses the canonical header and does not make matrices from distances.
    TModelFileFormat single;
    single.header = "Voran/Pelivo: single population (1.0)";
    single.matricesFromDistances = false;
    std::vector<std::string> lines = SplitLines(ReadAll(DataFile("canonical.mp")));

    const std::string file = dir.file("other.sp");
    WriteAll(file, JoinLines(lines));
    // The default program's header gets only the plain message under another format.
    EXPECT_EQ(LoadModelFile(model, file, single), kModelFileNotModel);
    EXPECT_TRUE(Warned("File not loaded: Not an input file")) << Boxes();

    lines[0] = "Voran/Pelivo: single population (1.0) map=\xFF";
    WriteAll(file, JoinLines(lines));
    ASSERT_EQ(LoadModelFile(model, file, single), kModelFileOk) << Boxes();
    EXPECT_EQ(model.PopCount, 3);
    // The matrix is left as read, and none is stored, so the entry stays zero and is marked not up
    // to date.
    EXPECT_EQ(model.DispersalMatrix[2][1], 0.0f);
    EXPECT_FALSE(model.DispersalUpToDate);
    const std::string saved = dir.file("saved.sp");
    ASSERT_EQ(SaveModelFile(model, saved, single), kModelFileOk);
    // Saving writes this format's header back, giving the same lines as were loaded.
    EXPECT_EQ(ReadAll(saved), JoinLines(lines));

    // This program's file refuses the other header with the plain message.
    sink.boxes.clear();
    // With no format argument the default format is used, and it refuses this header.
    EXPECT_EQ(LoadModelFile(model, saved), kModelFileNotModel);
    EXPECT_TRUE(Warned("File not loaded: Not an input file")) << Boxes();
}

// ---------------------------------------------------------------------------
// The results section

TEST_F(MultiModelFileTest, ResultsSaveAndLoadBack)
{
    // With LoadScales set, a save with results also writes a file with the .SCL extension beside
    // the model.
    Config.LoadScales = true;
    ASSERT_EQ(LoadModelFile(model, DataFile("canonical.mp")), kModelFileOk);
    FillResults(37);
    const TMultiModel before = model;
    const std::string file = dir.file("with results.mp");
    ASSERT_EQ(SaveModelFile(model, file), kModelFileOk) << Boxes();
    EXPECT_TRUE(std::filesystem::exists(dir.file("with results.SCL")));
    const std::vector<std::string> lines = SplitLines(ReadAll(file));
    // IndexOf gives lines.size() when the line is missing, so this ASSERT guards the indexing
    // below.
    const std::size_t section = IndexOf(lines, "Simulation results 12/10/2026 09:49:11");
    ASSERT_LT(section, lines.size());
    // The three lines before the heading are the two thresholds the results were made with (480.5
    // here, not the file's 450) and the bin width.
    EXPECT_EQ(lines[section - 3], "12.0");
    EXPECT_EQ(lines[section - 2], "480.5");
    EXPECT_EQ(lines[section - 1], "1");
    EXPECT_EQ(lines[section + 1], "37 replications");
    EXPECT_EQ(lines[section + 3], "Pop. ALL");
    // "Pop. ALL" is followed by one row per step; duration 40 puts "Pop. 1" at 4 + 40 past the
    // heading.
    EXPECT_EQ(lines[section + 4 + 40], "Pop. 1");
    const std::size_t cross = IndexOf(lines, "Time to cross");
    // 40 crossing lines of width 1; the last is followed directly by the end line.
    EXPECT_EQ(lines[cross + 40], "5 1");
    EXPECT_EQ(lines[cross + 41], "-End of file-");
    // No blocks of the age/stage file.
    EXPECT_EQ(IndexOf(lines, "LocExtDur"), lines.size());
    EXPECT_EQ(IndexOf(lines, "Harvest"), lines.size());

    NewModel(model);
    // NewModel followed by kStateEmpty, so the results state after the load can only come from the
    // file.
    model.ModelState = kStateEmpty;
    ASSERT_EQ(LoadModelFile(model, file), kModelFileOk) << Boxes();
    EXPECT_EQ(model.ModelState, kStateResults);
    EXPECT_FALSE(model.InputsChanged);
    EXPECT_EQ(model.ReplicationsDone, 37);
    EXPECT_EQ(model.ResultDate, "12/10/2026");
    EXPECT_EQ(model.ResultTime, "09:49:11");
    EXPECT_DOUBLE_EQ(model.ExtinctionThreshold, 12.0);
    EXPECT_DOUBLE_EQ(model.ExplosionThreshold, 480.5);
    EXPECT_EQ(model.Info.ExplosionThresholdText, "480.5");
    for (int t = 1; t <= model.Duration; ++t) {
        SCOPED_TRACE(t);
        // Means and deviations are stored as short number texts, so they are compared within that
        // precision; minima and maxima are whole numbers and must match exactly.
        ExpectShortNear(before.TotalMean[t], model.TotalMean[t]);
        ExpectShortNear(before.TotalStdDev[t], model.TotalStdDev[t]);
        EXPECT_EQ(model.TotalMax[t], before.TotalMax[t]);
        ExpectShortNear(before.OccupancyMean[t], model.OccupancyMean[t]);
        for (int p = 1; p <= 3; ++p) {
            ExpectShortNear(before.PopMean[p][t], model.PopMean[p][t]);
            EXPECT_EQ(model.PopMin[p][t], before.PopMin[p][t]);
            EXPECT_EQ(model.PopMax[p][t], before.PopMax[p][t]);
        }
    }
    for (int r = 1; r <= 37; ++r) EXPECT_EQ(model.ReplicationFinal[r], before.ReplicationFinal[r]);
    for (int i = 1; i <= kTimeBins; ++i) {
        // Only the written bins are read; bins past 40 come back as zero.
        EXPECT_EQ(model.ExtinctionTimes[i], i <= 40 ? before.ExtinctionTimes[i] : 0);
        EXPECT_EQ(model.ExplosionTimes[i], i <= 40 ? before.ExplosionTimes[i] : 0);
    }
    EXPECT_FLOAT_EQ(model.LocalOccupancyStdDev[2], 3.2f);

    const std::string again = dir.file("again.mp");
    ASSERT_EQ(SaveModelFile(model, again), kModelFileOk);
    // A reloaded results model saves to the same bytes, section included.
    EXPECT_EQ(ReadAll(again), ReadAll(file));
}

TEST_F(MultiModelFileTest, EditedInputsSaveNoSection)
{
    ASSERT_EQ(LoadModelFile(model, DataFile("canonical.mp")), kModelFileOk);
    FillResults(10);
    // Inputs changed after the run make the results stale, so the save writes the inputs only,
    // with no .SCL file.
    model.InputsChanged = true;
    const std::string file = dir.file("edited.mp");
    ASSERT_EQ(SaveModelFile(model, file), kModelFileOk);
    EXPECT_EQ(ReadAll(file), ReadAll(DataFile("canonical.mp")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("edited.SCL")));
}

// The shared writer's rule on disk space is tested in
// tests/sim/results_section_test.cpp; here what this file is without the
// section and with it.
TEST_F(MultiModelFileTest, DiskSpaceDecidesWhetherResultsAreSaved)
{
    ASSERT_EQ(LoadModelFile(model, DataFile("canonical.mp")), kModelFileOk);
    FillResults(10);
    const std::string file = dir.file("space.mp");
    for (const bool room : {false, true}) {
        SCOPED_TRACE(room);
        // The first amount set to zero leaves no room for the section; the save then reports
        // kModelFileNoSpace but still writes the inputs.
        FixDiskSpace(room ? 1'000'000'000 : 0, 1'000'000'000);
        EXPECT_EQ(SaveModelFile(model, file), room ? kModelFileOk : kModelFileNoSpace) << Boxes();
        const std::vector<std::string> lines = SplitLines(ReadAll(file));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "-End of file-");
        EXPECT_EQ(IndexOf(lines, "10 replications") != lines.size(), room);
        // Either way a valid file: inputs only without the section.
        TMultiModel copy = model;
        ASSERT_EQ(LoadModelFile(copy, file), kModelFileOk) << Boxes();
        EXPECT_EQ(copy.ModelState, room ? kStateResults : kStateInputs);
        EXPECT_DOUBLE_EQ(copy.ExtinctionThreshold, 12.0);
    }
}

// A damaged or out-of-range section keeps the inputs and the results out.
// The shared reader's cases are tested in tests/sim/results_section_test.cpp;
// here one damaged section, and the count lines this file gates it with.
TEST_F(MultiModelFileTest, BadSectionsKeepTheInputsOnly)
{
    ASSERT_EQ(LoadModelFile(model, DataFile("canonical.mp")), kModelFileOk);
    FillResults(20);
    const std::string good = dir.file("good.mp");
    ASSERT_EQ(SaveModelFile(model, good), kModelFileOk);
    const std::vector<std::string> lines = SplitLines(ReadAll(good));
    // The shared section edits are keyed to the heading's index; the extra edit breaks this file's
    // duration line.
    std::vector<TSectionEdit> edits = SharedSectionEdits(IndexOf(lines, "Simulation results 12/10/2026 09:49:11"));
    edits.push_back({"duration line bad", [](auto& l) { l[7] = "forty"; }, 10,
                     "Only input data can be loaded (duration too large)"});
    ExpectEachEditKeepsTheSectionOut(
        lines, edits, dir.file("bad.mp"), sink, [&](const std::string& file) { return LoadModelFile(model, file); },
        [&] {
            // After every edit, the inputs of the canonical file stand and are marked changed.
            EXPECT_EQ(model.ModelState, kStateInputs);
            EXPECT_TRUE(model.InputsChanged);
            EXPECT_EQ(model.Info.Title, "Three heath populations");
            EXPECT_EQ(model.Populations[3].Name, "Bog edge");
        });
}

// A run with wider time bins writes fewer crossing lines; the width read
// back from the file reads them all.
TEST_F(MultiModelFileTest, BinWidthOfTheRunComesBack)
{
    ASSERT_EQ(LoadModelFile(model, DataFile("canonical.mp")), kModelFileOk);
    FillResults(8);
    model.TimeBinWidth = 3;  // 40 steps: 13 + 1 lines
    const std::string file = dir.file("bins.mp");
    ASSERT_EQ(SaveModelFile(model, file), kModelFileOk);
    const std::vector<std::string> lines = SplitLines(ReadAll(file));
    // ceil(40 / 3) = 14 bins; adding the heading and the end line gives 16 lines from the heading
    // onward.
    EXPECT_EQ(lines.size() - IndexOf(lines, "Time to cross"), 14u + 2u);
    ASSERT_EQ(LoadModelFile(model, file), kModelFileOk) << Boxes();
    EXPECT_EQ(model.ModelState, kStateResults);
    EXPECT_EQ(model.TimeBinWidth, 3);
    // Bins 13 and 14 hold the crossings of the run, read back at width 3.
    EXPECT_EQ(model.ExplosionTimes[14], 2);
    EXPECT_EQ(model.ExtinctionTimes[13], 6);
    EXPECT_EQ(model.ExtinctionTimes[16], 0);  // beyond the lines written
}

// A file that ends within the three lines after the dispersal block loads
// with the extinction threshold "0", the explosion threshold "1" and bins of
// one step, also after a model whose thresholds were other, and saves them.
TEST_F(MultiModelFileTest, AFileWithoutThresholdLinesLoadsTheStartThresholds)
{
    const std::vector<std::string> canonical = SplitLines(ReadAll(DataFile("canonical.mp")));
    // The three lines after the parameter line are extinction threshold, explosion threshold and
    // bin width.
    const std::size_t block = IndexOf(canonical, "Migration") + 3;   // the line after the parameters
    // Even keeping the first two of those lines, "12" and "450", still gives 0 and 1, because the
    // set is incomplete.
    for (const std::size_t kept : {0u, 1u, 2u}) {
        for (const bool endLine : {false, true}) {
            SCOPED_TRACE(std::to_string(kept) + (endLine ? " with the end line" : " at the end of the file"));
            std::string text;
            // CRLF line ends, written by hand instead of through JoinLines.
            for (std::size_t i = 0; i < block + kept; ++i) text += canonical[i] + "\r\n";
            if (endLine) text += "-End of file-\r\n";
            const std::string file = dir.file("short.mp");
            WriteAll(file, text);
            // Loads thresholds 12 and 450 first, and sets width 3, so the checks show the start
            // values replace those in hand.
            ASSERT_EQ(LoadModelFile(model, DataFile("canonical.mp")), kModelFileOk);
            model.TimeBinWidth = 3;
            ASSERT_EQ(LoadModelFile(model, file), kModelFileOk) << Boxes();
            EXPECT_EQ(model.Info.ExtinctionThresholdText, "0");
            EXPECT_EQ(model.Info.ExplosionThresholdText, "1");
            EXPECT_DOUBLE_EQ(model.ExtinctionThreshold, 0);
            EXPECT_DOUBLE_EQ(model.ExplosionThreshold, 1);
            EXPECT_EQ(model.TimeBinWidth, 1);
            const std::string saved = dir.file("resaved.mp");
            ASSERT_EQ(SaveModelFile(model, saved), kModelFileOk) << Boxes();
            const std::vector<std::string> lines = SplitLines(ReadAll(saved));
            ASSERT_GE(lines.size(), block + 4);
            // The saved file writes the start values back in full after the parameter line.
            EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(block), lines.end()),
                      (std::vector<std::string>{"0", "1", "1", "-End of file-"}));
        }
    }
}

// Results of a model whose inputs do not pass the check are not read.
TEST_F(MultiModelFileTest, InvalidInputsLoadNoResults)
{
    ASSERT_EQ(LoadModelFile(model, DataFile("canonical.mp")), kModelFileOk);
    FillResults(4);
    const std::string file = dir.file("invalid.mp");
    ASSERT_EQ(SaveModelFile(model, file), kModelFileOk);
    std::vector<std::string> lines = SplitLines(ReadAll(file));
    // Population 1 with R = -1: the line parses but fails the check that runs after loading.
    lines[15] = "North heath,10,20,120,LO,-1,300,0.15,,0.5,,0.6,";
    WriteAll(file, JoinLines(lines));
    sink.boxes.clear();
    // The load code is still Ok; the check's warning empties the state, so no results are read,
    // but the three populations stay.
    EXPECT_EQ(LoadModelFile(model, file), kModelFileOk);
    EXPECT_TRUE(Warned("Invalid input parameter: \"R\" for population 1")) << Boxes();
    EXPECT_EQ(model.ModelState, kStateEmpty);
    EXPECT_EQ(model.PopCount, 3);
}

// A run's results saved and loaded back are the run's within the file's
// number texts; and the reloaded model runs exactly as before, thresholds
// and bin width included.
TEST_F(MultiModelFileTest, RunSaveLoadGivesTheRunsResults)
{
    // A fixed seed makes the run after reloading repeat the first one exactly.
    Config.RandomSeed = "4242";
    auto run = [&] {
        // The progress callback always returns true, so the run goes to its end.
        ASSERT_TRUE(RunSimulation(model, [](std::int32_t, std::int32_t) { return true; })) << Boxes();
        ASSERT_EQ(model.ModelState, kStateResults);
    };
    ASSERT_EQ(LoadModelFile(model, DataFile("canonical.mp")), kModelFileOk);
    run();
    const TMultiModel before = model;
    int crossings = 0;
    for (int i = 1; i <= kTimeBins; ++i) crossings += before.ExtinctionTimes[i] + before.ExplosionTimes[i];
    ASSERT_GT(crossings, 0);  // the thresholds matter to this run

    const std::string file = dir.file("run.mp");
    ASSERT_EQ(SaveModelFile(model, file), kModelFileOk) << Boxes();
    NewModel(model);
    ASSERT_EQ(LoadModelFile(model, file), kModelFileOk) << Boxes();
    EXPECT_EQ(model.ModelState, kStateResults);
    EXPECT_FALSE(model.InputsChanged);
    // The canonical file's 250 replications, all done.
    EXPECT_EQ(model.ReplicationsDone, 250);
    EXPECT_EQ(model.ResultDate, before.ResultDate);
    EXPECT_EQ(model.ResultTime, before.ResultTime);
    EXPECT_DOUBLE_EQ(model.ExtinctionThreshold, 12.0);
    EXPECT_DOUBLE_EQ(model.ExplosionThreshold, 450.0);
    EXPECT_EQ(model.TimeBinWidth, before.TimeBinWidth);
    for (int t = 1; t <= model.Duration; ++t) {
        SCOPED_TRACE(t);
        ExpectShortNear(before.TotalMean[t], model.TotalMean[t]);
        ExpectShortNear(before.TotalStdDev[t], model.TotalStdDev[t]);
        EXPECT_EQ(model.TotalMin[t], before.TotalMin[t]);
        EXPECT_EQ(model.TotalMax[t], before.TotalMax[t]);
        ExpectShortNear(before.OccupancyMean[t], model.OccupancyMean[t]);
        ExpectShortNear(before.OccupancyStdDev[t], model.OccupancyStdDev[t]);
        EXPECT_EQ(model.OccupancyMin[t], before.OccupancyMin[t]);
        EXPECT_EQ(model.OccupancyMax[t], before.OccupancyMax[t]);
        for (int p = 1; p <= 3; ++p) {
            ExpectShortNear(before.PopMean[p][t], model.PopMean[p][t]);
            ExpectShortNear(before.PopStdDev[p][t], model.PopStdDev[p][t]);
            EXPECT_EQ(model.PopMin[p][t], before.PopMin[p][t]);
            EXPECT_EQ(model.PopMax[p][t], before.PopMax[p][t]);
        }
    }
    for (int p = 1; p <= 3; ++p) {
        // Looser than the series checks, since these are written with fewer digits.
        EXPECT_NEAR(model.LocalOccupancyMean[p], before.LocalOccupancyMean[p], 0.05);
        EXPECT_NEAR(model.LocalOccupancyStdDev[p], before.LocalOccupancyStdDev[p], 0.05);
        EXPECT_EQ(model.LocalOccupancyMin[p], before.LocalOccupancyMin[p]);
        EXPECT_EQ(model.LocalOccupancyMax[p], before.LocalOccupancyMax[p]);
    }
    for (int r = 1; r <= 250; ++r) {
        EXPECT_EQ(model.ReplicationMin[r], before.ReplicationMin[r]);
        EXPECT_EQ(model.ReplicationMax[r], before.ReplicationMax[r]);
        EXPECT_EQ(model.ReplicationFinal[r], before.ReplicationFinal[r]);
    }
    for (int i = 1; i <= kTimeBins; ++i) {
        EXPECT_EQ(model.ExtinctionTimes[i], before.ExtinctionTimes[i]);
        EXPECT_EQ(model.ExplosionTimes[i], before.ExplosionTimes[i]);
    }
    const std::string again = dir.file("again.mp");
    ASSERT_EQ(SaveModelFile(model, again), kModelFileOk);
    EXPECT_EQ(ReadAll(again), ReadAll(file));

    // The model is rerun from the reloaded inputs; equal crossing bins show the thresholds and bin
    // width came back exactly.
    run();
    for (int i = 1; i <= kTimeBins; ++i) {
        EXPECT_EQ(model.ExtinctionTimes[i], before.ExtinctionTimes[i]);
        EXPECT_EQ(model.ExplosionTimes[i], before.ExplosionTimes[i]);
    }
    // Exact equality, because these means come from the new run, not from the file's texts.
    for (int t = 1; t <= model.Duration; ++t) EXPECT_EQ(model.TotalMean[t], before.TotalMean[t]);
}
