// What the batch runs of Strativa and Monovara do alike, through the real
// executables, in temporary folders and without a display: one table of the
// two programs, each test run over both. What only one program does is in
// its own batch test.

#include "batch_program.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <utility>
#include <filesystem>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A text replaced in a model file, and the log line that says what the input
// check found.
struct TBrokenInput {
    std::string model;  // an example
    std::string good, bad;
    std::string logLine;
};

struct TBatchProgram {
    const char* name;
    const char* exe;
    std::string model;           // an example that runs
    std::string modelArgument;   // how the first run names it
    std::string log;             // the batch log's name
    std::string untitled;        // the model named in the log when none is given
    std::string foreignFile;     // a file the program does not read,
    std::string foreignText;     // with this text (empty: the example of that name)
    TBrokenInput failsCheck;     // a model the input check stops
    TBrokenInput breaksStored;   // a saved model made invalid after a run
    const char* nextLog;         // the log name taken when the log's name is no file; null: none, the
                                 // run ends with status 2
};

// Test output names the program, not the bytes of its entry.
void PrintTo(const TBatchProgram& program, std::ostream* out) { *out << program.name; }

const TBatchProgram kPrograms[] = {
    {"Strativa", STRATIVA_EXE, "meadow_herb.st", "meadow_herb.st", "VEREDUZ.REC", "Untitled.st", "junk.st",
     "Some other text file\r\nline two\r\n",
     // A stage matrix of zeros: its eigenvalue is 0.
     {"meadow_herb.st", "0.000000 0.000000 4.500000 \r\n0.120000 0.450000 0.000000 \r\n0.000000 0.300000 0.700000 ",
      "0.000000 0.000000 0.000000 \r\n0.000000 0.000000 0.000000 \r\n0.000000 0.000000 0.000000 ",
      "      Invalid input: Stage matrix (1)"},
     {"pond_turtle.st", ",CE,1.0,600,", ",CE,1.0,abc,", "      Invalid input: K (1)"},
     "VEREDUZ1.REC"},
    // The default extension is added to a name without one.
    {"Monovara", MONOVARA_EXE, "marsh_frogs.sp", "marsh_frogs", "vereDUZ.REC", "Untitled.sp", "island_lizards.mp",
     "",
     {"marsh_frogs.sp", "Fen frogs,,,180,BH,1.12,", "Fen frogs,,,180,BH,,", "      Invalid input parameter: \"R\""},
     {"marsh_frogs.sp", ",400,0.25,,,,0.45,", ",400,0.25,,,,7,", "      Invalid input parameter: \"Survival rate\""},
     nullptr},
};

class ProgramBatch : public ::testing::TestWithParam<TBatchProgram> {
protected:
    int Run(const TempDir& folder, const std::string& arguments) const
    {
        return RunProgram(GetParam().exe, folder, arguments);
    }
    std::vector<std::string> Log(const TempDir& folder) const { return LogLines(folder, GetParam().log); }
    // A model name of this program: the stem and the example's extension.
    std::string Model(const std::string& stem) const
    {
        return stem + std::filesystem::path(GetParam().model).extension().string();
    }
    // The example that runs, under another name in the folder.
    void CopySample(const TempDir& folder, const std::string& name) const
    {
        std::filesystem::copy_file(std::string(PV_EXAMPLES) + "/" + GetParam().model, folder.file(name));
    }
    std::string LogText(const TempDir& folder) const { return ReadAll(folder.file(GetParam().log)); }
    // The example with `broken.good` replaced by `broken.bad`, written to folder.
    std::string WriteBroken(const TempDir& folder, const TBrokenInput& broken, std::string model) const
    {
        const std::size_t at = model.find(broken.good);
        EXPECT_NE(at, std::string::npos) << broken.good;
        if (at != std::string::npos) model.replace(at, broken.good.size(), broken.bad);
        WriteAll(folder.file(broken.model), model);
        return model;
    }
};

