/*
 * Tests the batch log: lines written before it opens are kept and written first, an existing log
 * (even one named in another letter case) is appended to, a locked name sends the run to the next
 * numbered name, and a stop or a failed write falls back to an error box or standard error.
 * LockHolder forks a child that holds exclusive flock locks on the files, as another running
 * program would. The log's state is global, so the fixture resets it before and after every test.
 */
#include "core/batch_log.h"

#include "support/recording_sink.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Another process holding the exclusive lock on some files until destroyed;
// just before it lets go it appends `lastLine` to the first file.
class LockHolder {
public:
    // Two pipes order the handshake: the child writes one byte on ready once every lock is held,
    // then blocks on release until the parent closes its end. The constructor therefore returns
    // only after all locks exist. If an open or a lock fails, the child exits without writing, the
    // parent's read on ready sees end of file, and ok() is false.
    explicit LockHolder(const std::vector<std::string>& paths, const std::string& lastLine = {})
    {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0)
            throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            int first = -1;
            for (const std::string& p : paths) {
                // O_CREAT lets a name that does not exist yet be locked, so the program under test
                // finds the same file already locked.
                const int fd = ::open(p.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
                if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
                    ::_exit(1);
                // Only the first descriptor is kept for the final append; every descriptor stays
                // open, and so locked, until the child exits.
                if (first < 0)
                    first = fd;
            }
            char c = 'x';
            if (::write(ready[1], &c, 1) != 1)
                ::_exit(1);
            (void)::read(release[0], &c, 1);  // returns when the parent closes its end
            // The last line is written while the locks are still held, so it lands before any run
            // waiting on the lock can write.
            if (!lastLine.empty() && ::write(first, lastLine.data(), lastLine.size()) < 0)
                ::_exit(1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char c = 0;
        // True only if the child sent its byte; a child that exited early closes its end, so read
        // returns 0.
        ok_ = ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
    }
    // Closing the release pipe wakes the child, which appends its line and exits. waitpid blocks
    // until then, so the locks are gone once the destructor returns.
    ~LockHolder()
    {
        ::close(release_);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    bool ok() const { return ok_; }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool ok_ = false;
};

class BatchLogTest : public ::testing::Test {
protected:
    // Resetting on both sides keeps a log left open or lines kept by one test out of the next.
    void SetUp() override { ResetBatchLog(); }
    void TearDown() override { ResetBatchLog(); }
    TempDir dir_;
};

// Slot 0 is VEREDUZ.REC; slot 3, for example, is VEREDUZ3.REC.
std::string Names(int n) { return n == 0 ? "VEREDUZ.REC" : "VEREDUZ" + std::to_string(n) + ".REC"; }

}  // namespace

TEST_F(BatchLogTest, CreatedThenAppendedWithEarlyMessagesFirst)
{
    // Outside batch mode the line goes only to standard error, indented by six spaces and ended by
    // a plain newline, while the log ends its lines with CRLF.
    testing::internal::CaptureStderr();
    WriteLog("before batch mode");  // not batch mode: nothing is kept for a log
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "      before batch mode\n");
    BatchMode = true;
    WriteLog("read the configuration");  // before the log is open: kept
    // Opening writes the kept line first, which is why it comes before "run 1".
    ASSERT_TRUE(OpenBatchLog(dir_.path().string()));
    EXPECT_EQ(BatchLogName(), dir_.file("VEREDUZ.REC"));
    WriteLog("run 1");
    CloseBatchLog();
    EXPECT_EQ(ReadAll(dir_.file("VEREDUZ.REC")), "      read the configuration\r\n      run 1\r\n");

    // Reopening in the same folder appends instead of truncating.
    ASSERT_TRUE(OpenBatchLog(dir_.path().string()));
    ReportMessage("run 2");
    CloseBatchLog();
    EXPECT_EQ(ReadAll(dir_.file("VEREDUZ.REC")),
              "      read the configuration\r\n      run 1\r\n      run 2\r\n");

