/*
 * Tests the results section of the stage model file. After a completed run SaveModelFile writes
 * the inputs, the thresholds and a "Simulation results" section, and LoadModelFile reads it back
 * into the state of results, or keeps only the inputs, with the state of inputs, when the section
 * is left out, damaged or out of range. FillResults puts the store into the state a run leaves,
 * with SetStoredRun giving the replication count and the run's date and time; SavedLines saves and
 * splits the file, so tests find headings with IndexOf and edit single lines. Also covered: the
 * chart-settings side file with extension .SCL, disk space, how the heading's date and time are
 * split, short number texts, and save failures reported as warnings.
 */
#include "stage_file_fixture.h"

#include "core/str_utilx.h"
#include "support/fixed_disk_space.h"
#include "support/section_edits.h"
#include "support/short_text.h"

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <functional>

namespace {

// Values across every layout of the short number text, boundaries included.
constexpr float kValues[] = {0.0f, 0.0004567f, 0.5f, 1.2345f, 12.345f, 999.96f, 1234.6f, 2.5e9f, 87.5f, 0.99996f};

// The index wraps around the table, so any step or population number gives a value: 11 gives index
// 1, 0.0004567f.
float Value(int k) { return kValues[static_cast<std::size_t>(k) % std::size(kValues)]; }

}  // namespace

class ResultsSectionTest : public StageFileTest {
protected:
    // Each test starts from canonical.st; the boxes are cleared so later checks see only their own
    // warnings.
    void SetUp() override
    {
        StageFileTest::SetUp();
        ASSERT_EQ(LoadModelFile(model, DataFile("canonical.st")), kModelFileOk);
        sink.boxes.clear();
    }

    // The store as a completed run leaves it: 2 populations, 3 stages, 60
    // steps with one step per crossing bin (60 lines, beyond the 50 bins).
    void FillResults(int replications)
    {
        const int T = model.duration, P = model.pops, S = model.stages;
        model.crossbin = 1;
        model.extthreshold = 12.0f;
        model.explthreshold = 480.5f;
        for (int t = 1; t <= T; ++t) {
            model.totalsum[t] = Value(t);
            model.totalsumsq[t] = Value(t + 3);
            model.totalmin[t] = static_cast<float>(t);
            model.totalmax[t] = static_cast<float>(10 * t);
            model.occupancysum[t] = Value(t + 1);
            model.occupancysumsq[t] = 0.25f;
            model.occupancymin[t] = 0;
            model.occupancymax[t] = 2;
            // Only steps 5, 25 and 45 of the 60 have a harvest, which is why the harvest block
            // later counts "3 t".
            const bool harvested = t % 20 == 5;
            model.harvestsum[t] = harvested ? Value(t) : 0;
            model.harvestsumsq[t] = harvested ? 1.5f : 0;
            model.harvestmin[t] = harvested ? 1 : 0;
            model.harvestmax[t] = harvested ? 44 : 0;
            for (int p = 1; p <= P; ++p) {
                // Values differ by population and step so a load that mixed them up would show.
                model.popsum[p][t] = Value(t * p + 2);
                model.popsumsq[p][t] = Value(t + p);
                model.popmin[p][t] = t * p;
                model.popmax[p][t] = 1000 * t + p;
            }
        }
        for (int p = 1; p <= P; ++p) {
            model.localoccsum[p] = 40.5f;
            model.localoccsumsq[p] = 3.2f;
            model.localoccmin[p] = 12;
            model.localoccmax[p] = 60;
            model.extdursum[p] = 2.5f;
            model.extdursumsq[p] = 1.1f;
            model.extdurmin[p] = 0;
            model.extdurmax[p] = 7;
            for (int s = 1; s <= S; ++s) {
                model.finalsum[p][s] = Value(p + s);
                model.finalsumsq[p][s] = Value(p * s);
                model.finalmin[p][s] = s;
                model.finalmax[p][s] = 100 * s;
            }
        }
        // Only the first `replications` records are filled: the load reads back as many as the
        // section's count says.
        for (int r = 1; r <= replications; ++r) {
            model.replmin[r] = static_cast<float>(r);
            model.replmax[r] = static_cast<float>(100 + 3 * r);
            model.replterminal[r] = static_cast<float>(50 + 2 * r);
        }
        // Each crossing bin from 1 to kCrossBins gets a small count, bin 50 holding 50 % 7 = 1 and
        // 50 % 3 = 2.
        for (int i = 1; i <= kCrossBins; ++i) {
            model.extinctiontimes[i] = static_cast<std::uint16_t>(i % 7);
            model.explosiontimes[i] = static_cast<std::uint16_t>(i % 3);
        }
        for (int k = 1; k <= 4; ++k) model.runstats[k] = Value(k + 4);
        // Results state with InputsChanged false is what lets a save write the section;
        // EditedInputsSaveNoSection sets the flag and the section goes.
        model.state = kStateResults;
        InputsChanged = false;
        SetStoredRun(model, {replications, "12/10/2026", "09:49:11"});
    }

