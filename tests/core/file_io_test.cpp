#include "core/file_io.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(FileIo, ReadsCrlfAndLfLinesByteForByte)
{
    TempDir dir;
    WriteAll(dir.file("a.txt"), "one\r\ntwo\nthree \xFF\r\n\r\nlast");
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(dir.file("a.txt"), lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three \xFF", "", "last"}));
    EXPECT_FALSE(ReadTextLines(dir.file("missing.txt"), lines));
}

TEST(FileIo, SafeWriteReplacesAndLeavesOldFileOnFailure)
{
    TempDir dir;
    const std::string path = dir.file("m.st");
    ASSERT_TRUE(WriteFileSafely(path, JoinCrlf({"a", "b"})));
    EXPECT_EQ(ReadAll(path), "a\r\nb\r\n");
    ASSERT_TRUE(WriteFileSafely(path, "new"));
    EXPECT_EQ(ReadAll(path), "new");

    // A folder that cannot be written: the save fails and the old file stays.
    if (::geteuid() != 0) {
        ::chmod(dir.path().c_str(), 0555);
        EXPECT_FALSE(WriteFileSafely(path, "lost?"));
        ::chmod(dir.path().c_str(), 0755);
        EXPECT_EQ(ReadAll(path), "new");
    }
    EXPECT_FALSE(WriteFileSafely(dir.file("no/such/folder/x.st"), "x"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// What is no regular file is neither read nor waited on: a FIFO, a folder
// and a device are refused at once, and the message says so; a new file
// gets 0666 less the umask.
TEST(FileIo, NamesThatAreNoFilesAreRefusedAndNewFilesFollowTheUmask)
{
    TempDir dir;
    const std::string fifo = dir.file("m.SCL");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::vector<std::string> lines;
    for (const std::string& name : {fifo, dir.path().string(), std::string("/dev/null")}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ReadTextLines(name, lines));
        EXPECT_TRUE(IsNotAFile(name));
        EXPECT_EQ(OpenFailureMessage("x", name), "Cannot open x: it is not a file");
    }
    EXPECT_FALSE(WriteFileSafely(fifo, "x"));
    for (const std::string& name : {fifo, std::string("/dev/null")})
        EXPECT_EQ(OpenForAppend(name, 0644), -1) << name;
    EXPECT_EQ(OpenFailureMessage("x", dir.file("missing")), "Cannot open x");

    const mode_t mask = ::umask(027);
    const bool written = WriteFileSafely(dir.file("new.st"), "x");
    ::umask(mask);
    ASSERT_TRUE(written);
    struct stat st{};
    ASSERT_EQ(::stat(dir.file("new.st").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(FileIo, FindsFixedNamesExactlyThenIgnoringCase)
{
    TempDir dir;
    WriteAll(dir.file("zerkanol.cfg"), "x");
    EXPECT_EQ(FindFileNoCase(dir.path().string(), "ZERKANOL.CFG"), dir.file("zerkanol.cfg"));
    WriteAll(dir.file("ZERKANOL.CFG"), "y");
    EXPECT_EQ(FindFileNoCase(dir.path().string(), "ZERKANOL.CFG"), dir.file("ZERKANOL.CFG"));
    EXPECT_EQ(FindFileNoCase(dir.path().string(), "OTHER.CFG"), "");
}

// The new file keeps what the old one was: a file no one may write is kept
// (by root too), a link stays a link and its target gets the bytes, the mode
// stays; every refusal leaves the old bytes and says why.
TEST(FileIo, SafeWriteKeepsReadOnlyFilesLinksAndModes)
{
    namespace fs = std::filesystem;
    TempDir dir;
    const std::string locked = dir.file("locked.sp");
    WriteAll(locked, "old");
    ::chmod(locked.c_str(), 0444);
    EXPECT_EQ(FindSaveBlock(locked), TSaveBlock::ReadOnlyFile);
    EXPECT_FALSE(WriteFileSafely(locked, "new"));
    EXPECT_EQ(ReadAll(locked), "old");
    EXPECT_EQ(fs::status(locked).permissions() & fs::perms::all, fs::perms(0444));
    EXPECT_EQ(SaveFailureMessage(locked), "Cannot save to " + locked + ": the file is read-only.");

    const std::string kept = dir.file("kept.sp");
    WriteAll(kept, "old");
    ::chmod(kept.c_str(), 0640);
    ASSERT_TRUE(WriteFileSafely(kept, "new"));
    EXPECT_EQ(ReadAll(kept), "new");
    EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all, fs::perms(0640));

    fs::create_directory(dir.file("real"));
    WriteAll(dir.file("real/m.sp"), "old");
    fs::create_symlink("real/m.sp", dir.file("m.sp"));
    ASSERT_TRUE(WriteFileSafely(dir.file("m.sp"), "new"));
    EXPECT_TRUE(fs::is_symlink(dir.file("m.sp")));
    EXPECT_EQ(ReadAll(dir.file("real/m.sp")), "new");
    // The temporary file was made beside the target and is gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("real")), {}), 1);

    // A link to a read-only file is refused like the file.
    fs::create_symlink("locked.sp", dir.file("to_locked.sp"));
    EXPECT_FALSE(WriteFileSafely(dir.file("to_locked.sp"), "new"));
    EXPECT_EQ(ReadAll(locked), "old");

    EXPECT_EQ(FindSaveBlock(dir.file("real")), TSaveBlock::NotAFile);
    EXPECT_EQ(FindSaveBlock(dir.file("none/x.sp")), TSaveBlock::NoFolder);
    EXPECT_EQ(SaveFailureMessage(dir.file("real")), "Cannot save to " + dir.file("real") + ": it is not a file.");
    EXPECT_EQ(SaveFailureMessage(dir.file("none/x.sp")),
              "Cannot save to " + dir.file("none/x.sp") + ": the folder " + dir.file("none") + " does not exist.");
    EXPECT_EQ(SaveBlockReason(TSaveBlock::FolderNotWritable, dir.file("real/m.sp")),
              "the folder " + dir.file("real") + " cannot be written");
    ::chmod(locked.c_str(), 0644);
}

// A file with several hard links stays one file: every name gets the new
// content, in the same inode, with its mode. A failure before the file itself
// is written leaves it as it was and nothing beside it; a failure while it is
// written leaves the complete new content beside it, and the message names
// that file.
TEST(FileIo, SafeWriteKeepsHardLinksAndNamesTheNewContentWhenTheFileItselfFails)
{
    namespace fs = std::filesystem;
    TempDir dir;
    const std::string a = dir.file("a.sp"), b = dir.file("b.sp");
    WriteAll(a, "old content");
    ::chmod(a.c_str(), 0640);
    fs::create_hard_link(a, b);
    const auto inode = [](const std::string& path) {
        struct stat st{};
        ::stat(path.c_str(), &st);
        return st.st_ino;
    };
    const auto inodeBefore = inode(a);

    ASSERT_TRUE(WriteFileSafely(b, "new"));
    EXPECT_EQ(ReadAll(a), "new");
    EXPECT_EQ(inode(a), inodeBefore);
    EXPECT_EQ(inode(b), inodeBefore);
    EXPECT_EQ(fs::status(a).permissions() & fs::perms::all, fs::perms(0640));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 2);

    const std::string longer = "the complete new content, longer than the old";
    ::setenv(kSaveFaultVariable, "before", 1);
    EXPECT_FALSE(WriteFileSafely(a, longer));
    EXPECT_EQ(ReadAll(b), "new");
    EXPECT_EQ(KeptNewContent(a), "");
    EXPECT_EQ(SaveFailureMessage(a), "Cannot save to " + a + ".");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 2);

    // No room for the new content in the file itself: nothing of it was
    // written over, and nothing is left beside it.
    ::setenv(kSaveFaultVariable, "no-room", 1);
    EXPECT_FALSE(WriteFileSafely(a, longer));
    EXPECT_TRUE(LastSaveHadNoRoom());
    EXPECT_EQ(ReadAll(a), "new");
    EXPECT_EQ(KeptNewContent(a), "");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 2);

    ::setenv(kSaveFaultVariable, "in-place", 1);
    EXPECT_FALSE(WriteFileSafely(a, longer));
    EXPECT_FALSE(LastSaveHadNoRoom());
    ::unsetenv(kSaveFaultVariable);
    const std::string kept = KeptNewContent(b);  // either name of the file
    ASSERT_NE(kept, "");
    EXPECT_EQ(fs::path(kept).parent_path(), dir.path());
    EXPECT_EQ(ReadAll(kept), longer);
    EXPECT_EQ(inode(a), inodeBefore);
    EXPECT_EQ(SaveFailureMessage(a), "Cannot save to " + a +
                                         ". The file may be incomplete; its complete new content is kept in " +
                                         kept + ".");
    EXPECT_EQ(KeptNewContentNote(dir.file("other.sp")), "");

    // The next save of the file replaces it, and forgets the kept file.
    ASSERT_TRUE(WriteFileSafely(a, longer));
    EXPECT_EQ(ReadAll(b), longer);
    EXPECT_EQ(KeptNewContent(a), "");
}