    // A log written on another system under another case is appended to.
    TempDir other;
    // Only the lower-case file exists, and its unindented line is kept, so the open found and
    // appended to it instead of creating a new file.
    WriteAll(other.file("vereduz.rec"), "old\r\n");
    ASSERT_TRUE(OpenBatchLog(other.path().string()));
    WriteLog("new");
    CloseBatchLog();
    EXPECT_EQ(ReadAll(other.file("vereduz.rec")), "old\r\n      new\r\n");
}

TEST_F(BatchLogTest, ALockedLogSendsTheRunToTheNextName)
{
    // Both the base name and the first numbered name are locked, so the open must pass over two
    // names.
    LockHolder holder({dir_.file("VEREDUZ.REC"), dir_.file("VEREDUZ1.REC")});
    ASSERT_TRUE(holder.ok());
    BatchMode = true;
    ASSERT_TRUE(OpenBatchLog(dir_.path().string()));
    EXPECT_EQ(BatchLogName(), dir_.file("VEREDUZ2.REC"));
    WriteLog("second run");
    EXPECT_EQ(ReadAll(dir_.file("VEREDUZ2.REC")), "      second run\r\n");
    // The locked base file stays empty because no line of this run went there.
    EXPECT_EQ(ReadAll(dir_.file("VEREDUZ.REC")), "");

    // The log's own lock keeps a third run off this name too.
    const int fd = ::open(dir_.file("VEREDUZ2.REC").c_str(), O_WRONLY);
    // A second, non-blocking exclusive lock on a new descriptor fails. flock locks belong to the
    // open file, so this fails even inside the same process.
    EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ::close(fd);
}

TEST_F(BatchLogTest, AllTenNamesInUseStopsWithABox)
{
    std::vector<std::string> all;
    // Names 0 to 9 are all ten slots; holding every one of them leaves none free.
    for (int n = 0; n <= 9; ++n)
        all.push_back(dir_.file(Names(n)));
    LockHolder holder(all);
    ASSERT_TRUE(holder.ok());

    RecordingSink sink;
    BatchMode = true;
    WriteLog("kept before the log");
    testing::internal::CaptureStderr();
    try {
        OpenBatchLog(dir_.path().string());
        ADD_FAILURE() << "no stop";
    } catch (const ProgramStopped& e) {
        EXPECT_STREQ(e.what(), "ERROR: 10 batch runs in the same directory");
    }
    const std::string err = testing::internal::GetCapturedStderr();
    // The stop turns batch mode off and leaves no log open, which is why the error box is shown
    // and the kept line goes to standard error.
    EXPECT_FALSE(BatchMode);
    EXPECT_FALSE(BatchLogIsOpen());
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].kind, TBoxKind::Error);
    EXPECT_EQ(sink.boxes[0].text, "Program stopped because\r\n\r\nERROR: 10 batch runs in the same directory");
    // The kept message is not lost.
    EXPECT_NE(err.find("      kept before the log"), std::string::npos) << err;
}

TEST_F(BatchLogTest, StopProgramRecordsThenThrows)
{
    {
        RecordingSink sink;
        // Outside batch mode a stop shows exactly one error box and creates no file in the folder.
        EXPECT_THROW(StopProgram("half-built model"), ProgramStopped);
        ASSERT_EQ(sink.boxes.size(), 1u);
        EXPECT_EQ(sink.boxes[0].text, "Program stopped because\r\n\r\nhalf-built model");
        EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
    }
    RecordingSink sink;
    BatchMode = true;
    ASSERT_TRUE(OpenBatchLog(dir_.path().string()));
    // With batch mode on and a log open, the same stop shows no box and writes a PROGRAM STOPPED
    // line into the log instead.
    EXPECT_THROW(StopProgram("Heap error 1: Too many rows"), ProgramStopped);
    EXPECT_TRUE(sink.boxes.empty());
    EXPECT_EQ(ReadAll(dir_.file("VEREDUZ.REC")), "      PROGRAM STOPPED (Heap error 1: Too many rows)\r\n");
}

