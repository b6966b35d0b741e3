/*
 * Checks the path-name helpers in core/file_names against table-driven cases: changing an
 * extension, splitting a path into drive, folder, name and extension and merging it back, finding
 * the last match of a substring, converting separators, comparing two names as one file, and
 * naming a file for a chosen save type. Each table loop streams its input after a failed check so
 * the report names the case.
 */
#include "core/file_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

TEST(FileNames, ChangeExtOnWindowsAndLinuxNames)
{
    // A 300-character folder makes the whole name longer than 260 characters.
    const std::string longDir = "/data/" + std::string(300, 'd') + "/";
    struct Case {
        std::string path, ext, expected;
    } cases[] = {
        {"D:\\DATA\\MODEL.ST", "SCL", "D:\\DATA\\MODEL.SCL"},
        {"MODEL", "SCL", "MODEL.SCL"},
        {"MODEL", ".SCL", "MODEL.SCL"},
        {"model.", "SCL", "model.SCL"},
        {"/home/me/model.st", "SCL", "/home/me/model.SCL"},
        {"/home/me.d/model", "SCL", "/home/me.d/model.SCL"},
        {"/data/run:1/m.st", "SCL", "/data/run:1/m.SCL"},
        {"\\\\server\\share\\m.st", "SCL", "\\\\server\\share\\m.SCL"},
        {"mixed\\dir/m.tar.st", "SCL", "mixed\\dir/m.tar.SCL"},
        {longDir + "model.st", "SCL", longDir + "model.SCL"},
        {"", "SCL", ".SCL"},
        {"a.st", "", "a"},
    };
    // A failure prints the path that gave the wrong result.
    for (const Case& c : cases)
        EXPECT_EQ(ChangeExt(c.path, c.ext), c.expected) << c.path;
}

TEST(FileNames, SplitAndMerge)
{
    // The drive keeps its colon, the folder keeps both its slashes, and the extension comes
    // without its dot.
    TPathParts p = SplitPath("D:\\DATA\\MODEL.ST");
    EXPECT_EQ(p.drive, "D:");
    EXPECT_EQ(p.dir, "\\DATA\\");
    EXPECT_EQ(p.name, "MODEL");
    EXPECT_EQ(p.ext, "ST");
    p = SplitPath("/home/me/model.st");
    EXPECT_EQ(p.drive, "");
    EXPECT_EQ(p.dir, "/home/me/");
    EXPECT_EQ(p.name, "model");

    // A slash is added after a folder that lacks one, a name ending in a dot gets no second dot,
    // and an empty name gives ".st".
    EXPECT_EQ(MergePath("", "/home/me", "m", "st"), "/home/me/m.st");
    EXPECT_EQ(MergePath("C:", "\\x\\", "m", "st"), "C:\\x\\m.st");
    EXPECT_EQ(MergePath("", "", "m.", "st"), "m.st");
    EXPECT_EQ(MergePath("", "", "", "st"), ".st");

    const std::string longPath = std::string(400, 'a') + "/b/c.st";
    // LastPos counts from 1 and gives 0 for no match: 400 'a's put the second '/' at index 402,
    // position 403; "ab" in "abcab" starts at index 3, position 4.
    EXPECT_EQ(LastPos("/", longPath), 403u);
    EXPECT_EQ(LastPos("ab", "abcab"), 4u);
    EXPECT_EQ(LastPos("x", "abc"), 0u);
    EXPECT_EQ(LastPos("", "abc"), 0u);
    EXPECT_EQ(NativePath("a\\b/c"), "a/b/c");
}

TEST(FileNames, SameFileNameComparesCleanAbsolutePaths)
{
    const std::string here = std::filesystem::current_path().string();
    // Names compare after doubled separators and ".." are removed, with backslashes taken as
    // separators and a trailing slash ignored; letter case still counts.
    EXPECT_TRUE(SameFileName("/d/a.st", "/d//b/../a.st"));
    EXPECT_TRUE(SameFileName("/d\\a.st", "/d/a.st"));
    // A relative name is resolved against the current folder.
    EXPECT_TRUE(SameFileName("a.st", here + "/a.st"));
    EXPECT_TRUE(SameFileName("/d/maps/", "/d/maps"));
    EXPECT_FALSE(SameFileName("/d/A.st", "/d/a.st"));
    EXPECT_FALSE(SameFileName("/d/a.st", "/e/a.st"));
}

// A typed extension of an offered type chooses that type; any other name is
// written as the chosen type, with its extension unless it takes any name.
TEST(FileNames, SaveNameForTypeTakesTheTypedExtensionOrAddsTheChosenOne)
{
    // Each save type is a list of patterns; "*" stands for a type that takes any name.
    const std::vector<std::vector<std::string>> pictures = {
        {"*.bmp", "*.BMP"}, {"*.emf", "*.EMF"}, {"*.wmf", "*.WMF"}};
    const std::vector<std::vector<std::string>> texts = {{"*.txt", "*.TXT"}, {"*"}};
    struct Case {
        const std::vector<std::vector<std::string>>* types;
        const char* typed;
        int chosen;
        const char* name;
        int type;
    } cases[] = {
        {&pictures, "/d/chart2.emf", 0, "/d/chart2.emf", 1},
        {&pictures, "/d/chart2.Wmf", 0, "/d/chart2.Wmf", 2},
        {&pictures, "/d/chart3", 0, "/d/chart3.bmp", 0},
        {&pictures, "/d/chart3", 1, "/d/chart3.emf", 1},
        {&pictures, "/d/chart.v2", 2, "/d/chart.v2.wmf", 2},
        {&pictures, "/d/run.1/chart", 0, "/d/run.1/chart.bmp", 0},  // a dot in a folder is no extension
        {&pictures, "/d/chart.png", 0, "/d/chart.png.bmp", 0},
        {&pictures, "/d/chart.png", -1, "/d/chart.png", -1},
        {&texts, "/d/numbers", 0, "/d/numbers.txt", 0},
        {&texts, "/d/numbers.csv", 0, "/d/numbers.csv.txt", 0},
        {&texts, "/d/numbers.csv", 1, "/d/numbers.csv", 1},  // "All files" takes it as typed
        {&texts, "/d/numbers", 1, "/d/numbers", 1},
        {&texts, "/d/numbers.TXT", 1, "/d/numbers.TXT", 0},
    };
    for (const Case& c : cases) {
        // A chosen type of -1 leaves the name and type as given; a typed extension of any offered
        // type, in either case, selects that type, as "numbers.TXT" with "*" chosen comes back as
        // type 0.
        const TTypedSaveName typed = SaveNameForType(c.typed, *c.types, c.chosen);
        EXPECT_EQ(typed.name, c.name) << c.typed << " chosen " << c.chosen;
        EXPECT_EQ(typed.type, c.type) << c.typed << " chosen " << c.chosen;
    }
}
