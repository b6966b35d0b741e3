/*
 * Tests the configuration: how each directive line is parsed and bounded for each program variant,
 * how command-line arguments are told apart from model names, which configuration file is read,
 * and how the data path moves the working directory. Each test runs with a fresh temporary folder
 * as its working directory. LoadConfiguration gets the variant, the arguments, that start folder
 * and the program folder through TConfigStartup. RecordingSink captures messages that would
 * otherwise be shown as boxes.
 */
#include "core/config.h"

#include "core/batch_log.h"
#include "support/recording_sink.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

// Runs each test in a fresh folder and restores the working directory and the
// batch switch afterwards.
class ConfigTest : public ::testing::Test {
protected:
    // The working directory is global state that LoadConfiguration reads and changes, so it is
    // saved here and restored in TearDown.
    void SetUp() override
    {
        previous_ = fs::current_path();
        fs::current_path(dir_.path());
        // startup_ is handed to the code as the start folder, and every expected path in these
        // tests is built from it.
        startup_ = fs::current_path().string();
        ResetBatchLog();
    }
    void TearDown() override
    {
        fs::current_path(previous_);
        ResetBatchLog();
    }
    TConfigStartup Startup(TProgramVariant variant, std::vector<std::string> args, const std::string& programDir = "")
    {
        return TConfigStartup{variant, std::move(args), startup_, programDir};
    }
    // Creates the subfolder and returns its path under startup_, in the same form the code under
    // test builds its paths.
    std::string Sub(const std::string& name)
    {
        fs::create_directories(dir_.path() / name);
        return (fs::path(startup_) / name).string();
    }

    TempDir dir_;
    fs::path previous_;
    std::string startup_;
};

}  // namespace

// Each line is applied to both variants and the named field is compared with that variant's value.
// A value above a cap falls to the cap (POP=500 gives 160 for Strativa and 50 for Monovara),
// counts below one become one, and a text that is no number keeps the variant's default. A line
// that is out of range for OUT gives 0. DEL=1,5 gives 0, so the comma is not read as a decimal
// point. DIS words are matched in any case, and an unknown word gives 2.
TEST_F(ConfigTest, DirectivesAreBoundedPerVariant)
{
    using Field = std::function<double()>;
    const Field pop = [] { return Config.MaxPopulations; };
    const Field sta = [] { return Config.MaxStages; };
    const Field kch = [] { return Config.MaxKChange; };
    const Field mat = [] { return Config.MaxMatrices; };
    const Field rep = [] { return Config.MaxReplications; };
    const Field dur = [] { return Config.MaxDuration; };
    const Field fil = [] { return Config.FileCount; };
    const Field del = [] { return Config.StepDelay; };
    const Field dis = [] { return Config.DisplayMode; };
    const Field out = [] { return Config.OutputLevel; };
    const Field row = [] { return Config.MapRows; };
    struct Case {
        const char* line;
        Field field;
        double strativa, monovara;
    } cases[] = {
        {"POP=500", pop, 160, 50},
        {"POP=0", pop, 1, 1},
        {"POP=abc", pop, 50, 50},
        {"POP=-5", pop, 1, 1},  // never wraps in the unsigned field
        {"POPULATIONS=20", pop, 20, 20},
        {"STA=9", sta, 7, 2},
        {"STA=abc", sta, 7, 2},  // the fallback obeys the cap
        {"STA=-1", sta, 1, 1},
        {"KCH=5", kch, 1, 5},
        {"KCH=abc", kch, 1, 10},
        {"KCH=", kch, 1, 10},
        {"KCH=-300", kch, 1, 1},
        {"MAT=abc", mat, 1, 10},
        {"MAT=500", mat, 1, 100},
        {"REP=20000", rep, 10000, 1000},
        {"DUR=501", dur, 500, 500},
        {"DUR=x", dur, 100, 100},
        {"FIL=1", fil, 2, 2},
        {"DEL=-3", del, 0, 0},
        {"DEL=12.5", del, 10, 10},
        {"DEL=0.25", del, 0.25, 0.25},
        {"DEL=1,5", del, 0, 0},
        {"DIS=Text", dis, 2, 2},
        {"DIS=trajectory", dis, 1, 1},
        {"DIS=map", dis, 0, 0},
        {"DIS=xyz", dis, 2, 2},
        {"OUT=25", out, 0, 0},
        {"OUT=-1", out, 0, 0},
        {"OUT=5", out, 5, 5},
        {"row=-2", row, 1, 1},
        {"ROW=  ", row, 80, 80},
    };
    for (const Case& c : cases) {
        for (TProgramVariant v : {TProgramVariant::Strativa, TProgramVariant::Monovara}) {
            // Resetting before every line makes each case start from the variant's defaults, not
            // from the previous case's result.
            ResetConfiguration(v, startup_, "");
            ApplyConfigDirective(c.line);
            EXPECT_DOUBLE_EQ(c.field(), v == TProgramVariant::Strativa ? c.strativa : c.monovara)
                << c.line << (v == TProgramVariant::Strativa ? " (Strativa)" : " (Monovara)");
        }
    }
}

