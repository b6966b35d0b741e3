/*
 * Checks how a landscape map named by a multi-population model is found, refused, renamed and
 * drawn. ResolveMapFileName and MapFileRefusal work from the map name and the model's file name.
 * MapNameBesideModel rewrites the name when the model moves. DrawLandscapeMap draws the file
 * within the request's clip and reports what it drew in a TLandscapeOutcome. A TLandscapeCache
 * replays an earlier drawing only while the request, the canvas font and the file are unchanged,
 * and never when populations are drawn. The files are written into a temporary folder.
 */
#include "multi/landscape_map.h"

#include "chart/palette.h"
#include "chart/recording_canvas.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>

using namespace multi;
using Kind = TCanvasCall::Kind;

namespace {

// A LINE record of five points closing a 10 by 10 square gives four segments, drawn in
// PaletteColor(2). It is followed by a BACKG record, reported as BackgroundIndex 6, and a SCALE
// record, reported as MapScale 2.5. Lines end in CRLF.
const char kSquare[] = "LINE\r\n2\r\n0 0\r\n10 0\r\n10 10\r\n0 10\r\n0 0\r\nBACKG\r\n6\r\nx\r\nSCALE\r\n2.5\r\n";

class LandscapeMapTest : public ::testing::Test {
protected:
    // The model file lies in the temporary folder, so bare map names are looked for there. The
    // clip is smaller than the 400 by 300 canvas, so recorded clips show the request's clip.
    TLandscapeRequest Request(const std::string& mapName) const
    {
        TLandscapeRequest r;
        r.MapName = mapName;
        r.ModelFileName = dir.file("voles.mp");
        r.Placement = {10, 20, 0, 0, 2, 2};
        r.Clip = {0, 0, 300, 200};
        return r;
    }

    TempDir dir;
    RecordingCanvas canvas{{0, 0, 400, 300}};
};

}  // namespace