    std::vector<std::string> SavedLines(const std::string& file)
    {
        // On failure the boxes shown explain why.
        EXPECT_EQ(SaveModelFile(model, file), kModelFileOk) << Boxes();
        return SplitLines(ReadAll(file));
    }
};

TEST_F(ResultsSectionTest, RunSaveLoadKeepsTheResults)
{
    // With LoadScales set the save also writes the side file, checked just after.
    Config.LoadScales = true;
    FillResults(37);
    const TCoravel before = model;
    const std::string file = dir.file("with results.st");
    const std::vector<std::string> lines = SavedLines(file);
    EXPECT_TRUE(std::filesystem::exists(dir.file("with results.SCL")));
    const std::size_t section = IndexOf(lines, "Simulation results 12/10/2026 09:49:11");
    ASSERT_LT(section, lines.size());
    // The two thresholds stand three and two lines before the section heading.
    EXPECT_EQ(lines[section - 3], "12.0");
    EXPECT_EQ(lines[section - 2], "480.5");
    EXPECT_EQ(lines[section + 1], "37 replications");
    const std::size_t cross = IndexOf(lines, "Time to cross");
    EXPECT_EQ(lines[cross + 50], "1 2");
    EXPECT_EQ(lines[cross + 51], "0 0");  // bins beyond the histogram
    EXPECT_EQ(lines[cross + 61], "Final stage abundances");
    EXPECT_EQ(lines[IndexOf(lines, "Harvest") + 2], "3 t");

    // The stored run is emptied so that count, date and time after the load can only come from the
    // file.
    SetStoredRun(model, TStoredRun{});
    ASSERT_EQ(LoadModelFile(model, file), kModelFileOk) << Boxes();
    EXPECT_EQ(model.state, kStateResults);
    EXPECT_FALSE(InputsChanged);
    EXPECT_EQ(model.replicationsdone, 37);
    EXPECT_EQ(model.resultsdate, "12/10/2026");
    EXPECT_EQ(model.resultstime, "09:49:11");
    EXPECT_FLOAT_EQ(model.extthreshold, 12.0f);
    EXPECT_EQ(model.crossbin, 1);
    for (int t = 1; t <= model.duration; ++t) {
        SCOPED_TRACE(t);
        // Sums pass through short number texts and so are compared nearly; minima and maxima come
        // back exactly.
        ExpectShortNear(before.totalsum[t], model.totalsum[t]);
        ExpectShortNear(before.totalsumsq[t], model.totalsumsq[t]);
        EXPECT_EQ(model.totalmax[t], before.totalmax[t]);
        ExpectShortNear(before.popsum[2][t], model.popsum[2][t]);
        EXPECT_EQ(model.popmax[2][t], before.popmax[2][t]);
        ExpectShortNear(before.occupancysum[t], model.occupancysum[t]);
        ExpectShortNear(before.harvestsum[t], model.harvestsum[t]);
        EXPECT_EQ(model.harvestmax[t], before.harvestmax[t]);
    }
    for (int r = 1; r <= 37; ++r) EXPECT_EQ(model.replterminal[r], before.replterminal[r]);
    for (int i = 1; i <= kCrossBins; ++i) EXPECT_EQ(model.extinctiontimes[i], before.extinctiontimes[i]);
    EXPECT_EQ(model.finalmax[2][3], 300);
    ExpectShortNear(before.finalsum[2][3], model.finalsum[2][3]);
    EXPECT_FLOAT_EQ(model.localoccsum[1], 40.5f);
    EXPECT_FLOAT_EQ(model.extdurmax[2], 7.0f);
    ExpectShortNear(before.runstats[2], model.runstats[2]);

    // Saving the loaded model gives the same file byte for byte.
    const std::string again = dir.file("again.st");
    ASSERT_EQ(SaveModelFile(model, again), kModelFileOk);
    EXPECT_EQ(ReadAll(again), ReadAll(file));
}