TEST_F(BatchLogTest, AFailingLogWriteGoesToStandardErrorWithoutThrowing)
{
    BatchMode = true;
    const std::string full = dir_.file("VEREDUZ.REC");
    // The file already holds 64 bytes, so a size limit of 64 leaves no room for one more byte.
    WriteAll(full, std::string(64, 'x'));
    ASSERT_TRUE(OpenBatchLogFile(full));
    testing::internal::CaptureStderr();
    {
        const TFileSizeLimit diskFull(64);
        EXPECT_NO_THROW(WriteLog("disk full"));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "      disk full\n");
    // A path whose folder does not exist makes the open return false instead of throwing.
    EXPECT_FALSE(OpenBatchLogFile(dir_.file("no/such/folder/VEREDUZ.REC")));
}

TEST_F(BatchLogTest, AStopBeforeTheLogOpensStillReachesTheLog)
{
    BatchMode = true;
    // With no log open, both this line and the stop line are kept; FinishBatchLog then opens the
    // log in the folder, writes them in order and closes it.
    ReportMessage("Cannot find data path x");
    EXPECT_THROW(StopProgram("Not enough memory for stages"), ProgramStopped);
    FinishBatchLog(dir_.path().string());
    EXPECT_EQ(ReadAll(dir_.file("VEREDUZ.REC")),
              "      Cannot find data path x\r\n      PROGRAM STOPPED (Not enough memory for stages)\r\n");
    EXPECT_FALSE(BatchLogIsOpen());
}

TEST_F(BatchLogTest, AFixedNameIsSharedAndARunWaitsForTheOneBefore)
{
    // The fixed name takes the place of the numbered names; an existing file whose name differs
    // only in letter case is used.
    UseFixedBatchLogName("vereDUZ.REC");
    // A log of the same name in another case is the same log.
    WriteAll(dir_.file("VEREDUZ.REC"), "old\r\n");
    // The holder locks the existing log and, when it is destroyed, appends "first run" before
    // releasing the lock.
    auto holder = std::make_unique<LockHolder>(std::vector<std::string>{dir_.file("VEREDUZ.REC")},
                                               "first run\r\n");
    ASSERT_TRUE(holder->ok());
    BatchMode = true;
    WriteLog("kept");
    bool opened = false;
    // The open runs on its own thread because it blocks on the held lock until the holder is
    // destroyed.
    std::thread second([&] {
        opened = OpenBatchLog(dir_.path().string());
        WriteLog("second run");
    });
    // Give the second run time to reach the lock: a run that did not wait
    // would write before the first one ends.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // This appends the holder's line and releases the lock, so the waiting open goes on and its
    // lines follow "first run".
    holder.reset();
    second.join();
    EXPECT_TRUE(opened);
    EXPECT_EQ(BatchLogName(), dir_.file("VEREDUZ.REC"));
    CloseBatchLog();
    EXPECT_EQ(ReadAll(dir_.file("VEREDUZ.REC")), "old\r\nfirst run\r\n      kept\r\n      second run\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir_.file("VEREDUZ1.REC")));

    // A new log gets the exact name.
    TempDir fresh;
    // No file of any case exists in the new folder, so the log is created under the fixed name
    // exactly as given.
    ASSERT_TRUE(OpenBatchLog(fresh.path().string()));
    EXPECT_EQ(BatchLogName(), fresh.file("vereDUZ.REC"));
}

TEST_F(BatchLogTest, AFixedNameThatCannotBeOpenedSendsTheLinesToStandardError)
{
    UseFixedBatchLogName("vereDUZ.REC");
    BatchMode = true;
    WriteLog("kept");
    testing::internal::CaptureStderr();
    // The folder does not exist, so the open fails but batch mode stays on; the kept line and the
    // later one both reach standard error, in order, by the time FinishBatchLog returns.
    EXPECT_FALSE(OpenBatchLog(dir_.file("no/such/folder")));
    WriteLog("later");
    FinishBatchLog(dir_.file("no/such/folder"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "      kept\n      later\n");
    EXPECT_TRUE(BatchMode);
    EXPECT_FALSE(BatchLogIsOpen());
}