// The inode of a file; 0 when there is none.
ino_t Inode(const std::string& path)
{
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Sets a variable for the programs a test runs, and takes it away again.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) { ::setenv(name, value, 1); }
    ~ScopedVariable() { ::unsetenv(name_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
};

// The test hook that makes the programs' saves fail (core/file_io.h).
constexpr const char* kSaveFault = "PV_TEST_SAVE_FAULT";
// The test hook that sets the free disk space the programs see
// (sim/results_section.h).
constexpr const char* kFreeSpace = "PV_TEST_FREE_SPACE";

// The permission bits of a file.
mode_t Mode(const std::string& path)
{
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// How often `text` occurs in `in`.
std::size_t Occurrences(const std::string& in, const std::string& text)
{
    std::size_t count = 0;
    for (std::size_t at = in.find(text); at != std::string::npos; at = in.find(text, at + text.size()))
        ++count;
    return count;
}

std::string Header(const std::string& model) { return "***** Rivedarulation Model batch run (" + model + ")"; }

}  // namespace

TEST_P(ProgramBatch, GoodRunLogsItsStepsAndSavesResults)
{
    const TBatchProgram& program = GetParam();
    TempDir dir;
    CopyExample(dir, program.model);
    ASSERT_EQ(Run(dir, "/RUN=Y /RAN=12345 " + program.modelArgument), 0) << ReadAll(dir.file("stderr.txt"));

    const std::vector<std::string> log = Log(dir);
    ASSERT_EQ(log.size(), 4u) << LogText(dir);
    EXPECT_EQ(log[0], Header(dir.file(program.model)));
    EXPECT_EQ(log[1], "      Running " + dir.file(program.model));
    EXPECT_TRUE(IsCompletedLine(log[2])) << log[2];
    EXPECT_EQ(log[3], "");

    const std::string saved = ReadAll(dir.file(program.model));
    EXPECT_NE(ResultsSection(saved), "");
    EXPECT_NE(saved.find("500 replications\r\n"), std::string::npos);

    // A second run appends to the same log, and runs the saved model again.
    ASSERT_EQ(Run(dir, "/RUN=Y /RAN=12345 " + program.model), 0);
    const std::vector<std::string> again = Log(dir);
    ASSERT_EQ(again.size(), 8u) << LogText(dir);
    EXPECT_EQ(again[4], log[0]);
    EXPECT_EQ(ResultsWithoutDate(ReadAll(dir.file(program.model))), ResultsWithoutDate(saved));
}

TEST_P(ProgramBatch, SameSeedGivesIdenticalResults)
{
    const TBatchProgram& program = GetParam();
    TempDir first, second;
    CopyExample(first, program.model);
    CopyExample(second, program.model);
    ASSERT_EQ(Run(first, "/RUN=Y /RAN=777 " + program.model), 0);
    ASSERT_EQ(Run(second, "/RUN=Y /RAN=777 " + program.model), 0);
    const std::string a = ResultsWithoutDate(ReadAll(first.file(program.model)));
    ASSERT_NE(a, "");
    EXPECT_EQ(a, ResultsWithoutDate(ReadAll(second.file(program.model))));
}

TEST_P(ProgramBatch, FailuresAreLoggedAndGiveTheirStatus)
{
    const TBatchProgram& program = GetParam();
    {  // No model file named.
        TempDir dir;
        EXPECT_EQ(Run(dir, "/RUN=Y"), 1);
        EXPECT_EQ(Log(dir), (std::vector<std::string>{Header(program.untitled), "      Error 0", ""}));
    }
    {  // A file this program does not read: logged, not run, unchanged.
        TempDir dir;
        if (program.foreignText.empty())
            CopyExample(dir, program.foreignFile);
        else
            WriteAll(dir.file(program.foreignFile), program.foreignText);
        const std::string before = ReadAll(dir.file(program.foreignFile));
        EXPECT_EQ(Run(dir, "/RUN=Y " + program.foreignFile), 1);
        EXPECT_EQ(Log(dir), (std::vector<std::string>{Header(dir.file(program.foreignFile)),
                                                      "      File not loaded: Not an input file", "      Error 3",
                                                      ""}));
        EXPECT_EQ(ReadAll(dir.file(program.foreignFile)), before);
    }
    {  // A model that fails the input check: the log says why; not run, not saved.
        TempDir dir;
        const TBrokenInput& broken = program.failsCheck;
        const std::string model =
            WriteBroken(dir, broken, ReadAll(std::string(PV_EXAMPLES) + "/" + broken.model));
        EXPECT_EQ(Run(dir, "/RUN=Y " + broken.model), 1);
        const std::string log = LogText(dir);
        EXPECT_NE(log.find(broken.logLine + "\r\n"), std::string::npos) << log;
        EXPECT_NE(log.find("      Error in input data\r\n"), std::string::npos) << log;
        EXPECT_NE(log.find("      Model not saved: the run gave no results\r\n"), std::string::npos) << log;
        EXPECT_EQ(log.find("Completed"), std::string::npos) << log;
        EXPECT_EQ(ReadAll(dir.file(broken.model)), model);
    }
    {  // A bad configuration.
        TempDir dir;
        CopyExample(dir, program.model);
        EXPECT_EQ(Run(dir, "/RUN=Y /RAN=abc " + program.model), 2);
        EXPECT_NE(ReadAll(dir.file("stderr.txt")).find("Invalid initial random seed: RAN=abc"), std::string::npos)
            << ReadAll(dir.file("stderr.txt"));
    }
}

// Results saved by an earlier run stay in the file when the next run's
// inputs fail the check.
TEST_P(ProgramBatch, InvalidInputsKeepTheStoredResults)
{
    const TBrokenInput& broken = GetParam().breaksStored;
    TempDir dir;
    CopyExample(dir, broken.model);
    ASSERT_EQ(Run(dir, "/RUN=Y /RAN=5 " + broken.model), 0);
    const std::string saved = ReadAll(dir.file(broken.model));
    ASSERT_NE(ResultsSection(saved), "");
    const std::string model = WriteBroken(dir, broken, saved);

    EXPECT_EQ(Run(dir, "/RUN=Y /RAN=5 " + broken.model), 1);
    EXPECT_EQ(ReadAll(dir.file(broken.model)), model);
    const std::vector<std::string> second = LinesAfterFirstRun(Log(dir));
    EXPECT_NE(std::find(second.begin(), second.end(), broken.logLine), second.end()) << LogText(dir);
    ASSERT_GE(second.size(), 2u);
    EXPECT_EQ(second[second.size() - 2], "      Model not saved: the run gave no results");
    EXPECT_EQ(second.back(), "");
    EXPECT_TRUE(std::none_of(second.begin(), second.end(), IsCompletedLine)) << LogText(dir);
}

// A model the user made one file under two names stays one file: both names
// have the results, and so does the chart-settings file's second name.
TEST_P(ProgramBatch, AHardLinkedModelKeepsOneFileUnderBothNames)
{
    TempDir dir;
    const std::string a = dir.file(Model("a")), b = dir.file(Model("b"));
    CopySample(dir, Model("a"));
    fs::create_hard_link(a, b);
    const ino_t inode = Inode(a);
    ASSERT_EQ(Run(dir, "/RUN=Y /RAN=12345 " + Model("a")), 0) << ReadAll(dir.file(GetParam().log));
    EXPECT_EQ(Inode(a), inode);
    EXPECT_EQ(Inode(b), inode);
    EXPECT_EQ(fs::hard_link_count(a), 2u);
    EXPECT_NE(ResultsSection(ReadAll(b)), "");

    // The chart settings, linked too, keep their link through the next run.
    ASSERT_TRUE(fs::exists(dir.file("a.SCL")));
    fs::create_hard_link(dir.file("a.SCL"), dir.file("settings.SCL"));
    ASSERT_EQ(Run(dir, "/RUN=Y /RAN=12345 " + Model("a")), 0) << ReadAll(dir.file(GetParam().log));
    EXPECT_EQ(Inode(b), inode);
    EXPECT_EQ(Inode(dir.file("settings.SCL")), Inode(dir.file("a.SCL")));
    // Nothing was left beside them.
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{Model("a"), Model("b"), "a.SCL", "settings.SCL",
                                                         GetParam().log, "stdout.txt", "stderr.txt"}));
}