// A model saved under its own side file's name keeps its results: the chart
// settings never overwrite it.
TEST_F(ResultsSectionTest, ModelNamedLikeItsSideFileSurvivesTheSave)
{
    FillResults(10);
    // Each spelling of the side file's extension is tried; the model loads back with its results
    // and 10 replications, so writing the chart settings did not replace it. The file is removed
    // before the next spelling, which on a file system ignoring case is the same file.
    for (const char* name : {"run.SCL", "run.scl", "Run.Scl"}) {
        SCOPED_TRACE(name);
        const std::string file = dir.file(name);
        ASSERT_EQ(SaveModelFile(model, file), kModelFileOk) << Boxes();
        TCoravel copy = model;
        ASSERT_EQ(LoadModelFile(copy, file), kModelFileOk) << Boxes();
        EXPECT_EQ(copy.state, kStateResults);
        EXPECT_EQ(copy.replicationsdone, 10);
        std::filesystem::remove(file);
    }
}

TEST_F(ResultsSectionTest, EditedInputsSaveNoSection)
{
    FillResults(10);
    // Inputs changed after the run make the results stale: no section, no side file, and the load
    // gives the state of inputs.
    InputsChanged = true;
    const std::string file = dir.file("edited.st");
    const std::vector<std::string> lines = SavedLines(file);
    EXPECT_EQ(IndexOf(lines, "Simulation results 12/10/2026 09:49:11"), lines.size());
    EXPECT_FALSE(std::filesystem::exists(dir.file("edited.SCL")));
    ASSERT_EQ(LoadModelFile(model, file), kModelFileOk);
    EXPECT_EQ(model.state, kStateInputs);
}

// The shared writer's rule on disk space is tested in
// tests/sim/results_section_test.cpp; here what this file is without the
// section and with it.
TEST_F(ResultsSectionTest, DiskSpaceDecidesWhetherResultsAreSaved)
{
    FillResults(10);
    const std::string file = dir.file("space.st");
    for (const bool room : {false, true}) {
        SCOPED_TRACE(room);
        // With no room the save returns kModelFileNoSpace, but the file is still complete, ending
        // with "-End of file-", just without the section.
        FixDiskSpace(room ? 1'000'000'000 : 0, 1'000'000'000);
        EXPECT_EQ(SaveModelFile(model, file), room ? kModelFileOk : kModelFileNoSpace) << Boxes();
        const std::vector<std::string> lines = SplitLines(ReadAll(file));
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines.back(), "-End of file-");
        EXPECT_EQ(IndexOf(lines, "10 replications") != lines.size(), room);
        // Either way a valid file: inputs only without the section.
        TCoravel copy = model;
        // The load may set the global InputsChanged; it is put back so the second pass saves under
        // the same conditions.
        const bool wasInputsChanged = InputsChanged;
        ASSERT_EQ(LoadModelFile(copy, file), kModelFileOk) << Boxes();
        EXPECT_EQ(copy.state, room ? kStateResults : kStateInputs);
        InputsChanged = wasInputsChanged;
    }
}

// Damaged or out-of-range sections keep the inputs and the results out.
// The shared blocks' cases are tested in tests/sim/results_section_test.cpp;
// here this file's own blocks, one damaged shared block, and the count lines
// this file gates the section with.
TEST_F(ResultsSectionTest, BadSectionsKeepTheInputsOnly)
{
    FillResults(20);
    const std::vector<std::string> lines = SavedLines(dir.file("good.st"));
    const std::size_t harvest = IndexOf(lines, "Harvest");
    // The line after the harvest count is the first harvested step: a step of 0, 61 (past the 60
    // steps) or 2.5 damages the section, as does a count of 61 steps.
    std::vector<TSectionEdit> edits = {
        {"harvest step 0", [&](auto& l) { l[harvest + 3] = "0 1 1 1 1"; }, 6, kSectionDamaged},
        {"harvest step beyond T", [&](auto& l) { l[harvest + 3] = "61 1 1 1 1"; }, 6, kSectionDamaged},
        {"harvest step not whole", [&](auto& l) { l[harvest + 3] = "2.5 1 1 1 1"; }, 6, kSectionDamaged},
        {"more harvest steps than T", [&](auto& l) { l[harvest + 2] = "61 t"; }, 6, kSectionDamaged},
    };
    // The shared blocks' edits are placed from the position of this file's section heading.
    for (TSectionEdit& e : SharedSectionEdits(IndexOf(lines, "Simulation results 12/10/2026 09:49:11")))
        edits.push_back(std::move(e));
    // Each edit is written into bad.st and loaded; afterwards the inputs are those of the file,
    // the state is inputs and InputsChanged is set.
    ExpectEachEditKeepsTheSectionOut(
        lines, edits, dir.file("bad.st"), sink, [&](const std::string& file) { return LoadModelFile(model, file); },
        [&] {
            EXPECT_EQ(model.state, kStateInputs);
            EXPECT_TRUE(InputsChanged);
            EXPECT_EQ(model.title, "Two marsh populations");
            EXPECT_EQ(model.populations[2].name, "East marsh");
        });
}