TEST_F(ConfigTest, SwitchesAndTexts)
{
    // ProgramDir and DataPath are given a trailing slash, and the model name starts as
    // Untitled.st.
    ResetConfiguration(TProgramVariant::Strativa, startup_, "/opt/prog");
    EXPECT_EQ(Config.MaxStages, 7);
    EXPECT_EQ(Config.MaxMatrices, 1);
    EXPECT_EQ(Config.MaxKChange, 1);
    EXPECT_EQ(Config.MaxPopulations, 80);
    EXPECT_EQ(Config.ProgramDir, "/opt/prog/");
    EXPECT_EQ(Config.DataPath, startup_ + "/");
    EXPECT_EQ(ModelFileName, "Untitled.st");

    ApplyConfigDirective("LOA=yes");
    EXPECT_TRUE(Config.LoadScales);
    ApplyConfigDirective("loa=no");
    EXPECT_FALSE(Config.LoadScales);
    // Once loa=no has turned LoadScales off, a later LOA=yes does not turn it back on.
    ApplyConfigDirective("LOA=yes");
    EXPECT_FALSE(Config.LoadScales);

    // The value is trimmed at both ends, and the inner space is kept.
    ApplyConfigDirective("MIG=  0.5 1  ");
    EXPECT_TRUE(Config.MigrationSet);
    EXPECT_EQ(Config.MigrationText, "0.5 1");
    ApplyConfigDirective("RAN=-42");
    EXPECT_EQ(Config.RandomSeed, "-42");
    ApplyConfigDirective("DIR=/usr/lib/x");
    EXPECT_EQ(Config.ProgramDir, "/usr/lib/x/");
    // An empty DIR clears the folder and adds no slash.
    ApplyConfigDirective("DIR=");
    EXPECT_EQ(Config.ProgramDir, "");
    ApplyConfigDirective("PSH=Lines");
    EXPECT_EQ(Config.PrintShade, 3);
    ApplyConfigDirective("DRW=none");
    EXPECT_EQ(Config.DrawMode, 0);
    ApplyConfigDirective("RET=no");
    EXPECT_TRUE(Config.RetSwitch);
    // None of these lines changes a setting: blank lines, REM lines, lines with an unknown key and
    // lines too short to hold one are all passed over, so POP stays 80.
    for (const char* ignored : {"", " ", "REM POP=3", "::: x", "PRI=1", "XYZ=1", "PO"})
        ApplyConfigDirective(ignored);
    EXPECT_EQ(Config.MaxPopulations, 80);

    // WIN takes exactly nine numbers, each at most 15, and spaces after the equals sign are
    // allowed.
    ApplyConfigDirective("WIN= 1 2 3 4 5 6 7 8 15");
    EXPECT_EQ(ChartColors, (std::array<std::uint8_t, 9>{1, 2, 3, 4, 5, 6, 7, 8, 15}));
    // Too few numbers, a word among them, or a value of 16 each throw ConfigError.
    for (const char* bad : {"WIN=1 2 3", "WIN=1 2 3 4 5 6 7 8 x", "WIN=1 2 3 4 5 6 7 8 16"}) {
        EXPECT_THROW(ApplyConfigDirective(bad), ConfigError) << bad;
        EXPECT_EQ(ChartColors[8], 15) << bad;  // a refused line changes nothing
    }

    EXPECT_FALSE(BatchMode);
    // RUN=no leaves batch mode off, while run=yes turns it on, so the key is read in any case.
    ApplyConfigDirective("RUN=no");
    EXPECT_FALSE(BatchMode);
    ApplyConfigDirective("run=yes");
    EXPECT_TRUE(BatchMode);
}