// A failure before the file itself is written, or no room for the new model
// in it, leaves it as it was under both names; a failure while it is written
// leaves the complete new content beside it, and the log names that file.
TEST_P(ProgramBatch, AFailedSaveOfAHardLinkedModelKeepsTheFileOrNamesTheNewContent)
{
    TempDir dir;
    const std::string a = dir.file(Model("a")), b = dir.file(Model("b"));
    CopySample(dir, Model("a"));
    fs::create_hard_link(a, b);
    const ino_t inode = Inode(a);
    const std::string before = ReadAll(a);
    {
        ScopedVariable fault(kSaveFault, "before");
        EXPECT_EQ(Run(dir, "/RUN=Y /RAN=12345 " + Model("a")), 1);
    }
    EXPECT_EQ(Inode(a), inode);
    EXPECT_EQ(Inode(b), inode);
    EXPECT_EQ(ReadAll(b), before);
    const std::string log = ReadAll(dir.file(GetParam().log));
    EXPECT_NE(log.find("      Error in saving to file: " + a + "\r\n"), std::string::npos) << log;
    EXPECT_EQ(Names(dir.path()),
              (std::set<std::string>{Model("a"), Model("b"), GetParam().log, "stdout.txt", "stderr.txt"}));

    // No room in the file itself for the new model: the file is not written
    // over at all, the new content beside it is removed, and the log says
    // why, as when the results do not fit.
    {
        ScopedVariable fault(kSaveFault, "no-room");
        EXPECT_EQ(Run(dir, "/RUN=Y /RAN=12345 " + Model("a")), 1);
    }
    EXPECT_EQ(Inode(b), inode);
    EXPECT_EQ(ReadAll(a), before);
    EXPECT_EQ(ReadAll(b), before);
    EXPECT_EQ(Names(dir.path()),
              (std::set<std::string>{Model("a"), Model("b"), GetParam().log, "stdout.txt", "stderr.txt"}));
    const std::string noRoomLog = ReadAll(dir.file(GetParam().log)).substr(log.size());
    for (const std::string& line : {"      Not enough disk space to save the model. The model was not saved: " + a +
                                        " is left as it was.\r\n",
                                    "      Error 12 in saving file " + a + "\r\n"})
        EXPECT_NE(noRoomLog.find(line), std::string::npos) << line << noRoomLog;

    const std::size_t logBefore = log.size() + noRoomLog.size();
    {
        ScopedVariable fault(kSaveFault, "in-place");
        EXPECT_EQ(Run(dir, "/RUN=Y /RAN=12345 " + Model("a")), 1);
    }
    EXPECT_EQ(Inode(a), inode);
    EXPECT_EQ(Inode(b), inode);
    const std::string second = ReadAll(dir.file(GetParam().log)).substr(logBefore);
    std::smatch found;
    const std::regex message("      Error in saving to file: " + std::regex_replace(a, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
                             R"(\. The file may be incomplete; its complete new content is kept in (\S+)\.\r\n)");
    ASSERT_TRUE(std::regex_search(second, found, message)) << second;
    const std::string kept = found[1];
    EXPECT_EQ(fs::path(kept).parent_path(), dir.path());
    EXPECT_EQ(fs::path(kept).filename().string().rfind("." + Model("a") + ".", 0), 0u) << kept;
    // The kept file holds the whole saved model: the inputs, then results.
    const std::string saved = ReadAll(kept);
    EXPECT_NE(ResultsSection(saved), "");
    EXPECT_EQ(saved.substr(0, 200), before.substr(0, 200));
    // The file itself was broken off half way: the user needs the kept file.
    EXPECT_NE(ReadAll(b), saved);
}

// A model named on the command line that is in the working folder is run
// and saved there, whichever way the data folder is set; a name found only
// in the data folder is still found there.
TEST_P(ProgramBatch, AModelOfTheWorkingFolderIsRunWhateverTheDataFolder)
{
    struct Case {
        const char* configFile;  // in the working folder; null for none
        std::string arguments;
        const char* model;  // the file run: "m" in the working folder, "sub/n" in the data folder
    } cases[] = {
        {"DAT=sub\r\n", "/RUN=Y /RAN=7 " + Model("m"), "m"},
        {nullptr, "/DAT=sub /RUN=Y /RAN=7 " + Model("m"), "m"},
        {nullptr, "/RUN=Y /RAN=7 " + Model("m") + " /DAT=sub", "m"},
        {"DAT=sub\r\n", "/RUN=Y /RAN=7 " + Model("n"), "sub/n"},
        {nullptr, "/RUN=Y /RAN=7 /DAT=sub " + Model("n"), "sub/n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        TempDir dir;
        fs::create_directory(dir.file("sub"));
        CopySample(dir, Model("m"));
        CopySample(dir, Model("sub/n"));
        if (c.configFile)
            WriteAll(dir.file("ZERKANOL.CFG"), c.configFile);
        const std::string run = dir.file(Model(c.model));
        EXPECT_EQ(Run(dir, c.arguments), 0) << ReadAll(dir.file("stderr.txt"));
        // The log goes to the data folder.
        const std::string log = ReadAll(dir.file(std::string("sub/") + GetParam().log));
        EXPECT_NE(log.find("      Running " + run + "\r\n"), std::string::npos) << log;
        EXPECT_NE(ResultsSection(ReadAll(run)), "");
        EXPECT_FALSE(fs::exists(dir.file(Model("sub/m"))));
    }
}

// A run whose results do not fit on the disk fails and leaves the model file
// byte for byte, the results it held included, as every failed run does.
TEST_P(ProgramBatch, NoRoomForTheResultsLeavesTheModelAsItWas)
{
    TempDir dir;
    const std::string model = dir.file(Model("m"));
    CopySample(dir, Model("m"));
    ASSERT_EQ(Run(dir, "/RUN=Y /RAN=5 " + Model("m")), 0) << LogText(dir);
    const std::string saved = ReadAll(model);
    const std::string settings = ReadAll(dir.file("m.SCL"));
    {
        ScopedVariable space(kFreeSpace, "1000");
        EXPECT_EQ(Run(dir, "/RUN=Y /RAN=6 " + Model("m")), 1);
    }
    EXPECT_EQ(ReadAll(model), saved);
    EXPECT_EQ(ReadAll(dir.file("m.SCL")), settings);
    const std::vector<std::string> second = LinesAfterFirstRun(Log(dir));
    for (const std::string& line :
         {"      Not enough disk space to save results. The model was not saved: " + model + " is left as it was.",
          "      Error 12 in saving file " + model})
        EXPECT_NE(std::find(second.begin(), second.end(), line), second.end()) << line << "\n" << LogText(dir);
}

// A chart-settings file that cannot be written does not undo the saved
// model: the model holds the run's results, the log says which file was not
// written and why, and the status, 3, says the model was saved without its
// chart settings.
TEST_P(ProgramBatch, AChartSettingsFileThatCannotBeWrittenIsToldApartFromTheModel)
{
    struct Case {
        const char* what;
        std::function<void(const std::string&)> block;
        std::string reason;
    };
    const Case cases[] = {
        {"a folder", [](const std::string& side) { fs::create_directory(side); }, "it is not a file"},
        {"read-only",
         [](const std::string& side) {
             WriteAll(side, "kept");
             ::chmod(side.c_str(), 0444);
         },
         "the file is read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string side = dir.file("m.SCL");
        CopySample(dir, Model("m"));
        c.block(side);
        EXPECT_EQ(Run(dir, "/RUN=Y /RAN=5 " + Model("m")), 3) << LogText(dir);
        EXPECT_NE(ResultsSection(ReadAll(dir.file(Model("m")))), "");
        const std::string log = LogText(dir);
        EXPECT_NE(log.find("      Cannot save to " + side + ": " + c.reason +
                           ". The model was saved without its chart settings.\r\n"),
                  std::string::npos)
            << log;
        EXPECT_EQ(log.find("Error"), std::string::npos) << log;
        const std::vector<std::string> lines = Log(dir);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), IsCompletedLine)) << log;
        ::chmod(side.c_str(), 0755);
    }
}