// The run's date ends at the first blank after "Simulation results "; the
// time keeps its own blanks, so a 12-hour time written elsewhere stays whole.
TEST_F(ResultsSectionTest, RunDateAndTimeSplitAtTheFirstBlank)
{
    FillResults(3);
    const std::vector<std::string> lines = SavedLines(dir.file("stamped.st"));
    const std::size_t section = IndexOf(lines, "Simulation results 12/10/2026 09:49:11");
    ASSERT_LT(section, lines.size());
    // The date runs from after "Simulation results " up to the next blank; the rest is the time
    // with at most two blanks dropped from each end. With four blanks before the time and three
    // after, the first ends the date, two more go, and one stays on each side: " 10:20:30 PM ".
    const struct {
        const char* line;
        const char* date;
        const char* time;
    } cases[] = {
        {"Simulation results 3/4/2001 10:20:30 AM", "3/4/2001", "10:20:30 AM"},
        {"Simulation results 12/10/2026 09:49:11", "12/10/2026", "09:49:11"},
        // At most two blanks go from each end of the time.
        {"Simulation results 3/4/2001  10:20:30 AM  ", "3/4/2001", "10:20:30 AM"},
        {"Simulation results 3/4/2001    10:20:30 PM   ", "3/4/2001", " 10:20:30 PM "},
        // A blank right after the heading leaves the date empty.
        {"Simulation results  10 Dec 2026  09:49:11", "", "10 Dec 2026  09:49:11"},
        {"Simulation results 3/4/2001", "3/4/2001", ""},
        {"Simulation results ", "", ""},
    };
    const std::string file = dir.file("other.st");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Each case starts from the saved lines with only the heading replaced.
        std::vector<std::string> edited = lines;
        edited[section] = c.line;
        WriteAll(file, JoinLines(edited));
        ASSERT_EQ(LoadModelFile(model, file), kModelFileOk) << Boxes();
        EXPECT_EQ(model.resultsdate, c.date);
        EXPECT_EQ(model.resultstime, c.time);
    }

    // Saved again, the other installation's line comes back as it was.
    std::vector<std::string> edited = lines;
    edited[section] = cases[0].line;
    WriteAll(file, JoinLines(edited));
    ASSERT_EQ(LoadModelFile(model, file), kModelFileOk) << Boxes();
    EXPECT_EQ(SavedLines(dir.file("resaved.st")), edited);
}