TEST_F(LandscapeMapTest, MapFileIsFoundBesideTheModelByExactNameThenInAnyCase)
{
    WriteAll(dir.file("valley.map"), kSquare);
    std::filesystem::create_directory(dir.path() / "maps");
    WriteAll(dir.file("maps/Hills.MAP"), kSquare);
    const std::string folder = dir.path().string();
    std::string backslashed = folder + "\\maps\\hills.map";
    struct Case {
        std::string mapName, modelFile, found;
    };
    // Case is ignored, surrounding spaces are trimmed and backslashes act as separators. A bare
    // name is looked for only beside the model, so "hills.map", which is in the maps subfolder, is
    // not found.
    const Case cases[] = {
        {"valley.map", folder + "/voles.mp", folder + "/valley.map"},
        {"VALLEY.MAP", folder + "/voles.mp", folder + "/valley.map"},
        {"  valley.map ", folder + "\\voles.mp", folder + "/valley.map"},
        {folder + "/maps/hills.map", folder + "/voles.mp", folder + "/maps/Hills.MAP"},
        {backslashed, "voles.mp", folder + "/maps/Hills.MAP"},
        {"hills.map", folder + "/voles.mp", ""},   // not beside the model
        {"missing.map", folder + "/voles.mp", ""},
        {"", folder + "/voles.mp", ""},
        {"\xFF", folder + "/voles.mp", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveMapFileName(c.mapName, c.modelFile), c.found) << c.mapName;
}

// A map name that is a folder or a FIFO is never opened: it is refused, by
// its name, with a message saying it is not a file; a file, a missing one or
// no map is no refusal.
TEST_F(LandscapeMapTest, AMapNameThatIsNoFileIsRefused)
{
    const std::string folder = dir.path().string();
    std::filesystem::create_directory(dir.path() / "folder.map");
    // mkfifo is POSIX, so this test needs a POSIX system.
    ASSERT_EQ(::mkfifo((folder + "/fifo.map").c_str(), 0644), 0);
    WriteAll(dir.file("valley.map"), kSquare);
    const std::string model = folder + "/voles.mp";
    EXPECT_EQ(MapFileRefusal("folder.map", model), "Cannot open folder.map: it is not a file");
    EXPECT_EQ(MapFileRefusal(folder + "/fifo.map", model), "Cannot open " + folder + "/fifo.map: it is not a file");
    // A missing file, an empty name and "\xFF" all get an empty refusal, so no refusal does not
    // mean the map was found.
    for (const char* none : {"valley.map", "missing.map", "", "\xFF"})
        EXPECT_EQ(MapFileRefusal(none, model), "") << none;
    // The FIFO also resolves to nothing, so it never passes as a found map.
    EXPECT_EQ(ResolveMapFileName("fifo.map", model), "");
}

// A name with a relative folder is taken from the working folder, as any
// relative path is, not from the model's folder: the help tells users so.
TEST_F(LandscapeMapTest, ARelativeFolderIsTakenFromTheWorkingFolder)
{
    std::filesystem::create_directory(dir.path() / "sub");
    WriteAll(dir.file("sub/valley.map"), kSquare);
    const std::string model = dir.path().string() + "/voles.mp";
    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::create_directory(dir.path() / "elsewhere");
    // The working folder is process-wide, and the checks below are non-fatal, so the restore at
    // the end still runs when one of them fails.
    std::filesystem::current_path(dir.path() / "elsewhere");
    // The name is not found here, even though the model's folder holds sub/valley.map.
    EXPECT_EQ(ResolveMapFileName("sub/valley.map", model), "");
    std::filesystem::current_path(dir.path());
    // The two are compared as paths, element by element, rather than as strings.
    EXPECT_EQ(std::filesystem::path(ResolveMapFileName("sub/valley.map", model)),
              std::filesystem::path("sub/valley.map"));
    std::filesystem::current_path(started);
}

// A map in the model's folder goes by its bare name; one elsewhere, or a
// bare name of a folder the model leaves, by its path.
TEST_F(LandscapeMapTest, AMapBesideTheModelIsNamedByItsBareName)
{
    const std::string folder = dir.path().string();
    struct Case {
        std::string mapName, from, to, kept;
    };
    // A full path into the destination model's folder becomes the bare name, even through "..",
    // "." or backslashes, while a path elsewhere stays whole. A bare name stays bare unless the
    // model leaves a known folder, in which case it becomes a path into that old folder. Empty and
    // "\xFF" names come back unchanged.
    const Case cases[] = {
        {folder + "/moor.map", folder + "/voles.mp", folder + "/voles.mp", "moor.map"},
        {folder + "/maps/../moor.map", folder + "/voles.mp", folder + "/./voles.mp", "moor.map"},
        {folder + "\\moor.map", "Untitled.mp", folder + "\\voles.mp", "moor.map"},
        {folder + "/maps/moor.map", folder + "/voles.mp", folder + "/voles.mp", folder + "/maps/moor.map"},
        {"moor.map", folder + "/voles.mp", folder + "/voles.mp", "moor.map"},
        {"moor.map", folder + "/voles.mp", folder + "/away/voles.mp", folder + "/moor.map"},
        {"moor.map", "Untitled.mp", folder + "/away/voles.mp", "moor.map"},
        {folder + "/moor.map", "Untitled.mp", "voles.mp", folder + "/moor.map"},
        {"", folder + "/voles.mp", folder + "/away/voles.mp", ""},
        {"\xFF", folder + "/voles.mp", folder + "/away/voles.mp", "\xFF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MapNameBesideModel(c.mapName, c.from, c.to), c.kept)
            << c.mapName << " from " << c.from << " to " << c.to;
}

TEST_F(LandscapeMapTest, DrawsTheFileWithinTheClipAndLeavesTheCanvasAsItWas)
{
    WriteAll(dir.file("valley.map"), kSquare);
    // Values the drawing does not use, set to check that the pen and the font are put back
    // afterwards.
    canvas.SetPenColor(Rgb(1, 2, 3));
    canvas.SetFontSize(17);
    TLandscapeOutcome outcome;
    ASSERT_TRUE(DrawLandscapeMap(canvas, Request("valley.map"), nullptr, &outcome));
    EXPECT_TRUE(outcome.Drawn);
    EXPECT_FALSE(outcome.FromCache);
    EXPECT_EQ(outcome.MapScale, 2.5);
    EXPECT_EQ(outcome.BackgroundIndex, 6);

    const auto lines = canvas.CallsOf(Kind::Line);
    ASSERT_EQ(lines.size(), 4u);
    // Placed with x to 2x+10 and y to 2y+20, the square's first edge (0,0)-(10,0) becomes
    // (10,20)-(30,20).
    EXPECT_EQ(lines[0].Points, (std::vector<TPoint>{{10, 20}, {30, 20}}));
    EXPECT_EQ(lines[0].Pen.Color, PaletteColor(2));
    EXPECT_EQ(lines[0].Clip, (TRect{0, 0, 300, 200}));
    // The clip is held only while each call is drawn, and the canvas is left unclipped.
    EXPECT_FALSE(canvas.IsClipped());
    EXPECT_EQ(canvas.Pen().Color, Rgb(1, 2, 3));
    EXPECT_EQ(canvas.Font().Size, 17);

    // No map named, or none found: nothing drawn, no background.
    canvas.ClearCalls();
    for (const char* name : {"", "missing.map"}) {
        EXPECT_FALSE(DrawLandscapeMap(canvas, Request(name), nullptr, &outcome)) << name;
        EXPECT_FALSE(outcome.Drawn);
        EXPECT_EQ(outcome.BackgroundIndex, -1);
    }
    EXPECT_TRUE(canvas.Calls().empty());
}

TEST_F(LandscapeMapTest, CacheDrawsAgainOnlyWhileNothingTheDrawingDependsOnHasChanged)
{
    const std::string path = dir.file("valley.map");
    WriteAll(path, kSquare);
    TLandscapeCache cache;
    TLandscapeRequest request = Request("valley.map");
    ASSERT_TRUE(DrawLandscapeMap(canvas, request, &cache));

    struct Step {
        const char* name;
        std::function<void()> change;
        bool hit;
    };
    // The changes build on each other, because the request and the canvas are never reset. Each
    // miss caches the new drawing, so the next unchanged step hits.
    const Step steps[] = {
        {"unchanged", [] {}, true},
        {"origin moved", [&] { request.Placement.Left += 1; }, false},
        {"unchanged again", [] {}, true},
        {"offset changed", [&] { request.Placement.XOffset = 1; }, false},
        {"scale changed", [&] { request.Placement.YScale = 3; }, false},
        {"size changed", [&] { request.Clip.Right = 250; }, false},
        {"font of the canvas changed", [&] { canvas.SetFontSize(12); }, false},
        {"file touched",
         [&] { std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(5)); },
         false},
        {"file rewritten", [&] { WriteAll(path, "LINE\r\n1\r\n0 0\r\n5 5\r\n" + std::string(kSquare)); }, false},
        {"unchanged at last", [] {}, true},
    };
    int hits = cache.Hits(), misses = cache.Misses();
    EXPECT_EQ(misses, 1);
    for (const auto& s : steps) {
        s.change();
        canvas.ClearCalls();
        TLandscapeOutcome outcome;
        ASSERT_TRUE(DrawLandscapeMap(canvas, request, &cache, &outcome)) << s.name;
        EXPECT_EQ(outcome.FromCache, s.hit) << s.name;
        EXPECT_EQ(outcome.BackgroundIndex, 6) << s.name;
        hits += s.hit;
        misses += !s.hit;
        EXPECT_EQ(cache.Hits(), hits) << s.name;
        EXPECT_EQ(cache.Misses(), misses) << s.name;
    }
    // Calls are cleared before each step, so these are the last step's: a hit replaying the
    // rewritten file's one new segment and the square's four edges.
    EXPECT_EQ(canvas.CallsOf(Kind::Line).size(), 5u);

    // A hit draws what the file drew.
    RecordingCanvas again({0, 0, 400, 300});
    TLandscapeCache fresh;
    ASSERT_TRUE(DrawLandscapeMap(again, Request("valley.map"), &fresh));
    const std::size_t drawn = again.Calls().size();
    ASSERT_TRUE(DrawLandscapeMap(again, Request("valley.map"), &fresh));
    // Calls are not cleared between the two draws, so the hit must append as many calls as the
    // first draw made, each matching it in points, pen and clip.
    ASSERT_EQ(again.Calls().size(), 2 * drawn);
    for (std::size_t i = 0; i < drawn; ++i) {
        EXPECT_EQ(again.Calls()[drawn + i].Points, again.Calls()[i].Points);
        EXPECT_EQ(again.Calls()[drawn + i].Pen, again.Calls()[i].Pen);
        EXPECT_EQ(again.Calls()[drawn + i].Clip, again.Calls()[i].Clip);
    }
    EXPECT_EQ(fresh.Hits(), 1);
}

TEST_F(LandscapeMapTest, FillsAfterThePopulationsAreNeverCached)
{
    WriteAll(dir.file("marsh.map"), "POLY\r\nP 1\r\n0 0\r\n10 0\r\n0 10\r\n");
    double abundance = 10;
    TLandscapeRequest request = Request("marsh.map");
    request.Populations.Count = 1;
    request.Populations.Abundance = [&](int) { return abundance; };
    request.Populations.CarryingCapacity = [](int) { return 100.0; };
    TLandscapeCache cache;
    std::vector<TColor> fills;
    // The third draw repeats the second, abundance 80 against a capacity of 100, yet the cache
    // still misses.
    for (double a : {10.0, 80.0, 80.0}) {
        abundance = a;
        canvas.ClearCalls();
        ASSERT_TRUE(DrawLandscapeMap(canvas, request, &cache));
        fills.push_back(canvas.CallsOf(Kind::Polygon).at(0).Brush.Color);
    }
    EXPECT_EQ(fills, (std::vector<TColor>{PaletteColor(0), PaletteColor(1), PaletteColor(1)}));
    EXPECT_EQ(cache.Hits(), 0);
    EXPECT_EQ(cache.Misses(), 3);
}