TEST_F(ConfigTest, BadSeedRaisesWithTheWholeDirective)
{
    ResetConfiguration(TProgramVariant::Strativa, startup_, "");
    // A seed that is not a whole number, the empty one included, throws a ConfigError whose text
    // ends with the whole directive line.
    for (const char* line : {"RAN=abc", "RAN=", "RAN=1.5"}) {
        try {
            ApplyConfigDirective(line);
            ADD_FAILURE() << line;
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.what(), std::string("Invalid initial random seed: ") + line);
        }
    }
    try {
        // On the command line the leading slash is not part of the directive the message quotes.
        LoadConfiguration(Startup(TProgramVariant::Strativa, {"/RAN=abc"}));
        ADD_FAILURE();
    } catch (const ConfigError& e) {
        EXPECT_STREQ(e.what(), "Invalid initial random seed: RAN=abc");
    }
}

TEST_F(ConfigTest, DirectivesAndFileNamesOnTheCommandLine)
{
    // A slash followed by a letter makes a directive, and a second slash or a digit after the
    // first slash makes the argument a file name.
    struct Case {
        const char* argument;
        bool directive;
    } cases[] = {{"/RUN=Y", true},   {"/DAT=/home/me/models", true}, {"/pop=5", true},
                 {"/home/me/model.st", false}, {"/1=2", false}, {"model.st", false}, {"/", false},
                 {"/tmp", true},  // the rule's reading: a slash, a letter, no further slash
                 {"/a/b=c", false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsDirectiveArgument(c.argument), c.directive) << c.argument;
}

TEST_F(ConfigTest, CommandLineBeatsTheFileAndNamesTheModel)
{
    // Both lines come from the file, but the command line's POP=10 wins, while DUR=80 is taken
    // from the file.
    WriteAll(dir_.file("ZERKANOL.CFG"), "POP=30\r\nDUR=80\r\n");
    LoadConfiguration(Startup(TProgramVariant::Strativa, {"/POP=10", "mymodel"}));
    EXPECT_EQ(Config.MaxPopulations, 10);
    EXPECT_EQ(Config.MaxDuration, 80);
    // A bare name gets the variant's extension and the start folder, and ModelFileNamed records
    // that a name was given.
    EXPECT_EQ(ModelFileName, startup_ + "/mymodel.st");
    EXPECT_TRUE(ModelFileNamed);
    EXPECT_EQ(ConfigFileName, startup_ + "/ZERKANOL.CFG");

    // Monovara's extension; an existing file in the current directory; a
    // name with a directory is kept as given.
    WriteAll(dir_.file("here.sp"), "");
    // Monovara adds .sp, and the existing here.sp is found in the start folder.
    LoadConfiguration(Startup(TProgramVariant::Monovara, {"here"}));
    EXPECT_EQ(ModelFileName, startup_ + "/here.sp");
    LoadConfiguration(Startup(TProgramVariant::Monovara, {"/abs/dir.v1/m"}));
    // The dot in the folder name is not taken as an extension, so .sp is still added to m.
    EXPECT_EQ(ModelFileName, "/abs/dir.v1/m.sp");
    // The start folder's file is read again, and its POP=30 fits under Monovara's cap of 50.
    EXPECT_EQ(Config.MaxPopulations, 30);  // the file's value, now within Monovara's cap
}

TEST_F(ConfigTest, FileLinesWithCommentsBlanksAndCrlf)
{
    // Lines may end in CRLF, in LF or in nothing, spaces may surround the equals sign, text after
    // a bar is dropped, and the file name is found in lower case.
    WriteAll(dir_.file("zerkanol.cfg"), "rem settings\r\npop = 20 | comment\r\n| only a comment\r\n\r\n"
                                        "STA=3\nkch=50\r\nRUN=y");
    LoadConfiguration(Startup(TProgramVariant::Monovara, {}));
    EXPECT_EQ(Config.MaxPopulations, 20);
    // STA=3 is capped at Monovara's limit of 2.
    EXPECT_EQ(Config.MaxStages, 2);
    // KCH=50 becomes 20, the POP value set earlier in the same file.
    EXPECT_EQ(Config.MaxKChange, 20);  // the change series stay within the populations
    EXPECT_TRUE(BatchMode);
    EXPECT_EQ(ConfigFileName, startup_ + "/zerkanol.cfg");
}

TEST_F(ConfigTest, TheModelFolderFileWinsOverTheProgramFolderFile)
{
    const std::string models = Sub("models");
    const std::string program = Sub("program");
    WriteAll(program + "/ZERKANOL.CFG", "POP=30\r\nREP=50\r\n");
    WriteAll(models + "/ZERKANOL.CFG", "POP=40\r\n");
    // The model's folder is searched before the program folder.
    LoadConfiguration(Startup(TProgramVariant::Strativa, {models + "/m.st"}, program));
    EXPECT_EQ(Config.MaxPopulations, 40);
    // 1000 is not the program folder's REP=50, so that file was not read.
    EXPECT_EQ(Config.MaxReplications, 1000);  // only one file is read
    EXPECT_EQ(ConfigFileName, models + "/ZERKANOL.CFG");

    // Without one in the model folder, the program folder's file is read.
    LoadConfiguration(Startup(TProgramVariant::Strativa, {Sub("empty") + "/m.st"}, program));
    EXPECT_EQ(Config.MaxPopulations, 30);
    EXPECT_EQ(ConfigFileName, program + "/ZERKANOL.CFG");
}

TEST_F(ConfigTest, DataPathChangesDirectoryOrReportsOnce)
{
    const std::string data = Sub("data");
    WriteAll(data + "/ZERKANOL.CFG", "DUR=99\r\n");
    // The relative data path with its trailing backslash becomes the full folder. That folder is
    // made the working directory, its file is read, and the bare model name is placed in it.
    LoadConfiguration(Startup(TProgramVariant::Strativa, {"/DAT=data\\", "m"}));
    EXPECT_EQ(Config.DataPath, data);
    EXPECT_EQ(fs::current_path().string(), data);
    EXPECT_EQ(Config.MaxDuration, 99);  // read from the data folder
    EXPECT_EQ(ModelFileName, data + "/m.st");

    fs::current_path(startup_);
    RecordingSink sink;
    // A data path that does not exist gives exactly one box, and DataPath keeps the text as it was
    // given.
    LoadConfiguration(Startup(TProgramVariant::Strativa, {"/DAT=nowhere"}));
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].text, "Cannot find data path nowhere");
    EXPECT_EQ(Config.DataPath, "nowhere");
}

