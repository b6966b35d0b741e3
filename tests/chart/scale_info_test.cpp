/*
 * Tests the chart settings code: each program's table of plot kinds with default scales, the
 * selected table copied into the global DefaultScaleInfo, the INI text reader and writer, and the
 * .SCL side file kept beside a model. A scale file is named from the model path, written as one
 * INI section per kind, and read back into a row vector indexed by kind, with sections matched to
 * kinds by their PlotKind name. Numbers go through FormatScaleNumber and ParseScaleNumber, so
 * written files hold no commas while older comma forms still read.
 */
#include "chart/ini_text.h"
#include "chart/scale_file.h"
#include "chart/scale_info.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(PlotKinds, TablesHoldTheProgramsKinds)
{
    const auto& st = StrativaPlotKinds();
    const auto& mp = PlurimodPlotKinds();
    const auto& sp = MonovaraPlotKinds();
    // Kinds are indexes into a table, so Monovara's 6 entries give a highest kind of 5.
    ASSERT_EQ(st.size(), 34u);
    ASSERT_EQ(mp.size(), 12u);
    ASSERT_EQ(sp.size(), 6u);
    EXPECT_EQ(HighestPlotKind(TKindTable::Monovara), 5);

    // Titles and names are compared byte for byte: Strativa's title keeps a trailing blank that
    // Plurimod's lacks.
    EXPECT_EQ(st[1].Default.Title, "Density dependence in R ");
    EXPECT_EQ(mp[1].Default.Title, "Density dependence in R");
    EXPECT_EQ(sp[1].Default.YLabel, "Growth rate (R)");
    EXPECT_EQ(st[7].Name, "Sensititivity");
    EXPECT_EQ(st[13].Default.Title, "");
    EXPECT_EQ(st[17].Default.YLabel, "");
    EXPECT_EQ(st[32].Default.Index, 1);
    EXPECT_EQ(st[33].Default.Index, 1);
    EXPECT_EQ(st[31].Default.Index, 0);
    EXPECT_EQ(mp[3].Default.XLabel, "Target Population #");
    EXPECT_EQ(mp[9].Default.YLabel, "Number of Extant Populations");
    EXPECT_EQ(mp[7].Default.Title, "Trajectory summary");
    EXPECT_EQ(sp[4].Name, "IntervalExtinctionRisk");
    EXPECT_EQ(sp[4].Default.Title, "Extinction/Decline");
    for (const auto& k : st) {
        EXPECT_TRUE(k.Default.AutoScale && k.Default.ShowAll) << k.Name;
        EXPECT_EQ(k.Default.XMaximum, 0) << k.Name;
    }
}

TEST(PlotKinds, NamesMatchIgnoringCase)
{
    EXPECT_EQ(PlotKindFromName(TKindTable::Strativa, "trajectory"), 19);
    EXPECT_EQ(PlotKindFromName(TKindTable::Plurimod, "TRAJECTORY"), 7);
    EXPECT_EQ(PlotKindFromName(TKindTable::Monovara, "Trajectory"), 3);
    // A name the table lacks and an empty name both give kind 0, and a kind outside 0 to the
    // highest gives an empty name.
    EXPECT_EQ(PlotKindFromName(TKindTable::Monovara, "Harvest"), 0);
    EXPECT_EQ(PlotKindFromName(TKindTable::Strativa, ""), 0);
    EXPECT_EQ(PlotKindName(TKindTable::Strativa, 26), "IntervalExtinctionRisk");
    EXPECT_EQ(PlotKindName(TKindTable::Monovara, 6), "");
    EXPECT_EQ(PlotKindName(TKindTable::Monovara, -1), "");

    // Selecting a table copies its built-in rows into DefaultScaleInfo, so selecting it again
    // drops the change to row 3; the one-argument PlotKindFromName searches the selected table.
    SelectKindTable(TKindTable::Monovara);
    DefaultScaleInfo[3].Title = "changed";
    EXPECT_EQ(PlotKindFromName("intervalexplosionrisk"), 5);
    SelectKindTable(TKindTable::Monovara);
    EXPECT_EQ(DefaultScaleInfo.size(), 6u);
    EXPECT_EQ(DefaultScaleInfo[3].Title, "Trajectory summary");
    // The global table is left on Strativa when this test ends.
    SelectKindTable(TKindTable::Strativa);
}