// The section writes the short number texts as they are (999.96 gives
// "1000.0", not "1000"), reads them back as values that give the same texts,
// and still reads the texts that files written before carry for them.
TEST_F(ResultsSectionTest, ShortTextsAreWrittenAsTheyAreAndSurviveResaving)
{
    FillResults(4);
    // Each value, the text now written for it, and the longer or shorter text that files written
    // earlier carry.
    const struct {
        float value;
        const char* text;    // written
        const char* before;  // what files written earlier carry
    } cases[] = {
        {999.96f, "1000.0", "1000"},
        {105.637f, "105.6", "105.60"},
        {0.99996f, "1.0000", "1.000"},
        {0.00099996f, "1.0E-0003", "0.0010"},
    };
    // Steps 1 to 4 of the totals and the four run statistics take the case values; harvest sums at
    // those steps stay 0.
    for (int k = 1; k <= 4; ++k) {
        const auto& c = cases[k - 1];
        model.totalsum[k] = c.value;
        model.totalsumsq[k] = c.value;
        model.runstats[k] = c.value;
    }
    const std::string first = dir.file("first.st");
    std::vector<std::string> lines = SavedLines(first);
    const std::size_t all = IndexOf(lines, "Pop. ALL");
    const std::size_t harvest = IndexOf(lines, "Harvest");
    ASSERT_LT(harvest, lines.size());
    std::string harvestLine;
    // Each line under "Pop. ALL" holds sum and sum of squares as short texts, then the minimum k
    // and maximum 10k that FillResults set; the line after "Harvest" carries the four run
    // statistics, each followed by a blank.
    for (int k = 1; k <= 4; ++k) {
        const auto& c = cases[k - 1];
        EXPECT_EQ(lines[all + k], std::string(c.text) + " " + c.text + " " + std::to_string(k) + " " +
                                      std::to_string(10 * k));
        harvestLine += std::string(c.text) + " ";
    }
    EXPECT_EQ(lines[harvest + 1], harvestLine);

    // save, load, save: the same file.
    ASSERT_EQ(LoadModelFile(model, first), kModelFileOk) << Boxes();
    EXPECT_EQ(SavedLines(dir.file("second.st")), lines);

    // A file with the earlier texts loads and saves them unchanged.
    harvestLine.clear();
    // The same lines rewritten with the earlier texts, as an older file would hold them.
    for (int k = 1; k <= 4; ++k) {
        const auto& c = cases[k - 1];
        lines[all + k] = std::string(c.before) + " " + c.before + " " + std::to_string(k) + " " +
                         std::to_string(10 * k);
        harvestLine += std::string(c.before) + " ";
    }
    lines[harvest + 1] = harvestLine;
    const std::string older = dir.file("older.st");
    WriteAll(older, JoinLines(lines));
    ASSERT_EQ(LoadModelFile(model, older), kModelFileOk) << Boxes();
    // Earlier texts load as nearly the same values, and the resave writes them back as they were
    // read.
    for (int k = 1; k <= 4; ++k) ExpectShortNear(cases[k - 1].value, model.totalsum[k]);
    EXPECT_EQ(SavedLines(dir.file("third.st")), lines);
}

// A file of a version before 2.2 may end its section without the
// local-extinction block and loads with durations 0; in a later file the
// "Harvest" heading follows the block, and one without it is damaged.
TEST_F(ResultsSectionTest, SectionWithoutTheLocalExtinctionBlock)
{
    // The older file supplies the inputs; FillResults then adds results to save.
    ASSERT_EQ(LoadModelFile(model, DataFile("version21.st")), kModelFileOk) << Boxes();
    FillResults(6);
    std::vector<std::string> saved = SavedLines(dir.file("saved.st"));
    const std::size_t ext = IndexOf(saved, "LocExtDur");
    ASSERT_LT(ext, saved.size());
    const std::size_t section = IndexOf(saved, "Simulation results 12/10/2026 09:49:11");

    // Version 2.1: its inputs, then the thresholds and the section up to the
    // local-extinction block.
    std::vector<std::string> old = SplitLines(ReadAll(DataFile("version21.st")));
    // Old file's last four lines are dropped, then the saved section from three lines before its
    // heading (the thresholds) up to the local-extinction block is appended.
    old.resize(old.size() - 4);  // thresholds, bin width, end line
    old.insert(old.end(), saved.begin() + static_cast<long>(section) - 3, saved.begin() + static_cast<long>(ext));
    old.push_back("-End of file-");
    // Version 3.0 without the block.
    std::vector<std::string> current = saved;
    // The block heading and the line after it are removed, leaving a current file without the
    // block.
    current.erase(current.begin() + static_cast<long>(ext), current.begin() + static_cast<long>(ext) + 2);

    const struct {
        const char* what;
        std::vector<std::string> lines;
        int code;
        int state;
    } cases[] = {
        {"version 2.1", old, kModelFileOk, kStateResults},
        {"version 3.0", current, kModelFileBadResults, kStateInputs},
    };
    const std::string file = dir.file("noext.st");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(file, JoinLines(c.lines));
        sink.boxes.clear();
        // Set to 9 so the test sees both loads reset them to 0.
        model.extdursum[1] = model.extdurmax[1] = 9;
        EXPECT_EQ(LoadModelFile(model, file), c.code) << Boxes();
        EXPECT_EQ(model.state, c.state);
        // Only the damaged current file raises the load warning.
        EXPECT_EQ(Warned("Error in loading results from file: " + file), c.code == kModelFileBadResults)
            << Boxes();
        EXPECT_EQ(model.extdursum[1], 0.0f);
        EXPECT_EQ(model.extdurmax[1], 0.0f);
        EXPECT_EQ(model.harvestmax[5], 0.0f);
    }
}