// A configuration file name that is a FIFO or a folder is never opened (a
// FIFO would hold the start for good): the user is told, and the next folder's
// file is read.
TEST_F(ConfigTest, AConfigurationFileThatIsNoFileIsToldAndPassedOver)
{
    const std::string program = Sub("program");
    WriteAll(program + "/ZERKANOL.CFG", "DUR=99\r\n");
    const std::string named = startup_ + "/ZERKANOL.CFG";
    // The name the start folder is searched for is made first a FIFO and then a folder, and each
    // is refused the same way.
    for (const bool fifo : {true, false}) {
        fs::remove_all(named);
        if (fifo)
            ASSERT_EQ(::mkfifo(named.c_str(), 0644), 0);
        else
            fs::create_directory(named);
        RecordingSink sink;
        LoadConfiguration(Startup(TProgramVariant::Strativa, {"m"}, program));
        ASSERT_EQ(sink.boxes.size(), 1u) << fifo;
        EXPECT_EQ(sink.boxes[0].text, "Cannot open " + named + ": it is not a file");
        EXPECT_EQ(Config.MaxDuration, 99) << "the program folder's file is read";
    }
    // A window program's start, before any window: the message waits for its
    // main window, once, and standard error gets nothing.
    testing::internal::CaptureStderr();
    LoadConfiguration(Startup(TProgramVariant::Strativa, {"m"}, program));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(TakeStartNotices(), std::vector<std::string>{"Cannot open " + named + ": it is not a file"});
    EXPECT_TRUE(TakeStartNotices().empty());
}