// A FIFO given as the model or as its chart-settings file is refused at once
// (a program that waited on it would be stopped by the time limit), with a
// message saying it is not a file; the FIFO stays.
TEST_P(ProgramBatch, AFifoInPlaceOfAFileIsRefusedAtOnce)
{
    {
        TempDir dir;
        const std::string model = dir.file(Model("m"));
        ASSERT_EQ(::mkfifo(model.c_str(), 0644), 0);
        EXPECT_EQ(RunProgram(GetParam().exe, dir, "/RUN=Y " + Model("m"), 10), 1);
        EXPECT_NE(LogText(dir).find("      Cannot open " + model + ": it is not a file\r\n"), std::string::npos)
            << LogText(dir);
        EXPECT_TRUE(fs::is_fifo(model));
    }
    {
        TempDir dir;
        const std::string side = dir.file("m.SCL");
        CopySample(dir, Model("m"));
        ASSERT_EQ(Run(dir, "/RUN=Y /RAN=5 " + Model("m")), 0);
        fs::remove(side);
        ASSERT_EQ(::mkfifo(side.c_str(), 0644), 0);
        // The stored results are loaded, and with them the chart settings.
        EXPECT_EQ(RunProgram(GetParam().exe, dir, "/RUN=Y /RAN=5 " + Model("m"), 10), 3);
        const std::string log = LogText(dir);
        EXPECT_NE(log.find("      Cannot open " + side + ": it is not a file\r\n"), std::string::npos) << log;
        EXPECT_NE(log.find("      Cannot save to " + side +
                           ": it is not a file. The model was saved without its chart settings.\r\n"),
                  std::string::npos)
            << log;
        EXPECT_TRUE(fs::is_fifo(side));
    }
}

