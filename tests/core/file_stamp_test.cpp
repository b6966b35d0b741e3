#include "core/file_stamp.h"

#include "core/file_io.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;

// What another program may do to a model file after it was stamped, and
// whether a save must then ask before it writes. A new time of last change,
// a new size, or another file under the name (the same size and time
// notwithstanding) counts as a change; a file that is gone does not.
TEST(FileStamp, TellsWhatAnotherProgramDidToTheFile)
{
    struct Case {
        const char* what;
        std::function<void(const std::string& path, const std::string& spare)> change;
        bool changed;
    };
    const auto sameTime = [](const std::string& path, fs::file_time_type time) { fs::last_write_time(path, time); };
    const Case cases[] = {
        {"nothing", [](const std::string&, const std::string&) {}, false},
        {"read it", [](const std::string& path, const std::string&) { (void)ReadAll(path); }, false},
        {"same bytes, later time",
         [](const std::string& path, const std::string&) {
             fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(5));
         },
         true},
        {"longer, same time",
         [&](const std::string& path, const std::string&) {
             const fs::file_time_type time = fs::last_write_time(path);
             WriteAll(path, "model A\r\nmore\r\n");
             sameTime(path, time);
         },
         true},
        {"replaced by another file of the same size and time",
         [&](const std::string& path, const std::string& spare) {
             WriteAll(spare, "model A\r\n");
             sameTime(spare, fs::last_write_time(path));
             fs::rename(spare, path);
         },
         true},
        {"removed", [](const std::string& path, const std::string&) { fs::remove(path); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.file("m.st");
        WriteAll(path, "model A\r\n");
        const TFileStamp stamp = FileStampOf(path);
        ASSERT_TRUE(stamp.exists);
        c.change(path, dir.file("spare.st"));
        EXPECT_EQ(FileChangedSince(stamp, path), c.changed);
    }
}

// A stamp of no file holds nothing to compare; a link is stamped as the file
// it leads to, so that writing through either name is the same change, and
// the stamp taken after a save of one's own matches the file as saved,
// hard-linked or not.
TEST(FileStamp, LinksAndOwnSaves)
{
    TempDir dir;
    EXPECT_FALSE(FileStampOf(dir.file("missing.st")).exists);
    EXPECT_FALSE(FileStampOf("").exists);
    EXPECT_FALSE(FileChangedSince(TFileStamp{}, dir.file("missing.st")));

    const std::string target = dir.file("m.st");
    const std::string link = dir.file("link.st");
    const std::string hard = dir.file("hard.st");
    WriteAll(target, "model A\r\n");
    fs::create_symlink(target, link);
    fs::create_hard_link(target, hard);
    EXPECT_EQ(FileStampOf(link), FileStampOf(target));
    EXPECT_EQ(FileStampOf(hard), FileStampOf(target));

    std::string bytes = "model A\r\n";
    for (const std::string& name : {link, hard, target}) {
        SCOPED_TRACE(name);
        const TFileStamp before = FileStampOf(name);
        bytes += "saved again\r\n";
        ASSERT_TRUE(WriteFileSafely(name, bytes));
        EXPECT_TRUE(FileChangedSince(before, target));
        const TFileStamp after = FileStampOf(name);
        EXPECT_FALSE(FileChangedSince(after, name));
        EXPECT_TRUE(fs::is_symlink(link));
    }
}