// A model named on the command line that is in the folder the program was
// started in is that file, wherever the data folder (set by the file or the
// command line, before or after the name) makes the current folder; a name
// found only in the data folder is still taken from there.
TEST_F(ConfigTest, AModelOfTheStartFolderWinsOverTheDataFolder)
{
    // m.st exists in both the start folder and the data folder, only.st exists only in the data
    // folder, and runs/r.st exists only under the start folder.
    const std::string data = Sub("sub");
    Sub("runs");
    WriteAll(dir_.file("m.st"), "");
    WriteAll(dir_.file("runs/r.st"), "");
    WriteAll(data + "/m.st", "");
    WriteAll(data + "/only.st", "");
    struct Case {
        const char* configFile;  // written in the start folder; null for none
        std::vector<std::string> arguments;
        std::string model;
    } cases[] = {
        {"DAT=sub\r\n", {"/RUN=Y", "m.st"}, startup_ + "/m.st"},
        {nullptr, {"/DAT=sub", "m.st"}, startup_ + "/m.st"},
        {nullptr, {"m", "/DAT=sub"}, startup_ + "/m.st"},
        {"DAT=sub\r\n", {"only"}, data + "/only.st"},
        {nullptr, {"/DAT=sub", "only.st"}, data + "/only.st"},
        {nullptr, {"/DAT=sub", "runs/r.st"}, startup_ + "/runs/r.st"},
    };
    // Each case starts from the start folder and writes only its own configuration file, so no
    // data path carries over from the previous case.
    for (const Case& c : cases) {
        fs::current_path(startup_);
        fs::remove(dir_.file("ZERKANOL.CFG"));
        if (c.configFile)
            WriteAll(dir_.file("ZERKANOL.CFG"), c.configFile);
        LoadConfiguration(Startup(TProgramVariant::Strativa, c.arguments));
        // m.st resolves to the start folder whether DAT comes from the file, before the name or
        // after it. only.st falls back to the data folder, and a name with a folder resolves under
        // the start folder.
        EXPECT_EQ(ModelFileName, c.model) << c.arguments.front();
        EXPECT_EQ(fs::current_path().string(), data);  // the data folder is still the current one
    }
    BatchMode = false;
}

TEST_F(ConfigTest, ADataPathFailureReachesTheBatchLogWhereverRunStands)
{
    // In every case the data path fails while batch mode is on or is turned on later. The message
    // is never shown as a box; it is kept and written into the log once the log opens, whatever
    // order DAT and RUN come in.
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* file;  // ZERKANOL.CFG in the start-up folder; none when null
    } cases[] = {
        {"DAT before RUN on the command line", {"/DAT=nowhere", "/RUN=Y"}, nullptr},
        {"DAT in the file, RUN later in it", {}, "DAT=nowhere\r\nRUN=Y\r\n"},
        {"DAT in the file, RUN on the command line", {"/RUN=Y"}, "DAT=nowhere\r\n"},
    };
    for (const Case& c : cases) {
        TempDir logDir;
        fs::current_path(startup_);
        fs::remove(dir_.file("ZERKANOL.CFG"));
        if (c.file)
            WriteAll(dir_.file("ZERKANOL.CFG"), c.file);
        // Resetting here keeps a line kept in the previous case out of this case's log.
        ResetBatchLog();
        RecordingSink sink;
        LoadConfiguration(Startup(TProgramVariant::Strativa, c.arguments));
        EXPECT_TRUE(BatchMode) << c.name;
        EXPECT_TRUE(sink.boxes.empty()) << c.name;
        ASSERT_TRUE(OpenBatchLog(logDir.path().string())) << c.name;
        CloseBatchLog();
        // The log holds only the one kept line, and nothing else was written.
        EXPECT_EQ(ReadAll(logDir.file("VEREDUZ.REC")), "      Cannot find data path nowhere\r\n") << c.name;
    }
}