// Models of the two programs with one name share the name of their
// chart-settings file: whichever program wrote it first keeps it byte for
// byte, and the other is told once a run that its model's chart settings
// cannot be kept (status 3), whichever program runs first.
TEST_P(ProgramBatch, TwoModelsOfOneNameKeepEachProgramsChartSettings)
{
    const TBatchProgram& first = GetParam();
    const TBatchProgram& second = std::string(first.name) == kPrograms[0].name ? kPrograms[1] : kPrograms[0];
    const auto sameName = [](const TBatchProgram& program) {
        return "same" + fs::path(program.model).extension().string();
    };
    TempDir dir;
    fs::copy_file(std::string(PV_EXAMPLES) + "/" + first.model, dir.file(sameName(first)));
    fs::copy_file(std::string(PV_EXAMPLES) + "/" + second.model, dir.file(sameName(second)));
    ASSERT_EQ(RunProgram(first.exe, dir, "/RUN=Y /RAN=5 " + sameName(first)), 0);
    const std::string settings = ReadAll(dir.file("same.SCL"));
    ASSERT_NE(settings, "");

    const std::string told = "      The chart settings of " + dir.file(sameName(second)) + " cannot be kept: " +
                             dir.file("same.SCL") +
                             " holds the chart settings of a model of another kind with the same name. Rename one "
                             "of the two models to keep the chart settings of both.\r\n";
    // The second run loads the stored results, and would read the file.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(RunProgram(second.exe, dir, "/RUN=Y /RAN=5 " + sameName(second)), 3);
        EXPECT_EQ(ReadAll(dir.file("same.SCL")), settings);
        EXPECT_NE(ResultsSection(ReadAll(dir.file(sameName(second)))), "");
        // The logs' names differ only in case: the second program may append
        // to the first one's.
        std::string logs = ReadAll(dir.file(first.log));
        if (!fs::equivalent(dir.file(first.log), dir.file(second.log)) && fs::exists(dir.file(second.log)))
            logs += ReadAll(dir.file(second.log));
        EXPECT_EQ(Occurrences(logs, told), static_cast<std::size_t>(run)) << logs;
        // Each run tells it among its own lines, after "Running" (the
        // second run's load of the stored results too).
        const std::string running = "      Running " + dir.file(sameName(second)) + "\r\n";
        const std::size_t lastRun = logs.rfind(running);
        ASSERT_NE(lastRun, std::string::npos) << logs;
        EXPECT_EQ(logs.find(told, lastRun), lastRun + running.size()) << logs;
    }
    EXPECT_EQ(RunProgram(first.exe, dir, "/RUN=Y /RAN=5 " + sameName(first)), 0);
    EXPECT_EQ(ReadAll(dir.file("same.SCL")), settings);
}