TEST(IniText, ReadsSectionsKeysAndQuotedValues)
{
    // Lines before the first section, comment lines and lines without '=' are skipped; section and
    // key names are trimmed and matched ignoring case, and the first of duplicate keys or sections
    // wins, so "a=second" and the later "[header]" are lost.
    const auto ini = TIniText::FromLines({"ignored=1", "; comment", " [ Header ] ", "A = x, y ",
                                          "a=second", "B=\"  padded \"", "noequals", "[other]", "A=2",
                                          "[header]", "C=3"});
    EXPECT_EQ(ini.Value("HEADER", "a"), "x, y");
    EXPECT_EQ(ini.Value("Header", "B"), "  padded ");
    EXPECT_EQ(ini.Value("Header", "C"), std::nullopt);   // the first section of a name counts
    EXPECT_EQ(ini.Value("other", "A"), "2");
    EXPECT_FALSE(ini.HasSection("missing"));

    // The writer wraps a value with an outer blank or a quote in quotes without doubling inner
    // ones, turns each of CR and LF into a blank, and puts a blank line before every section after
    // the first.
    TIniWriter w;
    w.Section("S");
    w.Value("K", " lead");
    w.Value("Q", "\"q\"");
    w.Value("N", "two\r\nlines");
    w.Section("T");
    EXPECT_EQ(w.Bytes(), "[S]\r\nK=\" lead\"\r\nQ=\"\"q\"\"\r\nN=two  lines\r\n\r\n[T]\r\n");
    // Reading strips only the outer pair of quotes, giving back " lead" and "\"q\"".
    const auto back = TIniText::FromLines({"[S]", "K=\" lead\"", "Q=\"\"q\"\""});
    EXPECT_EQ(back.Value("S", "K"), " lead");
    EXPECT_EQ(back.Value("S", "Q"), "\"q\"");
}

TEST(ScaleFile, NamedAfterTheModelFile)
{
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"model.st", "model.SCL"},
        {"model", "model.SCL"},
        // Scenarios named alike up to a later dot keep a side file each.
        {"model.backup.st", "model.backup.SCL"},
        {"f_R1.1.sp", "f_R1.1.SCL"},
        {"f_R1.5.sp", "f_R1.5.SCL"},
        {"model.", "model.SCL"},
        {".hidden.st", ".hidden.SCL"},
        {".st", "SCL"},
        {"/home/me/run.d/model.st", "/home/me/run.d/model.SCL"},
        {"C:\\data.v2\\bird.st", "C:\\data.v2\\bird.SCL"},
        {"/home/me/run.d/model", "/home/me/run.d/model.SCL"},
    };
    // Only the part after the last dot of the file name is replaced, so dots in folders, split by
    // slash or backslash, and earlier dots stay: "f_R1.1.sp" keeps ".1", while ".st" alone leaves
    // just "SCL".
    for (const auto& c : cases) EXPECT_EQ(ScaleFileName(c.name), c.expected) << c.name;
}

TEST(ScaleFile, NumbersRoundTripAndOldFormsRead)
{
    // Each value must come back exactly, so formatting keeps enough digits for 1/3 and 1e300.
    for (double v : {0.0, 0.125, 1.0 / 3.0, -2.5, 1e-7, 123456.789, 2.5e6, 1e300}) {
        double back = 0;
        ASSERT_TRUE(ParseScaleNumber(FormatScaleNumber(v), back)) << v;
        EXPECT_EQ(back, v);
        EXPECT_EQ(FormatScaleNumber(v).find(','), std::string::npos);
    }
    // Old forms still read: padding blanks, a zero-padded exponent, a leading plus and a decimal
    // comma; trailing text or an empty string fails.
    struct Case { const char* text; bool ok; double value; };
    const Case cases[] = {{"2.50", true, 2.5},  {" 1.5E+0006 ", true, 1.5e6}, {"+3", true, 3},
                          {"2,5", true, 2.5},   {"abc", false, 0},           {"", false, 0},
                          {"1.5x", false, 0}};
    for (const auto& c : cases) {
        double d = 0;
        EXPECT_EQ(ParseScaleNumber(c.text, d), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(d, c.value) << c.text;
        }
    }
}