TEST_F(ResultsSectionTest, RunDateTextsNeverHoldABlank)
{
    // The run's date and time are made under a date format with blanks and the locale is restored
    // before saving; the loaded texts still split as the usual date and time.
    const TLocaleFormat saved = CurrentLocale();
    TLocaleFormat spaced = saved;
    spaced.shortDateFormat = "dd MMM yyyy";
    SetLocaleFormat(spaced);
    const TDateTime when{2026, 12, 10, 9, 49, 11};
    FillResults(3);
    model.resultsdate = RunDateText(when);
    model.resultstime = RunTimeText(when);
    SetLocaleFormat(saved);
    const std::string file = dir.file("dated.st");
    SavedLines(file);
    ASSERT_EQ(LoadModelFile(model, file), kModelFileOk);
    EXPECT_EQ(model.resultsdate, "12/10/2026");
    EXPECT_EQ(model.resultstime, "09:49:11");
}

// Every way a save can fail is reported through the input warnings (in a
// batch run, the log), once, with the code of the failure.
TEST_F(ResultsSectionTest, SaveFailuresAreInputWarnings)
{
    FillResults(3);
    // A folder with the model's name, a folder where the side file goes, and a read-only side
    // file.
    std::filesystem::create_directory(dir.file("folder.st"));
    std::filesystem::create_directory(dir.file("blocked.SCL"));
    WriteAll(dir.file("locked.SCL"), "kept");
    ::chmod(dir.file("locked.SCL").c_str(), 0444);
    const struct {
        const char* what;
        std::string name;
        std::function<void(TCoravel&)> edit;
        int code;
        std::string message;
    } cases[] = {
        {"a folder", dir.file("folder.st"), {}, kModelFileCannotOpen,
         "Cannot save to " + dir.file("folder.st") + ": it is not a file. The model was not saved."},
        {"no such folder", dir.file("none/model.st"), {}, kModelFileCannotOpen,
         "Cannot save to " + dir.file("none/model.st") + ": the folder " + dir.file("none") +
             " does not exist. The model was not saved."},
        // The model is saved; its chart settings are not.
        {"side file a folder", dir.file("blocked.st"), {}, kModelFileChartSettingsNotSaved,
         "Cannot save to " + dir.file("blocked.SCL") + ": it is not a file. The model was saved without its chart "
                                                       "settings."},
        {"side file read-only", dir.file("locked.st"), {}, kModelFileChartSettingsNotSaved,
         "Cannot save to " + dir.file("locked.SCL") + ": the file is read-only. The model was saved without its "
                                                      "chart settings."},
        {"text the file cannot carry", dir.file("comma.st"), [](TCoravel& m) { m.populations[2].name = "A, B"; },
         kModelFileWriteFailed, "Cannot save to " + dir.file("comma.st") + ": the name of population 2 contains a comma."},
    };
    // Each case saves a copy, so edits such as a comma in a name do not reach the model; exactly
    // one warning box with the exact text and the failure code is expected.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TCoravel copy = model;
        if (c.edit) c.edit(copy);
        sink.boxes.clear();
        EXPECT_EQ(SaveModelFile(copy, c.name), c.code);
        ASSERT_EQ(sink.boxes.size(), 1u) << Boxes();
        EXPECT_EQ(sink.boxes[0].kind, TBoxKind::Warning);
        EXPECT_EQ(sink.boxes[0].text, c.message);
    }
    // The read-only side file keeps its content, while both models whose side file failed were
    // still saved with their results section.
    EXPECT_EQ(ReadAll(dir.file("locked.SCL")), "kept");
    for (const char* saved : {"blocked.st", "locked.st"})
        EXPECT_NE(ReadAll(dir.file(saved)).find("Simulation results"), std::string::npos) << saved;
    ::chmod(dir.file("locked.SCL").c_str(), 0644);
}