// New files, the log among them, get 0666 less the user's umask; a replaced
// model keeps its mode.
TEST_P(ProgramBatch, NewFilesFollowTheUmaskAndAReplacedModelKeepsItsMode)
{
    for (const auto& [umask, mode] : {std::pair<mode_t, mode_t>{077, 0600}, {002, 0664}, {022, 0644}}) {
        SCOPED_TRACE(umask);
        TempDir dir;
        CopySample(dir, Model("m"));
        ::chmod(dir.file(Model("m")).c_str(), 0640);
        const mode_t mask = ::umask(umask);
        const int status = Run(dir, "/RUN=Y /RAN=5 " + Model("m"));
        ::umask(mask);
        ASSERT_EQ(status, 0) << LogText(dir);
        EXPECT_EQ(Mode(dir.file("m.SCL")), mode);
        EXPECT_EQ(Mode(dir.file(GetParam().log)), mode);
        EXPECT_EQ(Mode(dir.file(Model("m"))), 0640u);
    }
}

// A log name that is no file (a FIFO, a character device, a link to one, a
// folder) is never written into nor waited on: standard error says it is not
// a file. Strativa then takes its next log name and says which; Monovara,
// whose runs share one log, has none to take and ends with status 2.
TEST_P(ProgramBatch, ALogNameThatIsNoFileIsRefused)
{
    struct Case {
        const char* what;
        std::function<bool(const std::string&)> make;  // false: the test may not make it here
    };
    const Case cases[] = {
        {"a FIFO", [](const std::string& log) { return ::mkfifo(log.c_str(), 0644) == 0; }},
        {"a character device",
         [](const std::string& log) { return ::mknod(log.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }},
        {"a link to a device",
         [](const std::string& log) {
             std::error_code ec;
             fs::create_symlink("/dev/null", log, ec);
             return !ec;
         }},
        {"a folder", [](const std::string& log) { return fs::create_directory(log); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string log = dir.file(GetParam().log);
        if (!c.make(log)) {
            std::cout << "[  SKIPPED ] " << c.what << ": this user may not make one here\n";
            continue;
        }
        const auto kind = fs::symlink_status(log).type();
        CopySample(dir, Model("m"));
        const std::string before = ReadAll(dir.file(Model("m")));
        const int status = RunProgram(GetParam().exe, dir, "/RUN=Y /RAN=5 " + Model("m"), 10);
        const std::string error = ReadAll(dir.file("stderr.txt"));
        EXPECT_EQ(fs::symlink_status(log).type(), kind);
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
        if (GetParam().nextLog) {
            const std::string next = dir.file(GetParam().nextLog);
            EXPECT_EQ(status, 0) << error;
            EXPECT_EQ(error, "Cannot open " + GetParam().log + ": it is not a file; the batch log is " +
                                 GetParam().nextLog + "\n");
            EXPECT_NE(ReadAll(next).find("      Running " + dir.file(Model("m")) + "\r\n"), std::string::npos);
        } else {
            EXPECT_EQ(status, 2);
            EXPECT_EQ(error, "monovara: cannot open the batch log " + GetParam().log + ": it is not a file\n");
            EXPECT_EQ(ReadAll(dir.file(Model("m"))), before);
        }
    }
}

// A folder the user cannot write holds no log: the program says so, naming
// the folder and why, and ends with status 2, as for any log that cannot be
// written. Root may write any folder, so there the run is made as "nobody".
TEST_P(ProgramBatch, AFolderWhereNoLogCanBeWrittenIsNamed)
{
    TempDir dir;
    CopySample(dir, Model("m"));
    ::chmod(dir.file(Model("m")).c_str(), 0666);
    ::chmod(dir.path().c_str(), 0555);
    const std::string before = ReadAll(dir.file(Model("m")));
    const std::string as = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    const std::string command = "cd '" + dir.path().string() + "' && " + as +
                                "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout -k 2 10 '" +
                                GetParam().exe + "' /RUN=Y " + Model("m") + " 2>&1";
    std::string error;
    FILE* out = ::popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    for (char buffer[512]; std::fgets(buffer, sizeof buffer, out);)
        error += buffer;
    const int status = ::pclose(out);
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status << error;
    EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
    EXPECT_NE(error.find(dir.path().string()), std::string::npos) << error;
    EXPECT_NE(error.find(": permission denied"), std::string::npos) << error;
    EXPECT_EQ(error.find("10 batch runs"), std::string::npos) << error;
    EXPECT_EQ(ReadAll(dir.file(Model("m"))), before);
}

INSTANTIATE_TEST_SUITE_P(EachProgram, ProgramBatch, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<TBatchProgram>& info) { return info.param.name; });