TEST(ScaleFile, WriteThenReadRestoresEveryKind)
{
    TempDir dir;
    auto rows = BuiltInScaleInfo(TKindTable::Strativa);
    rows[19].Title = "Trajectory, with a comma";
    rows[19].AutoScale = false;
    rows[19].ShowAll = false;
    rows[19].XMinimum = -0.125;
    rows[19].YMaximum = 1.0 / 3.0;
    rows[19].XTicSpace = 2.5e-7;
    rows[19].Index = -3;
    rows[20].Title = "";
    rows[20].XLabel = " lead and trail ";
    rows[21].YLabel = "\"quoted\"";
    ASSERT_TRUE(WriteScaleFile(dir.file("m.SCL"), TKindTable::Strativa, rows));

    // Rows start empty so equality proves every field came from the file; the trailing blank in
    // row 1's title and the comma in row 19's survive the round trip.
    std::vector<TScaleInfo> back(34);   // all empty, unlike the written rows
    ASSERT_TRUE(ReadScaleFile(dir.file("m.scl"), TKindTable::Strativa, back));   // found ignoring case
    for (int k = 1; k <= 33; ++k)
        EXPECT_EQ(back[k], rows[k]) << "kind " << k;
    EXPECT_EQ(back[1].Title, "Density dependence in R ");
    EXPECT_EQ(back[0], TScaleInfo{});   // section 0 is never read
}

TEST(ScaleFile, SectionsFillKindsByNameWithDefaults)
{
    TempDir dir;
    // Section numbers do not choose the kind: "[5]" names Trajectory and fills row 19, "[6]" has
    // no PlotKind and fills row 0, "[40]" lies past NumberOfRecords and is ignored, and the bare
    // LF after "nameless" still ends its line.
    WriteAll(dir.file("a.scl"), "[Header]\r\nNumberOfRecords=33\r\nVersion=1\r\n"
                                "[5]\r\nPlotKind=Trajectory\r\nTitle=Mine\r\nXMaximum=2,50\r\n"
                                "YMaximum=bad\r\n"
                                "[6]\r\nTitle=nameless\n"
                                "[40]\r\nPlotKind=Harvest\r\n");
    const auto defaults = BuiltInScaleInfo(TKindTable::Strativa);
    auto rows = defaults;
    ASSERT_TRUE(ReadScaleFile(dir.file("a.scl"), TKindTable::Strativa, rows));
    // A matched section replaces the whole row: keys it lacks, and the unreadable YMaximum, take
    // fixed fallbacks rather than the kind's built-in values, while "2,50" reads as 2.5.
    TScaleInfo want;
    want.Title = "Mine";
    want.XLabel = "X Label";
    want.YLabel = "Y Label";
    want.XMaximum = 2.5;
    want.YMaximum = 1;
    EXPECT_EQ(rows[19], want);
    EXPECT_EQ(rows[0].Title, "nameless");   // no PlotKind: kind 0
    for (int k = 1; k <= 33; ++k) {
        if (k != 19) {
            EXPECT_EQ(rows[k], defaults[k]) << "kind " << k;   // section 40 is beyond the count
        }
    }

    // Without a Header section, or with NumberOfRecords=0, the read succeeds but changes no row; a
    // missing file returns false and leaves the rows as they were.
    for (const char* text : {"[5]\r\nPlotKind=Trajectory\r\nTitle=x\r\n",
                             "[Header]\r\nNumberOfRecords=0\r\n[1]\r\nPlotKind=Trajectory\r\n"}) {
        WriteAll(dir.file("b.scl"), text);
        auto same = defaults;
        EXPECT_TRUE(ReadScaleFile(dir.file("b.scl"), TKindTable::Strativa, same));
        EXPECT_EQ(same, defaults) << text;
    }
    auto untouched = defaults;
    EXPECT_FALSE(ReadScaleFile(dir.file("missing.scl"), TKindTable::Strativa, untouched));
    EXPECT_EQ(untouched, defaults);
}

TEST(ScaleFile, DefaultTableMatchesTheStoredFile)
{
    TempDir dir;
    ASSERT_TRUE(WriteScaleFile(dir.file("m.scl"), TKindTable::Monovara,
                               BuiltInScaleInfo(TKindTable::Monovara)));
    // The stored file pins the writer's exact bytes for Monovara's built-in table.
    const std::string golden = ReadAll(PV_TEST_DATA "/chart/monovara_default.scl");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(ReadAll(dir.file("m.scl")), golden);
}

TEST(ScaleFile, ReplacesAnExistingFileOfOtherCaseAndReportsFailure)
{
    TempDir dir;
    WriteAll(dir.file("MODEL.SCL"), "old");
    // A file whose name differs only in case is overwritten in place, so no second file appears;
    // even an empty row vector writes a Header, and a path in a missing folder returns false.
    ASSERT_TRUE(WriteScaleFile(dir.file("model.scl"), TKindTable::Monovara, {}));
    EXPECT_FALSE(std::filesystem::exists(dir.file("model.scl")));
    EXPECT_NE(ReadAll(dir.file("MODEL.SCL")).find("[Header]"), std::string::npos);
    EXPECT_FALSE(WriteScaleFile(dir.file("no/such/folder/x.scl"), TKindTable::Monovara, {}));
}
